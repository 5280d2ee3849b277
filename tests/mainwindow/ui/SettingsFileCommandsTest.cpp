// "&Save Settings" and "R&estore Settings" (32840, 32841) from the main window,
// in a child process: the file chosen in the dialog is written and kept as the
// settings file, and a restore puts the saved values back and closes the window
// without writing its own settings over them.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/SaveSettingsDlg.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class SettingsFileCommandsTest : public UiTest {};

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
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "SettingsFileName", ""), file);
    EXPECT_FALSE(reg.ReadString(REG_PRODUCT_TVLO, "", "LastSetupBackupDate", "").IsEmpty());
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("Reg_Settings.ini")));
}

TEST_F(SettingsFileCommandsTest, ChildSavesAndRestores) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    const CString file = GetProgramFilePath("saved settings/all.vns");
    bool driven = false;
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
        window->m_strSettingsFileName = "changed.vns";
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
    ASSERT_EQ(modes.GetSize(), 2);
    EXPECT_EQ(modes[0], "Save Settings");
    EXPECT_EQ(modes[1], "Restore Settings");
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
