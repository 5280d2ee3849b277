// The eBay and CubeCart options dialogs offscreen: defaults of a fresh
// registry, the enabling rules, the values of one import type written under
// its numbered names on OK only, a custom field number outside 1 to 50
// refused; pictured as designed and grown.
#include <gtest/gtest.h>

#include "connectors/ebay/ui/CubeCartOptionsDlg.h"
#include "connectors/ebay/ui/EbayOptionsDlg.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "core/ui/TaxSplitControls.h"
#include "resources/tvlo/EbayOptionsResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the options dialogs modally through a hook that works on the live controls, then checks
// what reached the registry once the dialog has closed. The hook has to be set before DoModal and
// has to end the dialog itself with OK or Cancel, or DoModal would not return. Each dialog is
// built with two values: whether the caller allows the tax split, and the import type. Type 0 uses
// the plain value names and other types append their number, so type 3 stores EbaySplitVAT as
// EbaySplitVAT3.
class EbayOptionsTest : public UiTest {
protected:
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
    void Picture(CDialog& d, const char* name) { PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, name); }
    // -99 stands for a value that is not there; the tests store no such number, so it cannot be
    // mistaken for a stored 0 or 1.
    int Stored(const char* name) { return m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", name, -99); }
    CRegistryKey m_reg;
};

TEST_F(EbayOptionsTest, AFreshRegistryShowsTheDefaultsAndTheControlsFollowTheirBoxes) {
    // Guards against a hook that never ran, in which case none of the checks inside it would have
    // been made and the test would pass.
    bool seen = false;
    SetModalDialogHook([&](CDialog& d) {
        seen = true;
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(1, -1, -1) + " Options");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_TAX_LOCATIONS), "Guernsey,Jersey,Alderney");
        // A result of 0 means that the list begins with these two names; the rest of the default
        // list is left open.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_TAX_COUNTRIES).Find("Belgium,Bulgaria,"), 0);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EBO_CUSTOM_FIELD), "1");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EBO_CURRENCY_FIELD), "10");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EBO_SELLER_NOTES_FIELD), "20");
        EXPECT_TRUE(Checked(d, IDC_EBO_CUSTOM_LABEL_SKU));
        EXPECT_TRUE(Checked(d, IDC_EBO_SELLER_NOTES));
        EXPECT_TRUE(Checked(d, IDC_EBO_TAX_TAKEN));
        EXPECT_TRUE(Checked(d, IDC_EBO_ALL_ORDERS));
        // Tax split not allowed by the caller: the whole group is off whatever is ticked.
        ClickDlgButton(&d, IDC_TAX_SPLIT);
        for (int id : {IDC_TAX_SPLIT, IDC_TAX_COUNTRIES, IDC_TAX_DONT_SPLIT, IDC_TAX_LOCATIONS})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // The custom label as SKU leaves no custom field to map to.
        EXPECT_FALSE(Enabled(d, IDC_EBO_CUSTOM_FIELD));
        // The box starts ticked, so this click clears it and frees the custom field's number.
        ClickDlgButton(&d, IDC_EBO_CUSTOM_LABEL_SKU);
        EXPECT_TRUE(Enabled(d, IDC_EBO_CUSTOM_FIELD));
        EXPECT_FALSE(Enabled(d, IDC_EBO_CURRENCY_FIELD));
        ClickDlgButton(&d, IDC_EBO_STORE_CURRENCY);
        EXPECT_TRUE(Enabled(d, IDC_EBO_CURRENCY_FIELD));
        // The seller notes' field only with the notes stored there.
        EXPECT_FALSE(Enabled(d, IDC_EBO_SELLER_NOTES_FIELD));
        ClickDlgButton(&d, IDC_EBO_NOTES_IN_FIELD);
        EXPECT_TRUE(Enabled(d, IDC_EBO_SELLER_NOTES_FIELD));
        // Clearing the seller notes box turns off the choices below it, although storing the notes
        // in a field is still picked: a control needs its whole chain of boxes, not just the
        // nearest one.
        ClickDlgButton(&d, IDC_EBO_SELLER_NOTES);
        EXPECT_FALSE(Enabled(d, IDC_EBO_SELLER_NOTES_FIELD));
        EXPECT_FALSE(Enabled(d, IDC_EBO_NOTES_IN_MEMO));
        // Ticks the box again, so that the picture below is taken with the seller notes on.
        ClickDlgButton(&d, IDC_EBO_SELLER_NOTES);
        // The note on shipped orders shows with "Only import unshipped orders".
        EXPECT_FALSE(d.GetDlgItem(IDC_EBO_NOTE_UNSHIPPED)->IsWindowVisible());
        ClickDlgButton(&d, IDC_EBO_UNSHIPPED_ONLY);
        EXPECT_TRUE(d.GetDlgItem(IDC_EBO_NOTE_UNSHIPPED)->IsWindowVisible());
        Picture(d, "EbayOptions");
        ClickDlgButton(&d, IDC_EBO_ALL_ORDERS);
        EXPECT_FALSE(d.GetDlgItem(IDC_EBO_NOTE_UNSHIPPED)->IsWindowVisible());
        // Many boxes have been changed by now, so the registry checks after DoModal really show
        // that Cancel drops the changes.
        ClickDlgButton(&d, IDCANCEL);
    });
    // No tax split is allowed, and the type is 0, whose values are stored under the plain names.
    CEbayOptions dialog(false, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Stored("EbaySplitVAT"), -99) << "Cancel writes nothing";
    EXPECT_EQ(Stored("SettingsUpgraded0"), -99);
}

