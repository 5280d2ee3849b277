// The order lines page's data on both engines: loading an order's own rows,
// line edits, adds and deletes saved in one transaction with their stock, a
// refused or failed save leaving everything as it was, and two processes
// adding lines at once never sharing a line number.
#include "orders/OrderLines.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildRole.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "orders/OrderSaveSession.h"
#include "platform/Registry.h"
#include "tests/database/HelperSite.h"

namespace {

const char* kHostile = "O'Brien \\ '; DROP TABLE TOrder; --";

// The lines page's save of one order in a transaction of its own, as the sheet's OK runs it.
bool SaveOrderLines(CDatabaseConnection& conn, COrderLines& lines, long order, CString* reason = nullptr) {
    COrderSaveSession session(conn);
    CString outOfStock;
    bool stockMoved = false;
    const bool committed =
        session.Run([&](COrderSaveSession& save) { return lines.Save(save, order, outOfStock, stockMoved); });
    if (reason) *reason = session.GetReason();
    return committed;
}

constexpr int kLinesPerWriter = 150;  // within the 200 lines of an order

class OrderLinesSaveTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, sCurrency, dSubTotal, dSubTotalTax, "
            "dGrandTotal, dTotalPnP, dTotalPnPTax, nTotalItems, nColourSeq, nPaymentStatus, dTotalPaid, sOrderDate, "
            "nState) VALUES (1, 'S-1', 'INV-1', '€', 30, 6, 41, 4.5, 0.5, 3, -1, 10, 41, '2024/03/05 10:30', 0)");
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dVAT, dTax, dTotal, "
            "nShipped) VALUES (1, 11, 'MUG', 'Mug', 1, 10, 20, 2, 10, 0)");
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dVAT, dTax, dTotal, "
            "nShipped) VALUES (1, 12, 'POT', 'Pot', 2, 10, 20, 4, 20, 0)");
        // A line of another order with the highest number yet.
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (2, 40, 'X', 1)");
        AddProduct(1, "MUG", 10);
        AddProduct(2, "POT", 10);
        AddProduct(3, "Zoë's", 10);
    }
    void AddProduct(long id, const CString& sku, long stock) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize) VALUES (?, ?, 0, 1, ?, 0, 1)",
            {BoundLong(id), BoundText(sku), BoundLong(stock)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, ?, "
            "0, 0, 0)",
            {BoundLong(id), BoundLong(id * 10), BoundText("Title " + sku)});
    }
    CString Stocks() { return Rows("SELECT nCurrentStock FROM TProductMain ORDER BY nID"); }
    CString Lines() {
        return Rows(
            "SELECT nOrderLineSeq, sSKU, sItemTitle, nQty, sMessage FROM TOrderLine WHERE nOrderSeq = 1 "
            "ORDER BY nOrderLineSeq");
    }
    CString Order() {
        return Rows(
            "SELECT dSubTotal, dSubTotalTax, dGrandTotal, nTotalItems, nPaymentStatus, sCurrency, "
            "sInvoiceNumber FROM TOrder WHERE nOrderSeq = 1");
    }
    // The hostile line added, line 11 edited, line 12 deleted.
    void EditEverything(COrderLines& lines) {
        OrderLineEntry edited = lines.m_slots[0];
        edited.m_nQty = 3;
        edited.m_dTotal = 30;
        edited.m_dTax = 6;
        edited.m_sTitle = kHostile;
        edited.m_sMessage = "Zoë Müller, Straße 5";
        EXPECT_TRUE(lines.EditLine(0, edited));
        EXPECT_TRUE(lines.DeleteLine(1));
        OrderLineEntry added;
        added.m_sSKU = "Zoë's";
        added.m_sTitle = kHostile;
        added.m_sItemID = "it's";
        added.m_nQty = 2;
        added.m_dPrice = 5;
        added.m_dTotal = 10;
        added.m_dVAT = 20;
        added.m_dTax = 2;
        for (CString& field : added.m_sItemField) field = "'; --";
        EXPECT_TRUE(lines.AddLine(added));
    }
    bool SaveInOneSession(COrderLines& lines, CString* reason = nullptr) {
        return SaveOrderLines(*conn, lines, 1, reason);
    }
};

