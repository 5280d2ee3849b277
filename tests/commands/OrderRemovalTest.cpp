// Deleting, restoring and purging orders on both engines: stock moves only for
// the orders a call changed and only for product lines of type 0, a purge and a
// removal take lines and custom values with their orders, and a purge killed
// part-way, again and again, leaves every order whole.
#include <csignal>
#include <thread>

#include "../database/HelperSite.h"
#include "../support/ChildRole.h"
#include "commands/OrderRemoval.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"

namespace {

class OrderRemovalTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock) VALUES (1, 'MUG', 0, 1, 10, 0, 1, 0)");
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES "
            "(1, 10, 'Mug', 0, 0, 0)");
        // Orders 1 and 2 active (the mug in both), 3 deleted already; order 2 also has a line of another
        // type and a line without a product.
        AddOrder(1, 0);
        AddOrder(2, 0);
        AddOrder(3, 1);
        AddLine(10, 1, 1, 2, 0);
        AddLine(20, 2, 1, 3, 0);
        AddLine(21, 2, 1, 5, 1);
        AddLine(22, 2, 0, 4, 0);
        AddLine(30, 3, 1, 1, 0);
        for (long seq : {1, 2, 3})
            Exec("INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (?, 'gift')", {BoundLong(seq)});
    }
    void AddOrder(long seq, long state) {
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (?, ?, ?)",
             {BoundLong(seq), BoundText("S'" + Id(seq)), BoundLong(state)});
    }
    void AddLine(long seq, long order, long product, long qty, long type) {
        Exec(
            "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU, nQty, nLineType) VALUES "
            "(?, ?, ?, 'MUG', ?, ?)",
            {BoundLong(seq), BoundLong(order), BoundLong(product), BoundLong(qty), BoundLong(type)});
    }
    static CString Id(long seq) {
        CString s;
        s.Format("%ld", seq);
        return s;
    }
    CString Stock() { return Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"); }
    CString States() { return Rows("SELECT nOrderSeq, nState FROM TOrder ORDER BY nOrderSeq"); }
};

