// The "GDPR (PII)" options page (6307) in an options sheet and the warning
// (359) offscreen: the stored values shown and written back on OK only, the
// days' range, the export folder made owner-only and enabled with its box,
// the warning's texts for each choice of sources; pictured and resized.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/GdprCleanup.h"
#include "commands/ui/GdprOptionsPage.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/CoreWindows.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/GdprResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

void Picture(CWnd& window, const char* name) { PictureAndGrow(window, TVLO_TEST_OUTPUT_DIR, name, 160, 120); }

// -9 lies outside the accepted 1 to 365 days, so it can only mean that nothing was stored.
int Stored(const char* name) { return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\GDPR", name, -9); }

class GdprOptionsPageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallCoreWindows();
        // Answers each message box with OK and keeps its text, so a test can check both that a box
        // appeared and that none did.
        RecordMessageBoxTexts(m_boxes, [](UINT) { return IDOK; });
    }
    // Shows the caller's page in a sheet of its own and runs drive while DoModal is blocking.
    // drive has to close the sheet with OK or Cancel, or DoModal does not return.
    INT_PTR Run(CGRPROptions& page, const std::function<void(CDialog& sheet)>& drive) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog& d) {
            // The hook is called for other modal dialogs too; comparing addresses makes sure that
            // drive only ever gets this sheet.
            if (&d == &sheet) drive(d);
        });
        return sheet.DoModal();
    }
    CStringArray m_boxes;
};

TEST_F(GdprOptionsPageTest, TheDefaultsAreShownAndTheTypedValuesStoredOnOkOnly) {
    const CString folder = Home() + "my exports/PII";
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\GDPR", "GDPRExportLocation", folder);
    {
        CGRPROptions page;
        Run(page, [&](CDialog& sheet) {
            // Only the folder was written beforehand, so the other values checked here are the
            // defaults.
            EXPECT_EQ(page.GetDlgItemTextString(IDC_GDPR_DAYS), "30");
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_GDPR_AMAZON), BST_CHECKED);
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_GDPR_EBAY), BST_UNCHECKED);
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_GDPR_WARN), BST_CHECKED);
            EXPECT_EQ(page.GetDlgItemTextString(IDC_GDPR_EXPORT_FOLDER), folder);
            Picture(sheet, "GdprOptions");
            // Two changes that Cancel has to throw away.
            TypeDlgItemText(&page, IDC_GDPR_DAYS, "7");
            ClickDlgButton(&page, IDC_GDPR_EBAY);
            ClickDlgButton(&sheet, IDCANCEL);
        });
    }
    struct stat st {};
    ASSERT_EQ(stat(folder, &st), 0) << "the folder is made when the page is shown";
    // 077 masks the permission bits of group and others: 0700 leaves 0 and passes, while 0755
    // would leave 055 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(Stored("GDPRDays"), -9) << "Cancel stores nothing";
    {
        CGRPROptions page;
        Run(page, [&](CDialog& sheet) {
            // 365 is the highest accepted value. After the Cancel above the boxes are back at
            // their defaults, so each click below flips a known state: eBay and Magento go on,
            // Amazon and the warning go off.
            TypeDlgItemText(&page, IDC_GDPR_DAYS, "365");
            ClickDlgButton(&page, IDC_GDPR_EBAY);
            ClickDlgButton(&page, IDC_GDPR_AMAZON);
            ClickDlgButton(&page, IDC_GDPR_MAGENTO);
            ClickDlgButton(&page, IDC_GDPR_WARN);
            EXPECT_TRUE(page.GetDlgItem(IDC_GDPR_EXPORT_FOLDER)->IsWindowEnabled());
            // The export box starts ticked, so this click clears it, and the folder, its button
            // and its label must go grey together.
            ClickDlgButton(&page, IDC_GDPR_AUTO_EXPORT);
            for (UINT id : {IDC_GDPR_EXPORT_FOLDER, IDC_GDPR_BROWSE, IDC_GDPR_FOLDER_LABEL})
                EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
            TypeDlgItemText(&page, IDC_GDPR_EXPORT_FOLDER, "");
            ClickDlgButton(&sheet, IDOK);
        });
    }
    // No message may appear for valid days, nor for the emptied folder.
    EXPECT_TRUE(m_boxes.IsEmpty());
    GdprOptions stored;
    // Reads back through GdprOptions, which shows that the page and the class agree on the names
    // and meaning of the stored values.
    stored.Load();
    EXPECT_EQ(stored.days, 365);
    EXPECT_TRUE(stored.ebay && stored.magento);
    EXPECT_FALSE(stored.amazon || stored.all || stored.shopify || stored.warn || stored.autoExport);
    EXPECT_EQ(stored.ExportFolder(), GetProgramFilePath("ExportedPII")) << "an emptied folder is the default";
    // The page shown again starts with the folder greyed, as its box.
    CGRPROptions again;
    Run(again, [&](CDialog& sheet) {
        EXPECT_FALSE(again.GetDlgItem(IDC_GDPR_EXPORT_FOLDER)->IsWindowEnabled());
        ClickDlgButton(&sheet, IDCANCEL);
    });
}

