// Tests of the small choice dialogs.
#include "core/ui/ChooseFeaturesDlg.h"
#include "core/ui/CoreResources.h"
#include "core/ui/FolderBrowser.h"
#include "core/ui/SaveSettingsDlg.h"
#include "core/ui/SelectFieldDlg.h"
#include "core/ui/SelectSiteToBackupDlg.h"
#include "core/ui/SelectWebpageDlg.h"
#include "core/ui/SetupWaitDlg.h"
#include "platform/Process.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
class ChoiceDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterCoreResources();
    }
    // Static, so that hooks which capture nothing can call it too.
    static void Picture(CDialog& d, const char* name) {
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png");
    }
};
}  // namespace

TEST_F(ChoiceDialogsTest, SelectFieldGivesTheChosenNameOrNothing) {
    // With no fields to choose from, OK still closes the dialog with IDOK, and the caller can tell
    // that nothing was chosen only by the empty m_strField.
    CStringArray none;
    CSelectFieldDlg empty(&none);
    SetModalDialogHook([](CDialog& d) { ClickDlgButton(&d, IDOK); });
    EXPECT_EQ(empty.DoModal(), IDOK);
    EXPECT_EQ(empty.m_strField, "");

    CStringArray fields;
    fields.Add("Invoice Name");
    fields.Add("Delivery Postcode");
    CSelectFieldDlg dlg(&fields);
    SetModalDialogHook([&](CDialog& d) {
        // The first row is already selected on opening. The hook therefore picks row 1, the second
        // one, so that the result cannot come from the default.
        EXPECT_EQ(dlg.m_list.GetCurSel(), 0);
        Picture(d, "SelectField");
        SelectListItem(&d, IDC_SELECT_FIELD_LIST, 1);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strField, "Delivery Postcode");
}

TEST_F(ChoiceDialogsTest, FeaturesComeBackOnlyForTheirCheckBoxes) {
    // Every bit is set on the way in, but only bits that have a check box come back. In the first
    // mask, 0x6FFFFE drops bit 0, bit 20 and bits 23 to 31; in the second, 0x3F keeps bits 0 to 5.
    // A new check box changes these expected values.
    CChooseFeaturesDlg dlg(0xFFFFFFFF, 0xFFFFFFFF);
    SetModalDialogHook([&](CDialog& d) {
        Picture(d, "ChooseFeatures");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_FEATURE_PACKING_LIST), 1u);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nFeaturesA, 0x6FFFFEu);
    EXPECT_EQ(dlg.m_nFeaturesB, 0x3Fu);

    CChooseFeaturesDlg cancelled(0x2, 0x1);
    SetModalDialogHook([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_FEATURE_ADDRESSES), 0u);
        // This click changes a box, so a mask that is still 0x2 after Cancel shows that the edit
        // was dropped.
        ClickDlgButton(&d, IDC_FEATURE_ADDRESSES);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nFeaturesA, 0x2u);

    // Each click flips one box. The first mask loses its only bit, 0x2, and becomes 0, while the
    // second gains 0x20 beside the 0x1 it had, which gives 0x21.
    CChooseFeaturesDlg changed(0x2, 0x1);
    SetModalDialogHook([](CDialog& d) {
        ClickDlgButton(&d, IDC_FEATURE_PRODUCTS);
        ClickDlgButton(&d, IDC_FEATURE_BUTTONS);
        ClickDlgButton(&d, IDOK);
    });
    changed.DoModal();
    EXPECT_EQ(changed.m_nFeaturesA, 0u);
    EXPECT_EQ(changed.m_nFeaturesB, 0x21u);
}