TEST_P(OrderRemovalTest, DeleteAndRestoreMoveStockOnlyForTheOrdersTheyChanged) {
    SKIP_HELPER_SITE();
    const struct {
        const char* name;
        bool moveStock;
        const char* deleteStock;   // after deleting 1, 2 and 3
        const char* restoreStock;  // after restoring them all again
    } cases[] = {
        // The lines of type 0 with a product: 2 of order 1 and 3 of order 2; order 3 was deleted already.
        {"with stock", true, "15", "9"},
        {"without stock", false, "10", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE TProductMain SET nCurrentStock = 10");
        Exec("UPDATE TOrder SET nState = 0 WHERE nOrderSeq < 3");
        Exec("UPDATE TOrder SET nState = 1 WHERE nOrderSeq = 3");
        CString changed;
        ASSERT_TRUE(SetOrdersDeleted(*conn, "1,2,3", true, c.moveStock, &changed));
        EXPECT_EQ(changed, "1,2");
        EXPECT_EQ(States(), "1|1;2|1;3|1;");
        EXPECT_EQ(Stock(), c.deleteStock);
        // Deleting again changes nothing.
        changed.Empty();
        ASSERT_TRUE(SetOrdersDeleted(*conn, "1,2", true, c.moveStock, &changed));
        EXPECT_EQ(changed, "");
        EXPECT_EQ(Stock(), c.deleteStock);
        ASSERT_TRUE(SetOrdersDeleted(*conn, "1,2,3", false, c.moveStock, &changed));
        EXPECT_EQ(changed, "1,2,3");
        EXPECT_EQ(States(), "1|0;2|0;3|0;");
        EXPECT_EQ(Stock(), c.restoreStock);
    }
}

TEST_P(OrderRemovalTest, PurgeAndRemovalTakeLinesAndCustomValuesWithTheirOrders) {
    SKIP_HELPER_SITE();
    long removed = 0;
    ASSERT_TRUE(PurgeDeletedOrders(*conn, &removed));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(States(), "1|0;2|0;");
    EXPECT_EQ(Rows("SELECT nOrderLineSeq FROM TOrderLine ORDER BY nOrderLineSeq"), "10;20;21;22;");
    EXPECT_EQ(Rows("SELECT nOrderSeq FROM TCustomValues ORDER BY nOrderSeq"), "1;2;");
    EXPECT_EQ(Stock(), "10") << "a purge moves no stock";

    ASSERT_TRUE(RemoveOrders(*conn, "2"));
    EXPECT_EQ(States(), "1|0;");
    EXPECT_EQ(Rows("SELECT nOrderLineSeq FROM TOrderLine ORDER BY nOrderLineSeq"), "10;");
    EXPECT_EQ(Rows("SELECT nOrderSeq FROM TCustomValues"), "1;");
    EXPECT_FALSE(RemoveOrders(*conn, "1) OR (1=1"));
    EXPECT_EQ(States(), "1|0;");
}

// A purge that fails part-way (the server refuses to remove one order) leaves every order as it was.
TEST_P(OrderRemovalTest, APurgeThatFailsPartWayChangesNothing) {
    SKIP_HELPER_SITE();
    if (GetParam() == Engine::Sqlite)
        Exec("CREATE TRIGGER refuse BEFORE DELETE ON TOrder BEGIN SELECT RAISE(ABORT, 'refused'); END");
    else
        Exec("CREATE TRIGGER refuse BEFORE DELETE ON TOrder FOR EACH ROW SIGNAL SQLSTATE '45000'");
    RecordMessageBoxes(boxes);
    EXPECT_FALSE(PurgeDeletedOrders(*conn));
    EXPECT_FALSE(RemoveOrders(*conn, "1,2"));
    EXPECT_EQ(States(), "1|0;2|0;3|1;");
    EXPECT_EQ(Rows("SELECT nOrderLineSeq FROM TOrderLine ORDER BY nOrderLineSeq"), "10;20;21;22;30;");
    EXPECT_EQ(Rows("SELECT nOrderSeq FROM TCustomValues ORDER BY nOrderSeq"), "1;2;3;");
}

// Writes 1,500 deleted orders of two lines and a custom value each, in one transaction.
void AddDeletedOrders(CDatabaseConnection& c, long first) {
    ASSERT_TRUE(c.m_database.BeginTrans());
    for (long seq = first; seq < first + 1500; ++seq) {
        ASSERT_TRUE(ExecuteBound(c, "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState) VALUES (?, 'x', 1)",
                                 {BoundLong(seq)}));
        for (long line : {seq * 10, seq * 10 + 1})
            ASSERT_TRUE(ExecuteBound(
                c, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, nQty) VALUES (?, ?, 1, 1)",
                {BoundLong(line), BoundLong(seq)}));
        ASSERT_TRUE(ExecuteBound(c, "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (?, 'x')", {BoundLong(seq)}));
    }
    ASSERT_TRUE(c.m_database.CommitTrans());
}

// The child: writes deleted orders and purges them, over and over, until it is killed.
TEST(OrderRemovalChild, PurgesUntilKilled) {
    SKIP_UNLESS_CHILD();
    UseSiteOfParent(std::getenv("TVLO_TEST_ARG"));
    CDatabaseConnection c;
    ASSERT_TRUE(c.IsOpen());
    WriteWholeFile(GetProgramFilePath("purging"), "");
    for (long first = 100;; first += 1500) {
        AddDeletedOrders(c, first);
        PurgeDeletedOrders(c);
    }
}

TEST_P(OrderRemovalTest, APurgeKilledPartWayLeavesEveryOrderWhole) {
    SKIP_HELPER_SITE();
    HANDLE child = StartChild("OrderRemovalChild.PurgesUntilKilled", "purger",
                              GetParam() == Engine::Sqlite ? CString() : m_schema, "commands_tests");
    for (int i = 0; i < 1000 && !PathFileExists(GetProgramFilePath("purging")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Killed at some point of its writes and purges.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    TerminateProcess(child, 9);
    FinishChild(child);
    // Every order kept has its lines and custom value; nothing is left of an order that went.
    EXPECT_EQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"), "0");
    EXPECT_EQ(Value("SELECT count(*) FROM TCustomValues WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"),
              "0");
    const long orders = atol(Value("SELECT count(*) FROM TOrder WHERE nOrderSeq >= 100"));
    EXPECT_EQ(orders % 1500, 0) << "whole batches only";
    EXPECT_EQ(atol(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq >= 100")), orders * 2);
    EXPECT_EQ(atol(Value("SELECT count(*) FROM TCustomValues WHERE nOrderSeq >= 100")), orders);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderRemovalTest, ALL_ENGINES, EngineName);

}  // namespace
