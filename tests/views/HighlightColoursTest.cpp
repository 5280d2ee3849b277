// Tests of the highlight colours and their table TColour, on both engines.
#include <gtest/gtest.h>

#include <vector>

#include "SiteEngines.h"
#include "views/HighlightColours.h"

namespace {
// The tests run CHighlightColourTable against a real TColour table on each engine. A table object
// is filled by SetDefaults and Append, and Save writes it in the order of a list of entry indexes.
// The rows are then read back raw through Rows or through a second object's Load, so a fault in
// Load can't hide one in Save. Every engine test skips first when MariaDB is missing, then calls
// OpenSite before it touches the connection. The last fixture needs no database and checks one
// program setting.
class HighlightColoursTest : public SiteEngineTest {
protected:
    struct Row {
        long seq, rgb;
        CString name;
    };
    std::vector<Row> Rows(CDatabaseConnection& conn) {
        std::vector<Row> rows;
        CStringArray values;
        // QueryStringList gives one text for each row, so the three columns are joined with bars
        // and split again below.
        conn.QueryStringList("SELECT nColourSeq & '|' & nRGB & '|' & sName FROM TColour ORDER BY nColourSeq", values);
        for (int i = 0; i < values.GetSize(); ++i) {
            CString v = values[i];
            // Only the first two bars split the text, so a bar inside a name survives:
            // "3|65535|a|b" gives a = 1, b = 7 and the name "a|b".
            int a = v.Find('|'), b = v.Find('|', a + 1);
            rows.push_back({atol(v.Left(a)), atol(v.Mid(a + 1, b - a - 1)), v.Mid(b + 1)});
        }
        return rows;
    }
};

// Gives the indexes 1 to count - 1. Entry 0 is left out because Save writes it without being told:
// Listed(9) holds eight indexes and nine rows are stored.
std::vector<int> Listed(int count) {
    std::vector<int> listed;
    for (int i = 1; i < count; ++i) listed.push_back(i);
    return listed;
}
}  // namespace

TEST_P(HighlightColoursTest, EmptyTableThenDefaultsSaved) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    conn.ExecuteSQL("DELETE FROM TColour");
    CHighlightColourTable table;
    // Boxes shown before this point must not count, as exactly one is expected from Load.
    boxes.clear();
    EXPECT_FALSE(table.Load(conn));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("The colours can't be retrieved. "), -1);

    table.SetDefaults();
    ASSERT_TRUE(table.Save(conn, Listed(table.GetCount())));
    std::vector<Row> rows = Rows(conn);
    ASSERT_EQ(rows.size(), 9u);
    const long rgb[] = {-1, 65280, 52479, 65535, 16777215, 16776960, 16750199, 16751052, 12632256};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rows[i].seq, i);
        EXPECT_EQ(rows[i].rgb, rgb[i]);
        // This compares with the class's own names, so it would also pass if DefaultName were
        // wrong; the literal "Violet" below pins one of them.
        EXPECT_EQ(rows[i].name, CHighlightColourTable::DefaultName(i));
    }
    EXPECT_EQ(rows[6].name, "Violet");
}

