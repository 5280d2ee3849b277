// Refunds of an order on both engines: the refund order of type 1, its figures,
// the goods back into stock only for a whole refund, the notes linking the two
// orders, and nothing left behind when the refund cannot be marked.
#include "../database/HelperSite.h"
#include "TestEngines.h"
#include "commands/OrderRefund.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"

namespace {

// Each test starts from one order of two mugs and one cup, with five of each product in stock, and
// checks the refund order, the original order and the stock after each call.
class OrderRefundTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        // Stock logging is switched on here and on each product, as the first test reads the stock
        // log at the end.
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
        // The name holds a quote and ends in a backslash, characters that would upset a statement
        // built by pasting the name into it.
        Exec("INSERT INTO TCustomer (nCustSeq, sName, nType) VALUES (10, 'O''Brien \\', 0)");
        Exec("INSERT INTO TCustomer (nCustSeq, sName, nType) VALUES (11, 'Delivery', 1)");
        // The figures agree with the lines below: 2 * 10 + 1 * 10 = 30 with tax, of which 3.33 +
        // 1.67 = 5 is tax, leaving 25, and three items in all.
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, sSalesSource, sInvoiceNumber, dGrandTotal, dTotalTax, "
            "dSubTotalTax, dSubTotal, nTotalItems, nInvoiceSeq, nDeliverySeq, nOrderType, mNotes) VALUES (1, '1001', "
            "'Native', 'INV1', 30, 5, 5, 25, 3, 10, 11, 0, '')");
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, dTax, dTotal, "
            "dVAT, nProductSeq) VALUES (1, 1, 'M', 'MUG', 'Mug', 2, 10, 3.33, 20, 20, 901)");
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, dTax, dTotal, "
            "dVAT, nProductSeq) VALUES (1, 2, 'C', 'CUP', 'Cup', 1, 10, 1.67, 10, 20, 902)");
        // Both products start at 5, so putting the whole order back once gives 7 mugs and 6 cups.
        for (long id : {901L, 902L}) {
            Exec(
                "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
                "nSellPackSize, bLogStock) VALUES (?, ?, 0, 1, 5, 0, 1, 1)",
                {BoundLong(id), BoundText(id == 901 ? "MUG" : "CUP")});
            Exec(
                "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES (?, ?, "
                "?, 0, 0, 0)",
                {BoundLong(id), BoundLong(id * 10), BoundText(id == 901 ? "Mug" : "Cup")});
        }
    }
    // Refunds order 1 and returns the number of the new refund order, or -1 on failure, with the
    // reason in outcome.
    long Refund(const CRefundChoices& choices, RefundOutcome& outcome) {
        return IssueOrderRefund(*conn, 1, choices, false, "GBP", outcome);
    }
    // The mug comes first, then the cup: "5;5;" before any refund.
    CString Stock() { return Rows("SELECT nCurrentStock FROM TProductMain ORDER BY nID"); }
};

