// Shop-connection ids on both engines: normalised texts, scrambled storage,
// the cache, rows other programs added, and two processes adding at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ChildRole.h"
#include "HelperSite.h"
#include "core/Scrambler.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"

namespace {

// Checks that a connection text gets one id, that the id leads back to the text, and that the
// table holds the text only in scrambled form. Most tests call GetConnectionId and
// GetConnectionText in one process and compare the results with the rows of TConnect. The last
// test starts AddTexts in two child processes, which receive schema, name and output file through
// TVLO_TEST_ARG. The children write "text=id" lines, and the parent merges both files to look for
// clashes.
constexpr int kTextsPerChild = 40;

// Gives the stored form of a text, both to compare with the sConnect column and to plant rows as
// another program would.
CString Scrambled(const CString& plain) {
    CString out;
    ScrambleTextReversed(plain, out);
    return out;
}

TEST(ConnectionText, IsNormalisedToItsFirstFourParts) {
    // An empty part ends the text, so "#[a][][b]" keeps only "#[a]". Characters outside brackets
    // are dropped without ending it, so "#  [a] tail [b]" becomes "#[a][b]".
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"#[1][2][shop][x]", "#[1][2][shop][x]"},
        {"#[1][2][3][4][5][6]", "#[1][2][3][4]"},
        {"#[a][][b]", "#[a]"},
        {"#no brackets", "#"},
        {"#  [a] tail [b]", "#[a][b]"},
    };
    for (const auto& c : cases) EXPECT_STREQ(NormaliseConnectionText(c.text), c.normal) << c.text;
}

// Child: "schema|name|out file": adds its own texts and texts every child adds,
// writing "text=id" lines.
TEST(ConnectionIdsChild, AddTexts) {
    // Has to come before the getenv below: without the variable getenv returns null, and no
    // std::string can be built from that.
    SKIP_UNLESS_CHILD();
    std::stringstream arg(getenv("TVLO_TEST_ARG"));
    std::string schema, name, out;
    std::getline(arg, schema, '|');
    std::getline(arg, name, '|');
    std::getline(arg, out, '|');
    UseSiteOfParent(schema.c_str());
    CDatabaseConnection conn(TRUE);
    ASSERT_TRUE(conn.IsOpen());
    std::ofstream file(out);
    for (int i = 0; i < kTextsPerChild; ++i) {
        // The child's own texts test that new ids differ, and the "shared" ones make both children
        // race to add the same text.
        for (const std::string& kind : {name, std::string("shared")}) {
            std::string text = "#[" + kind + "][" + std::to_string(i) + "]";
            file << text << "=" << GetConnectionId(&conn, text.c_str()) << "\n";
        }
    }
}

using ConnectionIdsTest = HelperSiteTest;

