// "&Save Settings" and "R&estore Settings" (32840, 32841) from the main window,
// in a child process: the file chosen in the dialog is written and kept as the
// settings file, and a restore puts the saved values back and closes the window
// without writing its own settings over them; the close's backup check saves
// the settings file quietly, and the menu item tells when they were saved.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/SaveSettingsDlg.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/MenuBar.h"
#include "platform/Registry.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Each parent test starts its child by a "Suite.Test" string, so renaming this class or a child
// test means changing those strings as well.
class SettingsFileCommandsTest : public UiTest {};

// Follows one probe value: "saved" is written here, the child saves the settings, changes the
// value to "changed" and restores. Reading "saved" afterwards shows both that the restore worked
// and that nothing wrote over it before the child ended.
TEST_F(SettingsFileCommandsTest, SavedSettingsComeBackAndTheClosingWindowKeepsThem) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Probe", "Value", "saved");
    CloseRegistryStore();
    HANDLE child = StartChild("SettingsFileCommandsTest.ChildSavesAndRestores", "settings", Home(),
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CloseRegistryStore();
    CRegistryKey reg;
    const CString file = Home() + "saved settings/all.vns";
    EXPECT_TRUE(PathFileExists(file));
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Probe", "Value", ""), "saved");
    // The child sets the window's own copy of this name to "changed.vns" before the restore. If
    // the closing window wrote its settings, that name would be found here.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "SettingsFileName", ""), file);
    EXPECT_FALSE(reg.ReadString(REG_PRODUCT_TVLO, "", "LastSetupBackupDate", "").IsEmpty());
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("Reg_Settings.ini")));
}

TEST_F(SettingsFileCommandsTest, ChildSavesAndRestores) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    const CString file = GetProgramFilePath("saved settings/all.vns");
    bool driven = false;
    // modes collects the title of each settings dialog in the order they open, so the end of the
    // test can tell the save from the restore.
    CStringArray boxes, modes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* settings = dynamic_cast<CSaveSettingsDlg*>(&dialog)) {
            modes.Add(settings->GetWindowTextString());
            settings->SetDlgItemText(IDC_SETTINGS_FILE, file);
            ClickDlgButton(settings, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) {
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (driven) return;
        driven = true;
        EXPECT_TRUE(window->RunCommand(32840));
        PumpMessages(20);
        ASSERT_FALSE(boxes.IsEmpty());
        EXPECT_EQ(boxes[0], "All settings have been saved to " + file);
        // Changed after the save: the restore brings the saved values back.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Probe", "Value", "changed");
        // Changes the name only in the window's memory, as bait: it would reach the registry only
        // if the window still stored its settings while closing.
        window->m_strSettingsFileName = "changed.vns";
        // Drops the message of the save, so that the check below cannot be met by a box from
        // before the restore.
        boxes.RemoveAll();
        EXPECT_TRUE(window->RunCommand(32841));
        PumpMessages(50);
        ASSERT_FALSE(boxes.IsEmpty());
        EXPECT_EQ(boxes[boxes.GetSize() - 1], "Importing of settings complete");
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Exactly two dialogs, the save first and the restore second. Fatal, because both entries are
    // read by index below.
    ASSERT_EQ(modes.GetSize(), 2);
    EXPECT_EQ(modes[0], "Save Settings");
    EXPECT_EQ(modes[1], "Restore Settings");
    if (::testing::Test::HasFailure()) _exit(1);
}

// Switches the backup of orders off and that of the settings on, and names a settings file in a
// folder of its own. The child deletes the file it saved by hand, so a file found at the end was
// written by the close.
TEST_F(SettingsFileCommandsTest, TheCloseSavesTheSettingsFileQuietly) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DBMainMode", 0);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "DBBackupOrders", false);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "DBBackupSettings", true);
    reg.WriteString(REG_PRODUCT_TVLO, "", "SettingsFileName", Home() + "my backups/quiet one.vns");
    CloseRegistryStore();
    HANDLE child = StartChild("SettingsFileCommandsTest.ChildCloses", "close", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_TRUE(PathFileExists(Home() + "my backups/quiet one.vns")) << "written again by the close";
}

// Saves quietly once by direct call, checks the menu text before and after, then lets the window
// close and save again by itself.
TEST_F(SettingsFileCommandsTest, ChildCloses) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const CString file = home + "my backups/quiet one.vns";
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDOK; });
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // Asking whether the command is enabled also refreshes its menu text, so this call
            // must come before the text is read.
            EXPECT_TRUE(w.IsCommandEnabled(32840));
            EXPECT_EQ(GetMenuBarItemText(&w, 32840), "&Save Settings (last saved : Never)");
            // The second argument asks for the quiet save, which shows no result box; the loop
            // below checks that.
            EXPECT_TRUE(w.SaveAllSettings(file, true));
            for (int i = 0; i < boxes.GetSize(); ++i)
                EXPECT_EQ(boxes[i].Find("All settings have been saved"), -1) << "quiet: no result box";
            // Called only for the refresh of the text, so the result is dropped. Without it the
            // item could still read "Never".
            w.IsCommandEnabled(32840);
            const CString text = GetMenuBarItemText(&w, 32840);
            // The fixed part up to and including the space after the colon is 29 characters long.
            // What follows is the time of the save, which cannot be known here, so only "Never" is
            // ruled out.
            EXPECT_EQ(text.Left(29), "&Save Settings (last saved : ");
            EXPECT_EQ(text.Find("Never"), -1) << text.GetString();
            // Removes the file just saved; otherwise the parent could not tell it from the one the
            // close writes.
            ASSERT_TRUE(DeleteFile(file));
        },
        [](CDialog& d) { ClickDlgButton(&d, IDOK); });
    // Checked again after the window has closed, so that it covers the save made by the close as
    // well.
    for (int i = 0; i < boxes.GetSize(); ++i) EXPECT_EQ(boxes[i].Find("All settings have been saved"), -1);
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
