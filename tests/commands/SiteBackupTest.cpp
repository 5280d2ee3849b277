// The backup of site databases: the folder of ".", a site backed up only when
// it changed (a write held in the log counts), zips named apart, every site
// folder of the location, a copy taken while another process writes, and a
// server site skipped.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "../support/ChildRole.h"
#include "../support/SiteEngines.h"
#include "commands/SiteBackup.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/RestoreBackup.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

// Runs per database engine, each test starting from an open site with one order. The class serves
// two suites: under its alias for tests that need the site's SQLite file, and under its own name
// for every engine. Tests call the backup, then open the resulting copy directly with SQLite to
// count its orders.
class SiteBackupTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be asked for
        // here before the site is opened.
        if (Skipped()) return;
        OpenSite();
        AddOrder(1);
    }
    // Uses a connection of its own that ends with the call, unlike the one a test keeps open to
    // hold a write in the log.
    void AddOrder(int seq) {
        CDatabaseConnection c;
        CString sql;
        sql.Format("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (%d, 'S %d')", seq, seq);
        ASSERT_TRUE(c.ExecuteSQL(sql));
    }
    CString SiteFile() const { return Home() + "websites/Test Site/QW_Orders.mdb"; }
    // Gives -1 for any failure, so a damaged or missing copy differs from an empty table, which
    // gives 0. The open flags lack CREATE, so a wrong path fails instead of making a new database.
    // Finalize accepts the null left by a failed prepare, and the handle is closed even after a
    // failed open.
    static long OrdersIn(const CString& file) {
        sqlite3* db = nullptr;
        long count = -1;
        if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM TOrder", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                count = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return count;
    }
    // Reports the two failure results with their message, which the caller never sees. Other
    // results are left for the test to judge, so a test that expects a failure must call
    // BackupSiteDatabase itself.
    SiteBackupResult Backup(const CSiteBackupSettings& settings, CString& file) {
        CString message;
        SiteBackupResult result = BackupSiteDatabase("Test Site", GetSiteDatabaseFile("Test Site"), settings, file,
                                                     message);
        if (result == SiteBackupResult::CopyFailed || result == SiteBackupResult::ZipFailed) ADD_FAILURE() << message;
        return result;
    }
    // Waits for the start of a second, so that two quick backups share their time.
    static void AtStartOfSecond() {
        // Polls until the clock shows a new second. Called at 5.7 it returns just after 6.0, which
        // leaves nearly a full second for both backups.
        const time_t now = time(nullptr);
        while (time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

using SqliteSiteBackupTest = SiteBackupTest;

TEST_P(SqliteSiteBackupTest, OnlyAChangedSiteIsBackedUpAgainAndAWriteInTheLogCounts) {
    CSiteBackupSettings settings;  // "." and only when changed
    CString file;
    ASSERT_EQ(Backup(settings, file), SiteBackupResult::Done);
    // The 7 is the length of "Backup/": the folder setting "." leads to that folder under home.
    EXPECT_EQ(file.Left(Home().GetLength() + 7), Home() + "Backup/");
    EXPECT_NE(file.Find("/BackupTest SiteV1_"), -1) << file;
    EXPECT_EQ(OrdersIn(file), 1);
    EXPECT_FALSE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastBackupDateTest Site", "").IsEmpty());
    CString again;
    EXPECT_EQ(Backup(settings, again), SiteBackupResult::UpToDate);
    EXPECT_TRUE(again.IsEmpty());

    // A write that an open connection keeps in the log, not in the file yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // This connection stays open to the end of the test. SQLite moves the log into the database
    // and removes it when the last connection closes, so closing it early would undo the case
    // being tested.
    CDatabaseConnection holder;
    ASSERT_TRUE(holder.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (2, 'S 2')"));
    ASSERT_TRUE(PathFileExists(SiteFile() + "-wal"));
    // The pause is longer than one second, so the write and the next backup differ in time even
    // when times are kept in whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(Backup(settings, again), SiteBackupResult::Done);
    // Two orders prove that the copy includes the log; the main file alone could still show one.
    EXPECT_EQ(OrdersIn(again), 2);
    CString message;
    EXPECT_TRUE(CheckSiteBackupFile(again, message)) << message;
}

TEST_P(SqliteSiteBackupTest, TwoZippedBackupsInOneSecondGetTwoNames) {
    CSiteBackupSettings settings;
    settings.strFolder = Home() + "my backups";
    // Otherwise the second call would find the site unchanged and answer UpToDate.
    settings.bOnlyChanged = false;
    settings.bZip = true;
    CString first, second;
    AtStartOfSecond();
    ASSERT_EQ(Backup(settings, first), SiteBackupResult::Done);
    ASSERT_EQ(Backup(settings, second), SiteBackupResult::Done);
    ASSERT_EQ(first.Right(4), ".zip");
    // Four characters, ".zip", are cut off and "2.zip" is added, so the later backup does not
    // overwrite the earlier one.
    EXPECT_EQ(second, first.Left(first.GetLength() - 4) + "2.zip");
    // The unzipped copy must not stay beside the archive.
    EXPECT_FALSE(PathFileExists(first.Left(first.GetLength() - 4) + ".mdb"));
    CStringArray entries;
    ASSERT_TRUE(ListZipEntries(second, entries));
    ASSERT_EQ(entries.GetSize(), 1);
    // Inside the archive the database keeps its own name, not the dated name of the backup.
    EXPECT_EQ(entries[0], "QW_Orders.mdb");
    CString message;
    EXPECT_TRUE(CheckSiteBackupFile(second, message)) << message;
}

TEST_P(SqliteSiteBackupTest, AllSitesCopiesEachFolderWithADatabase) {
    ASSERT_TRUE(MakeFolders(Home() + "websites/Empty Site"));
    ASSERT_TRUE(MakeFolders(Home() + "websites/Shop; [2]"));
    // Only the main file is copied, so the count of 1 expected below relies on the first order
    // being in it and not in a log. The site name has characters that could upset a list or a
    // pattern.
    ASSERT_TRUE(CopyFile(SiteFile(), Home() + "websites/Shop; [2]/QW_Orders.mdb", FALSE));
    CSiteBackupSettings settings;
    settings.strFolder = Home() + "backups";
    // The empty location stands for the websites folder under home. Three outcomes are expected:
    // the site from SetUp, the empty folder and the shop.
    const auto outcomes = BackupAllSiteDatabases("", settings);
    ASSERT_EQ(outcomes.size(), 3u);
    // Each copy is one whole file, no log beside it.
    CStringArray copies;
    ASSERT_TRUE(ListFolder(Home() + "backups", copies, false, false, false));
    // A log file left beside a copy would raise this count above 2.
    EXPECT_EQ(copies.GetSize(), 2);
    int done = 0;
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.strSite.GetString());
        // Sites are told apart by name, so the test does not depend on the order in which folders
        // are listed.
        const bool empty = o.strSite == "Empty Site";
        EXPECT_EQ(o.result, empty ? SiteBackupResult::NoDatabase : SiteBackupResult::Done) << o.strMessage;
        if (!empty) {
            EXPECT_EQ(OrdersIn(o.strFile), 1);
            ++done;
        }
    }
    EXPECT_EQ(done, 2);
}

TEST_P(SqliteSiteBackupTest, AnUnwritableFolderFailsAndRecordsNothing) {
    // An ordinary file takes the place of the backup folder, so the folder can be neither made nor
    // written to.
    WriteWholeFile(Home() + "not a folder", "x");
    CSiteBackupSettings settings;
    settings.strFolder = Home() + "not a folder";
    CString file, message;
    EXPECT_EQ(BackupSiteDatabase("Test Site", SiteFile(), settings, file, message), SiteBackupResult::CopyFailed);
    EXPECT_NE(message.Find("We cannot backup your database"), -1);
    // A date stored here would claim a backup that does not exist.
    EXPECT_TRUE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastBackupDateTest Site", "").IsEmpty());
}

// The child: writes orders into the site file for a while.
TEST(SiteBackupChild, WritesOrders) {
    // The test program also meets this test in a normal run, where it must do nothing; only the
    // process started by the parent test goes on.
    SKIP_UNLESS_CHILD();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(std::getenv("TVLO_TEST_ARG"), &db), SQLITE_OK);
    // Waits up to 5 seconds for a lock held by the backup. Without it an insert could fail at once
    // as busy and end the child with an error.
    sqlite3_busy_timeout(db, 5000);
    // The marker tells the parent that the database is open and the writing is about to start.
    WriteWholeFile(CString(std::getenv("TVLO_TEST_ARG")) + ".started", "");
    // Each insert commits by itself, so the backup can fall between any two of them. With the
    // pauses the loop lasts at least 0.8 seconds, and the numbers 1000 to 1399 stay clear of order
    // 1.
    for (int i = 0; i < 400; ++i) {
        CString sql;
        sql.Format("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (%d, 'child')", 1000 + i);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    sqlite3_close(db);
}

TEST_P(SqliteSiteBackupTest, ABackupTakenWhileAnotherProcessWritesIsWhole) {
    HANDLE child = StartChild("SiteBackupChild.WritesOrders", "writer", SiteFile(), "commands_tests");
    // Waits at most about 5 seconds (500 times 10 ms) for the child's marker, so a child that
    // fails to start cannot hang the test.
    for (int i = 0; i < 500 && !PathFileExists(SiteFile() + ".started"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    CSiteBackupSettings settings;
    settings.bOnlyChanged = false;
    settings.strFolder = Home() + "backups";
    CString file;
    ASSERT_EQ(Backup(settings, file), SiteBackupResult::Done);
    // Exit code 0 means that every insert of the child succeeded, so the backup did not lock the
    // writer out.
    EXPECT_EQ(FinishChild(child), 0u);
    CString message;
    EXPECT_TRUE(CheckSiteBackupFile(file, message)) << message;
    // How many of the child's orders are in the copy depends on timing. Only order 1 is certain,
    // and an unreadable copy would give -1.
    EXPECT_GE(OrdersIn(file), 1);
}

// Only SQLite runs these tests, because they open, copy or inspect the site's database file.
INSTANTIATE_TEST_SUITE_P(Engines, SqliteSiteBackupTest, ::testing::Values(Engine::Sqlite), EngineName);

// A server site has no file: skipped, nothing recorded.
TEST_P(SiteBackupTest, AServerSiteHasNoFileAndIsSkipped) {
    SKIP_SITE_WITHOUT_MARIADB();
    CSiteBackupSettings settings;
    settings.bOnlyChanged = false;
    CString file, message;
    // With SQLite the path names a file that was never made; with the other engines it is whatever
    // GetSiteDatabaseFile gives for the server site. Both must end as NoDatabase.
    const CString path = GetParam() == Engine::Sqlite ? Home() + "websites/Gone/QW_Orders.mdb"
                                                      : GetSiteDatabaseFile(m_schema);
    EXPECT_EQ(BackupSiteDatabase("Gone", path, settings, file, message), SiteBackupResult::NoDatabase);
    EXPECT_TRUE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastBackupDateGone", "").IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteBackupTest, ALL_ENGINES, EngineName);

}  // namespace

namespace {

// Needs only the registry of the program state, so no site is opened and no engine chosen.
class ExitBackupDueTest : public ProgramStateTest {};

TEST_F(ExitBackupDueTest, ModeAndDaysSinceTheLastCheck) {
    const CTime now = CTime::GetCurrentTime();
    const struct {
        const char* name;
        int mode, days;
        int storedDaysAgo;  // -1: never checked
        bool due, recorded;
    } cases[] = {
        {"every close", 0, 7, 1, true, false},       {"never checked", 1, 7, -1, true, true},
        {"six days ago", 1, 7, 6, false, false},     {"seven days ago", 1, 7, 7, true, true},
        {"from the menu only", 2, 7, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRegistryKey reg;
        // One day is 86400 seconds, and a further minute puts the stored time clearly past the
        // full day count. Seven days give 604860 seconds, just over the limit of 604800; six give
        // 518460, well below it. A case never checked stores an empty text.
        const CString stored =
            c.storedDaysAgo < 0 ? CString() : FormatStoredTime(CTime(now.GetTime() - c.storedDaysAgo * 86400 - 60));
        reg.WriteString(REG_PRODUCT_TVLO, "", "LastExitCheckDate", stored);
        // The call does more than answer: it may also store a new check date, so it has to come
        // before the comparison below.
        EXPECT_EQ(IsExitBackupDue(c.mode, c.days), c.due);
        // A changed text means the date was recorded. Mode 0 is due without recording, mode 1
        // records when it is due, and mode 2 does neither, even if no check was ever made.
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "LastExitCheckDate", "") != stored, c.recorded);
    }
}

}  // namespace