TEST_P(HighlightColoursTest, ReorderedAndOddNamesReadBack) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    CHighlightColourTable table;
    table.SetDefaults();
    // 300 letters and a three-byte character, well over the 255 that a name may keep.
    const CString longName = CString(std::string(300, 'x').c_str()) + "\xE2\x82\xAC";
    const char* names[] = {"O'Neil", "ends with \\", "'; DROP TABLE TOrder; --", "caf\xC3\xA9 \xE2\x82\xAC"};
    // Append returns the new entry's index. With nine defaults at 0 to 8, the four names get 9 to
    // 12 and the long one 13.
    std::vector<int> added;
    for (const char* name : names) added.push_back(table.Append(name, 255));
    int cut = table.Append(longName, 1);
    // The list shows the new entries first, reversed, without "Yellow" (deleted) and the defaults after.
    std::vector<int> listed(added.rbegin(), added.rend());
    listed.push_back(cut);
    for (int i = 1; i < 9; ++i)
        if (i != 3) listed.push_back(i);
    // The list is now 12, 11, 10, 9, 13, 1, 2, 4, 5, 6, 7, 8. These twelve entries and entry 0
    // make the thirteen that Load must find.
    ASSERT_TRUE(table.Save(conn, listed));

    CHighlightColourTable again;
    ASSERT_TRUE(again.Load(conn));
    ASSERT_EQ(again.GetCount(), static_cast<int>(listed.size()) + 1);
    EXPECT_EQ(again.Entry(0).m_sName, "None");
    for (size_t i = 0; i < listed.size(); ++i) {
        // Save numbers the rows by their place in the list, not by their old index: entry 12
        // stands first and comes back as 1.
        EXPECT_EQ(again.Entry(static_cast<int>(i) + 1).m_nSeq, static_cast<long>(i) + 1);
        EXPECT_EQ(again.Entry(static_cast<int>(i) + 1).m_sName, table.Entry(listed[i]).m_sName) << i;
    }
    EXPECT_EQ(table.Entry(cut).m_sName.GetLength(), 255);
    EXPECT_EQ(conn.QueryLong("SELECT count(*) FROM TOrder"), 0);  // the table is still there
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_P(HighlightColoursTest, EmptyNamesOfTheFirstNineTakeTheDefaults) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    conn.ExecuteSQL("DELETE FROM TColour");
    // Eleven rows, 0 to 10, reach two past the nine defaults, so both sides of that limit are
    // tested: 8 becomes "Grey" and 9 stays empty.
    for (int i = 0; i < 11; ++i) {
        CString sql;
        sql.Format("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (%d, 1, '')", i);
        ASSERT_TRUE(conn.ExecuteSQL(sql));
    }
    CHighlightColourTable table;
    ASSERT_TRUE(table.Load(conn));
    EXPECT_EQ(table.Entry(3).m_sName, "Yellow");
    EXPECT_EQ(table.Entry(8).m_sName, "Grey");
    EXPECT_EQ(table.Entry(9).m_sName, "");
    EXPECT_EQ(table.ColourOf(10), 1);
    EXPECT_EQ(table.ColourOf(11), 0);  // outside the table: black
}

TEST_P(HighlightColoursTest, FailedSaveLeavesTheTable) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    CHighlightColourTable table;
    table.SetDefaults();
    // Nine good rows are stored first, so that there is something to lose when the next save
    // fails.
    ASSERT_TRUE(table.Save(conn, Listed(9)));
    ASSERT_TRUE(conn.ExecuteSQL("CREATE UNIQUE INDEX ixColourName ON TColour (sName)"));
    table.Append("Grey", 5);  // the second "Grey" breaks the index after the old rows are deleted
    boxes.clear();
    EXPECT_FALSE(table.Save(conn, Listed(10)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("One of the colours can not be written to your database"), -1);
    std::vector<Row> rows = Rows(conn);
    // Nine rows with the old grey, not the 5 of the new entry, show that the deletion was undone
    // together with the inserts.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[8].name, "Grey");
    EXPECT_EQ(rows[8].rgb, 12632256);
}

TEST_P(HighlightColoursTest, NeverMoreThan255Entries) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    CHighlightColourTable table;
    table.SetDefaults();
    while (table.GetCount() < CHighlightColourTable::kMaxColours) ASSERT_GE(table.Append("c", 1), 0);
    // A full table refuses the entry with -1 instead of an index, so the result must be checked
    // before it goes into a list.
    EXPECT_EQ(table.Append("one more", 1), -1);
    ASSERT_TRUE(table.Save(conn, Listed(table.GetCount())));
    // Written past the class, this makes one row more than the table object may hold; Load must
    // succeed and stop at the limit.
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (900, 1, 'extra')"));
    CHighlightColourTable loaded;
    ASSERT_TRUE(loaded.Load(conn));
    EXPECT_EQ(loaded.GetCount(), CHighlightColourTable::kMaxColours);
}

// Its own fixture without an engine parameter, so the setting is tested once.
class HighlightColoursSetting : public ProgramStateTest {};

TEST_F(HighlightColoursSetting, TotalsDefaultOn) {
    EXPECT_TRUE(GetIncludeHighlightTotals());
    SetIncludeHighlightTotals(false);
    EXPECT_FALSE(GetIncludeHighlightTotals());
}

INSTANTIATE_TEST_SUITE_P(Engines, HighlightColoursTest, ALL_ENGINES, EngineName);