TEST_P(OrderLinesSaveTest, EditsAddsAndDeletesAreSavedWithTheirStock) {
    SKIP_HELPER_SITE();
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    ASSERT_EQ(2, lines.SlotsInUse());
    EXPECT_EQ("S-1", lines.m_strSalesNum);
    EXPECT_EQ("€", lines.m_strCurrency);
    EXPECT_DOUBLE_EQ(30, lines.m_totals.m_dSalesTotal);
    EXPECT_DOUBLE_EQ(0, lines.m_totals.m_dOutstanding);
    EditEverything(lines);
    // 30 + 10 over one rate: tax 20% of 40.
    EXPECT_DOUBLE_EQ(40, lines.m_totals.m_dSalesTotal);
    EXPECT_DOUBLE_EQ(8, lines.m_totals.m_dGoodsTax);
    EXPECT_EQ(5, lines.m_totals.m_nItemCount);
    ASSERT_TRUE(SaveInOneSession(lines));

    // The new line is numbered above every line of the site; texts come back unchanged.
    EXPECT_EQ(CString("11|MUG|") + kHostile + "|3|Zoë Müller, Straße 5;41|Zoë's|" + kHostile + "|2|;", Lines());
    EXPECT_EQ("it's|'; --|'; --|2|Zoë's|-1|6|0;",
              Rows("SELECT sItemID, sItemField1, sItemField5, nOrigQty, sOrigSKU, nConnectID2, nOrderType2, nLineType "
                   "FROM TOrderLine WHERE nOrderLineSeq = 41"));
    // The paid order no longer matches its payment: partly paid.
    EXPECT_EQ("40|8|53|5|9|€|INV-1;", Order());
    // MUG took 2 more, POT's 2 came back, the new line took 2.
    EXPECT_EQ("8;12;8;", Stocks());
    EXPECT_EQ("3", Value("SELECT nProductSeq FROM TOrderLine WHERE nOrderLineSeq = 41"));
}

TEST_P(OrderLinesSaveTest, LineAddedAndDeletedWritesNothingAndQuantityGoesBackAsLoaded) {
    SKIP_HELPER_SITE();
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    OrderLineEntry added;
    added.m_sSKU = "Zoë's";
    added.m_nQty = 4;
    int slot = -1;
    ASSERT_TRUE(lines.AddLine(added, &slot));
    ASSERT_TRUE(lines.DeleteLine(slot));
    // POT: quantity 2 changed to 7, then deleted: the 2 it had come back.
    OrderLineEntry pot = lines.m_slots[1];
    pot.m_nQty = 7;
    ASSERT_TRUE(lines.EditLine(1, pot));
    ASSERT_TRUE(lines.DeleteLine(1));
    ASSERT_TRUE(SaveInOneSession(lines));
    EXPECT_EQ("11|MUG|Mug|1|;", Lines());
    EXPECT_EQ("10;12;10;", Stocks());
}

