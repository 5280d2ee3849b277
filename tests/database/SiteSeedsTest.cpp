// The seed files made from the schema definition: the MariaDB set-up script
// and the empty master site database.
#include <gtest/gtest.h>

#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "platform/ProgramFolder.h"

namespace {

// Compares the two seed files with what the schema code produces. The script is checked as text
// against BuildMySqlSetupScript and then run line by line on server sites, both empty and older
// ones. The master database is opened beside a newly created SQLite site, and their schema
// descriptions must agree.
class SiteSeedsTest : public SiteEngineTest {};

// Relies on the script holding one statement per line. Empty lines are dropped, so "A\n\nB" gives
// A and B, and a last line without a line break is kept.
std::vector<CString> ScriptLines() {
    std::vector<CString> lines;
    std::string text = ReadWholeFile(GetResourceFolder() + MYSQL_SETUP_SCRIPT);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) lines.push_back(CString(text.substr(at, end - at)));
        at = end + 1;
    }
    return lines;
}

TEST(SiteSeeds, ScriptIsTheOneTheDefinitionGives) {
    EXPECT_EQ(ReadWholeFile(GetResourceFolder() + MYSQL_SETUP_SCRIPT), BuildMySqlSetupScript().str())
        << "regenerate it: build/bin/MakeSiteSeeds /tmp/master.mdb resources/seed/TVLOMSQL.SQL";
    std::vector<CString> lines = ScriptLines();
    ASSERT_FALSE(lines.empty());
    // Find returning 0 means that the line starts with this text. With the version row written
    // last, a run cut short leaves no version behind.
    EXPECT_EQ(lines.back().Find("INSERT INTO VN_PROD_VER"), 0);
}

// Run twice, as a setup killed half-way and run again would be: the schema of
// version 62 with one company row and the version row.
TEST_P(SiteSeedsTest, ScriptMakesVersion62AndIsSafeToRepeat) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "the script is for server sites";
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    CDatabaseConnection conn;
    for (int run = 0; run < 2; ++run)
        for (const CString& line : ScriptLines()) ASSERT_TRUE(conn.ExecuteSQL(line)) << line.GetString();
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), 62);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM VN_PROD_VER"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCompany"), 1);

    MariaDbServer server = MariaDbServer::FromEnvironment();
    CString other = server.CreateDatabase();
    {
        // The yardstick is a second database brought to version 62 by the schema code. The inner
        // block closes its connection before the database is dropped.
        CDatabaseConnection built(FALSE, server.ConnectString(other));
        BuildSiteAtVersion(built, 62);
        EXPECT_EQ(DescribeSiteSchema(conn), DescribeSiteSchema(built));
    }
    server.DropDatabase(other);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// An older server site keeps its tables and its version row.
TEST_P(SiteSeedsTest, ScriptLeavesAnOlderSiteAtItsVersion) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "the script is for server sites";
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    CDatabaseConnection conn;
    BuildSiteAtVersion(conn, 30);
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (7, 'S-7')"));
    // Results are ignored here, unlike in the repeat test, because a statement may not fit the
    // older tables; the checks below look at what is left afterwards.
    for (const CString& line : ScriptLines()) conn.ExecuteSQL(line, TRUE);
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), 30);
    EXPECT_EQ(conn.QueryLong("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = 'S-7'"), 7);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCompany"), 1);
    CString missing;
    // bPII belongs to the current TOrder but not to version 30, so a query that succeeds would
    // mean the script had altered the table.
    EXPECT_FALSE(conn.QueryString("SELECT bPII FROM TOrder", missing, TRUE));
}

TEST_P(SiteSeedsTest, MasterSiteIsAFreshSiteOfTheCurrentVersion) {
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the master site is an SQLite file";
    OpenSite();
    CString master = GetResourceFolder() + "Master/QW_Orders.mdb";
    ASSERT_TRUE(PathFileExists(master)) << master.GetString();
    CDatabaseConnection fresh;
    // Opened read-only so that the comparison can not change the seed file itself.
    CDatabaseConnection copy(FALSE, "ODBC;DRIVER={SQLite3};ReadOnly=1;Database=" + master + ";");
    ASSERT_TRUE(copy.IsOpen());
    EXPECT_EQ(DescribeSiteSchema(copy), DescribeSiteSchema(fresh));
    EXPECT_EQ(copy.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(copy.QueryLong("SELECT COUNT(*) FROM TOrder"), 0);
}

// Only the TEST_P cases run once per engine; the plain SiteSeeds test reads text and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, SiteSeedsTest, ALL_ENGINES, EngineName);

}  // namespace
