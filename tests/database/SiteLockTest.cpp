// The lock rows of server sites, two connections on the same server or on two
// nodes of the cluster: a single server makes the second taker wait (and time
// out); a cluster's nodes do not wait, and the later commit is turned back as a
// retryable error, after which the transaction runs again.
#include <gtest/gtest.h>

#include <thread>

#include "SiteEngines.h"
#include "database/SiteLock.h"

namespace {

class SiteLockTest : public SiteEngineTest {};

// The commit of the connection's transaction: "ok", "retry" (a retryable error) or the error.
std::string Commit(CDatabaseConnection& db) {
    try {
        return db.m_database.CommitTrans() ? "ok" : "not committed";
    } catch (CDBException* e) {
        std::string what = IsRetryableDbError(e) ? "retry" : e->m_strStateNativeOrigin.str();
        e->Delete();
        db.m_database.Rollback();
        return what;
    }
}

TEST_P(SiteLockTest, ASecondTakerWaitsOnOneServerAndIsTurnedBackAtCommitOnACluster) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    CDatabaseConnection first(FALSE, server.ConnectString(m_schema));
    CDatabaseConnection second(FALSE, server.Second().ConnectString(m_schema));
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    // The first taker adds the row.
    ASSERT_TRUE(first.m_database.BeginTrans());
    ASSERT_EQ(TakeSiteLock(first, SiteLockRow::OrderImport, 5), SiteLockResult::Taken);
    ASSERT_EQ(Commit(first), "ok");

    ASSERT_TRUE(first.m_database.BeginTrans());
    ASSERT_EQ(TakeSiteLock(first, SiteLockRow::OrderImport, 5), SiteLockResult::Taken);
    ASSERT_TRUE(second.m_database.BeginTrans());
    long last = -1;
    if (GetParam() == Engine::MariaDb) {
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 1), SiteLockResult::TimedOut);
        // Another kind of work's row is free meanwhile.
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::CustomRows, 1), SiteLockResult::Taken);
        EXPECT_EQ(Commit(first), "ok");
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 5, FALSE, &last), SiteLockResult::Taken);
        EXPECT_EQ(Commit(second), "ok");
    } else {
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 1), SiteLockResult::Taken);
        EXPECT_EQ(Commit(first), "ok");
        EXPECT_EQ(Commit(second), "retry");
        ASSERT_TRUE(second.m_database.BeginTrans());
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 5, FALSE, &last), SiteLockResult::Taken);
        EXPECT_EQ(Commit(second), "ok");
    }
    // The wait the connection had before is back.
    EXPECT_EQ(second.QueryLong("SELECT @@SESSION.innodb_lock_wait_timeout"), 50);
    // The row holds what the last committed take left in it.
    EXPECT_EQ(first.QueryLong("SELECT nTaken FROM TLock WHERE ID = 1"), last);
}

// A transaction the server replaced with a new one without an error (its statements since then run without the
// lock) is told by the row before its commit: the row holds another take's value, or the one before its own.
TEST_P(SiteLockTest, ATransactionThatLostItsRowWithoutAnErrorIsToldBeforeItsCommit) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    CDatabaseConnection first(FALSE, server.ConnectString(m_schema));
    CDatabaseConnection second(FALSE, server.Second().ConnectString(m_schema));
    long mark = -1, other = -1;
    for (int take = 0; take < 2; ++take) {
        ASSERT_TRUE(first.m_database.BeginTrans());
        ASSERT_EQ(TakeSiteLock(first, SiteLockRow::OrderImport, 5, FALSE, &mark), SiteLockResult::Taken);
        EXPECT_TRUE(SiteLockStillHeld(first, SiteLockRow::OrderImport, mark));
        // The server's roll-back, unseen by the connection's transaction.
        ASSERT_TRUE(first.ExecuteSQL("ROLLBACK"));
        // Nobody took the row meanwhile (the first time), or another writer did.
        if (take == 1) {
            ASSERT_TRUE(second.m_database.BeginTrans());
            ASSERT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 5, FALSE, &other), SiteLockResult::Taken);
            ASSERT_EQ(Commit(second), "ok");
            EXPECT_NE(other, mark);
        }
        EXPECT_FALSE(SiteLockStillHeld(first, SiteLockRow::OrderImport, mark)) << take;
        first.m_database.Rollback();
    }
    EXPECT_FALSE(SiteLockStillHeld(first, SiteLockRow::OrderImport, -1));
}

// The server's roll-back after the look before the commit, once: the COMMIT then commits nothing without an error.
int g_emptyCommits = 0;
void EmptyTheCommit(CDatabaseConnection& db) {
    if (g_emptyCommits-- > 0) ASSERT_TRUE(db.ExecuteSQL("ROLLBACK"));
}

