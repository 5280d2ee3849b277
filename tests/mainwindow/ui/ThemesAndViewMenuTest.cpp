// The main window's themes, view menu button and stored-filter limit, in a child process offscreen: a theme
// command restyles the program and checks its entry, 1807's menu offers its two commands, and the filter row's
// menu offers saving a stored filter up to the twenty-fifth.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/Registry.h"
#include "platform/ui/SkinManager.h"
#include "resources/tvlo/MainWindowResource.h"
#include "sites/ui/CopySiteDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ThemesAndViewMenuTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
};

TEST_F(ThemesAndViewMenuTest, ThemesRestyleAndTheMenusOfferTheirCommands) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("ThemesAndViewMenuTest.ChildUsesThemesAndMenus", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // The last theme chosen is the window's, saved at its close.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "Theme", -1), 5);
}

// The "Theme" entries of the menu bar, with their check marks.
std::string ThemeMenu(CMenu& menu) {
    const std::string all = DescribeMenu(menu);
    const size_t at = all.find("Theme(36000)[");
    return at == std::string::npos ? std::string() : all.substr(at, all.find(']', at) - at + 1);
}

TEST_F(ThemesAndViewMenuTest, ChildUsesThemesAndMenus) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    std::string shown;
    UINT answer = 0;
    bool copySiteOpened = false;
    SetPopupMenuHook([&](const CMenu& menu) {
        shown = DescribeMenu(menu);
        return answer;
    });
    RunMainWindow(
        [&](CPellorisDlg& w) {
            const CString layers = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
            const CString program = GetProgramFilePath("QW_TVLO.exe");
            EXPECT_NE(ThemeMenu(w.m_menu).find("None(36000)*o"), std::string::npos) << ThemeMenu(w.m_menu);
            const struct {
                UINT command;
                const char* mark;  // a colour of the sheet; null for the native look
                const char* layer;
            } steps[] = {
                {36002, "#dbe7f5", "~ WIN8RTM"}, {36000, nullptr, "DISABLETHEMES"}, {36005, "#1d2330", "~ WIN8RTM"}};
            for (const auto& step : steps) {
                w.RunCommand(step.command);
                const CString sheet = GetLoadedSkinSheet();
                if (step.mark) {
                    EXPECT_NE(sheet.Find(step.mark), -1) << step.command;
                }
                else EXPECT_TRUE(sheet.IsEmpty()) << step.command;
                CString entry;
                entry.Format("(%u)*o", step.command);
                EXPECT_NE(ThemeMenu(w.m_menu).find(entry.str()), std::string::npos) << ThemeMenu(w.m_menu);
                EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_WHOLE_PATH, layers, program, ""), step.layer);
                EXPECT_EQ(w.m_nTheme, static_cast<int>(step.command - 36000));
            }
            EXPECT_TRUE(SaveWindowImage(&w, Picture("MainWindowNightTheme.png")));

            // Button 1807: its two commands.
            w.RunCommand(IDC_VIEW_SETUP);
            EXPECT_EQ(shown, "Customize(32793) Change Export Options(35000)");

            // The filter row's menu offers saving up to the twenty-fifth stored filter.
            NMLISTVIEW nm{};
            nm.hdr.code = NM_RCLICK;
            nm.iItem = -1;
            LRESULT result = 0;
            for (int count : {24, 25}) {
                w.m_storedFilters.m_nCount = count;
                shown.clear();
                w.OnRightClickFilterList(&nm.hdr, &result);
                EXPECT_EQ(shown.find("&Save as Stored Filter") != std::string::npos, count < 25)
                    << count << ": " << shown;
            }
            w.m_storedFilters.m_nCount = 0;
            // "&Copy an Existing TVLO Site".
            w.RunCommand(32991);
        },
        [&](CDialog& dialog) { copySiteOpened = copySiteOpened || dynamic_cast<CCopySiteDlg*>(&dialog) != nullptr; });
    EXPECT_TRUE(copySiteOpened);
    SetPopupMenuHook(nullptr);
}

}  // namespace
