// The theme table read once from QW_Themes.ini, its style files and the saving of the Themes Manager's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Themes.h"

namespace {

// Writes QW_Themes.ini with known sections, lets the program load it into its theme table and
// checks the table, the style paths and the file after saving. The table is loaded once and then
// kept, so a changed file is seen only after Reread has reset it. The saving tests depend on this:
// they can look first at the table in memory and then at what reached the file.
class ThemesTest : public ProgramStateTest {
protected:
    // Null for "enabled" leaves the whole line out, which is a different case from writing "0".
    static std::string Section(int n, const std::string& name, const std::string& file, const std::string& format,
                               const char* enabled = "1") {
        std::string text = "[Theme" + std::to_string(n) + "]\r\nName=" + name + "\r\nStyleFile=" + file +
                           "\r\nStyleFormat=" + format + "\r\n";
        if (enabled) text += std::string("Enabled=") + enabled + "\r\n";
        return text;
    }
    void WriteThemes(const std::string& text) { WriteWholeFile(Home() + "QW_Themes.ini", text); }
    std::string ThemesFile() { return ReadWholeFile(Home() + "QW_Themes.ini"); }
    // The table as the file gives it to a newly started program.
    const ThemeEntry* Reread() {
        // Without the reset, GetThemeTable would return the table already in memory and the file
        // would not be read again.
        ResetThemeTable();
        return GetThemeTable();
    }
};

TEST_F(ThemesTest, TableStartsWithNoneAndHoldsNamedThemesUpToHundred) {
    // One file covers the normal theme and the edge cases: no Enabled line, an empty name, no name
    // at all, the last number and one number beyond it.
    WriteThemes(Section(1, "Blue", "Blue Sky.qss", "NORMALBLUE.INI") + Section(2, "Grey", "grey.qss", "", nullptr) +
                Section(3, "", "orphan.qss", "X") + "[Theme4]\r\nStyleFile=nameless.qss\r\n" +
                Section(100, "Last", "last.qss", "L", "0") + Section(101, "Beyond", "b.qss", "B"));
    const ThemeEntry* table = GetThemeTable();
    EXPECT_STREQ(table[THEME_NONE].Name, "None");
    EXPECT_TRUE(table[THEME_NONE].StyleFile.IsEmpty());
    EXPECT_STREQ(table[1].StyleFile, "Blue Sky.qss");
    EXPECT_STREQ(table[1].StyleFormat, "NORMALBLUE.INI");
    EXPECT_TRUE(table[1].Enabled);
    EXPECT_STREQ(table[2].Name, "Grey");
    EXPECT_FALSE(table[2].Enabled);  // no "Enabled" reads as off
    for (int empty : {3, 4}) {       // an empty or missing name is an empty slot: nothing else is read
        EXPECT_TRUE(table[empty].Name.IsEmpty()) << empty;
        EXPECT_TRUE(table[empty].StyleFile.IsEmpty()) << empty;
    }
    EXPECT_STREQ(table[THEME_LAST].Name, "Last");
    EXPECT_FALSE(table[THEME_LAST].Enabled);

    WriteThemes(Section(1, "Changed", "c.qss", ""));  // kept for the run
    EXPECT_STREQ(GetThemeTable()[1].Name, "Blue");
    EXPECT_STREQ(Reread()[1].Name, "Changed");
}

TEST_F(ThemesTest, MissingFileGivesOnlyNone) {
    std::remove(GetProgramFilePath("QW_Themes.ini"));  // once seeded, a deleted file stays deleted
    const ThemeEntry* table = GetThemeTable();
    EXPECT_STREQ(table[THEME_NONE].Name, "None");
    for (int n = 1; n <= THEME_LAST; ++n) EXPECT_TRUE(table[n].Name.IsEmpty()) << n;
}

TEST_F(ThemesTest, StyleFileIsThePathOfAnExistingFileOfThemesOneTo99) {
    // The folder has to exist before the style files can be written into it.
    ASSERT_TRUE(MakeFolders(Home() + "Themes"));
    WriteWholeFile(Home() + "Themes/Blue Sky.qss", "QWidget { background: #cde; }");
    WriteWholeFile(Home() + "Themes/last.qss", "");
    WriteThemes(Section(1, "Blue", "Blue Sky.qss", "NORMALBLUE.INI", "0") + Section(2, "Gone", "gone.qss", "G") +
                Section(99, "Also blue", "Blue Sky.qss", "B99") + Section(100, "Last", "last.qss", "L"));
    // The path depends on the theme number and on the file being there, the format only on the
    // number. Theme 100 has a name and an existing file and still gives neither.
    struct Case {
        int theme;
        const char* path;  // under the program folder; null for none
        const char* format;
    } const cases[] = {
        {1, "Themes/Blue Sky.qss", "NORMALBLUE.INI"},  // shown whether enabled or not
        {2, nullptr, "G"},                             // file missing: no path, the format is still given
        {3, nullptr, ""},                              // empty slot
        {99, "Themes/Blue Sky.qss", "B99"},
        {THEME_LAST, nullptr, ""},  // listed, never loaded as a style
        {THEME_NONE, nullptr, ""},
        {-1, nullptr, ""},
        {101, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The old value shows that the format is overwritten in every case, also for numbers
        // outside the table such as -1 and 101.
        CString format = "stale";
        CString path = GetThemeStyleFile(c.theme, format);
        EXPECT_STREQ(path, c.path ? Home() + c.path : CString()) << c.theme;
        EXPECT_STREQ(format, c.format) << c.theme;
    }
}

TEST_F(ThemesTest, StoringFewerRowsRemovesTheThemesAfterThem) {
    std::string text;
    for (int n = 1; n <= 5; ++n) text += Section(n, "T" + std::to_string(n), "t.qss", "F");
    WriteThemes(text + "[Other]\r\nKeep=1\r\n");
    // Loads the five themes before the rows are stored, so the checks that follow also show that
    // the table in memory is brought up to date.
    GetThemeTable();
    // Row 0 is saved as theme 1, row 1 as theme 2 and so on. The first name holds quotes, an
    // ampersand and a backslash, which have to survive being written and read back.
    std::vector<ThemeEntry> rows = {
        {"Blue \"quoted\" & C:\\path", "Blue Sky.qss", "NORMALBLUE.INI", true},
        {"", "ignored.qss", "IGNORED", true},  // an empty name leaves theme 2 as it was
        {"Red", "red.qss", "", false},
    };
    // Three rows against five stored themes: themes 4 and 5 lie after the last row and are
    // removed.
    StoreThemeRows(rows);
    const ThemeEntry* table = GetThemeTable();
    EXPECT_STREQ(table[1].Name, rows[0].Name);
    EXPECT_STREQ(table[2].Name, "T2");
    EXPECT_STREQ(table[3].Name, "Red");
    EXPECT_TRUE(table[4].Name.IsEmpty());

    // Repeats the checks on a table read from the file, since the one above came from memory.
    table = Reread();
    EXPECT_STREQ(table[1].Name, rows[0].Name);
    EXPECT_STREQ(table[1].StyleFile, "Blue Sky.qss");
    EXPECT_TRUE(table[1].Enabled);
    EXPECT_STREQ(table[2].Name, "T2");
    EXPECT_STREQ(table[2].StyleFile, "t.qss");
    EXPECT_STREQ(table[3].Name, "Red");
    EXPECT_FALSE(table[3].Enabled);
    const std::string file = ThemesFile();
    EXPECT_EQ(file.find("[Theme4]"), std::string::npos);
    EXPECT_EQ(file.find("[Theme5]"), std::string::npos);
    // Only theme sections may go. A section of another kind keeps its content.
    EXPECT_NE(file.find("[Other]\r\nKeep=1"), std::string::npos);
}

TEST_F(ThemesTest, RowsPastTheHundredthAreLeftOutAndLogged) {
    std::vector<ThemeEntry> rows;
    // The names run from "Theme 1" to "Theme 102", which is two more than the table can hold.
    for (int k = 0; k < 102; ++k)
        rows.push_back({CString("Theme ") + std::to_string(k + 1).c_str(), "s.qss", "", true});
    StoreThemeRows(rows);
    const ThemeEntry* table = Reread();
    EXPECT_STREQ(table[THEME_LAST].Name, "Theme 100");
    // The text with a space is a name and not a section heading, so this looks for the saved value
    // itself.
    EXPECT_EQ(ThemesFile().find("Theme 101"), std::string::npos);
    EXPECT_NE(ReadWholeFile(Home() + "VantorelLog.txt").find("2 themes after theme 100 were not saved"),
              std::string::npos);
}

}  // namespace
