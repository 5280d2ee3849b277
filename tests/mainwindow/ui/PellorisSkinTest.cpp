// The user's theme loaded at the program's start: the "Theme" number of the product key picks the skin.
#include <gtest/gtest.h>

#include <cstdio>

#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/Themes.h"
#include "mainwindow/ui/PellorisApp.h"
#include "platform/ui/SkinManager.h"

namespace {

class PellorisSkinTest : public UiTest {
protected:
    static void SetTheme(int theme) {
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "", "Theme", theme);
    }
};

TEST_F(PellorisSkinTest, ThemeNumberChoosesTheSkinOfTheShippedThemes) {
    struct Case {
        int theme;
        const char* mark;  // a colour of the sheet; null for the native look
    } const cases[] = {
        {2, "#dbe7f5"},  // Office Blue
        {3, "#3b3b3b"},  // Office Black
        {5, "#1d2330"},  // Night, a file of one sheet
        {1, nullptr},    // System
        {42, nullptr},   // an empty slot of the table
    };
    for (const Case& c : cases) {
        LoadSkin(GetProgramFilePath("Themes/Night.qss"), "");  // a look from before, replaced or cleared
        SetTheme(c.theme);
        CPellorisApp::LoadUserSkin();
        const CString sheet = GetLoadedSkinSheet();
        if (c.mark) {
            EXPECT_NE(sheet.Find(c.mark), -1) << c.theme;
        }
        else EXPECT_TRUE(sheet.IsEmpty()) << c.theme;
    }
}

TEST_F(PellorisSkinTest, NoThemeKeepsTheLookAndAMissingStyleFileGivesTheNativeLook) {
    CPellorisApp::LoadUserSkin();  // nothing stored: theme 0
    EXPECT_TRUE(GetLoadedSkinSheet().IsEmpty());

    SetTheme(2);
    CPellorisApp::LoadUserSkin();
    ASSERT_NE(GetLoadedSkinSheet().Find("#dbe7f5"), -1);
    SetTheme(0);
    CPellorisApp::LoadUserSkin();
    EXPECT_NE(GetLoadedSkinSheet().Find("#dbe7f5"), -1) << "theme 0 leaves the look alone";

    std::remove(GetProgramFilePath("Themes/Office.qss"));
    ResetThemeTable();
    SetTheme(3);
    CPellorisApp::LoadUserSkin();
    EXPECT_TRUE(GetLoadedSkinSheet().IsEmpty()) << "a missing style file loads the native look";
}

}  // namespace