// A save failing at its last line, and one refused because another program
// changed the order since loading: order, lines and stock stay as they were.
TEST_P(OrderLinesSaveTest, FailedOrRefusedSaveLeavesEverythingAsItWas) {
    SKIP_HELPER_SITE();
    if (GetParam() == Engine::Sqlite)
        Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'Zoë''s' BEGIN SELECT RAISE(ABORT, "
            "'refused'); END");
    else
        Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine FOR EACH ROW IF NEW.sSKU = 'Zoë''s' THEN SIGNAL "
            "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    const CString order = Order(), lineRows = Lines(), stocks = Stocks();
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EditEverything(lines);
    CString reason;
    EXPECT_FALSE(SaveInOneSession(lines, &reason));
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_EQ(order, Order());
    EXPECT_EQ(lineRows, Lines());
    EXPECT_EQ(stocks, Stocks());
    EXPECT_EQ("2", Value("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 1"));
    Exec("DROP TRIGGER refuse");
    // The slots are as they were before the failed save: it can be saved again.
    EXPECT_EQ(0, lines.m_slots[2].m_nLineSeq);
    EXPECT_EQ(-12, lines.m_slots[1].m_nLineSeq);

    // Another program changes the order's colour meanwhile: refused, nothing overwritten.
    Exec("UPDATE TOrder SET nColourSeq = 7 WHERE nOrderSeq = 1");
    EXPECT_FALSE(SaveInOneSession(lines, &reason));
    EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, reason);
    EXPECT_EQ(lineRows, Lines());
    EXPECT_EQ(stocks, Stocks());
    // And one of its lines: refused too.
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EditEverything(lines);
    Exec("UPDATE TOrderLine SET sItemTitle = 'Mug (import)' WHERE nOrderLineSeq = 11");
    EXPECT_FALSE(SaveInOneSession(lines, &reason));
    EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, reason);
    EXPECT_EQ(stocks, Stocks());
    // Loaded again, the save goes through.
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EditEverything(lines);
    EXPECT_TRUE(SaveInOneSession(lines));
    EXPECT_EQ("8;12;8;", Stocks());
}

// A kit of a changed line that cannot be recomputed refuses the save: no stock moves.
TEST_P(OrderLinesSaveTest, AKitThatCannotBeRecomputedRefusesTheSave) {
    SKIP_HELPER_SITE();
    AddProduct(4, "KIT", 0);
    Exec(
        "UPDATE TProductMain SET sComponentID = '[1]', sComponentQty = '[1]', bUpdateFromComponents = 1 WHERE nID = 4");
    if (GetParam() == Engine::Sqlite)
        Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE OF nCurrentStock ON TProductMain WHEN NEW.nID = 4 BEGIN SELECT "
            "RAISE(ABORT, 'refused'); END");
    else
        Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON TProductMain FOR EACH ROW IF NEW.nID = 4 AND NEW.nCurrentStock "
            "<> OLD.nCurrentStock THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    OrderLineEntry mug = lines.m_slots[0];
    mug.m_nQty = 3;
    ASSERT_TRUE(lines.EditLine(0, mug));
    CString reason;
    EXPECT_FALSE(SaveInOneSession(lines, &reason));
    EXPECT_NE(-1, reason.Find("the stock of its products could not be changed"));
    EXPECT_EQ("10;10;10;0;", Stocks());
    EXPECT_EQ("11|MUG|Mug|1|;12|POT|Pot|2|;", Lines());
}

// Two changed lines each walk up their kits: the kit of a kit follows the second line too.
TEST_P(OrderLinesSaveTest, EveryChangedLineRecomputesTheKitsAboveIt) {
    SKIP_HELPER_SITE();
    AddProduct(4, "KIT", 0);
    AddProduct(5, "KIT2", 0);
    Exec(
        "UPDATE TProductMain SET sComponentID = '[1][2]', sComponentQty = '[1][1]', bUpdateFromComponents = 1 WHERE "
        "nID = 4");
    Exec(
        "UPDATE TProductMain SET sComponentID = '[4]', sComponentQty = '[1]', bUpdateFromComponents = 1 WHERE nID = 5");
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    OrderLineEntry mug = lines.m_slots[0];
    mug.m_nQty = 3;
    ASSERT_TRUE(lines.EditLine(0, mug));
    OrderLineEntry pot = lines.m_slots[1];
    pot.m_nQty = 5;
    ASSERT_TRUE(lines.EditLine(1, pot));
    ASSERT_TRUE(SaveInOneSession(lines));
    EXPECT_EQ("8;7;10;7;7;", Stocks());
}

