// The website product dialogs (295, 294, 332), driven through their controls:
// the connection chooser, the eBay limits refused out of range with the
// detail masks rebuilt, and the stock update's website choice.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "platform/ui/UiApp.h"
#include "products/ui/WebsiteProductDialogs.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Opens each website product dialog on a site database, works it from the modal dialog hook and
// compares its members and the stored settings afterwards. Settings a case needs are written
// before its dialog is made, and the dialog's own OK is what writes them back. Refusals are seen
// in two ways together: the text of the message box that was recorded, and the dialog still being
// open after OK.
class WebsiteProductDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to leave as
        // well before it opens a site.
        if (Skipped()) return;
        OpenSite();
        RecordMessageBoxTexts(said);
    }
    void TearDown() override {
        // The message box recorder writes into a member of this fixture and the dialog hook refers
        // to locals of the test, so neither may stay installed.
        ClearUiTestHooks();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        ExpectSoundLayout(d, name, "as designed");
    }
    CStringArray said;
};

TEST_P(WebsiteProductDialogsTest, TheChooserGivesTheSelectedConnection) {
    SKIP_SITE_WITHOUT_MARIADB();
    std::vector<WebsiteCandidate> candidates;
    for (int i = 0; i < 120; ++i) {  // more than the hundred the old list held
        CString connection, name;
        // The connection and the name share the number i, so a row can be told by either, and the
        // name carries an apostrophe.
        connection.Format("#shop%d", i);
        name.Format("O'Shop %d", i);
        candidates.push_back({connection, name, 1});
    }
    // The second argument is the current connection. The rows keep the order of the candidates, so
    // #shop110 is preselected at row 110.
    CSelectImportTypeDlg chooser(candidates, "#shop110");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(chooser.m_list.GetItemCount(), 120);
        EXPECT_EQ(chooser.m_list.GetNextItem(-1, LVNI_SELECTED), 110);
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        Picture(d, "SelectImportType");
        // Moving the selection from 110 to 3 shows that OK returns the row selected at that moment
        // and not the one the dialog opened with.
        SelectListItem(&d, IDC_SIT_LIST, 3);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.m_strConnection, "#shop3");
    EXPECT_EQ(chooser.m_strName, "O'Shop 3");

    // No candidate is the current connection: nothing selected, no OK.
    CSelectImportTypeDlg none(candidates, "#elsewhere");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        // OK is disabled here, so the hook ends the dialog itself.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(none.DoModal(), IDCANCEL);
}

TEST_P(WebsiteProductDialogsTest, TheEbayLimitsAreCheckedInOrderAndTheMasksRebuilt) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The limits are checked as days, then items, then timeout, and the first one broken gives the
    // only message. The case 121, 1, 1 breaks all three and must name the days. The accepted cases
    // are the two ends of the ranges: 1, 2, 2 and 120, 100, 1000.
    const struct {
        const char *days, *items, *timeout;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"0", "50", "60", "You must select from 1 to 120 days for number of days of listings to retrieve"},
        {"121", "1", "1", "You must select from 1 to 120 days for number of days of listings to retrieve"},
        {"x", "50", "60", "You must select from 1 to 120 days for number of days of listings to retrieve"},
        {"30", "101", "60", "You must select from 2 to 100 items to retrieve from Ebay"},
        {"30", "50", "1001", "You must select from 2 to 1000 seconds for the Ebay website calls"},
        {"1", "2", "2", nullptr},
        {"120", "100", "1000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // Emptied for each case, so that the count of one message below belongs to this case
        // alone.
        said.RemoveAll();
        // Title, Images and ASIN; the weight only.
        CWebsiteProductDetailsDlg dialog(1 | 256 | 32768, 2, "45");
        bool open = false;
        SetModalDialogHook([&](CDialog& d) {
            // The stored number (100 until an accepted case stored another).
            EXPECT_EQ(atoi(d.GetDlgItemTextString(IDC_WPD_ITEMS)),
                      CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 100));
            // The dialog was made with the Images bit, 256, set, and that bit is what makes the
            // scaling editable.
            EXPECT_TRUE(d.GetDlgItem(IDC_WPD_SCALING)->IsWindowEnabled());
            if (!c.refusal) Picture(d, "WebsiteProductDetails");
            ClickDlgButton(&d, IDC_WPD_FIRST_DETAIL + 8);  // Images off: the scaling is kept, not editable
            EXPECT_FALSE(d.GetDlgItem(IDC_WPD_SCALING)->IsWindowEnabled());
            // The detail buttons follow the bits of the mask: offset 8 stands for 256 and offset 1
            // for 2. Turning the first off and the second on makes 1 | 256 | 32768 into 1 | 2 |
            // 32768.
            ClickDlgButton(&d, IDC_WPD_FIRST_DETAIL + 1);  // Description on
            // The weight's bit is 2 and was set at the start; ticking the size adds 1, which gives
            // the 3 checked below.
            ClickDlgButton(&d, IDC_WPD_SIZE);
            TypeDlgItemText(&d, IDC_WPD_DAYS, c.days);
            TypeDlgItemText(&d, IDC_WPD_ITEMS, c.items);
            TypeDlgItemText(&d, IDC_WPD_TIMEOUT, c.timeout);
            ClickDlgButton(&d, IDOK);
            // A negative modal result means that OK did not end the dialog. It is read before
            // EndDialog, which would set a result of its own.
            open = dialog.GetModalResult() < 0;
            if (open) d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(open, c.refusal != nullptr);
        if (c.refusal) {
            ASSERT_EQ(said.GetSize(), 1);
            EXPECT_EQ(said[0], c.refusal);
        } else {
            EXPECT_EQ(dialog.m_nDetailsMask, 1 | 2 | 32768);
            EXPECT_EQ(dialog.m_nSizeWeightMask, 3);
            // The scaling comes back unchanged although its field was disabled when OK was
            // clicked.
            EXPECT_EQ(dialog.m_strScaling, "45");
            EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayDaysToRetrieve", -1), atoi(c.days));
        }
    }
}

TEST_P(WebsiteProductDialogsTest, WithoutAutomaticImportsTheStockUpdateKeepsItsSite) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Both values are stored before the dialog is made. 7 matches no entry, since the website list
    // is empty here, and 1 means a single website is to be updated.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "SiteToUpdate", 7);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "WebsiteToUpdate", 1);
    CUpdateWebsiteStockDlg dialog;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(dialog.m_websites.GetCount(), 0);
        EXPECT_TRUE(dialog.m_websites.IsWindowEnabled());
        Picture(d, "UpdateWebsiteStock");
        ResizeWindowClient(&d, 700, 300);
        ExpectSoundLayout(d, "UpdateWebsiteStock", "grown");
        // Choosing all websites makes the list pointless, so it is disabled.
        ClickDlgButton(&d, IDC_UWS_ALL);
        EXPECT_FALSE(dialog.m_websites.IsWindowEnabled());
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // With nothing in the list to choose from, OK leaves the stored site at 7 instead of
    // overwriting it, while the choice of all websites is stored as 0.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "SiteToUpdate", -1), 7);
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "WebsiteToUpdate", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WebsiteProductDialogsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
