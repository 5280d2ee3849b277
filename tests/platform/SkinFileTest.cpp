// Tests of style files: named sheets between marker comments, and the sheet of a format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/SkinFile.h"

namespace {

std::vector<std::string> Names(const std::vector<SkinSheet>& sheets) {
    std::vector<std::string> names;
    for (const SkinSheet& s : sheets) names.push_back(s.Name.str());
    return names;
}

TEST(SkinFile, SheetsRunFromTheirMarkerToTheNextAndFormatsFindThem) {
    TempFolder folder;
    const CString path = folder.File("Blue Sky.qss");
    WriteWholeFile(path,
                   "/* Not a marker: no brackets */\nQWidget { color: red; }\n"
                   "  /*  [NORMALBLUE_INI]  */  \r\nQDialog { background: #cde; }\r\n/* a comment [x] inside */\n"
                   "/*[THEMES_INI]*/\n"
                   "/* [Night_Ini] */\nQDialog { background: black; }\n"
                   "/* [a][b] */\nQLabel { color: blue; }\n");
    std::vector<SkinSheet> sheets;
    ASSERT_TRUE(ReadSkinFile(path, sheets));
    // Text before the first marker belongs to no sheet; a marker holds one name only.
    EXPECT_EQ(Names(sheets), (std::vector<std::string>{"NORMALBLUE_INI", "THEMES_INI", "Night_Ini"}));
    EXPECT_EQ(sheets[0].Text.str(), "QDialog { background: #cde; }\r\n/* a comment [x] inside */\n");
    EXPECT_TRUE(sheets[1].Text.IsEmpty());
    EXPECT_EQ(sheets[2].Text.str(), "QDialog { background: black; }\n/* [a][b] */\nQLabel { color: blue; }\n");

    const struct {
        const char* format;
        const char* sheet;  // null: no sheet
    } cases[] = {{"NORMALBLUE.INI", "NORMALBLUE_INI"},
                 {"normalblue_ini", "NORMALBLUE_INI"},
                 {"NIGHT.INI", "Night_Ini"},
                 {"", "NORMALBLUE_INI"},
                 {nullptr, "NORMALBLUE_INI"},
                 {"NORMALBLUE", nullptr},
                 {"SILVER.INI", nullptr}};
    for (const auto& c : cases) {
        const SkinSheet* found = FindSkinSheet(sheets, c.format);
        const char* shown = c.format ? c.format : "null";
        if (!c.sheet) {
            EXPECT_EQ(found, nullptr) << shown;
            continue;
        }
        ASSERT_NE(found, nullptr) << shown;
        EXPECT_STREQ(found->Name, c.sheet) << shown;
    }
}

TEST(SkinFile, FileWithoutMarkersIsOneSheetForEveryFormat) {
    TempFolder folder;
    WriteWholeFile(folder.File("plain.qss"), "QWidget { color: #123; }\n");
    std::vector<SkinSheet> sheets;
    ASSERT_TRUE(ReadSkinFile(folder.File("plain.qss"), sheets));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets[0].Name.IsEmpty());
    EXPECT_EQ(sheets[0].Text.str(), "QWidget { color: #123; }\n");
    EXPECT_EQ(FindSkinSheet(sheets, "ANY.INI"), &sheets[0]);

    // Both separators reach the file; a missing file reads as nothing.
    CString backslashed = folder.File("plain.qss");
    backslashed.Replace('/', '\\');
    EXPECT_TRUE(ReadSkinFile(backslashed, sheets));
    EXPECT_FALSE(ReadSkinFile(folder.File("missing.qss"), sheets));
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(FindSkinSheet(sheets, ""), nullptr);
}

}  // namespace
