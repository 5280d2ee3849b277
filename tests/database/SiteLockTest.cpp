// The lock rows of server sites, two connections on the same server or on two
// nodes of the cluster: a single server makes the second taker wait (and time
// out); a cluster's nodes do not wait, and the later commit is turned back as a
// retryable error, after which the transaction runs again.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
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

// The server's roll-back after the look before the commit, once: the COMMIT then commits nothing without an error;
// and another connection's take of the row meanwhile, or right after a commit that stored the work.
int g_emptyCommits = 0;
CDatabaseConnection* g_otherTaker = nullptr;
void TakeTheRowElsewhere() {
    if (!g_otherTaker) return;
    // A cluster's other node may not have applied the commit yet: its take is turned back and runs again.
    CDatabase& other = g_otherTaker->m_database;
    for (int attempt = 0; attempt < 50; ++attempt) {
        ASSERT_TRUE(other.BeginTrans());
        if (TakeSiteLock(*g_otherTaker, SiteLockRow::CustomRows, 5) == SiteLockResult::Taken &&
            Commit(*g_otherTaker) == "ok")
            return;
        if (other.IsInTransaction()) other.Rollback();
        Sleep(20);
    }
    FAIL() << "the other connection could not take the row";
}
void EmptyTheCommit(CDatabaseConnection& db) {
    if (g_emptyCommits-- <= 0) return;
    ASSERT_TRUE(db.ExecuteSQL("ROLLBACK"));
    TakeTheRowElsewhere();
}
void TakeAfterTheCommit(CDatabaseConnection&) { TakeTheRowElsewhere(); }

// Whether the commit stored the work is told exactly, whoever took the row since: work that stored nothing runs
// again, work that was stored does not (a count raised by each run ends at one).
TEST_P(SiteLockTest, WorkWhoseCommitStoredNothingRunsAgainAndStoredWorkDoesNot) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    CDatabaseConnection db(FALSE, server.ConnectString(m_schema));
    CDatabaseConnection other(FALSE, server.Second().ConnectString(m_schema));
    ASSERT_TRUE(db.IsOpen());
    ASSERT_TRUE(other.IsOpen());
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO TLock (ID, nTaken) VALUES (50, 0)"));
    for (CDatabaseConnection* taker : {static_cast<CDatabaseConnection*>(nullptr), &other}) {
        ASSERT_TRUE(db.ExecuteSQL("UPDATE TLock SET nTaken = 0 WHERE ID = 50"));
        int runs = 0;
        g_emptyCommits = 1;
        g_otherTaker = taker;
        g_pBeforeSiteLockCommit = EmptyTheCommit;
        g_pAfterSiteLockCommit = TakeAfterTheCommit;
        const BOOL done = RunUnderSiteLock(
            db, SiteLockRow::CustomRows, 5,
            [&] {
                ++runs;
                db.m_database.ExecuteSQL("UPDATE TLock SET nTaken = nTaken + 1 WHERE ID = 50");
                return TRUE;
            },
            "Unable to count the run");
        g_pBeforeSiteLockCommit = nullptr;
        g_pAfterSiteLockCommit = nullptr;
        g_otherTaker = nullptr;
        EXPECT_TRUE(done);
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(db.QueryLong("SELECT nTaken FROM TLock WHERE ID = 50"), 1) << (taker ? "another taker" : "alone");
    }
}

// A connection's own row: added by its first marked take, kept by its later ones (also after a reconnect, and
// added again when someone removed it), removed when it closes, with the rows programs that ended without closing
// left days ago; a live connection's row stays.
TEST_P(SiteLockTest, EachConnectionKeepsARowOfItsOwnThatGoesWhenItCloses) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    CDatabaseConnection watcher(FALSE, server.ConnectString(m_schema));
    const long today = static_cast<long>(time(nullptr) / 86400 % 1000);
    auto ownRows = [&] { return watcher.QueryLong("SELECT COUNT(*) FROM TLock WHERE ID >= 1000000000"); };
    // Takes the import row with a mark of its own and commits; whether the commit was seen stored.
    auto markedTake = [](CDatabaseConnection& db) {
        long own = 0;
        EXPECT_TRUE(db.m_database.BeginTrans());
        EXPECT_EQ(TakeSiteLock(db, SiteLockRow::OrderImport, 5, FALSE, nullptr, &own), SiteLockResult::Taken);
        EXPECT_GT(own, 0);
        return Commit(db) == "ok" && OwnWorkStored(db, own);
    };
    // Left by programs that ended without closing: five days ago, and today's of a computer whose clock is behind.
    CString left;
    left.Format("INSERT INTO TLock (ID, nTaken) VALUES (%ld, 1), (%ld, 1)",
                1000000000L + (today + 995) % 1000 * 1000000L + 7, 1000000000L + (today + 1) % 1000 * 1000000L + 7);
    ASSERT_TRUE(watcher.ExecuteSQL(left));
    auto live = std::make_unique<CDatabaseConnection>(FALSE, server.Second().ConnectString(m_schema));
    EXPECT_TRUE(markedTake(*live));
    {
        CDatabaseConnection db(FALSE, server.ConnectString(m_schema));
        EXPECT_TRUE(markedTake(db));
        EXPECT_TRUE(markedTake(db));
        EXPECT_EQ(ownRows(), 4);
        EXPECT_EQ(db.m_ownLockRow.id / 1000000 % 1000, today);
        ASSERT_TRUE(db.Reconnect());
        EXPECT_TRUE(markedTake(db));
        EXPECT_EQ(ownRows(), 4);
        CString gone;
        gone.Format("DELETE FROM TLock WHERE ID = %ld", db.m_ownLockRow.id);
        ASSERT_TRUE(watcher.ExecuteSQL(gone));
        EXPECT_TRUE(markedTake(db));
        EXPECT_EQ(ownRows(), 4);
    }
    // The closed connection's row and the one of five days ago went.
    EXPECT_EQ(ownRows(), 2);
    CString kept;
    kept.Format("SELECT COUNT(*) FROM TLock WHERE ID = %ld", live->m_ownLockRow.id);
    EXPECT_EQ(watcher.QueryLong(kept), 1);
    live.reset();
    EXPECT_EQ(ownRows(), 1);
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
