// The order status commands on both engines: marking paid takes an order's
// stock once, shipping by tracking number, unshipping, and the after-import
// steps run through the table entries the commands install (the colour id of
// the settings written as its colour value).
#include <memory>

#include "../database/HelperSite.h"
#include "commands/ImportStepCommands.h"
#include "commands/OrderStatusCommands.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"

namespace {

class OrderStatusCommandsTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock) VALUES (1, 'MUG', 0, 1, 10, 0, 1, 1)");
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES "
            "(1, 10, 'Mug', 0, 0, 0)");
        // Order 1 unpaid, 2 paid already, 3 unpaid with a tracking number, 4 on hold.
        const struct {
            long seq, payment, shipped;
            const char* tracking;
            long qty;
        } orders[] = {{1, 6, 0, "", 2}, {2, 10, 0, "", 5}, {3, 1, 0, "TRK'1\\", 1}, {4, 6, 4, "", 3}};
        for (const auto& o : orders) {
            Exec(
                "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, nState, nPaymentStatus, nShippedStatus, "
                "dGrandTotal, dTotalPaid, sTrackingID, nColourSeq, sDispatchDate, sPaymentDate) VALUES "
                "(?, ?, ?, 0, ?, ?, 12.5, 0, ?, -1, '', '')",
                {BoundLong(o.seq), BoundText("S" + Id(o.seq)), BoundText("INV" + Id(o.seq)), BoundLong(o.payment),
                 BoundLong(o.shipped), BoundText(o.tracking)});
            Exec(
                "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU, nQty, nShipped) VALUES "
                "(?, ?, 1, 'MUG', ?, 0)",
                {BoundLong(o.seq * 10), BoundLong(o.seq), BoundLong(o.qty)});
        }
    }
    static CString Id(long seq) {
        CString s;
        s.Format("%ld", seq);
        return s;
    }
    CString Orders(const char* columns) {
        return Rows(CString("SELECT ") + columns + " FROM TOrder ORDER BY nOrderSeq");
    }
    CString Stock() { return Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"); }
};

