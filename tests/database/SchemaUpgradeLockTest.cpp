// Two child processes upgrade one older site at the same time, on every
// engine (on a cluster through two nodes): every step runs once, in one of
// them, and both end without an error; the lease of an upgrader that was
// killed ends, and the next program upgrades the site.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "ChildRole.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaUpgradeLock.h"
#include "database/SchemaUpgradeRun.h"
#include "database/SchemaUpgradeSteps.h"
#include "database/SchemaVersion.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

const int kOldVersion = 20;

class SchemaUpgradeLockTest : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        SetSchemaUpgradeWaits(false);
    }
    void TearDown() override {
        site.reset();
        ProgramStateTest::TearDown();
    }
    std::unique_ptr<SiteOnEngine> site;
};

TEST_P(SchemaUpgradeLockTest, TwoProgramsUpgradeAnOlderSiteOnce) {
    SKIP_WITHOUT_MARIADB(GetParam());
    site = std::make_unique<SiteOnEngine>();
    site->Make(GetParam(), Home(), "Shared Site");
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, kOldVersion);
        conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (1, 'O''Neil''s')");
    }
    const CString steps = Home() + "steps run.txt";
    CString arg;
    arg.Format("%d|%s|%s", GetParam() == Engine::Sqlite ? 0 : 1, site->name.GetString(), steps.GetString());
    HANDLE first = StartChild("SchemaUpgradeLockChild.Upgrade", "upgrade", arg, "database_tests");
    // The second program reaches the cluster's second node.
    HANDLE second = StartChild("SchemaUpgradeLockChild.Upgrade", "upgrade second", arg, "database_tests", 2);
    EXPECT_EQ(FinishChild(first, 120000), 0u) << "the first child's failures are in the output above";
    EXPECT_EQ(FinishChild(second, 120000), 0u) << "the second child's failures are in the output above";

    // "pid step" for every step begun: each step once, whoever ran it.
    std::map<int, int> runs;
    std::istringstream lines(ReadWholeFile(steps));
    long pid = 0;
    int step = 0;
    while (lines >> pid >> step) ++runs[step];
    size_t expected = 0;
    for (const SchemaUpgradeStep& s : GetSchemaUpgradeSteps()) expected += s.number > kOldVersion ? 1 : 0;
    EXPECT_EQ(runs.size(), expected);
    for (auto [number, count] : runs) EXPECT_EQ(count, 1) << "step " << number;
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder"), 1);
    if (GetParam() == Engine::Sqlite) {
        CStringArray backups;
        ListFolder(Home() + "websites/Shared Site/QW_Orders_Backup_V*.mdb", backups, false, false, true);
        EXPECT_EQ(backups.GetSize(), 1);
        EXPECT_FALSE(PathFileExists(Home() + "websites/Shared Site/QW_Orders.mdb.upgrading"));
    }
}

// The child that dies in the middle of its upgrade, its lease of five seconds still taken.
TEST(SchemaUpgradeLockChild, DieInTheUpgrade) {
    SKIP_UNLESS_CHILD();
    SetProductGeneration(30, true);
    SiteOnEngine site;
    site.Attach(Engine::MariaDb, getenv("TVLO_TEST_ARG"));
    SetSchemaUpgradeWaits(false);
    SetSchemaUpgradeLeaseSeconds(5);
    SetSchemaUpgradeHook([](int step, long item) {
        if (step == kOldVersion + 2 && item == -1) _exit(7);
    });
    UpgradeDatabase();
    _exit(1);
}

TEST_P(SchemaUpgradeLockTest, TheLeaseOfAKilledUpgraderEnds) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "a site file's lock ends with its process";
    SKIP_WITHOUT_MARIADB(GetParam());
    site = std::make_unique<SiteOnEngine>();
    site->Make(GetParam(), Home(), "Shared Site");
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, kOldVersion);
    }
    HANDLE killed = StartChild("SchemaUpgradeLockChild.DieInTheUpgrade", "die", site->name, "database_tests");
    ASSERT_EQ(FinishChild(killed, 120000), 7u) << "the child died inside its upgrade";
    // The lease's length is the same for every program.
    SetSchemaUpgradeLeaseSeconds(5);
    // Its lease is still written: another program (on a cluster, through its second node) takes it, then
    // upgrades the site.
    ScopedClusterNode secondNode(2);
    UseServerSite(site->name);
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);
    {
        CDatabaseConnection conn;
        CString owner;
        conn.QueryString("SELECT sOwner FROM TUpgradeLock WHERE ID = 1", owner);
        EXPECT_FALSE(owner.IsEmpty());
        EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), kOldVersion + 1);
    }
    const DWORD start = GetTickCount();
    UpgradeDatabase();
    const DWORD waited = GetTickCount() - start;
    if (GetParam() == Engine::Galera) {
        // Through another node the holder's connection cannot be seen: the lease is waited for.
        EXPECT_GE(waited, 500u) << "the upgrade waited for the lease";
    } else {
        // On the holder's own server its ended connection frees the lease at once.
        EXPECT_LT(waited, 4000u) << "the upgrade did not wait for the lease to end";
    }
    SetSchemaUpgradeLeaseSeconds(60);
    for (const CString& box : boxes) ADD_FAILURE() << box;
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    CString owner = "none";
    conn.QueryString("SELECT sOwner FROM TUpgradeLock WHERE ID = 1", owner);
    EXPECT_EQ(owner, "") << "released at the end";
}

