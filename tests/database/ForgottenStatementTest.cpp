// A prepared statement the server no longer knows: the session under the
// connection ends and the driver connects again by itself (a data source with
// automatic reconnection), so the statements it had prepared are unknown to
// the new session. Outside a transaction they are prepared again and run;
// inside one nothing runs outside the transaction, and the transaction's owner
// is told to run it again.
#include <gtest/gtest.h>

#include "TestEngines.h"
#include "database/DatabaseConnection.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/DbConnection.h"

namespace {

class ForgottenStatementTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        server = MariaDbServer::FromEnvironment();
        if (!server.Available()) GTEST_SKIP() << MissingServerText();
        name = server.CreateDatabase();
        admin.OpenEx(server.ConnectString(name));
        admin.ExecuteSQL("CREATE TABLE T (ID int PRIMARY KEY, nValue int)");
        admin.ExecuteSQL("INSERT INTO T VALUES (1, 0)");
        db.OpenEx(server.ConnectString(name) + "AUTO_RECONNECT=1;");
        // Both prepared and kept by the connection.
        Write(1);
        EXPECT_EQ(Read(), 1);
    }
    void TearDown() override {
        if (name.IsEmpty()) return;
        db.Close();
        admin.Close();
        server.DropDatabase(name);
    }
    void Write(long value) { db.ExecuteSQL("UPDATE T SET nValue = ? WHERE ID = ?", {Long(value), Long(1)}); }
    long Read() {
        auto rows = db.GetConnection()->Query("SELECT nValue FROM T WHERE ID = ?", {Long(1)});
        rows->SetReads({DbColumnRead{DbColumnRead::Long}});
        std::vector<CDBValue> row;
        EXPECT_TRUE(rows->Fetch(row));
        return row.empty() ? -1 : static_cast<long>(row[0].n);
    }
    // The value as another session sees it.
    CString Stored() {
        auto rows = admin.GetConnection()->Query("SELECT nValue FROM T WHERE ID = 1", {});
        std::vector<CDBValue> row;
        rows->SetReads({DbColumnRead{}});
        return rows->Fetch(row) ? CString(row[0].s.c_str()) : CString("none");
    }
    static CDBValue Long(long v) { return CDBValue::FromLong(v); }
    // Ends the connection's session from another one.
    void EndSession() {
        auto rows = db.GetConnection()->Query("SELECT CONNECTION_ID()", {});
        rows->SetReads({DbColumnRead{DbColumnRead::Long}});
        std::vector<CDBValue> row;
        ASSERT_TRUE(rows->Fetch(row));
        rows.reset();
        CString kill;
        kill.Format("KILL CONNECTION %lld", static_cast<long long>(row[0].n));
        admin.ExecuteSQL(kill);
    }
    // Runs a statement that must fail; whether its error is retryable.
    template <class Run>
    bool Fails(Run&& run) {
        try {
            run();
        } catch (CDBException* e) {
            const bool retryable = IsRetryableDbError(e);
            e->Delete();
            return retryable;
        }
        ADD_FAILURE() << "the statement ran";
        return false;
    }

    MariaDbServer server;
    CString name;
    CDatabase admin, db;
};

// Outside a transaction the driver connects again at once and sends the
// statement again, to a session that does not know it.
TEST_P(ForgottenStatementTest, OutsideATransactionTheStatementIsPreparedAgainAndRunOnce) {
    EndSession();
    EXPECT_EQ(Read(), 1);
    Write(2);
    EXPECT_EQ(Stored(), "2");
    EndSession();
    Write(3);
    EXPECT_EQ(Stored(), "3");
    // Kept again: the next runs need no new preparing.
    Write(4);
    EXPECT_EQ(Read(), 4);
}

TEST_P(ForgottenStatementTest, InsideATransactionItIsARetryableErrorAndNothingRunsOutsideIt) {
    // After a transaction the connection stays in manual commit, and the driver
    // connects again at the next statement, which is the next transaction's first.
    ASSERT_TRUE(db.BeginTrans());
    Write(1);
    ASSERT_TRUE(db.CommitTrans());
    EndSession();
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_TRUE(Fails([&] { Read(); })) << "retryable";
    // Nothing after it runs, until the roll-back.
    EXPECT_TRUE(Fails([&] { db.ExecuteSQL("UPDATE T SET nValue = 5 WHERE ID = 1"); })) << "the transaction is lost";
    EXPECT_TRUE(Fails([&] { Write(5); }));
    EXPECT_TRUE(Fails([&] { db.CommitTrans(); })) << "nothing to commit";
    db.Rollback();
    EXPECT_EQ(Stored(), "1");
    // The transaction's second run prepares every statement again, not only the one that failed.
    ASSERT_TRUE(db.BeginTrans());
    Write(6);
    EXPECT_EQ(Read(), 6);
    EXPECT_EQ(Stored(), "1") << "not yet committed";
    db.CommitTrans();
    EXPECT_EQ(Stored(), "6");
}

TEST_P(ForgottenStatementTest, ASessionEndedInATransactionLeavesNoHalfOfItWritten) {
    ASSERT_TRUE(db.BeginTrans());
    Write(7);
    EndSession();
    EXPECT_FALSE(Fails([&] { Write(8); })) << "the connection was lost: not retryable, as a commit may have been";
    // What follows must not run outside the lost transaction, on the session the driver opens again.
    EXPECT_FALSE(Fails([&] { Write(9); }));
    EXPECT_FALSE(Fails([&] { db.ExecuteSQL("UPDATE T SET nValue = 10 WHERE ID = 1"); }));
    EXPECT_FALSE(Fails([&] { db.CommitTrans(); }));
    db.Rollback();
    EXPECT_EQ(Stored(), "1");
    // The next transaction is one on the new session too.
    ASSERT_TRUE(db.BeginTrans());
    try {
        Write(11);
    } catch (CDBException* e) {
        // Prepared on the old session: the transaction runs again.
        EXPECT_TRUE(IsRetryableDbError(e)) << e->m_strError.GetString();
        e->Delete();
        db.Rollback();
        ASSERT_TRUE(db.BeginTrans());
        Write(11);
    }
    EXPECT_EQ(Stored(), "1") << "not yet committed";
    db.Rollback();
    EXPECT_EQ(Stored(), "1");
    Write(12);
    EXPECT_EQ(Stored(), "12");
}

INSTANTIATE_TEST_SUITE_P(Servers, ForgottenStatementTest, SERVER_ENGINES, EngineName);

}  // namespace
