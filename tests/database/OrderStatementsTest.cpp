// The shared order statements with their bound values, on both engines.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/SharedConstants.h"
#include "database/OrderStatements.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"
#include "tests/support/TestEngines.h"

namespace {
// Whether the call throws a CInvalidArgException (deleted again).
template <class Call>
bool ThrowsInvalidArgument(Call call) {
    try {
        call();
    } catch (CInvalidArgException* e) {
        // These exceptions are thrown as pointers, and whoever catches one has to delete it. Any
        // other exception type passes through to the test framework.
        e->Delete();
        return true;
    }
    return false;
}

// Gives each test a new database with three orders and one line for each, on the engine of the
// parameter. The rows differ in tracking, payment and shipping state, so one statement over
// several ids shows which orders it changes and which it leaves.
class OrderStatements : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SKIP_WITHOUT_MARIADB(GetParam());
        m_engine.Open(GetParam(), Home());
        Exec(
            "CREATE TABLE TOrder (nOrderSeq LONG, sSalesNum TEXT(50), nState LONG, nShippedStatus LONG, "
            "sDispatchDate TEXT(30), sTrackingID TEXT(50), nPaymentStatus LONG, sPaymentDate TEXT(30), "
            "dTotalPaid DOUBLE, dGrandTotal DOUBLE, mNotes MEMO)");
        Exec("CREATE TABLE TOrderLine (nOrderLineSeq LONG, nOrderSeq LONG, nQty LONG, nShipped LONG, nLineType LONG)");
        Exec("INSERT INTO TOrder VALUES (5, 'S-5', 0, 0, '', 'T5', 0, '', 0, 10.5, '')");
        Exec("INSERT INTO TOrder VALUES (6, 'S-6', 0, 0, '', '', 0, '', 0, 20, '')");
        // Order 7 is already shipped and paid and has a NULL tracking id. Its odd texts "old" and
        // "paid" and the 7 paid of 30 show at once whether a statement wrote over it.
        Exec("INSERT INTO TOrder VALUES (7, 'S-7', 0, 1, 'old', NULL, 10, 'paid', 7, 30, '')");
        // The line ids 1 to 3 belong to orders 5 to 7, so a statement given line ids where it
        // expects order ids matches nothing. The quantities are 2, 3 and 0.
        Exec("INSERT INTO TOrderLine VALUES (1, 5, 2, 0, 0)");
        Exec("INSERT INTO TOrderLine VALUES (2, 6, 3, 0, 0)");
        Exec("INSERT INTO TOrderLine VALUES (3, 7, 0, 0, 0)");
    }
    void TearDown() override {
        m_engine.db.Close();
        ProgramStateTest::TearDown();
    }
    // Turns a database exception into a test failure that names the statement, and lets the test
    // go on.
    void Exec(const CString& sql, const CDBParams& params = {}) {
        try {
            m_engine.db.ExecuteSQL(sql, params);
        } catch (CException* e) {
            ADD_FAILURE() << sql.GetString() << ": " << e->GetErrorText().GetString();
            e->Delete();
        }
    }
    // Rows as "a|b;" texts, numbers as whole numbers where they are whole.
    CString Query(const CString& sql) {
        CString all;
        try {
            CRecordset rs(&m_engine.db);
            rs.Open(CRecordset::forwardOnly, sql);
            CString v;
            while (!rs.IsEOF()) {
                for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                    rs.GetFieldValue(i, v);
                    // Makes whole amounts read the same whether an engine gives "10" or "10.0";
                    // "10.5" keeps its decimal. A stored text that ends in ".0" would lose it too.
                    if (v.Right(2) == ".0") v = v.Left(v.GetLength() - 2);
                    all += (i ? "|" : "") + v;
                }
                all += ";";
                rs.MoveNext();
            }
        } catch (CException* e) {
            ADD_FAILURE() << sql.GetString() << ": " << e->GetErrorText().GetString();
            e->Delete();
        }
        return all;
    }
    EngineDatabase m_engine;
};
}  // namespace