TEST_F(ChoiceDialogsTest, BackupChoiceStartsUnsetAndEndsWithTheButton) {
    CSelectSiteToBackupDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        // The sum is 0 only when neither button is checked, so one comparison covers both.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_BACKUP_CURRENT_SITE) + d.IsDlgButtonChecked(IDC_BACKUP_ALL_SITES), 0u);
        Picture(d, "SelectSiteToBackup");
        ClickDlgButton(&d, IDC_BACKUP_NOW);
    });
    EXPECT_EQ(dlg.DoModal(), IDC_BACKUP_NOW);
    // Without a choice the dialog still closes with the button's ID, and m_nChoice stays at -1. A
    // caller has to check both the result and the choice.
    EXPECT_EQ(dlg.m_nChoice, -1);

    CSelectSiteToBackupDlg all;
    SetModalDialogHook([](CDialog& d) {
        ClickDlgButton(&d, IDC_BACKUP_ALL_SITES);
        ClickDlgButton(&d, IDC_BACKUP_NOW);
    });
    EXPECT_EQ(all.DoModal(), IDC_BACKUP_NOW);
    EXPECT_EQ(all.m_nChoice, 1);

    CSelectSiteToBackupDlg later;
    // DoModal gives back the ID of the button pressed, not IDOK or IDCANCEL, so callers compare
    // against the button IDs.
    SetModalDialogHook([](CDialog& d) { ClickDlgButton(&d, IDC_DONT_BACKUP_NOW); });
    EXPECT_EQ(later.DoModal(), IDC_DONT_BACKUP_NOW);
}

TEST_F(ChoiceDialogsTest, SettingsFileDialogFollowsSaveOrRestore) {
    // Shared by both halves of the test. The restore half leaves it true, so the save half passes
    // only if its own Browse click runs the hook again and overwrites it with false.
    bool openDialog = false;
    // Takes the place of the user in the file chooser: it fills in the path and answers IDOK.
    SetFileDialogHook([&](bool open, bool folder, CString& path) {
        openDialog = open && !folder;
        path = "/tmp/settings.vns";
        return IDOK;
    });
    CSaveSettingsDlg restore(false);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Import");
        EXPECT_EQ(d.GetWindowTextString(), "Restore Settings");
        Picture(d, "RestoreSettings");
        // Browse comes before OK, because the path from the chooser has to be in the dialog when
        // OK reads it.
        ClickDlgButton(&d, IDC_SETTINGS_BROWSE);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(restore.DoModal(), IDOK);
    EXPECT_TRUE(openDialog);
    EXPECT_EQ(restore.m_strFileName, "/tmp/settings.vns");

    CSaveSettingsDlg save(true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Export");
        EXPECT_EQ(d.GetWindowTextString(), "Save Settings");
        ClickDlgButton(&d, IDC_SETTINGS_BROWSE);
    });
    save.DoModal();
    EXPECT_FALSE(openDialog);
}

TEST_F(ChoiceDialogsTest, SetupWaitSignalsTheCancelEventAndWebpageBrowses) {
    // A manual-reset event that starts unsignalled. It stays signalled once set, so it can still
    // be tested after the dialog has closed.
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    SetSetupCancelEvent(event);
    CSetupWaitDlg wait;
    SetModalDialogHook([](CDialog& d) {
        Picture(d, "SetupWait");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(wait.DoModal(), IDCANCEL);
    // A timeout of 0 only polls the event, so a missing signal fails the check at once and does
    // not hang the test.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // The handle is withdrawn before it is closed, so that no later cancel can signal a closed
    // handle.
    SetSetupCancelEvent(nullptr);
    CloseHandle(event);

    // The folder browser shows the folder it started at on its status line.
    CString status;
    SetFileDialogHook([&](bool, bool folder, CString& path) {
        EXPECT_TRUE(folder);
        EXPECT_EQ(path, "https://sellercentral.example/orders");
        // The status text is copied out here because the chooser window is there only while the
        // browser is open. The cast passes over the other top-level windows, and the copy is
        // compared at the end of the test.
        for (HWND h : GetTopLevelWindows())
            if (auto* chooser = dynamic_cast<CFolderChooserWnd*>(CWnd::FromHandle(h)))
                status = chooser->m_strStatusText;
        path = "/srv/pages";
        return IDOK;
    });
    CSelectWebpageDlg page("https://sellercentral.example/orders");
    SetModalDialogHook([&](CDialog& d) {
        Picture(d, "SelectWebpage");
        ClickDlgButton(&d, IDC_WEBPAGE_BROWSE);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_WEBPAGE_ADDRESS), "/srv/pages");
        // Typing after browsing replaces the folder just chosen, so the address returned by OK
        // must be the typed one and not /srv/pages.
        TypeDlgItemText(&d, IDC_WEBPAGE_ADDRESS, "https://sellercentral.example/ship");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(page.m_strAddress, "https://sellercentral.example/ship");
    EXPECT_EQ(status, CFolderBrowser::StatusText("https://sellercentral.example/orders"));
}
