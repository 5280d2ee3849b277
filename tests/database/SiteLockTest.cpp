// The lock rows of server sites, two connections on the same server or on two
// nodes of the cluster: a single server makes the second taker wait (and time
// out); a cluster's nodes do not wait, and the later commit is turned back as a
// retryable error, after which the transaction runs again.
#include <gtest/gtest.h>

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
    if (GetParam() == Engine::MariaDb) {
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 1), SiteLockResult::TimedOut);
        // Another kind of work's row is free meanwhile.
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::CustomRows, 1), SiteLockResult::Taken);
        EXPECT_EQ(Commit(first), "ok");
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 5), SiteLockResult::Taken);
        EXPECT_EQ(Commit(second), "ok");
    } else {
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 1), SiteLockResult::Taken);
        EXPECT_EQ(Commit(first), "ok");
        EXPECT_EQ(Commit(second), "retry");
        ASSERT_TRUE(second.m_database.BeginTrans());
        EXPECT_EQ(TakeSiteLock(second, SiteLockRow::OrderImport, 5), SiteLockResult::Taken);
        EXPECT_EQ(Commit(second), "ok");
    }
    // The wait the connection had before is back.
    EXPECT_EQ(second.QueryLong("SELECT @@SESSION.innodb_lock_wait_timeout"), 50);
    EXPECT_EQ(first.QueryLong("SELECT nTaken FROM TLock WHERE ID = 1"), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteLockTest, SERVER_ENGINES, EngineName);

}  // namespace