TEST_P(OrderLinesSaveTest, FirstLineOfAnEmptyTableIsOneAndAmountsTakeTheUsersPlaces) {
    SKIP_HELPER_SITE();
    Exec("DELETE FROM TOrderLine");
    SetNumberOfDecimalPlaces(4);
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EXPECT_EQ(0, lines.SlotsInUse());
    OrderLineEntry added;
    added.m_sSKU = "MUG";
    added.m_nQty = 1;
    added.m_dPrice = 1.23456;
    added.m_dTotal = 1.23456;
    ASSERT_TRUE(lines.AddLine(added));
    ASSERT_TRUE(SaveInOneSession(lines));
    EXPECT_EQ("1|1.2346;", Rows("SELECT nOrderLineSeq, dPrice FROM TOrderLine"));
}

// More lines than the page holds: the first 200 load, no line may be added.
TEST_P(OrderLinesSaveTest, OrderOfMoreThan200LinesLoadsTheFirst200AndTakesNoMore) {
    SKIP_HELPER_SITE();
    for (long i = 0; i < 199; ++i)
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (1, ?, 'M', 1)",
             {BoundLong(100 + i)});
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EXPECT_TRUE(lines.m_bTooManyLines);
    EXPECT_EQ(200, lines.SlotsInUse());
    EXPECT_FALSE(lines.CanAddLine());
    EXPECT_FALSE(lines.AddLine(OrderLineEntry()));
    Exec("DELETE FROM TOrderLine WHERE nOrderLineSeq = 100");
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    EXPECT_FALSE(lines.m_bTooManyLines);
    EXPECT_FALSE(lines.CanAddLine());
}

// An order of many lines, most without a product: every line's stock, product
// link and weight come out as one look-up per line gives them (SKUs that differ
// only in case, mapped SKUs, quotes, backslashes, ";" and "]"), and on a server
// the save sends about one statement per line, not one per look-up.
TEST_P(OrderLinesSaveTest, ManyLinesWithFewProductsSaveWithFewStatements) {
    SKIP_HELPER_SITE();
    Exec("DELETE FROM TOrderLine WHERE nOrderSeq = 1");
    const char* const special[] = {"q'uote", "back\\slash", "semi;colon", "br]ack[et"};
    for (long i = 0; i < 4; ++i) AddProduct(10 + i, special[i], 50);
    Exec("UPDATE TProductMain SET dWeight = 0.5, bLogStock = 1 WHERE nID = 10");
    Exec("UPDATE TProductMain SET nState = 1 WHERE nID = 13");  // a deleted product moves no stock
    Exec("INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform) VALUES (2, 1, 'MAPPED', 1)");
    std::vector<CString> skus = {"mug", "MAPPED", special[0], special[1], special[2], special[3], "q'UOTE"};
    constexpr int kPlain = 60;
    for (int i = 0; i < kPlain; ++i) skus.push_back(CString("NONE-") + std::to_string(i).c_str());
    for (size_t i = 0; i < skus.size(); ++i)
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped) "
            "VALUES (1, ?, ?, 'Line', 1, 10, 10, 0)",
            {BoundLong(100 + static_cast<long>(i)), BoundText(skus[i])});
    COrderLines lines;
    ASSERT_TRUE(lines.Load(*conn, 1, false));
    ASSERT_EQ(static_cast<int>(skus.size()), lines.SlotsInUse());
    for (int slot = 0; slot < lines.SlotsInUse(); ++slot) {
        OrderLineEntry line = lines.m_slots[static_cast<size_t>(slot)];
        line.m_nQty = 3;
        line.m_dTotal = 30;
        ASSERT_TRUE(lines.EditLine(slot, line));
    }
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    const bool server = IsServer(GetParam());
    const char* questions =
        "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = "
        "'QUESTIONS'";
    const long before = server ? atol(Value(questions)) : 0;
    ASSERT_TRUE(SaveInOneSession(lines));
    const long statements = server ? atol(Value(questions)) - before : 0;

    // "mug" is MUG (texts compare without case), "q'UOTE" is q'uote; each took 2 more.
    EXPECT_EQ("8;10;10;46;48;48;50;", Stocks());
    EXPECT_EQ("100|1;101|2;102|10;103|11;104|12;105|-1;106|10;107|-1;",
              Rows("SELECT nOrderLineSeq, nProductSeq FROM TOrderLine WHERE nOrderSeq = 1 AND nOrderLineSeq < 108 "
                   "ORDER BY nOrderLineSeq"));
    EXPECT_EQ("0", Value("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 1 AND nOrderLineSeq >= 107 AND "
                         "(nProductSeq <> -1 OR nQty <> 3)"));
    EXPECT_EQ("1.5;1.5;", Rows("SELECT dWeight FROM TOrderLine WHERE dWeight <> 0 ORDER BY nOrderLineSeq"));
    EXPECT_EQ("q'uote|2;q'uote|2;", Rows("SELECT sSKU, nStockChange FROM TStockLog WHERE nID = 10 ORDER BY nAutoID"));
    if (server) {
        // The line updates, the products' look-ups and stock moves, and each statement's first preparation on this
        // connection: well under the seven statements a line of its own look-ups and writes costs.
        const long lineCount = static_cast<long>(skus.size());
        EXPECT_LT(statements, 3 * lineCount + 40) << statements << " statements for " << lineCount << " lines";
    }
}