TEST(StatementText, ListsAreCheckedBeforeTheyReachSql) {
    // Spaces around a number and a minus sign are accepted. An empty list, an empty place between
    // commas or after the last one, quotes, and anything that isn't a number are refused.
    struct Case {
        const char* list;
        bool ok;
    } cases[] = {
        {"5,7", true},   {" 5 , -7 ", true}, {"12", true},          {"", false},
        {"5,,7", false}, {"5,", false},      {"5) OR (1=1", false}, {"5;DROP TABLE TOrder", false},
        {"'5'", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSqlIdList(c.list), c.ok) << c.list;
    EXPECT_EQ(CString(WithIdList(WHERE_ORDERS_IN, "5,7")), " TOrder.nOrderSeq IN (5,7)");
    // A bad list throws instead of giving back a statement, so a caller can't run one by
    // overlooking a result.
    EXPECT_TRUE(ThrowsInvalidArgument([] { WithIdList(SQL_SHIP_LINES, "1 OR 1=1"); }));
    EXPECT_EQ(CString("SELECT * FROM TOrder WHERE") + WithIdList(WHERE_ORDERS_IN, "1"),
              "SELECT * FROM TOrder WHERE TOrder.nOrderSeq IN (1)");

    CUIntArray ids;
    ids.Add(3);
    ids.Add(11);
    EXPECT_EQ(SqlIdList(ids), "3,11");
    // Makes one question mark for each value, so the caller has to bind exactly as many: 3 gives
    // "?,?,?".
    EXPECT_EQ(WithPlaceholders(WHERE_SALES_NUMBERS_IN, 3), " TOrder.sSalesNum IN (?,?,?)");
    EXPECT_EQ(WithTableName(SQL_SET_ORDER_NOTES, "TOrder"), "UPDATE TOrder SET mNotes = ? where nOrderSeq = ?");
    EXPECT_TRUE(ThrowsInvalidArgument([] { WithTableName(SQL_SET_ORDER_NOTES, "TOrder; DELETE FROM TOrder"); }));

    EXPECT_EQ(TemplateValueName(TEMPLATE_SUBJECT, 12), "Subject12");
    EXPECT_EQ(TemplateValueName(TEMPLATE_SUBJECT, 0), "Subject0");
}

TEST_P(OrderStatements, LineStatementsAndBoundValues) {
    Exec(WithIdList(SQL_SHIP_TRACKED_ORDER_LINES, "5,6,7"));
    EXPECT_EQ(Query("SELECT nOrderLineSeq, nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "1|2;2|0;3|0;");
    Exec(WithIdList(SQL_SHIP_ORDER_LINES, "6"));
    Exec(WithIdList(SQL_UNSHIP_LINES, "1"));
    EXPECT_EQ(Query("SELECT nOrderLineSeq, nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "1|0;2|3;3|0;");
    Exec(WithIdList(SQL_UNSHIP_ORDER_LINES, "5,6"));
    Exec(WithIdList(SQL_SHIP_LINES, "1,3"));
    EXPECT_EQ(Query("SELECT nOrderLineSeq, nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "1|2;2|0;3|0;");

    // Text values are bound: quotes in a memo or a sales number stay data.
    Exec(WithTableName(SQL_SET_ORDER_NOTES, "TOrder"), {CDBValue::FromText("it's ' OR 1=1 --"), CDBValue::FromLong(6)});
    // The fragment starts with its own space, so it follows WHERE directly. The second value
    // matches no sales number; were its quotes read as SQL, every order would get state 1, not
    // just order 6.
    Exec("UPDATE TOrder SET nState = 1 WHERE" + WithPlaceholders(WHERE_SALES_NUMBERS_IN, 2),
         {CDBValue::FromText("S-6"), CDBValue::FromText("x' OR '1'='1")});
    EXPECT_EQ(Query("SELECT nOrderSeq, mNotes, nState FROM TOrder ORDER BY nOrderSeq"),
              "5||0;6|it's ' OR 1=1 --|1;7||0;");
    EXPECT_EQ(Query("SELECT nOrderSeq FROM TOrder WHERE" + WithIdList(WHERE_ORDERS_IN, "5,7") + " AND " +
                    WHERE_ORDER_STATE_ZERO + " ORDER BY nOrderSeq"),
              "5;7;");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStatements, ALL_ENGINES, EngineName);

// The order statements set table-qualified columns.
class OrderStatementsOnServer : public OrderStatements {};

TEST_P(OrderStatementsOnServer, PaidAndShippedStatements) {
    // Order 5 takes its grand total, 10.5, as the amount paid. Order 7 is in the list but already
    // has status 10, so its date and its 7 paid stay.
    Exec(WithIdList(SQL_MARK_ORDERS_PAID, "5,7"), {CDBValue::FromText("2024-05-01")});
    EXPECT_EQ(Query("SELECT nOrderSeq, nPaymentStatus, sPaymentDate, dTotalPaid FROM TOrder ORDER BY nOrderSeq"),
              "5|10|2024-05-01|10.5;6|0||0;7|10|paid|7;");
    // Order 5 goes from 10 to 6 with the new date and nothing paid. Order 6 was never paid and
    // keeps status 0 and its empty date.
    Exec(WithIdList(SQL_MARK_ORDERS_UNPAID, "5,6"), {CDBValue::FromText("2024-06-01")});
    EXPECT_EQ(Query("SELECT nOrderSeq, nPaymentStatus, sPaymentDate, dTotalPaid FROM TOrder ORDER BY nOrderSeq"),
              "5|6|2024-06-01|0;6|0||0;7|10|paid|7;");

    // Only order 5 changes: order 6 has an empty tracking id, and order 7, with a NULL one, is
    // already shipped and keeps "old".
    Exec(WithIdList(SQL_MARK_TRACKED_ORDERS_SHIPPED, "5,6,7"), {CDBValue::FromText("2024-05-02")});
    EXPECT_EQ(Query("SELECT nOrderSeq, nShippedStatus, sDispatchDate FROM TOrder ORDER BY nOrderSeq"),
              "5|1|2024-05-02;6|0|;7|1|old;");
    // Without the tracking condition order 6 can be shipped as well. Unshipping writes the bound
    // text into the dispatch date, here an empty one.
    Exec(WithIdList(SQL_MARK_ORDERS_SHIPPED, "6"), {CDBValue::FromText("2024-05-03")});
    Exec(WithIdList(SQL_MARK_ORDERS_UNSHIPPED, "5"), {CDBValue::FromText("")});
    EXPECT_EQ(Query("SELECT nOrderSeq, nShippedStatus, sDispatchDate FROM TOrder ORDER BY nOrderSeq"),
              "5|0|;6|1|2024-05-03;7|1|old;");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStatementsOnServer, ALL_ENGINES,
                         EngineName);
