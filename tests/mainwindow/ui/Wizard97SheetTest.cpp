// The Quick Setup Wizard's sheet offscreen: its pages by the feature mask, the
// Wizard 97 header and watermark, the buttons each page sets, the backup
// values carried through, and the assistant-message switch stored on Finish.
#include <gtest/gtest.h>

#include "MainWindowSite.h"
#include "core/AssistantMessage.h"
#include "core/RegistryKey.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "resources/tvlo/SetupWizardResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the wizard's sheet as a real modal dialog and steers it from a hook. A test fills a sheet
// with backup values, installs the hook and calls DoModal; the hook then clicks through the pages
// and checks them until Finish or Cancel ends the dialog. Results are read afterwards from the
// sheet, the registry or the recorded message boxes. The page test needs no dialog and asks the
// sheet for its pages directly.
class Wizard97SheetTest : public UiTest {
protected:
    // The pages read the current site.
    void SetUp() override {
        UiTest::SetUp();
        // Runs after the base set-up, because the site is made in the home folder of the running
        // test.
        MakeSiteWithOrders(Home());
    }
    void TearDown() override {
        // The hooks capture a test's local variables by reference. Clearing the hook here keeps a
        // later dialog from calling into variables that are gone.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // A missing control counts as not shown, so a wrong id gives false instead of a null pointer
    // access.
    static bool Shown(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }
    // False for a missing control as well as for a disabled one, so an expectation of false does
    // not prove that the control exists.
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowEnabled(); }
};

TEST_F(Wizard97SheetTest, PagesFollowTheFeatureMask) {
    CWizard97Sheet without(0, "Tarvello Order Processing Quick Setup Wizard");
    EXPECT_EQ(without.GetPageCount(), 5);
    // The company page is a member of the sheet whatever the mask is; -1 tells that it was not
    // added to the pages.
    EXPECT_EQ(without.GetPageIndex(&without.m_company), -1);
    CWizard97Sheet with(8, "Tarvello Order Processing Quick Setup Wizard");
    ASSERT_EQ(with.GetPageCount(), 6);
    // The extra page goes in second place, right after the introduction, and moves the later pages
    // along by one.
    EXPECT_EQ(with.GetPage(1), &with.m_company);
    EXPECT_TRUE(with.IsWizard());
}

TEST_F(Wizard97SheetTest, StepsButtonsBackupValuesAndTheMessagesSwitch) {
    // With mask 8 there are six pages, so the backup page is at index 4 and the completion page at
    // 5.
    CWizard97Sheet sheet(8, "Tarvello Order Processing Quick Setup Wizard");
    CBackupValues values;
    // The page is left only towards a folder that exists.
    values.backupFolder = Home() + "back ups";
    ASSERT_TRUE(MakeFolders(values.backupFolder));
    // The backupSettings field is not set here; the 1 expected for it at the end is the default of
    // CBackupValues, carried through like the rest.
    values.backupOrders = 0;
    values.days = 14;
    values.mode = 1;
    values.zip = 1;
    // Has the .vns ending that the backup page demands while settings are backed up; without it
    // Next would stay on that page.
    values.settingsFile = "Backup\\QW_TVLOSetings.vns";
    sheet.SetBackupValues(values);
    // The hook runs inside DoModal and uses sheet and values by reference, so both have to outlive
    // that call.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_intro);
        EXPECT_TRUE(Enabled(d, ID_WIZNEXT));
        EXPECT_FALSE(Enabled(d, ID_WIZBACK));
        ExpectSoundLayout(d, "quick setup wizard", "introduction");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/QuickSetupWizardIntro.png"));
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_company);
        EXPECT_TRUE(Enabled(d, ID_WIZBACK));
        ExpectSoundLayout(d, "quick setup wizard", "company");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/QuickSetupWizardCompany.png"));
        // Three clicks lead from the company page at index 1 to the backup page at index 4.
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_backup);
        // The backup page sets no buttons: they stay as the page before left them.
        EXPECT_TRUE(Enabled(d, ID_WIZBACK));
        EXPECT_TRUE(Enabled(d, ID_WIZNEXT));
        // Shows that a value given to the sheet before DoModal has reached the page's control.
        EXPECT_EQ(sheet.m_backup.GetDlgItemTextString(IDC_BO_FOLDER), values.backupFolder);
        EXPECT_TRUE(Enabled(sheet.m_backup, IDC_BO_DAYS)) << "days count in the automatic mode";
        ExpectSoundLayout(d, "quick setup wizard", "backup");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/QuickSetupWizardBackup.png"));
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_completion);
        EXPECT_TRUE(Shown(d, ID_WIZFINISH));
        EXPECT_EQ(sheet.m_completion.IsDlgButtonChecked(IDC_WIZ_SHOW_MESSAGES), static_cast<UINT>(BST_CHECKED));
        // The box starts checked, so this one click clears it, and Finish then stores the cleared
        // state.
        ClickDlgButton(&sheet.m_completion, IDC_WIZ_SHOW_MESSAGES);
        ClickDlgButton(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // Read after the dialog has ended: the values went from the sheet into the page's controls and
    // back again.
    const CBackupValues back = sheet.GetBackupValues();
    EXPECT_EQ(back.backupFolder, values.backupFolder);
    EXPECT_EQ(back.backupOrders, 0);
    EXPECT_EQ(back.backupSettings, 1);
    EXPECT_EQ(back.days, 14);
    EXPECT_EQ(back.mode, 1);
    EXPECT_EQ(back.zip, 1);
    EXPECT_EQ(back.settingsFile, values.settingsFile);
    // The stored value runs opposite to the box: cleared is stored as 1. The default of -1 would
    // show that nothing had been written.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", -1), 1);
    // The next wizard shows the switch as stored.
    CCompletion again;
    EXPECT_EQ(again.m_bShowMessages, 0);
}