TEST_F(EbayOptionsTest, OkWritesTheTypesNumberedValuesOnceTheFieldNumbersFit) {
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbaySellerNotesCustomField3", 33);
    // This is type 0's text. The dialog for type 3 must show the default list instead, so a
    // missing numbered value does not fall back to the plain one.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "EbayDontSplitVatLocations", "Type zero's own");
    CStringArray boxes;
    // Collects the texts of the message boxes, so that they can be counted after the dialog has
    // ended.
    RecordMessageBoxTexts(boxes);
    int oks = 0;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EBO_SELLER_NOTES_FIELD), "33");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_TAX_LOCATIONS), "Guernsey,Jersey,Alderney");
        EXPECT_TRUE(Enabled(d, IDC_TAX_SPLIT));
        ClickDlgButton(&d, IDC_TAX_SPLIT);
        // Ticking the split swaps the two lists: the countries can now be edited and the locations
        // cannot.
        EXPECT_TRUE(Enabled(d, IDC_TAX_COUNTRIES));
        EXPECT_FALSE(Enabled(d, IDC_TAX_LOCATIONS));
        // A letter of two UTF-8 bytes and an apostrophe, to show that both come back unchanged
        // from the registry.
        d.SetDlgItemText(IDC_TAX_COUNTRIES, "Zo\xC3\xAB's land");
        ClickDlgButton(&d, IDC_EBO_VARIATION_SKU);
        ClickDlgButton(&d, IDC_EBO_UNSHIPPED_ONLY);
        ClickDlgButton(&d, IDC_EBO_TAX_TAKEN);
        // 0 and 51 are refused, the dialog stays open; 50 is taken.
        for (const char* number : {"0", "51", "50"}) {
            d.SetDlgItemText(IDC_EBO_CURRENCY_FIELD, number);
            ClickDlgButton(&d, IDOK);
            ++oks;
            // The OK with 50 ends the dialog and writes the values, so these two checks hold only
            // for the refused numbers.
            if (CString(number) != "50") {
                EXPECT_TRUE(d.IsRunningModal()) << number;
                // The tax split itself is valid and ticked. That it is still absent shows that one
                // bad number holds back the whole write, not only its own value.
                EXPECT_EQ(Stored("EbaySplitVAT3"), -99) << number;
            }
        }
    });
    CEbayOptions dialog(true, 3);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(oks, 3);
    EXPECT_EQ(Stored("EbaySplitVAT3"), 1);
    EXPECT_EQ(Stored("EbayCustomSKUToUse3"), 1);
    EXPECT_EQ(Stored("EbayNoUnshippedOrders3"), 1);
    EXPECT_EQ(Stored("EbayStoreCurrencyID3"), 50);
    // This box starts ticked on a fresh registry, so the single click above cleared it.
    EXPECT_EQ(Stored("EbayIncludeTaxTaken3"), 0);
    EXPECT_EQ(Stored("EbaySellerNotesCustomField3"), 33);
    // The dialog was opened for type 3, yet the mark is named with 0: this digit does not follow
    // the type.
    EXPECT_EQ(Stored("SettingsUpgraded0"), 1);
    EXPECT_EQ(Stored("EbaySplitVAT"), -99) << "type 0's plain names are another type's";
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "EbayVatCountryCodes3", ""), "Zo\xC3\xAB's land");
    int ranges = 0, taxNotes = 0;
    for (int i = 0; i < boxes.GetSize(); ++i) {
        // A comparison adds 1 or 0, so the sums count the texts. The range message came twice, for
        // 0 and 51, and the tax note once although OK was pressed three times.
        ranges += boxes[i] == "Enter an integer between 1 and 50.";
        taxNotes += boxes[i].Find("comply with any VAT/Tax reporting") >= 0;
    }
    EXPECT_EQ(ranges, 2);
    EXPECT_EQ(taxNotes, 1);
}

TEST_F(EbayOptionsTest, CubeCartOptionsOfATypeAreShownAndWrittenOnOk) {
    // Stored under type 2's number. The ticked box, the enabled locations and the disabled
    // countries checked below all follow from this value.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "CubeCartDontSplitVat2", true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(10, -1, -1) + " Options");
        EXPECT_TRUE(Checked(d, IDC_TAX_DONT_SPLIT));
        EXPECT_TRUE(Enabled(d, IDC_TAX_LOCATIONS));
        EXPECT_FALSE(Enabled(d, IDC_TAX_COUNTRIES));
        Picture(d, "CubeCartOptions");
        ClickDlgButton(&d, IDC_CCO_QTY_ADJUST);
        d.SetDlgItemText(IDC_TAX_LOCATIONS, "Sark");
        ClickDlgButton(&d, IDOK);
    });
    CCubeCartOptions dialog(true, 2);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Loads into a new object, so that the checks see the registry and not what the dialog still
    // holds in memory.
    CCubeCartOptionsSettings stored;
    stored.Load(2);
    EXPECT_TRUE(stored.bQtyAdjust);
    EXPECT_TRUE(stored.bDontSplitVat);
    EXPECT_FALSE(stored.bSplitVat);
    EXPECT_EQ(stored.strDontSplitVatLocations, "Sark");
    // The adjustment was ticked for type 2 only and must not show up under type 0.
    stored.Load(0);
    EXPECT_FALSE(stored.bQtyAdjust);
    // Without the caller's tax split the group is off.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_TAX_DONT_SPLIT));
        EXPECT_FALSE(Enabled(d, IDC_TAX_LOCATIONS));
        ClickDlgButton(&d, IDCANCEL);
    });
    // Type 2 still has its don't-split tick stored, which enabled the locations before. The false
    // given here is what turns the group off now.
    CCubeCartOptions off(false, 2);
    EXPECT_EQ(off.DoModal(), IDCANCEL);
}

}  // namespace
