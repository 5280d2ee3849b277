// The Shopify options dialog offscreen: the built-in tracking rows offered
// once, the shop's locations from a fake shop (a shop that cannot be reached:
// no location stored, the tax values still are), the enabling rules, tracking
// links added, edited and deleted through the Courier Tracking Links dialog
// and stored packed, a tag field number out of range refused; pictured.
#include <gtest/gtest.h>

#include "ShopifyPeer.h"
#include "UiTest.h"
#include "UiTestMain.h"
#include "connectors/shopify_magento/ShopifyLocations.h"
#include "connectors/shopify_magento/ui/CourierTrackingLinksDlg.h"
#include "connectors/shopify_magento/ui/ShopifyOptionsDlg.h"
#include "core/RegistryKey.h"
#include "core/ui/TaxSplitControls.h"
#include "resources/tvlo/ShopifyOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Each test opens the dialog modally and plays the user from a hook, which checks the controls,
// changes them and clicks a button to close. Once DoModal has returned, the registry shows what
// was stored and what was left alone. The definition below supplies the shop name, key and
// password with which the dialog asks for locations. Locations come from an unreachable port, a
// fake shop or a replaced reader, so the tests cover a failed request as well as the choice
// itself.
const char kDefinition[] = "#[my-shop][key 1][pa$$word][5]";
// Tracking rows and tag settings are kept in this section. The chosen location is under the shop's
// own name, and the tax values are under \TVLO.
const char kShopify[] = "\\Shopify";

// The id must be a control of this dialog, since the window found is used directly.
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

void Picture(CDialog& d, const char* name) { PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, name); }

class ShopifyOptionsTest : public UiTest {
protected:
    // Message box texts are collected in m_boxes, which the last test counts to see how often a
    // number was refused.
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    // Joins the rows as name=link| in list order, so one comparison covers content, order and
    // count; an empty list gives an empty text.
    CString Rows(CShopifyOptions& d) {
        CString all;
        for (int i = 0; i < d.m_lstTracking.GetItemCount(); ++i)
            all += d.m_lstTracking.GetItemText(i, 0) + "=" + d.m_lstTracking.GetItemText(i, 1) + "|";
        return all;
    }
    CString Text(const char* section, const char* name) {
        return m_reg.ReadString(REG_PRODUCT_TVLO, section, name, "<none>");
    }
    CStringArray m_boxes;
    CRegistryKey m_reg;
};

TEST_F(ShopifyOptionsTest, TheBuiltInTrackingRowsAreOfferedOnceAndWithoutLocationsTheTaxValuesAreStillStored) {
    // The Shopify client asks a loopback port where nothing listens: no locations.
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "AdminApiHost", "127.0.0.1:1");
    SetModalDialogHook([&](CDialog& d) {
        auto& options = static_cast<CShopifyOptions&>(d);
        EXPECT_EQ(options.m_site.m_strShopName, "my-shop");
        EXPECT_EQ(options.m_cmbLocation.GetCount(), 0);
        const CString rows = Rows(options);
        EXPECT_EQ(rows.Find("RoyalMail=http"), 0) << rows.GetString();
        EXPECT_NE(rows.Find("|Evri=https"), -1) << rows.GetString();
        EXPECT_NE(rows.Find("[%TRACKING_ID%]?postcode=[%DEL_POSTCODE%]|"), -1) << rows.GetString();
        ClickDlgButton(&d, IDCANCEL);
    });
    {
        // The 4 becomes the suffix of the stored tax and order values, such as ShopifyUnshipped4.
        // The last argument allows the tax split controls.
        CShopifyOptions dialog(kDefinition, 4, true);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kShopify, "TrackingSet", false)) << "set even by a cancel";
    // Cancel stores no rows but does set TrackingSet, so the next dialog opens with an empty list
    // and the built-in rows do not return.
    EXPECT_EQ(Text(kShopify, "CourierName0"), "<none>");
    SetModalDialogHook([&](CDialog& d) {
        auto& options = static_cast<CShopifyOptions&>(d);
        EXPECT_EQ(Rows(options), "");
        ClickDlgButton(&d, IDC_TAX_SPLIT);
        ClickDlgButton(&d, IDC_TAX_DONT_SPLIT);
        // Quotes, a semicolon and a bracket must survive storing unchanged.
        d.SetDlgItemText(IDC_TAX_LOCATIONS, "Jersey, \"Sark\"; ]");
        ClickDlgButton(&d, IDC_SFO_FIXUP_TOTALS);
        ClickDlgButton(&d, IDC_SFO_UNSHIPPED_ONLY);
        ClickDlgButton(&d, IDC_SFO_USE_CALCULATED_TOTAL);
        ClickDlgButton(&d, IDC_SFO_SHIPPING_INCLUDES_TAX);
        ClickDlgButton(&d, IDC_SFO_TAGS_IN_FIELD);
        d.SetDlgItemText(IDC_SFO_TAGS_FIELD, "12");
        ClickDlgButton(&d, IDOK);
    });
    CShopifyOptions dialog(kDefinition, 4, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // No location is chosen, yet the eight tax and total values are the dialog's.
    const struct {
        const char* name;
        int value;
    } flags[] = {{"NANativeSplitVAT4", 1}, {"NANativeDontSplitVat4", 1},        {"NANativeFixupTotals4", 0},
                 {"ShopifyUnshipped4", 1}, {"NANativeUseActualGrandTotal4", 0}, {"ShopifyShippingIncludesTax4", 1}};
    // The fallback -9 matches no expected value, so an entry that was not written cannot pass as a
    // 0.
    for (const auto& flag : flags)
        EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", flag.name, -9), flag.value) << flag.name;
    EXPECT_EQ(Text("\\TVLO", "NANativeDontSplitVatLocations4"), "Jersey, \"Sark\"; ]");
    // The test never touches the country codes, so OK also stores the values the dialog filled in
    // itself.
    EXPECT_NE(Text("\\TVLO", "NANativeVatCountryCodes4").Find("Belgium,Bulgaria"), -1);
    EXPECT_EQ(Text("\\my-shop", "ShopifyProductLocation"), "<none>");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kShopify, "ShopifyTagType", -9), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kShopify, "ShopifyCustomValue", -9), 12);
    EXPECT_EQ(Text("\\TVLO", "ShopifyFulfilType4"), "open");
    EXPECT_EQ(Text(kShopify, "CourierName0"), "<none>");
}