TEST_P(SiteLockTest, WorkWhoseCommitStoredNothingRunsAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection db(FALSE, MariaDbServer::FromEnvironment().ConnectString(m_schema));
    ASSERT_TRUE(db.IsOpen());
    int runs = 0;
    g_emptyCommits = 1;
    g_pBeforeSiteLockCommit = EmptyTheCommit;
    const BOOL done = RunUnderSiteLock(
        db, SiteLockRow::CustomRows, 5,
        [&] {
            ++runs;
            db.m_database.ExecuteSQL(
                "INSERT INTO TLock (ID, nTaken) SELECT 50, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TLock WHERE "
                "ID = 50)");
            return TRUE;
        },
        "Unable to add the row");
    g_pBeforeSiteLockCommit = nullptr;
    EXPECT_TRUE(done);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TLock WHERE ID = 50"), 1);
}

// Runs a statement; "ok", "retry" (a retryable error) or the error.
std::string Statement(CDatabaseConnection& db, const char* sql) {
    try {
        db.m_database.ExecuteSQL(sql);
        return "ok";
    } catch (CDBException* e) {
        std::string what = IsRetryableDbError(e) ? "retry" : e->m_strStateNativeOrigin.str();
        e->Delete();
        return what;
    }
}

// A transaction the server rolled back whole and said so (the victim of a deadlock on one server): the
// statements after it, which the server would run in a new transaction, fail unrun, and so does the commit;
// nothing of it is written.
TEST_P(SiteLockTest, AfterTheServerRollsATransactionBackNothingMoreOfItIsWritten) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    CDatabaseConnection first(FALSE, server.ConnectString(m_schema));
    CDatabaseConnection second(FALSE, server.Second().ConnectString(m_schema));
    ASSERT_TRUE(first.ExecuteSQL("INSERT INTO TLock (ID, nTaken) VALUES (1, 0)"));
    ASSERT_TRUE(first.ExecuteSQL("INSERT INTO TLock (ID, nTaken) VALUES (2, 0)"));
    const char kRaise1[] = "UPDATE TLock SET nTaken = nTaken + 1 WHERE ID = 1";
    const char kRaise2[] = "UPDATE TLock SET nTaken = nTaken + 1 WHERE ID = 2";
    ASSERT_TRUE(first.m_database.BeginTrans());
    ASSERT_EQ(Statement(first, kRaise1), "ok");
    CDatabaseConnection* victim = &first;
    if (GetParam() == Engine::MariaDb) {
        // Each holds the row the other asks for.
        ASSERT_TRUE(second.m_database.BeginTrans());
        ASSERT_EQ(Statement(second, kRaise2), "ok");
        std::string secondGot;
        std::thread waits([&] { secondGot = Statement(second, kRaise1); });
        Sleep(300);
        const std::string firstGot = Statement(first, kRaise2);
        waits.join();
        ASSERT_NE(firstGot == "retry", secondGot == "retry") << firstGot << " / " << secondGot;
        CDatabaseConnection& winner = firstGot == "retry" ? second : first;
        if (firstGot != "retry") victim = &second;
        EXPECT_EQ(Commit(winner), "ok");
    } else {
        // The other node's commit of the same row rolls this node's idle transaction back, and the cluster's
        // MariaDB may not tell its next statement: that one and the ones after it then run in a new transaction
        // of their own. The lock row's look before a commit finds it (ATransactionThatLostItsRow... above).
        ASSERT_EQ(Statement(second, kRaise1), "ok");
        // Till node 1 has applied it (a fixed pause is too short on a busy machine).
        CDatabaseConnection watcher(FALSE, server.ConnectString(m_schema));
        for (int waited = 0; waited < 10000 && watcher.QueryLong("SELECT nTaken FROM TLock WHERE ID = 1") != 1;
             waited += 20)
            Sleep(20);
        const std::string next = Statement(first, kRaise2);
        EXPECT_TRUE(next == "ok" || next == "retry") << next;
        if (next == "ok") {
            first.m_database.Rollback();
            EXPECT_EQ(first.QueryLong("SELECT nTaken FROM TLock WHERE ID = 2"), 0);
            return;
        }
    }
    EXPECT_EQ(Statement(*victim, "INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (1, 1, 'lost')"), "retry");
    EXPECT_EQ(Statement(*victim, "INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (2, 2, 'lost')"), "retry");
    EXPECT_EQ(Commit(*victim), "retry");
    EXPECT_EQ(first.QueryLong("SELECT COUNT(*) FROM TColour WHERE sName = 'lost'"), 0);
    // The connection writes again once rolled back.
    ASSERT_TRUE(victim->m_database.BeginTrans());
    EXPECT_EQ(Statement(*victim, kRaise2), "ok");
    EXPECT_EQ(Commit(*victim), "ok");
    // Row 2: the victim's raise now, and on one server the winner's before.
    EXPECT_EQ(first.QueryLong("SELECT nTaken FROM TLock WHERE ID = 2"), GetParam() == Engine::MariaDb ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteLockTest, SERVER_ENGINES, EngineName);

}  // namespace
