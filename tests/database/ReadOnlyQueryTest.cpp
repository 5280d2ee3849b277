// The read-only path that templates, views, filters and settings reach: only
// plain functions, no recursive queries, and each statement within its time
// and its result bounds, on both engines.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "platform/odbc/ReadOnlyQuery.h"

namespace {

class ReadOnlyQueryTest : public SiteEngineTest {
protected:
    // A table of numbers 0 to rows - 1, each with a text of 10 "x", and one of a text of 5000.
    void OpenWithRows(int rows) {
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(conn->IsOpen());
        ASSERT_TRUE(conn->ExecuteSQL("CREATE TABLE TN (nA long, sText MEMO)"));
        ASSERT_TRUE(conn->ExecuteSQL("CREATE TABLE TBig (sText MEMO)"));
        for (int i = 0; i < rows; ++i)
            conn->m_database.ExecuteSQL("INSERT INTO TN (nA, sText) VALUES (?, ?)",
                                        {CDBValue::FromLong(i), CDBValue::FromText(std::string(10, 'x'))});
        conn->m_database.ExecuteSQL("INSERT INTO TBig (sText) VALUES (?)",
                                    {CDBValue::FromText(std::string(5000, 'x'))});
    }
    // What a template block with the query gives, and how long it took.
    CString Block(const CString& sql, double& seconds) {
        const auto start = std::chrono::steady_clock::now();
        CString value = ExpandEmbeddedExpressions(*conn, "#!#<!>" + sql + "#!#", "£");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return value;
    }
    CString Block(const CString& sql) {
        double seconds = 0;
        return Block(sql, seconds);
    }
    size_t Logged(const char* text) {
        const std::string log = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME));
        size_t count = 0;
        for (size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) ++count;
        return count;
    }
    void TearDown() override {
        conn.reset();
        SiteEngineTest::TearDown();
    }
    std::unique_ptr<CDatabaseConnection> conn;
};

TEST_P(ReadOnlyQueryTest, OnlyPlainFunctionsAndNoRecursiveQueriesRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithRows(3);
    const char* refused[] = {
        "SELECT SLEEP(2)",
        "SELECT nA FROM TN WHERE nA = sleep (2)",
        "SELECT BENCHMARK(20000000, 1 + 1)",
        "SELECT LOAD_FILE('/etc/hostname')",
        "SELECT GET_LOCK('tvlo_probe', 0)",
        "SELECT randomblob(1000)",
        "SELECT [randomblob](1000)",
        "SELECT \"randomblob\"(1000)",
        "SELECT Len(zeroblob(1000))",
        "SELECT nA FROM TN WHERE nA = 1 # comment",
        "SELECT (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5) SELECT Max(x) FROM c)",
        "SELECT (WITH c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5) SELECT Max(x) FROM c)",
    };
    double total = 0;
    for (const char* sql : refused) {
        double seconds = 0;
        EXPECT_STREQ(Block(sql, seconds), "") << sql;
        total += seconds;
    }
    EXPECT_LT(total, 2.0);
    EXPECT_EQ(Logged("Embedded query not run: Refused: the statement "), std::size(refused));
    // The lock was never taken: another program's import would not wait for it.
    if (IsServer(GetParam())) {
        EXPECT_EQ(conn->QueryLong("SELECT IS_FREE_LOCK('tvlo_probe')"), 1);
    }
    // What the program's own views and filters use runs.
    EXPECT_STREQ(Block("SELECT Max(nA) FROM TN WHERE IIf(nA > 1, 1, 0) = 0"), "1");
    EXPECT_STREQ(Block("SELECT UCase(Mid(sText, 1, 2)) & Len(Trim(sText)) FROM TN WHERE nA = 2"), "XX10");
    EXPECT_STREQ(Block("SELECT Count(*) FROM TN WHERE Nz(nA, 0) IN (SELECT nA FROM TN) AND NOT (nA = 0)"), "2");
    EXPECT_STREQ(Block("SELECT 'sleep(1)' FROM TN WHERE nA = 1"), "sleep(1)");
    EXPECT_TRUE(boxes.empty());
}

TEST_P(ReadOnlyQueryTest, EachStatementEndsAtItsTime) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithRows(60);
    CReadOnlyQueryBounds bounds;
    bounds.milliseconds = 300;
    SetReadOnlyQueryBounds(bounds);
    double seconds = 0;
    // Some 46,000 million rows: hours without a bound.
    EXPECT_STREQ(Block("SELECT Count(*) FROM TN a, TN b, TN c, TN d, TN e, TN f", seconds), "");
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Logged("Embedded query not run"), 1u);
    // The connection goes on as before, its own statements without the bound.
    EXPECT_STREQ(Block("SELECT Count(*) FROM TN"), "60");
    if (IsServer(GetParam())) {
        CString same;
        ASSERT_TRUE(
            conn->QueryString("SELECT @@SESSION.max_statement_time = @@GLOBAL.max_statement_time AND "
                              "@@SESSION.sql_select_limit = @@GLOBAL.sql_select_limit",
                              same));
        EXPECT_STREQ(same, "1");
    }
    EXPECT_EQ(conn->QueryLong("SELECT Count(*) FROM TN"), 60);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(ReadOnlyQueryTest, ResultsStayWithinTheirSize) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithRows(60);
    CReadOnlyQueryBounds bounds;
    bounds.valueBytes = 1000;
    bounds.rows = 10;
    SetReadOnlyQueryBounds(bounds);
    EXPECT_STREQ(Block("SELECT sText FROM TBig"), "");
    EXPECT_STREQ(Block("SELECT sText & sText & sText FROM TN WHERE nA = 1"), std::string(30, 'x').c_str());
    EXPECT_STREQ(Block("SELECT Count(*) FROM TBig"), "1");
    // SQLite makes and reads no value past the bound even inside the query.
    EXPECT_STREQ(Block("SELECT Count(*) FROM TBig WHERE Len(sText) > 0"), GetParam() == Engine::Sqlite ? "" : "1");
    EXPECT_EQ(Logged("Embedded query not run"), GetParam() == Engine::Sqlite ? 2u : 1u);
    // Every row asked for: no more than the bound; the first row only: any query.
    std::vector<std::vector<CString>> rows;
    CString reason;
    EXPECT_FALSE(conn->QueryReadOnlyRows("SELECT nA FROM TN", {}, 0, rows, reason));
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(reason.Find("more than 10 rows"), -1) << reason.GetString();
    EXPECT_TRUE(conn->QueryReadOnlyRows("SELECT nA FROM TN WHERE nA < 10 ORDER BY nA", {}, 0, rows, reason));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_STREQ(rows[9][0], "9");
    EXPECT_TRUE(conn->QueryReadOnlyRows("SELECT nA, sText FROM TN WHERE nA > ? ORDER BY nA", {CDBValue::FromLong(40)},
                                        1, rows, reason));
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_STREQ(rows[0][0], "41");
    EXPECT_STREQ(rows[0][1], "xxxxxxxxxx");
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReadOnlyQueryTest, ALL_ENGINES, EngineName);

}  // namespace