TEST_F(ShopifyOptionsTest, TheShopsLocationsAreListedAndTheChosenOneIsStored) {
    CShopifyPeer peer;
    peer.locations = {{"71234567890123", "Warehouse"}, {"8", "Zo\xC3\xAB's shop"}};
    // Makes the fake shop's certificate the CA bundle so that the TLS connection to it is
    // accepted; it is set back once the dialog has closed.
    NetSetCaBundle(CWebPeer::CertificateFile());
    peer.Start();
    SetModalDialogHook([&](CDialog& d) {
        auto& options = static_cast<CShopifyOptions&>(d);
        EXPECT_EQ(options.m_cmbLocation.GetCount(), 2);
        // A failed EXPECT does not stop the hook, so the second row is read only when it exists.
        if (options.m_cmbLocation.GetCount() == 2) {
            CString name;
            options.m_cmbLocation.GetLBText(1, name);
            EXPECT_EQ(name, "Zo\xC3\xAB's shop");
            EXPECT_EQ(options.m_cmbLocation.GetCurSel(), 0) << "nothing saved: the first";
            options.m_cmbLocation.SetCurSel(1);
        }
        ClickDlgButton(&d, IDOK);
    });
    CShopifyOptions dialog(kDefinition, 4, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    NetSetCaBundle("");
    // The location's id is stored, not the name shown in the list.
    EXPECT_EQ(Text("\\my-shop", "ShopifyProductLocation"), "8");
    const auto asked = peer.Requests("GET", "locations.json");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, "/admin/api/2019-10/locations.json");
}

