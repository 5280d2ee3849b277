// Two processes running the same rule over the same orders at once, on each engine: every found order ends
// with exactly one custom-values row.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ChildRole.h"
#include "SiteEngines.h"
#include "orderprocessor/RuleRun.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace {

// Lets two child processes apply one rule to the same orders at the same moment and counts the
// rows they leave. The test body plays both parts: without a child role it is the parent, which
// fills the site and starts the children, and with one it runs RunAsChild and exits. Files in the
// home folder keep them in step: the parent writes "round0", both children run and write
// "round0.first" and "round0.second", and the parent then counts and empties the table.
constexpr int kOrders = 300;
// Parent and children loop by the same number, so each start file has both children waiting for
// it.
constexpr int kRounds = 4;

class CustomRowsRaceTest : public SiteEngineTest {};

// The child: the parent's site, then one run per round, each begun once the round's start file appears.
void RunAsChild(const CString& arg) {
    // The argument is the home folder, a bar and the schema; "/tmp/x/|" gives an empty schema,
    // which selects the database made by name instead of the server site.
    const int bar = arg.Find('|');
    const CString home = arg.Left(bar), schema = arg.Mid(bar + 1);
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    // The store and the cached folder are dropped after the environment has changed, so that later
    // look-ups go to the parent's home.
    CloseRegistryStore();
    ResetProgramFolderCache();
    if (schema.IsEmpty()) {
        MakeSiteDatabaseName("Test Site", "", "VN", 30);
    } else {
        UseServerSite(schema);
    }
    CDatabaseConnection db;
    ASSERT_TRUE(db.IsOpen());
    DeliveryRuleRecord rule;
    rule.Name = "all";
    rule.Test = 99;
    rule.DelAction = 0;
    rule.DeliveryCheck = false;
    RuleFileLists lists;
    RuleRunOptions options;
    options.pauseAfterCustomRows = 0;
    for (int round = 0; round < kRounds; ++round) {
        CString start;
        start.Format("%sround%d", home.GetString(), round);
        // Polls every millisecond so that both children start close together. After 30000 polls
        // the run goes ahead without the file.
        for (int waited = 0; !PathFileExists(start) && waited < 30000; waited += 1) Sleep(1);
        RunDeliveryRules(db, {rule}, lists, options);
        // Written after the run has returned, so the parent does not count too early; the role
        // keeps the two children's files apart.
        WriteWholeFile(start + "." + CString(std::getenv("TVLO_TEST_ROLE")), "done");
    }
}

TEST_P(CustomRowsRaceTest, NoOrderGetsTwoRows) {
    // Comes before any site is opened, because a child works on the parent's site and must not set
    // up its own.
    if (ChildRole()) {
        RunAsChild(std::getenv("TVLO_TEST_ARG"));
        // Leaves the process at once, without the fixture's tear-down. Code 3 carries a failed
        // check to the parent, which expects 0.
        exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection db;
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM TCustomValues"));
    for (int seq = 1; seq <= kOrders; ++seq) {
        CString sql;
        sql.Format("INSERT INTO TOrder (nOrderSeq, sOrderID, nState, sOrderDate) VALUES (%d, 'R%d', 0, '2024')", seq,
                   seq);
        ASSERT_TRUE(db.ExecuteSQL(sql));
    }
    CloseRegistryStore();
    const CString arg = Home() + "|" + (IsServer(GetParam()) ? m_schema : CString());
    // Has to spell the full test name: the prefix of the instantiation below, then the name that
    // EngineName gives the engine.
    CString filter = "Engines/CustomRowsRaceTest.NoOrderGetsTwoRows/";
    filter += IsServer(GetParam()) ? "MariaDB" : "SQLite";
    HANDLE first = StartChild(filter, "first", arg, "orderprocessor_tests");
    // The second program reaches the cluster's second node.
    HANDLE second = StartChild(filter, "second", arg, "orderprocessor_tests", 2);
    for (int round = 0; round < kRounds; ++round) {
        CString start;
        start.Format("%sround%d", Home().GetString(), round);
        WriteWholeFile(start, "go");
        for (int waited = 0; waited < 30000; waited += 5) {
            if (PathFileExists(start + ".first") && PathFileExists(start + ".second")) break;
            Sleep(5);
        }
        // The two counts belong together: 300 rows could also be one order with two and another
        // with none, which the grouped query rules out.
        EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TCustomValues"), kOrders) << "round " << round;
        EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM (SELECT nOrderSeq FROM TCustomValues GROUP BY nOrderSeq HAVING "
                               "COUNT(*) > 1) AS twice"),
                  0)
            << "round " << round;
        // Must come before the next start file is written, or this round's rows would count
        // towards the next.
        ASSERT_TRUE(db.ExecuteSQL("DELETE FROM TCustomValues"));
    }
    EXPECT_EQ(FinishChild(first), 0u);
    EXPECT_EQ(FinishChild(second), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomRowsRaceTest, ALL_ENGINES, EngineName);

}  // namespace