// The backup page's checks as it is left, in their order: each names what is missing and keeps the page.
TEST_F(Wizard97SheetTest, TheBackupPageIsLeftOnlyWithAFolderThatExistsAndASettingsFileOfItsKind) {
    // One recorder serves all the cases; each message box is answered with OK, so a refusal does
    // not hold up the run.
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    const CString folder = Home() + "back ups";
    ASSERT_TRUE(MakeFolders(folder));
    // An empty folder is reported differently by mode: 0 asks for a directory, 2 says that it does
    // not exist. The name "Backup\Mine.txt" is refused while settings are backed up and accepted
    // when they are not. The last row shows that the ending is compared without regard to case or
    // trailing blanks.
    struct Case {
        int mode;
        const char* folder;  // "~": the folder that exists
        bool orders, settings;
        const char* file;
        const char* said;  // nullptr: the page is left
    } cases[] = {
        {0, "", true, true, "a.vns", "Please enter a directory to backup your orders to"},
        {2, "", true, true, "a.vns", "The backup directory does not exist"},
        {1, "/nowhere/at all", true, true, "a.vns", "The backup directory does not exist"},
        {0, ".", true, true, "a.vns", nullptr},
        {0, "~", true, true, "", "Please enter a filename for your settings backup file"},
        {0, "~", true, true, "Backup\\Mine.txt", "Your settings filename must end with .vns, please correct the name"},
        {0, "~", true, false, "Backup\\Mine.txt", nullptr},
        {0, "~", true, true, "Backup\\Mine.VNS  ", nullptr},
    };
    for (const Case& c : cases) {
        // Removes the previous case's messages, so that boxes[0] below belongs to this case.
        boxes.RemoveAll();
        CWizard97Sheet sheet(0, "Tarvello Order Processing Quick Setup Wizard");
        CBackupValues values;
        values.mode = c.mode;
        values.backupFolder = CString(c.folder) == "~" ? folder : CString(c.folder);
        values.backupOrders = c.orders;
        values.backupSettings = c.settings;
        values.settingsFile = c.file;
        sheet.SetBackupValues(values);
        bool left = false;
        // Each case installs its own hook, which replaces the one before it and refers to this
        // pass's sheet and result.
        SetModalDialogHook([&](CDialog& d) {
            // Goes straight to the backup page, so the checks of the pages before it play no part.
            sheet.SetActivePage(&sheet.m_backup);
            ASSERT_EQ(sheet.GetActivePage(), &sheet.m_backup);
            EXPECT_EQ(Enabled(sheet.m_backup, IDC_BO_SETTINGS_FILE), c.settings);
            // The number of days can be edited in mode 1 only; modes 0 and 2 leave the field
            // disabled.
            EXPECT_EQ(Enabled(sheet.m_backup, IDC_BO_DAYS), c.mode == 1);
            ClickDlgButton(&d, ID_WIZNEXT);
            // Noted while the sheet is still open: a refused Next leaves the backup page active,
            // an accepted one shows the completion page.
            left = sheet.GetActivePage() == &sheet.m_completion;
            // Ends the modal dialog in both outcomes; otherwise DoModal would not return after a
            // refused page.
            ClickDlgButton(&d, IDCANCEL);
        });
        sheet.DoModal();
        // A case without a message must leave the page, and a case with one must stay on it.
        EXPECT_EQ(left, c.said == nullptr) << c.folder << " " << c.file;
        if (c.said) {
            ASSERT_EQ(boxes.GetSize(), 1) << c.folder << " " << c.file;
            EXPECT_EQ(boxes[0], c.said);
        } else {
            EXPECT_EQ(boxes.GetSize(), 0) << boxes[0];
        }
    }
}

}  // namespace