TEST_P(OrderStatusCommandsTest, MarkingPaidTakesTheStockOfTheOrdersItMarksOnly) {
    SKIP_HELPER_SITE();
    ASSERT_TRUE(MarkOrdersPaid(*conn, "1,2,3", "2025/01/02 10:00", true));
    EXPECT_EQ(Orders("nPaymentStatus, sPaymentDate, dTotalPaid"),
              "10|2025/01/02 10:00|12.5;10||0;10|2025/01/02 10:00|12.5;6||0;");
    // Order 1 took 2 and order 3 one; order 2 was paid before and keeps its stock.
    EXPECT_EQ(Stock(), "7");
    EXPECT_EQ(Rows("SELECT sMsg, nStockChange FROM TStockLog ORDER BY nStockChange"),
              "Order INV3 Marked as Paid|1;Order INV1 Marked as Paid|2;");
    // Again: nothing is marked, no stock moves.
    ASSERT_TRUE(MarkOrdersPaid(*conn, "1,2,3", "2025/01/03 10:00", true));
    EXPECT_EQ(Stock(), "7");
    EXPECT_EQ(Value("SELECT sPaymentDate FROM TOrder WHERE nOrderSeq = 1"), "2025/01/02 10:00");
    // Without the stock option order 4 is marked alone.
    ASSERT_TRUE(MarkOrdersPaid(*conn, "4", "2025/01/04 10:00", false));
    EXPECT_EQ(Stock(), "7");
    EXPECT_EQ(Value("SELECT nPaymentStatus FROM TOrder WHERE nOrderSeq = 4"), "10");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(OrderStatusCommandsTest, ShippingOnlyTrackedOrdersThenAllThenUnshipping) {
    SKIP_HELPER_SITE();
    ASSERT_TRUE(ShipOrders(*conn, "1,3,4", true, "2025/02/01 09:30", true));
    EXPECT_EQ(Orders("nShippedStatus, sDispatchDate"), "0|;0|;1|2025/02/01 09:30;4|;");
    EXPECT_EQ(Rows("SELECT nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "0;0;1;0;");
    ASSERT_TRUE(ShipOrders(*conn, "1,3", true, "2025/02/02 09:30", false));
    EXPECT_EQ(Orders("nShippedStatus, sDispatchDate"), "1|2025/02/02 09:30;0|;1|2025/02/01 09:30;4|;");
    EXPECT_EQ(Rows("SELECT nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "2;0;1;0;");
    ASSERT_TRUE(ShipOrders(*conn, "1,3", false, "", false));
    EXPECT_EQ(Orders("nShippedStatus, sDispatchDate"), "0|;0|;0|;4|;");
    EXPECT_EQ(Rows("SELECT nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "0;0;0;0;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

// Unpaying gives back the stock of each order it changes; a product of several orders is named once.
TEST_P(OrderStatusCommandsTest, UnpayingGivesBackTheStockOfTheOrdersItChangesOnly) {
    SKIP_HELPER_SITE();
    CString moved;
    ASSERT_TRUE(MarkOrdersPaid(*conn, "1,3", "2025/01/02 10:00", true, &moved));
    EXPECT_EQ(moved, "1");
    EXPECT_EQ(Stock(), "7");
    moved.Empty();
    // Order 4 is not paid: it keeps its state and gives nothing back.
    ASSERT_TRUE(MarkOrdersUnpaid(*conn, "1,3,4", true, &moved));
    EXPECT_EQ(moved, "1");
    EXPECT_EQ(Stock(), "10");
    EXPECT_EQ(Orders("nPaymentStatus, sPaymentDate, dTotalPaid"), "6||0;10||0;6||0;6||0;");
    EXPECT_EQ(Rows("SELECT sMsg, nStockChange FROM TStockLog ORDER BY nID"),
              "Order INV1 Marked as Paid|2;Order INV3 Marked as Paid|1;Order INV1 Marked as Unpaid|2;"
              "Order INV3 Marked as Unpaid|1;");
    // Again: nothing changes, nothing moves.
    moved.Empty();
    ASSERT_TRUE(MarkOrdersUnpaid(*conn, "1,3", true, &moved));
    EXPECT_EQ(moved, "");
    EXPECT_EQ(Stock(), "10");
    // Without the stock option only the states change.
    ASSERT_TRUE(MarkOrdersUnpaid(*conn, "2", false));
    EXPECT_EQ(Stock(), "10");
    EXPECT_EQ(Value("SELECT nPaymentStatus FROM TOrder WHERE nOrderSeq = 2"), "6");
    // A list that is no id list reaches no SQL.
    EXPECT_TRUE(MarkOrdersUnpaid(*conn, "-1) OR (1=1", true));
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

// Line mode: an order ships once every unit of it has, each way only the ticked lines move.
TEST_P(OrderStatusCommandsTest, ShippingLinesShipsAnOrderOnceAllItsUnitsHave) {
    SKIP_HELPER_SITE();
    Exec(
        "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU, nQty, nShipped) VALUES "
        "(11, 1, 1, 'MUG', 3, 0)");
    const struct {
        const char* orders;
        const char* lines;
        bool ship, onlyTracked;
        const char* orderRows;
        const char* lineRows;
    } steps[] = {
        // Part of order 1: its order stays unshipped.
        {"1", "10", true, false, "0|;0|;0|;4|;", "2;0;0;0;0;"},
        // The rest: now it ships.
        {"1", "11", true, false, "1|2025/03/01 08:00;0|;0|;4|;", "2;3;0;0;0;"},
        // Tracking only: order 3 has a number and ships; order 2, whole but without one, does not.
        {"2,3", "20,30", true, true, "1|2025/03/01 08:00;0|;1|2025/03/01 08:00;4|;", "2;3;5;1;0;"},
        // Unshipping a line of order 1 unships the order; its other line stays shipped.
        {"1", "10", false, false, "0|;0|;1|2025/03/01 08:00;4|;", "0;3;5;1;0;"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(ShipOrderLines(*conn, step.orders, step.lines, step.ship, "2025/03/01 08:00", step.onlyTracked));
        EXPECT_EQ(Orders("nShippedStatus, sDispatchDate"), step.orderRows) << step.orders << " " << step.lines;
        EXPECT_EQ(Rows("SELECT nShipped FROM TOrderLine ORDER BY nOrderSeq, nOrderLineSeq"), step.lineRows)
            << step.orders << " " << step.lines;
    }
    EXPECT_EQ(UnshippedOrdersOf(*conn, "1,2,3,4"), "1,2");
    EXPECT_EQ(LinesOfOrders(*conn, "10,11,20,30", "1,3"), "10,11,30");
    EXPECT_TRUE(ShipOrderLines(*conn, "", "", true, "", false));
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

// A windowless run's steps through the table: five orders in batches of two, each batch marked paid,
// coloured (only its unpaid orders) and shipped; the colour id 3 of the settings writes colour 3's value.
TEST_P(OrderStatusCommandsTest, AfterImportStepsRunThroughTheInstalledCommands) {
    SKIP_HELPER_SITE();
    Exec(
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nPaymentStatus, nShippedStatus, dGrandTotal, "
        "nColourSeq) VALUES (5, 'S5', 0, 6, 0, 3, -1)");
    Exec("DELETE FROM TColour");
    Exec("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (0, -1, 'None')");
    Exec("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (3, 65535, 'Yellow')");
    ImportProcessingCommands table;
    CString batch;
    std::vector<CString> changed;
    table.selectOrders = [&](const CString& orders) { batch = orders; };
    // Installed entries stay: here marking paid only on the first batch.
    int paidCalls = 0;
    table.markPaid = [&] {
        if (paidCalls++ == 0) MarkOrdersPaid(*conn, batch, OrderStatusStamp(), false);
    };
    OrderStatusStepContext context;
    context.connection = [&]() -> CDatabaseConnection* { return conn.get(); };
    context.orders = [&] { return batch; };
    context.changed = [&](bool ok, const CString& orders) { changed.push_back((ok ? "+" : "-") + orders); };
    AddOrderStatusSteps(table, context);
    SetImportProcessingCommands(table);
    CImportOrders run(false, nullptr, "Shop", true, false, "", false);
    run.m_bAutomationRun = true;
    run.m_bProcessAfterImport = true;
    run.m_strRunOrders = "1,2,3,4,5";
    run.m_nLastImportCount = 5;
    run.m_bProcessSelect = true;
    run.m_nProcessInBatches = 1;
    run.m_strProcessBatchSize = "2";
    run.m_bProcessPaid = true;
    run.m_nUnpaidColour = 3;
    run.m_bProcessShip = true;
    RunProcessingAfterImport(run, false);
    EXPECT_EQ(paidCalls, 3);
    // Colour, then ship, for each batch.
    EXPECT_EQ(changed, (std::vector<CString>{"+1,2", "+1,2", "+3,4", "+3,4", "+5", "+5"}));
    EXPECT_EQ(Orders("nPaymentStatus, nColourSeq, nShippedStatus"), "10|-1|1;10|-1|1;1|65535|1;6|65535|4;6|65535|1;");
    // A colour id the site does not have colours nothing and says so.
    run.m_nUnpaidColour = 7;
    run.m_bProcessPaid = run.m_bProcessShip = false;
    run.m_strRunOrders = "4";
    Exec("UPDATE TOrder SET nColourSeq = -1");
    changed.clear();
    RunProcessingAfterImport(run, false);
    EXPECT_EQ(changed, (std::vector<CString>{"-4"}));
    EXPECT_EQ(Value("SELECT nColourSeq FROM TOrder WHERE nOrderSeq = 4"), "-1");
    EXPECT_NE(LogText().find("The site has no highlight colour 7: the orders keep their colour"), std::string::npos);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
    SetImportProcessingCommands(ImportProcessingCommands());
}

// The after-import ship step with a selling channel on: an order its channel did not take stays unshipped
// (the shipped Amazon feeds fail every submission); an order of no shop ships.
TEST_P(OrderStatusCommandsTest, TheShipStepShipsOnlyWhatTheChannelsTook) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ShippingRemoteEnabled2", true);
    Exec("INSERT INTO TConnect (nID, nConnectID, sConnect) VALUES (1, 5, 'x')");
    Exec(
        "UPDATE TOrder SET nConnectID = 5, sOrderID = 'AMZ-1', sCourier = 'DPD', nInvoiceSeq = 1, "
        "nDeliverySeq = 1 WHERE nOrderSeq = 2");
    Exec("UPDATE TOrderLine SET nLineType = 0");
    Exec("UPDATE TOrderLine SET sItemID = 'ASIN', nOrderType2 = 3 WHERE nOrderSeq = 2");
    ImportProcessingCommands table;
    std::vector<CString> changed;
    OrderStatusStepContext context;
    context.connection = [&]() -> CDatabaseConnection* { return conn.get(); };
    context.orders = [&] { return CString("1,2"); };
    context.changed = [&](bool ok, const CString& orders) { changed.push_back((ok ? "+" : "-") + orders); };
    AddOrderStatusSteps(table, context);
    table.ship(true);
    EXPECT_EQ(changed, (std::vector<CString>{"+1"}));
    EXPECT_EQ(Orders("nShippedStatus"), "1;0;0;4;");
    EXPECT_NE(LogText().find("AmazonSC: Order ID: AMZ-1 Error (-1): Amazon feeds are not available"), std::string::npos)
        << LogText();
    // A quiet run shows no window.
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStatusCommandsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