// A lease whose holder is on another node, its times as that node's clock
// wrote them: far ahead and no longer renewed, it is taken after the lease's
// length by the waiter's clock; far behind and renewed (here through the
// cluster's second node), it is never taken.
TEST_P(SchemaUpgradeLockTest, ALeaseEndsByItsRenewalsNotByTheNodesClocks) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "a server's lease";
    SKIP_WITHOUT_MARIADB(GetParam());
    site = std::make_unique<SiteOnEngine>();
    site->Make(GetParam(), Home(), "Shared Site");
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    CSchemaUpgradeRun run(conn);
    SetSchemaUpgradeLeaseSeconds(3);
    const char* other = "othernode:3306 41 tvlo@% far-computer 77 123";
    auto holdLease = [&](const char* expires) {
        {
            CSchemaUpgradeLock made(run, 0);  // makes the lease table and row
            ASSERT_TRUE(made.Held());
        }
        ASSERT_TRUE(conn.ExecuteSQL(CString("UPDATE TUpgradeLock SET sOwner = '") + other +
                                    "', nExpires = " + expires + " WHERE ID = 1"));
    };
    auto owner = [&] {
        CString value = "none";
        conn.QueryString("SELECT sOwner FROM TUpgradeLock WHERE ID = 1", value);
        return value;
    };

    holdLease("UNIX_TIMESTAMP() + 1000000");
    DWORD start = GetTickCount();
    {
        CSchemaUpgradeLock lock(run, 20000);
        const DWORD waited = GetTickCount() - start;
        EXPECT_TRUE(lock.Held()) << "a lease ending far ahead that nobody renews ends";
        EXPECT_GE(waited, 3000u) << "taken only after the lease's length";
        EXPECT_LT(waited, 10000u);
        EXPECT_NE(owner(), other);
    }
    EXPECT_EQ(owner(), "") << "released";

    holdLease("1000");
    CDatabaseConnection renewer(FALSE, MariaDbServer::FromEnvironment().Second().ConnectString(site->name));
    ASSERT_TRUE(renewer.IsOpen());
    std::atomic<bool> stop{false};
    // The holder's node, its clock far behind: each renewal writes a value that is long past here.
    std::thread renewing([&] {
        while (!stop) {
            renewer.ExecuteSQL("UPDATE TUpgradeLock SET nExpires = nExpires + 1 WHERE ID = 1");
            Sleep(500);
        }
    });
    start = GetTickCount();
    {
        CSchemaUpgradeLock lock(run, 5000);
        EXPECT_FALSE(lock.Held()) << "a renewed lease is not taken, however old its times";
        EXPECT_GE(GetTickCount() - start, 5000u) << "waited for it";
    }
    stop = true;
    renewing.join();
    EXPECT_EQ(owner(), other);
    SetSchemaUpgradeLeaseSeconds(60);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeLockTest, ALL_ENGINES, EngineName);

FILE* g_steps = nullptr;

// The child: upgrades the site named in its argument, noting each step it begins.
TEST(SchemaUpgradeLockChild, Upgrade) {
    SKIP_UNLESS_CHILD();
    CString arg = getenv("TVLO_TEST_ARG");
    const int bar1 = arg.Find('|'), bar2 = arg.Find('|', bar1 + 1);
    ASSERT_GT(bar2, bar1);
    SetProductGeneration(30, true);
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);
    SiteOnEngine site;
    const CString name = arg.Mid(bar1 + 1, bar2 - bar1 - 1);
    site.Attach(atoi(arg.Left(bar1)) ? Engine::MariaDb : Engine::Sqlite, name);
    g_steps = fopen(arg.Mid(bar2 + 1), "a");
    ASSERT_NE(g_steps, nullptr);
    SetSchemaUpgradeWaits(false);
    // A pause in every step keeps the other program's start inside this one's upgrade.
    SetSchemaUpgradeHook([](int step, long item) {
        if (item != -1) return;
        fprintf(g_steps, "%ld %d\n", static_cast<long>(GetCurrentProcessId()), step);
        fflush(g_steps);
        Sleep(20);
    });
    UpgradeDatabase();
    fclose(g_steps);
    for (const CString& box : boxes) ADD_FAILURE() << box;
    EXPECT_EQ(CSchemaVersion().GetVersion(UPGRADE_PRODUCT, -1), CURRENT_SCHEMA_VERSION);
}

}  // namespace