TEST_F(GdprOptionsPageTest, DaysOutsideOneToAYearAreRefused) {
    // The nearest values outside the range on either side, so a limit that is off by one is
    // noticed.
    for (const char* typed : {"0", "366"}) {
        CGRPROptions page;
        Run(page, [&](CDialog& sheet) {
            TypeDlgItemText(&page, IDC_GDPR_DAYS, typed);
            ClickDlgButton(&sheet, IDOK);
            // A refused OK leaves the sheet open, and it must be cancelled for DoModal to return.
            // The handle is tested first, because a sheet that did accept the value would already
            // be gone.
            if (sheet.GetSafeHwnd()) ClickDlgButton(&sheet, IDCANCEL);
        });
        EXPECT_EQ(Stored("GDPRDays"), -9) << typed;
    }
    // One box for each typed value. It is an ASSERT because the next line indexes the array.
    ASSERT_EQ(m_boxes.GetSize(), 2);
    EXPECT_EQ(m_boxes[0], "Enter an integer between 1 and 365.");
}

TEST_F(GdprOptionsPageTest, TheWarningNamesTheDaysTheOrdersAndWhereTheyGo) {
    CRegistryKey reg;
    // The blank and the quotes in the folder must appear unchanged in the text.
    reg.WriteString(REG_PRODUCT_TVLO, "\\GDPR", "GDPRExportLocation", "/data/pii \"x\"");
    // The sources are named in the order Ebay, Magento, Shopify, whatever the order of the fields
    // here. all replaces the single names with "All", and no source at all gives "None of your".
    // Only the row with exporting set expects the sentence about data protection policies.
    const struct {
        bool all, ebay, amazon, shopify, magento, exporting;
        const char* text;
    } cases[] = {
        {false, false, true, false, false, true,
         "Amazon Orders will be exported to the /data/pii \"x\" folder.\nYou should follow the relevant website's "
         "data protection policies for the exported orders"},
        {false, true, false, true, true, false, "Ebay,Magento,Shopify Orders will be exported to the /data/pii \"x\" folder."},
        {true, true, true, false, false, false, "All Orders will be exported to the /data/pii \"x\" folder."},
        {false, false, false, false, false, false, "None of your Orders will be exported to the /data/pii \"x\" folder."},
    };
    for (const auto& c : cases) {
        GdprOptions o;
        // Load fills the fields that the row does not set, the export folder among them, so that
        // Save does not write an unfilled object.
        o.Load();
        o.all = c.all, o.ebay = c.ebay, o.amazon = c.amazon, o.shopify = c.shopify, o.magento = c.magento;
        o.autoExport = c.exporting;
        o.Save();
        // GdprExportText takes no options and works from the stored ones, which is why each row is
        // saved first.
        EXPECT_EQ(GdprExportText(), c.text);
    }
    GdprOptions o;
    o.Load();
    // Leaves eBay as the only source, so the warning has to start with "Ebay ".
    o.all = false, o.ebay = true, o.amazon = false, o.shopify = false, o.magento = false;
    o.Save();
    int sheets = 0;
    CGDPRManagementDlg dlg(30, 6500, nullptr);
    // One hook serves two nested dialogs. Clicking Configure in the warning opens the options
    // sheet, which calls this hook again from inside that click; the second branch answers the
    // sheet, and only then does the click return to the first branch.
    SetModalDialogHook([&](CDialog& d) {
        if (&d == &dlg) {
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_GM_DAYS),
                      "To comply with GDPR Tarvello Order Processing must remove the PII (Personally Identifiable "
                      "Information) from orders older than 30 days");
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_GM_COUNT),
                      "Tarvello Order Processing will shortly remove the contact details for 6500 orders");
            // The blank after the name is part of the check: a list such as "Ebay,Shopify" would
            // have a comma there.
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_GM_EXPORT).Left(5), "Ebay ");
            Picture(dlg, "GdprManagement");
            ClickDlgButton(&dlg, IDC_GM_CONFIGURE);
            // The click has returned, so the sheet is already closed and counted.
            EXPECT_EQ(sheets, 1);
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_GM_EXPORT).Left(8), "Shopify ") << "built again after OK";
            ClickDlgButton(&dlg, IDOK);
        } else if (auto* sheet = dynamic_cast<CPropertySheet*>(&d)) {
            ++sheets;
            ASSERT_EQ(sheet->GetPageCount(), 1);
            auto* page = dynamic_cast<CGRPROptions*>(sheet->GetPage(0));
            ASSERT_TRUE(page);
            EXPECT_EQ(sheet->GetWindowTextString(), "Options");
            // Swaps the only source from eBay to Shopify, so the text behind the sheet must change
            // once OK has stored it.
            ClickDlgButton(page, IDC_GDPR_EBAY);
            ClickDlgButton(page, IDC_GDPR_SHOPIFY);
            ClickDlgButton(sheet, IDOK);
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
