// The shipped themes and their style files: paths, the formats the theme editor offers, and the native look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/ThemeStyles.h"
#include "core/Themes.h"
#include "platform/SkinFile.h"

namespace {

// Compares the theme table, the style files on disk and the list of formats taken from those
// files, which have to agree with each other. The first test goes from each named theme to its
// file, its sheet and the offered formats. The second checks which sheet names become formats and
// what happens when there is no file to read.
class ThemeStylesTest : public ProgramStateTest {};

// A list that cannot be read is recorded as a failure, but the test goes on with what was
// returned.
std::vector<std::string> Formats(const char* styleFile) {
    CStringArray formats;
    EXPECT_TRUE(ListThemeStyleFormats(styleFile, formats)) << styleFile;
    std::vector<std::string> out;
    for (int i = 0; i < formats.GetSize(); ++i) out.push_back(formats[i].str());
    return out;
}

TEST_F(ThemeStylesTest, ShippedThemesNameStyleFilesThatHoldTheirFormats) {
    const ThemeEntry* table = GetThemeTable();
    int named = 0;
    for (int n = 1; n < THEME_LAST; ++n) {
        const ThemeEntry& theme = table[n];
        if (theme.Name.IsEmpty()) continue;
        ++named;
        CString format;
        const CString path = GetThemeStyleFile(n, format);
        // The system style has no file behind it, so it leaves the loop before the checks that
        // need a path.
        if (theme.StyleFile == THEME_SYSTEM_STYLE) {
            EXPECT_TRUE(GetThemeStylePath(theme.StyleFile).IsEmpty()) << theme.Name;
            continue;
        }
        ASSERT_FALSE(path.IsEmpty()) << theme.Name;
        EXPECT_EQ(path, GetThemeStylePath(theme.StyleFile));
        // The format chosen is one the editor offers, and it names a sheet that is not empty.
        std::vector<SkinSheet> sheets;
        ASSERT_TRUE(ReadSkinFile(path, sheets)) << theme.Name;
        const SkinSheet* sheet = FindSkinSheet(sheets, format);
        ASSERT_NE(sheet, nullptr) << theme.Name;
        EXPECT_NE(sheet->Text.Find("QPushButton"), -1) << theme.Name;
        const std::vector<std::string> offered = Formats(theme.StyleFile);
        // A sheet without a name gives an empty format, which is not in the editor's list.
        if (!format.IsEmpty()) {
            EXPECT_NE(std::find(offered.begin(), offered.end(), format.str()), offered.end()) << theme.Name;
        }
    }
    // Without this count the loop would also pass on an empty table.
    EXPECT_EQ(named, 5);
    EXPECT_STREQ(table[1].StyleFile, THEME_SYSTEM_STYLE);
}

TEST_F(ThemeStylesTest, EditorOffersTheNamedSheetsButNotTheThemesList) {
    // The shipped file holds THEMES_INI besides its three formats.
    EXPECT_EQ(Formats("Office.qss"),
              (std::vector<std::string>{"NORMALBLUE.INI", "NORMALBLACK.INI", "NORMALSILVER.INI"}));
    EXPECT_EQ(Formats("Night.qss"), std::vector<std::string>{});  // one sheet without a name

    // The names come back in capitals with a dot before INI, so dark_ini becomes DARK.INI. Neither
    // of the two names containing "Themes" is offered.
    WriteWholeFile(GetProgramFilePath("Themes/two.qss"),
                   "/* [NORMALBLUE_INI] */\nQWidget {}\n/* [THEMES_INI] */\n/* [MyThemes_Ini_Old] */\n"
                   "/* [dark_ini] */\nQWidget {}\n");
    EXPECT_EQ(Formats("two.qss"), (std::vector<std::string>{"NORMALBLUE.INI", "DARK.INI"}));

    CStringArray formats;
    // The old entry shows that a failed call empties the list too.
    formats.Add("left over");
    EXPECT_FALSE(ListThemeStyleFormats("missing.qss", formats));
    EXPECT_EQ(formats.GetSize(), 0);
    EXPECT_FALSE(ListThemeStyleFormats(THEME_SYSTEM_STYLE, formats));
    EXPECT_FALSE(ListThemeStyleFormats("", formats));
}

}  // namespace
