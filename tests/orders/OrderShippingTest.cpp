// Tests of an order's shipping columns on both engines: texts that come back
// unchanged, only changed columns written, a change made elsewhere refusing
// the save, "Ship &Order" with and without the tracking rule, the shared weight.
#include "orders/OrderShipping.h"

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "orders/OrderChangedFlags.h"
#include "orders/OrderWeight.h"

namespace {

// Drives COrderShippingDetails, MarkOrderShipped and the shared order weight against a demo site
// on each engine. The details tests load an order, change some values and save them through a
// session on the fixture's connection, while Set changes a column over a second connection as
// another program would. Results are read back from the database with Column or a new details
// object. The weight test uses state shared by the whole program, so it clears the changed flag
// first and resets the weight at the end.
class OrderShippingTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
    }
    void TearDown() override {
        conn.reset();
        SiteEngineTest::TearDown();
    }
    // A column name cannot be bound as a parameter, so it is formatted into the statement and must
    // be a fixed name from the test; the order number is bound.
    CString Column(const char* column, long order) {
        CString sql, value;
        sql.Format("SELECT %s FROM TOrder WHERE nOrderSeq = ?", column);
        EXPECT_TRUE(QueryBound(*conn, sql, {BoundLong(order)}, value));
        return value;
    }
    void Set(const char* column, const CString& value, long order) {
        CDatabaseConnection other;
        CString sql;
        sql.Format("UPDATE TOrder SET %s = ? WHERE nOrderSeq = ?", column);
        ASSERT_TRUE(ExecuteBound(other, sql, {BoundText(value), BoundLong(order)}));
    }
    // Finish stands before saved in the return, so the session is ended even when the details
    // refuse to save; the other way round, a false would skip Finish.
    bool Save(COrderShippingDetails& details, long order) {
        COrderSaveSession session(*conn);
        EXPECT_TRUE(session.Begin());
        const bool saved = details.Save(session, order);
        return session.Finish() && saved;
    }
    std::unique_ptr<CDatabaseConnection> conn;
};

TEST_P(OrderShippingTest, TextsAndNumbersComeBackUnchanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    CString instructions;
    for (int i = 0; i < 255; ++i) instructions += "é";
    const CString texts[] = {"O'Brien \\ the back door", "'; DROP TABLE TOrder; --", "Zoë \"Müller\" \\'"};
    COrderShippingDetails details;
    ASSERT_TRUE(details.Load(*conn, 3));
    details.Value(SHIP_INSTRUCTIONS) = instructions;
    details.Value(SHIP_POSTAL_SERVICE) = texts[0];
    details.Value(SHIP_COURIER) = texts[1];
    details.Value(SHIP_TRACKING_ID) = texts[2];
    // The weight keeps four decimals and the sizes two: 1.23456 comes back as 1.2346 and 10.5 as
    // 10.50.
    details.Value(SHIP_WEIGHT) = "1.23456";
    details.Value(SHIP_WIDTH) = "10.5";
    ASSERT_TRUE(Save(details, 3));
    // A second object has to read everything from the database, so it cannot just repeat what the
    // first one was given.
    COrderShippingDetails again;
    ASSERT_TRUE(again.Load(*conn, 3));
    EXPECT_EQ(instructions, again.Value(SHIP_INSTRUCTIONS));
    EXPECT_EQ(texts[0], again.Value(SHIP_POSTAL_SERVICE));
    EXPECT_EQ(texts[1], again.Value(SHIP_COURIER));
    EXPECT_EQ(texts[2], again.Value(SHIP_TRACKING_ID));
    EXPECT_EQ("1.2346", again.Value(SHIP_WEIGHT));
    EXPECT_EQ("10.50", again.Value(SHIP_WIDTH));
    EXPECT_EQ("0.00", again.Value(SHIP_HEIGHT));
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));
}