TEST_P(ConnectionIdsTest, TextsGetIdsStoredScrambledAndCached) {
    SKIP_HELPER_SITE();
    // An empty text and one without the leading "#" are refused with -1, and the count below shows
    // that neither left a row.
    EXPECT_EQ(GetConnectionId(conn.get(), ""), -1);
    EXPECT_EQ(GetConnectionId(conn.get(), "[1][2]"), -1);
    EXPECT_STREQ(Value("SELECT count(*) FROM TConnect"), "0");

    const CString token = "#[12][3][tok-'\\\"-SECRETVALUE][x]";
    EXPECT_EQ(GetConnectionId(conn.get(), "#[1][2]"), 1);
    // With no connection the id can only come from the cache. The empty third part ends the text,
    // so this is "#[1][2]" again.
    EXPECT_EQ(GetConnectionId(nullptr, "#[1][2][][ignored]"), 1);
    EXPECT_EQ(GetConnectionId(conn.get(), token), 2);
    EXPECT_EQ(GetConnectionId(conn.get(), token), 2);
    EXPECT_STREQ(Rows("SELECT nConnectID, sConnect FROM TConnect ORDER BY nConnectID"),
                 "1|" + Scrambled("#[1][2]") + ";2|" + Scrambled(token) + ";");
    EXPECT_EQ(Rows("SELECT sConnect FROM TConnect").Find("SECRETVALUE"), -1);

    EXPECT_STREQ(GetConnectionText(2), token);
    EXPECT_STREQ(GetConnectionText(1), "#[1][2]");
    EXPECT_STREQ(GetConnectionText(0), "");
    EXPECT_STREQ(GetConnectionText(9), "");

    // A row another program added after the cache was read is found, not added again.
    Exec("INSERT INTO TConnect (nConnectID, sConnect) VALUES (7, ?)", {BoundText(Scrambled("#[other]"))});
    EXPECT_EQ(GetConnectionId(conn.get(), "#[other]"), 7);
    EXPECT_STREQ(GetConnectionText(7), "#[other]");
    ClearConnectionCache();
    EXPECT_STREQ(GetConnectionText(7), "#[other]");
    // New ids follow the largest one in the table, 7, and not the number of rows. The rows are
    // then 1, 2, 7 and 8.
    EXPECT_EQ(GetConnectionId(conn.get(), "#[next]"), 8);
    EXPECT_STREQ(Value("SELECT count(*) FROM TConnect"), "4");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
    EXPECT_EQ(LogText().find("SECRETVALUE"), std::string::npos);
}

TEST_P(ConnectionIdsTest, IdsStartAgainAfterTheLargestLong) {
    SKIP_HELPER_SITE();
    Exec("INSERT INTO TConnect (nConnectID, sConnect) VALUES (2147483647, ?)", {BoundText(Scrambled("#[last]"))});
    // One more than 2147483647 does not fit a 32-bit signed long, so counting begins again at 1,
    // which is free here.
    EXPECT_EQ(GetConnectionId(conn.get(), "#[first]"), 1);
}

TEST_P(ConnectionIdsTest, TwoProcessesAddingAtOnceNeverShareAnId) {
    SKIP_HELPER_SITE();
    CString a = Home() + "a.txt", b = Home() + "b.txt";
    HANDLE first = StartChild("ConnectionIdsChild.AddTexts", "ids", m_schema + "|one|" + a, "database_tests");
    // Both children are started before either is waited for, so that their inserts can overlap.
    HANDLE second = StartChild("ConnectionIdsChild.AddTexts", "ids", m_schema + "|two|" + b, "database_tests");
    EXPECT_EQ(FinishChild(first, 180000), 0u);
    EXPECT_EQ(FinishChild(second, 180000), 0u);
    std::map<std::string, std::string> idOfText, textOfId;
    int lines = 0;
    for (const CString& file : {a, b}) {
        std::stringstream in(ReadWholeFile(file));
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
            std::string text = line.substr(0, line.find('=')), id = line.substr(line.find('=') + 1);
            EXPECT_NE(id, "-1") << text;
            // emplace keeps an entry that is already there, so the iterator points at the id seen
            // first and the comparison exposes a second one. The map from id to text works the
            // same way.
            auto [it, added] = idOfText.emplace(text, id);
            EXPECT_EQ(it->second, id) << "two ids for " << text;
            auto [jt, fresh] = textOfId.emplace(id, text);
            EXPECT_EQ(jt->second, text) << "two texts for id " << id;
        }
    }
    // Two children each write two kinds of 40 texts, 160 lines. The shared texts appear twice,
    // which leaves 120 different ones: "one", "two" and "shared".
    EXPECT_EQ(lines, 4 * kTextsPerChild);
    EXPECT_EQ(idOfText.size(), 3u * kTextsPerChild);
    // The table agrees: no id holds two texts.
    EXPECT_STREQ(Rows("SELECT nConnectID FROM TConnect GROUP BY nConnectID HAVING count(DISTINCT sConnect) > 1"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionIdsTest, ALL_ENGINES, EngineName);

}  // namespace