TEST_F(ShopifyOptionsTest, TheChosenLocationTaxValuesAndTrackingLinksAreStoredOnOk) {
    // Marks the built-in rows as already offered, so the list holds just the three rows written
    // here.
    m_reg.WriteBool(REG_PRODUCT_TVLO, kShopify, "TrackingSet", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierName0", "DPD");
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierTrackLink0", "https://dpd.example/[%TRACKING_ID%]");
    // The apostrophe and the trailing backslash must come through loading, editing and saving
    // intact.
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierName1", "Parcel'Co \\");
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierTrackLink1", "https://p.example/?t=[%TRACKING_ID%]");
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierName2", "Old");
    m_reg.WriteString(REG_PRODUCT_TVLO, kShopify, "CourierTrackLink2", "https://old.example/");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\my-shop", "ShopifyProductLocation", "222");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ShopifyFulfilType4", "closed");
    CString asked;
    // Stands in for the request to the shop. Here the name comes before the id, the reverse of the
    // fake shop's location pairs. The zero returned means success.
    SetShopifyLocationReader([&](const CShopifySite& site, std::vector<ShopifyLocation>& locations) {
        asked = site.m_strShopName + "|" + site.m_strApiKey + "|" + site.m_strPassword;
        locations = {{"Warehouse", "111"}, {"Zoë's shop", "222"}, {"Back room", "333"}};
        return 0L;
    });
    int linkDialogs = 0;
    // The same hook runs for the options dialog and for the links dialog opened from it, so the
    // type is tested first. The first links dialog is the edit and the second is the added row.
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CCourierTrackingLinksDlg*>(&d)) {
            ++linkDialogs;
            if (linkDialogs == 1) {
                Picture(d, "CourierTrackingLinks");
                auto& links = static_cast<CCourierTrackingLinksDlg&>(d);
                EXPECT_TRUE(links.m_hint.m_bBold);
                EXPECT_EQ(links.m_hint.m_backgroundColour, RGB(255, 255, 151));
                EXPECT_EQ(d.GetDlgItemTextString(IDC_CTL_HINT).Find("The tracking link should include macros"), 0);
                // Editing starts from the selected row, so the name of row 1 is already filled in.
                EXPECT_EQ(d.GetDlgItemTextString(IDC_CTL_COURIER_NAME), "Parcel'Co \\");
                d.SetDlgItemText(IDC_CTL_TRACK_LINK, "https://p.example/track/[%TRACKING_ID%]");
            } else {
                d.SetDlgItemText(IDC_CTL_COURIER_NAME, "Evri");
                d.SetDlgItemText(IDC_CTL_TRACK_LINK, "https://e.example/[%TRACKING_ID%]");
            }
            ClickDlgButton(&d, IDOK);
            return;
        }
        auto& options = static_cast<CShopifyOptions&>(d);
        EXPECT_EQ(asked, "my-shop|key 1|pa$$word");
        ASSERT_EQ(options.m_cmbLocation.GetCount(), 3);
        EXPECT_EQ(options.m_cmbLocation.GetCurSel(), 1) << "the saved location";
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SFO_FULFIL_TYPE), "closed");
        // The fulfilment type can be changed only while the unshipped-only box is ticked, and the
        // tag field number only while its own box is.
        EXPECT_FALSE(Enabled(d, IDC_SFO_FULFIL_TYPE));
        ClickDlgButton(&d, IDC_SFO_UNSHIPPED_ONLY);
        EXPECT_TRUE(Enabled(d, IDC_SFO_FULFIL_TYPE));
        EXPECT_FALSE(Enabled(d, IDC_SFO_TAGS_FIELD));
        ClickDlgButton(&d, IDC_SFO_TAGS_IN_FIELD);
        EXPECT_TRUE(Enabled(d, IDC_SFO_TAGS_FIELD));
        // Tax split not allowed by the caller: the group is off.
        EXPECT_FALSE(Enabled(d, IDC_TAX_SPLIT));
        EXPECT_TRUE(Enabled(d, IDC_SFO_EDIT_LINK)) << "row 0 is selected";
        Picture(d, "ShopifyOptions");
        // Edit row 1, delete rows 0 and "Old", add a row: "Parcel'Co \" then "Evri".
        SelectListItem(&d, IDC_SFO_TRACKING_LIST, 1);
        ClickDlgButton(&d, IDC_SFO_EDIT_LINK);
        SelectListItem(&d, IDC_SFO_TRACKING_LIST, 0);
        ClickDlgButton(&d, IDC_SFO_DELETE_LINK);
        EXPECT_EQ(options.m_lstTracking.GetNextItem(-1, LVNI_SELECTED), 0) << "the next row moved up is selected";
        // Deleting row 0 moved the others up, so "Old", at first row 2, is now row 1.
        SelectListItem(&d, IDC_SFO_TRACKING_LIST, 1);
        ClickDlgButton(&d, IDC_SFO_DELETE_LINK);
        ClickDlgButton(&d, IDC_SFO_ADD_LINK);
        EXPECT_EQ(Rows(options),
                  "Parcel'Co \\=https://p.example/track/[%TRACKING_ID%]|Evri=https://e.example/[%TRACKING_ID%]|");
        options.m_cmbLocation.SetCurSel(2);
        ClickDlgButton(&d, IDC_SFO_FIXUP_TOTALS);
        // A tag field number of 0 or 51 stores nothing and keeps the dialog open.
        for (const char* number : {"0", "51"}) {
            d.SetDlgItemText(IDC_SFO_TAGS_FIELD, number);
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(options.IsRunningModal()) << number;
        }
        // The refused OK must not have saved the other fields either: the location is still 222
        // although the third one is selected.
        EXPECT_EQ(Text("\\my-shop", "ShopifyProductLocation"), "222");
        d.SetDlgItemText(IDC_SFO_TAGS_FIELD, "50");
        ClickDlgButton(&d, IDOK);
    });
    CShopifyOptions dialog(kDefinition, 4, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(linkDialogs, 2);
    EXPECT_EQ(Text("\\my-shop", "ShopifyProductLocation"), "333");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeFixupTotals4", -9), 0);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ShopifyUnshipped4", -9), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeFixupTotals", -9), -9) << "type 0 is another's";
    EXPECT_EQ(Text(kShopify, "CourierName0"), "Parcel'Co \\");
    EXPECT_EQ(Text(kShopify, "CourierName1"), "Evri");
    EXPECT_EQ(Text(kShopify, "CourierTrackLink1"), "https://e.example/[%TRACKING_ID%]");
    // Three rows were stored before and two are left, so the old third entry has to be removed or
    // it would come back at the next opening.
    EXPECT_EQ(Text(kShopify, "CourierName2"), "<none>") << "the rows after the list emptied";
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kShopify, "ShopifyCustomValue", -9), 50);
    int ranges = 0;
    // Adds 1 for each box with exactly this text, so the refusals of 0 and 51 give 2.
    for (int i = 0; i < m_boxes.GetSize(); ++i) ranges += m_boxes[i] == "Enter an integer between 1 and 50.";
    EXPECT_EQ(ranges, 2);
}

}  // namespace