// Child: "schema|order": adds kLinesPerWriter lines to the order, one save
// each. A save that the server undid (a deadlock between the two writers) is
// made again inside the save, unseen: every save succeeds at once.
TEST(OrderLinesSaveChild, AddsLines) {
    SKIP_UNLESS_CHILD();
    const CString arg = std::getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|');
    UseSiteOfParent(arg.Left(bar));
    const long order = atol(arg.Mid(bar + 1));
    int boxes = 0;
    SetMessageBoxBackend([&boxes](HWND, const char* text, const char*, UINT) {
        ADD_FAILURE() << "box shown: " << text;
        ++boxes;
        return IDOK;
    });
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    for (int i = 0; i < kLinesPerWriter; ++i) {
        COrderLines lines;
        ASSERT_TRUE(lines.Load(conn, order, false));
        ASSERT_EQ(i + (order == 2 ? 1 : 0), lines.SlotsInUse()) << "a save left a line behind or lost one";
        OrderLineEntry added;
        added.m_sSKU = "X";
        added.m_nQty = 1;
        ASSERT_TRUE(lines.AddLine(added));
        CString reason;
        ASSERT_TRUE(SaveOrderLines(conn, lines, order, &reason)) << "save " << i << ": " << reason.GetString();
    }
    EXPECT_EQ(0, boxes);
}

// Two processes add lines to two orders at once: every line is saved once and
// no line number is given twice or left at -1.
TEST_P(OrderLinesSaveTest, TwoProcessesAddingLinesNeverShareALineNumber) {
    SKIP_HELPER_SITE();
    Exec("DELETE FROM TOrderLine WHERE nOrderSeq = 1");
    Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, nColourSeq, nState) VALUES (2, 'S-2', -1, 0)");
    CloseRegistryStore();
    HANDLE writers[2];
    for (long order = 1; order <= 2; ++order) {
        CString arg;
        arg.Format("%s|%ld", m_schema.GetString(), order);
        writers[order - 1] = StartChild("OrderLinesSaveChild.AddsLines", "writer", arg, "orders_tests");
    }
    for (HANDLE writer : writers) EXPECT_EQ(0u, FinishChild(writer, 240000));
    CString expected;
    expected.Format("%d|%d;", 2 * kLinesPerWriter + 1, 2 * kLinesPerWriter + 1);
    EXPECT_EQ(expected, Rows("SELECT COUNT(*), COUNT(DISTINCT nOrderLineSeq) FROM TOrderLine"));
    EXPECT_EQ("0", Value("SELECT COUNT(*) FROM TOrderLine WHERE nOrderLineSeq <= 0"));
    expected.Format("%d;%d;", kLinesPerWriter, kLinesPerWriter + 1);
    EXPECT_EQ(expected, Rows("SELECT COUNT(*) FROM TOrderLine GROUP BY nOrderSeq ORDER BY nOrderSeq"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderLinesSaveTest, ALL_ENGINES, EngineName);

}  // namespace