TEST_P(OrderRefundTest, WholePartAndItemisedRefunds) {
    SKIP_HELPER_SITE();
    // The cases run one after another on the same order, so the stock column adds up: the first
    // takes it to 7 and 6, the next two leave it, the last takes it to 9 and 7. Choice 2, or "SKU"
    // for a whole refund, copies the order's own lines; the others give a single line named
    // "Refund".
    const struct {
        const char* name;
        long choice;
        double amount;
        const char* sku;
        const char* total;
        const char* lines;
        const char* stock;  // after this refund
    } cases[] = {
        {"all", 0, 30, "Refund", "-30", "Refund|1;", "7;6;"},
        {"10.00 of 30.00", 1, 10, "Refund", "-10", "Refund|1;", "7;6;"},
        {"amend", 2, 30, "Refund", "-30", "MUG|2;CUP|1;", "7;6;"},
        {"SKU", 0, 30, "SKU", "-30", "MUG|2;CUP|1;", "9;7;"},
    };
    int refunds = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRefundChoices choices;
        choices.amountChoice = c.choice;
        choices.amount = c.amount;
        // Asked for in every case, so the unchanged stock of the second and third shows that the
        // request is ignored there.
        choices.restock = true;  // taken only for the whole order
        choices.sku = c.sku;
        // A new prefix for each refund (R1-, R2- and so on) keeps invoice numbers and notes apart,
        // so a check cannot be met by an earlier refund.
        choices.prefix.Format("R%d-", ++refunds);
        // Starts at another value than the one expected, so the call itself must set it.
        RefundOutcome outcome = RefundOutcome::NotWritten;
        const long seq = Refund(choices, outcome);
        ASSERT_GT(seq, 1) << AllBoxes();
        EXPECT_EQ(outcome, RefundOutcome::Written);
        // The total is stored negative: the second case gives "1|-10|R2-INV1;".
        EXPECT_STREQ(
            Rows("SELECT nOrderType, dGrandTotal, sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}),
            CString("1|") + c.total + "|" + choices.prefix + "INV1;");
        EXPECT_STREQ(
            Rows("SELECT sSKU, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", {BoundLong(seq)}),
            c.lines);
        EXPECT_STREQ(Stock(), c.stock);
        EXPECT_NE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)})
                      .Find("This is a refund for order INV1"),
                  -1);
        CString note;
        // The second case looks for "Refunded 10.00 (with refund R2-INV1)". Searching, not
        // comparing the whole text, allows for other notes on the order.
        note.Format("Refunded %.2f (with refund %sINV1)", c.amount, choices.prefix.GetString());
        EXPECT_NE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 1").Find(note), -1) << note.GetString();
    }
    // Two log rows for each refund that moved stock, the first and the last case.
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog WHERE sMsg LIKE '%Order Refund%' ORDER BY nAutoID"),
                 "901;902;901;902;");
    // The original order keeps its type; only the refund orders get type 1.
    EXPECT_EQ(Value("SELECT nOrderType FROM TOrder WHERE nOrderSeq = 1"), "0");
}

TEST_P(OrderRefundTest, AnUnmarkedRefundIsNotKept) {
    SKIP_HELPER_SITE();
    // The trigger refuses only an update that sets type 1, so the refund's rows can still be
    // inserted and the failure comes at the marking step, when there is something to undo. SQLite
    // puts the condition in a WHEN clause, MariaDB inside the trigger body.
    if (GetParam() == Engine::Sqlite)
        Exec(
            "CREATE TRIGGER RefuseMark BEFORE UPDATE ON TOrder WHEN NEW.nOrderType = 1 BEGIN SELECT RAISE(ABORT, "
            "'refused'); END");
    else
        Exec(
            "CREATE TRIGGER RefuseMark BEFORE UPDATE ON TOrder FOR EACH ROW BEGIN IF NEW.nOrderType = 1 THEN SIGNAL "
            "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    CRefundChoices choices;
    choices.amount = 30;
    choices.restock = true;
    RefundOutcome outcome = RefundOutcome::Written;
    EXPECT_EQ(Refund(choices, outcome), -1);
    EXPECT_EQ(outcome, RefundOutcome::NotMarked);
    // All counts are those of SetUp: the refund order, its lines and any customer rows are gone,
    // the stock is back at 5 and the original order has no note.
    EXPECT_EQ(Value("SELECT count(*) FROM TOrder"), "1");
    EXPECT_EQ(Value("SELECT count(*) FROM TOrderLine"), "2");
    EXPECT_EQ(Value("SELECT count(*) FROM TCustomer"), "2");
    EXPECT_STREQ(Stock(), "5;5;");
    EXPECT_EQ(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 1"), "");
    // A missing order is simply not written.
    EXPECT_EQ(IssueOrderRefund(*conn, 99, choices, false, "GBP", outcome), -1);
    // The variable still held NotMarked from the call before, so this value comes from the second
    // call.
    EXPECT_EQ(outcome, RefundOutcome::NotWritten);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderRefundTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