// Only the columns the page changed are written and checked: another program's
// change of a column the page leaves alone stays; of one it writes, refuses the save.
TEST_P(OrderShippingTest, ChangedElsewhereRefusesOnlyForWrittenColumns) {
    SKIP_SITE_WITHOUT_MARIADB();
    COrderShippingDetails details;
    ASSERT_TRUE(details.Load(*conn, 4));
    details.Value(SHIP_TRACKING_ID) = "TRACK-1";
    details.Value(SHIP_WEIGHT) = "0";  // the same number as loaded: no change
    // Made after Load, so the details hold an outdated instructions text. They neither check nor
    // write it, as the page did not change it.
    Set("sShippingInstructions", "by the order processor", 4);
    ASSERT_TRUE(Save(details, 4));
    EXPECT_EQ("TRACK-1", Column("sTrackingID", 4));
    EXPECT_EQ("by the order processor", Column("sShippingInstructions", 4));

    COrderShippingDetails stale;
    ASSERT_TRUE(stale.Load(*conn, 4));
    stale.Value(SHIP_TRACKING_ID) = "TRACK-2";
    // A second changed column, not touched elsewhere: it must stay empty too, since the refusal
    // covers the whole save.
    stale.Value(SHIP_POSTAL_SERVICE) = "Courier";
    Set("sTrackingID", "from the import", 4);
    // The session is opened here and not through the Save helper, because the reason is read
    // between the refused save and Finish.
    COrderSaveSession session(*conn);
    ASSERT_TRUE(session.Begin());
    EXPECT_FALSE(stale.Save(session, 4));
    EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, session.GetReason());
    EXPECT_FALSE(session.Finish());
    EXPECT_EQ("from the import", Column("sTrackingID", 4));
    EXPECT_EQ("", Column("sPostalService", 4));
}

// Shipping marks the order and its lines once; a second ship changes nothing;
// with the tracking rule an order without a tracking number stays unshipped.
TEST_P(OrderShippingTest, ShipMarksOrderAndLinesOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(
        ExecuteBound(*conn, "UPDATE TOrderLine SET nQty = 3, nShipped = 0 WHERE nOrderSeq = ?", {BoundLong(1)}));
    // The last argument switches the tracking rule on. Without a tracking number the call returns
    // false and leaves both status and date as they were.
    EXPECT_FALSE(MarkOrderShipped(*conn, 1, "2025/01/02 10:30", true));
    EXPECT_EQ("0", Column("nShippedStatus", 1));
    EXPECT_EQ("", Column("sDispatchDate", 1));

    Set("sTrackingID", "O'Brien-1", 1);
    EXPECT_TRUE(MarkOrderShipped(*conn, 1, "2025/01/02 10:30", true));
    EXPECT_EQ("1", Column("nShippedStatus", 1));
    EXPECT_EQ("2025/01/02 10:30", Column("sDispatchDate", 1));
    EXPECT_EQ(3, conn->QueryLong("SELECT nShipped FROM TOrderLine WHERE nOrderSeq = 1"));

    // With the quantity now 5, a second shipping that went through would show as nShipped 5 and a
    // 2026 date; 3 and the 2025 date prove that nothing was written.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrderLine SET nQty = 5 WHERE nOrderSeq = ?", {BoundLong(1)}));
    EXPECT_FALSE(MarkOrderShipped(*conn, 1, "2026/01/01 00:00", false));
    EXPECT_EQ("2025/01/02 10:30", Column("sDispatchDate", 1));
    EXPECT_EQ(3, conn->QueryLong("SELECT nShipped FROM TOrderLine WHERE nOrderSeq = 1"));

    EXPECT_TRUE(MarkOrderShipped(*conn, 3, "2025/02/03 04:05", false));
    EXPECT_EQ("1", Column("nShippedStatus", 3));
}

TEST_P(OrderShippingTest, AddToOrderWeightAddsToTheSharedText) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Cleared first, so that a flag left set by earlier code cannot satisfy the check below.
    SetOrderDetailChanged(ORDER_SHIPPING_CHANGED, false);
    AddToOrderWeight(0.25);
    EXPECT_EQ("0.2500", SharedOrderWeight());
    SharedOrderWeight() = "1.5";
    // The shared text is read as a number and written back with four decimals: 1.5 - 0.125 gives
    // 1.3750.
    AddToOrderWeight(-0.125);
    EXPECT_EQ("1.3750", SharedOrderWeight());
    EXPECT_TRUE(IsOrderWeightChanged());
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_SHIPPING_CHANGED));
    ResetSharedOrderWeight();
    EXPECT_EQ("", SharedOrderWeight());
    EXPECT_FALSE(IsOrderWeightChanged());
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderShippingTest, ALL_ENGINES, EngineName);

}  // namespace
