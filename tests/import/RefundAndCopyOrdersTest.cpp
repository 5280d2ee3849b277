// Refund orders and the copying of orders into another site database, on both
// engines: the figures, texts stored as they stood, and no half order when a
// write fails.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "TestEngines.h"
#include "core/Scrambler.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/ProductDataHelpers.h"
#include "import/NativeOrderImport.h"

namespace {

// A quote would end an SQL literal early, and the last backslash would escape the closing quote on
// an engine that reads backslash escapes, so this text only comes back unchanged when it is bound
// as a value.
const char kHostileName[] = "O'Brien \\";
// Closes a literal, starts a second statement and comments out the rest. It is stored as notes and
// as line titles, and the tests expect it back character for character.
const char kHostileTitle[] = "'; DROP TABLE TOrder; --";
// The literal is split because a hex escape takes every hex digit after it: written in one piece,
// \x9F followed by "e" would be read as one number that is too large for a char.
const char kUtf8Street[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e";

// A failed statement is recorded with its SQL, but the test goes on, so later mismatches may only
// follow from the first failure reported.
void ExecOn(CDatabaseConnection& db, const CString& sql, const CDBParams& params = {}) {
    EXPECT_TRUE(ExecuteBound(db, sql, params)) << sql.GetString();
}

// An order with its two customers and custom values; lines are added apart.
void InsertOrder(CDatabaseConnection& db, long seq, const CString& salesNum, double grand, double tax,
                 double goodsTax) {
    // Customer numbers derive from the order number: order 12 gets 120 for the invoice customer
    // and 121 for the delivery customer. Two orders in one database therefore need different seq
    // values.
    ExecOn(db,
           "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sPostCode, sBuyerID, nType) VALUES (?, ?, ?, ?, ?, 0)",
           {BoundLong(seq * 10), BoundText(kHostileName), BoundText(kUtf8Street), BoundText("AB1 2CD"),
            BoundText("buyer" + salesNum)});
    // The delivery customer gets another name than the invoice customer, so a copy that mixed the
    // two up would show in the name checks. No postcode is given here.
    ExecOn(db, "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sBuyerID, nType) VALUES (?, ?, ?, ?, 1)",
           {BoundLong(seq * 10 + 1), BoundText("Delivery " + salesNum), BoundText(kUtf8Street),
            BoundText("buyer" + salesNum)});
    // The subtotal is grand less tax, so 120 and 20 store 100. Postage 5, item count 3 and weight
    // 1.25 are fixed whatever lines are added later, and tests rely on them: an order without
    // lines keeps its count of 3.
    ExecOn(
        db,
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, sSalesSource, sInvoiceNumber, sTransactionID, sOrderID, "
        "dGrandTotal, dTotalTax, dSubTotalTax, dSubTotal, dTotalPnP, nTotalItems, nInvoiceSeq, nDeliverySeq, "
        "mNotes, sDispatchDate, nShippedStatus, nPaymentStatus, dWeight) VALUES (?, ?, 'Native', ?, ?, ?, ?, ?, ?, ?, "
        "5, 3, ?, ?, ?, '2026/01/02 10:00', 1, 10, 1.25)",
        {BoundLong(seq), BoundText(salesNum), BoundText("INV" + salesNum), BoundText("T" + salesNum),
         BoundText("O" + salesNum), BoundDouble(grand), BoundDouble(tax), BoundDouble(goodsTax),
         BoundDouble(grand - tax), BoundLong(seq * 10), BoundLong(seq * 10 + 1), BoundText(kHostileTitle)});
    ExecOn(db, "INSERT INTO TCustomValues (nOrderSeq, C1, C50) VALUES (?, ?, ?)",
           {BoundLong(seq), BoundText(kHostileName), BoundText(kUtf8Street)});
}

void InsertLine(CDatabaseConnection& db, long order, long line, const CString& sku, long qty, double price,
                double tax) {
    // dTotal is price times quantity without the tax: 2 at 15 store 30. The item and transaction
    // IDs derive from the SKU, so a row from the wrong line is recognised by its texts.
    ExecOn(db,
           "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, dTax, dTotal, "
           "dVAT, dPnP, dPnPTax, dWeight, nShipped, nLineType, sTransID, dPCostPrice, sMessage) VALUES (?, ?, ?, ?, ?, "
           "?, ?, ?, ?, 20, 1, 0.2, 0.5, 0, 0, ?, 3.5, ?)",
           {BoundLong(order), BoundLong(line), BoundText("ID" + sku), BoundText(sku), BoundText(kHostileTitle),
            BoundLong(qty), BoundDouble(price), BoundDouble(tax), BoundDouble(price * qty), BoundText("TX" + sku),
            BoundText(kHostileName)});
}

// Refuses order lines of the SKU "REFUSED" in the database of db.
void RefuseLines(CDatabaseConnection& db, Engine engine) {
    // The refusal needs a trigger in each engine's own dialect. Both fail just the one INSERT and
    // leave an open transaction as it was, so rows written earlier for the same order go away only
    // if the importer rolls them back.
    if (engine == Engine::Sqlite)
        ExecOn(db,
               "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'REFUSED' BEGIN SELECT "
               "RAISE(ABORT, 'refused'); END");
    else
        ExecOn(db,
               "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN IF NEW.sSKU = 'REFUSED' "
               "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
}

class RefundOrderTest : public HelperSiteTest {
protected:
    // Gives a new converter for each call, so nothing kept in the object passes from one refund to
    // the next. The path is empty because the tests call CreateRefundOrder directly and read no
    // file.
    std::unique_ptr<CNativeOrderImport> Converter() {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        return std::make_unique<CNativeOrderImport>("", settings, false);
    }
    // A table name can't be a bound parameter, so it is joined into the statement. Pass only names
    // written in the test.
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    // Rows gives the columns separated by "|" and ends each row with ";", which is the form of the
    // expected texts. Changing the column order here means changing each expected row.
    CString OrderRow(long seq) {
        return Rows(
            "SELECT sSalesNum, sInvoiceNumber, sTransactionID, sOrderID, dGrandTotal, dTotalTax, dSubTotal, "
            "dSubTotalTax, dTotalPnP, nPaymentStatus, nShippedStatus, sDispatchDate, mNotes FROM TOrder WHERE "
            "nOrderSeq = ?",
            {BoundLong(seq)});
    }
    // Sorted by line number, because without ORDER BY the engines may return the lines in any
    // order and the text comparison would be unstable.
    CString LineRows(long seq) {
        return Rows(
            "SELECT sSKU, sItemTitle, nQty, dPrice, dTax, dTotal FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
            "nOrderLineSeq",
            {BoundLong(seq)});
    }
};

TEST_P(RefundOrderTest, FiguresOfFullPartAndItemisedRefunds) {
    SKIP_HELPER_SITE();
    // The lines agree with the order: 1 x 70 + 2 x 15 = 100, the subtotal that 120 less 20 of tax
    // gives.
    InsertOrder(*conn, 1, "1001", 120, 20, 20);
    InsertLine(*conn, 1, 1, "A", 1, 70, 14);
    InsertLine(*conn, 1, 2, "B", 2, 15, 3);
    InsertOrder(*conn, 2, "1002", 120, 20, 0);  // no goods tax
    InsertLine(*conn, 2, 3, "C", 1, 100, 0);
    const CString title = CString("Refund of ") + kHostileTitle;
    // A plain refund is one line with the amount split into net and tax: 60 of order 1's 120 gives
    // -50 and -10. Order 2 has no goods tax, so its 60 is all net. An itemised refund ignores the
    // amount: 10 is passed, yet the whole order is negated, with its postage of -5 and its lines.
    const struct {
        long order;
        double amount;
        const char* prefix;
        const char* sku;
        long kind;
        bool shipping;
        const char* row;
        const char* lines;
    } cases[] = {
        {1, 120, "R", "REF", 1, false,
         "R1001|RINV1001|RT1001|RO1001|-120|-20|-100|-20|0|6|0||'; DROP TABLE TOrder; --;",
         "REF|Refund of '; DROP TABLE TOrder; -- [INV1001]|1|-100|-20|-100;"},
        {1, 60, "P", "REF", 1, true,
         "P1001|PINV1001|PT1001|PO1001|-60|-10|-50|-10|0|6|1|2026/01/02 10:00|'; DROP TABLE TOrder; --;",
         "REF|Refund of '; DROP TABLE TOrder; -- [INV1001]|1|-50|-10|-50;"},
        {2, 60, "R", "REF", 1, false, "R1002|RINV1002|RT1002|RO1002|-60|0|-60|0|0|6|0||'; DROP TABLE TOrder; --;",
         "REF|Refund of '; DROP TABLE TOrder; -- [INV1002]|1|-60|0|-60;"},
        // "SKU" itemises whatever the kind; kind 2 itemises too.
        {1, 10, "S", "SKU", 1, false,
         "S1001|SINV1001|ST1001|SO1001|-120|-20|-100|-20|-5|6|0||'; DROP TABLE TOrder; --;",
         "A|'; DROP TABLE TOrder; --|1|-70|-14|-70;B|'; DROP TABLE TOrder; --|2|-15|-3|-30;"},
        {2, 10, "K", "REF", 2, false, "K1002|KINV1002|KT1002|KO1002|-120|-20|-100|0|-5|6|0||'; DROP TABLE TOrder; --;",
         "C|'; DROP TABLE TOrder; --|1|-100|0|-100;"},
    };
    // The cases share one database and each adds an order to it. Prefix and source order together
    // must be unique, as R1001 and R1002 are, because a sales number already taken makes the
    // refund fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto converter = Converter();
        const long seq = converter->CreateRefundOrder(c.order, c.amount, title, c.sku, c.prefix, c.shipping, c.kind);
        // The source orders hold 1 and 2, so a new order must have a higher number. The assertion
        // stops the test on -1, as the checks below need a real order.
        ASSERT_GT(seq, 2) << AllBoxes();
        // With shipping set, the refund keeps the source's shipped status 1 and dispatch date;
        // without it the status is 0 and the date empty. The payment status is 6 in both cases.
        EXPECT_STREQ(OrderRow(seq), c.row);
        EXPECT_STREQ(LineRows(seq), c.lines);
        // New copies of both customers and of the custom values, texts as they stood.
        EXPECT_STREQ(Rows("SELECT i.sName, i.sAddress1, d.sName FROM TOrder o, TCustomer i, TCustomer d WHERE "
                          "i.nCustSeq = o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          {BoundLong(seq)}),
                     CString(kHostileName) + "|" + kUtf8Street + "|Delivery " + (c.order == 1 ? "1001" : "1002") + ";");
        EXPECT_STREQ(Rows("SELECT C1, C50 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(seq)}),
                     CString(kHostileName) + "|" + kUtf8Street + ";");
    }
    // Two source orders bring four customers, and each of the five refunds adds its own two. A
    // refund that pointed at the source's customers would leave the count short.
    EXPECT_EQ(Count("TCustomer"), 4 + 2 * 5);
}

TEST_P(RefundOrderTest, MissingOrderAndFailedLineWriteLeaveNothing) {
    SKIP_HELPER_SITE();
    InsertOrder(*conn, 1, "1001", 120, 20, 20);
    InsertLine(*conn, 1, 1, "A", 1, 100, 20);
    // No order has the number 99, so the result is -1. The counts further down cover this call as
    // well as the refused one.
    EXPECT_EQ(Converter()->CreateRefundOrder(99, 10, "Refund", "REF", "R", false, 1), -1);
    RefuseLines(*conn, GetParam());
    // The SKU argument becomes the SKU of the refund line, so this call runs into the trigger. The
    // order, customers and custom values must then be gone too, not just the line.
    EXPECT_EQ(Converter()->CreateRefundOrder(1, 10, "Refund", "REFUSED", "R", false, 1), -1);
    EXPECT_EQ(Count("TOrder"), 1);
    EXPECT_EQ(Count("TCustomer"), 2);
    EXPECT_EQ(Count("TCustomValues"), 1);
    EXPECT_EQ(Count("TOrderLine"), 1);
    // The same refund again finds its sales number taken and adds nothing to that order.
    const long first = Converter()->CreateRefundOrder(1, 10, "Refund", "REF", "R", false, 1);
    // The trigger is still there, but "REF" passes it. Success also shows that the refused attempt
    // did not leave the sales number R1001 in use.
    ASSERT_GT(first, 1);
    EXPECT_EQ(Converter()->CreateRefundOrder(1, 10, "Refund", "REF", "R", false, 1), -1);
    EXPECT_EQ(Count("TOrder"), 2);
    EXPECT_EQ(Count("TOrderLine"), 2);
}

// Runs the tests of this suite once for each engine. CopyOrdersTest derives from the fixture but
// is a suite of its own, so it needs its own instantiation and does not repeat the refund tests.
INSTANTIATE_TEST_SUITE_P(Engines, RefundOrderTest, ALL_ENGINES, EngineName);

// The current site is the archive; the source is a second site database.
class CopyOrdersTest : public RefundOrderTest {
protected:
    void SetUp() override {
        RefundOrderTest::SetUp();
        // A skip or fatal failure in the base only returns from its SetUp, so it has to be asked
        // for here. The source then stays null, which is why the tests begin with
        // SKIP_HELPER_SITE.
        if (Skipped() || HasFatalFailure()) return;
        const CString folder = Home() + "source site/";
        ASSERT_TRUE(MakeFolders(folder));
        engine = std::make_unique<EngineDatabase>();
        engine->Open(GetParam(), folder);
        // The connection used while opening is closed, and source gets one of its own from the
        // connect text, separate from conn.
        engine->db.Close();
        source = std::make_unique<CDatabaseConnection>(FALSE, engine->connect);
        ASSERT_TRUE(source->IsOpen());
        ASSERT_TRUE(CreateSiteSchema(*source));
        // Order 12 has three lines with quantities 1 to 3 at 10, so totals of 10, 20 and 30. Order
        // 13 has none, 15 has one, and 16 has a good line before "REFUSED", so a refusal comes
        // after part of the order is written. Line numbers run on across the orders.
        InsertOrder(*source, 12, "S12", 50, 0, 0);
        for (long i = 1; i <= 3; ++i) InsertLine(*source, 12, i, "L" + CString(std::to_string(i).c_str()), i, 10, 2);
        InsertOrder(*source, 13, "S13", 20, 0, 0);  // no lines
        InsertOrder(*source, 15, "S15", 30, 0, 0);
        InsertLine(*source, 15, 4, "L4", 1, 30, 5);
        InsertOrder(*source, 16, "S16", 40, 0, 0);
        InsertLine(*source, 16, 5, "L5", 1, 20, 0);
        InsertLine(*source, 16, 6, "REFUSED", 1, 20, 0);
        logToFile = std::make_unique<CLogToFileScope>(theLog);
    }
    // The source connection is closed before the engine database it belongs to is released, and
    // the base is torn down last. After an early return from SetUp the pointers are null and the
    // resets do nothing.
    void TearDown() override {
        logToFile.reset();
        source.reset();
        engine.reset();
        RefundOrderTest::TearDown();
    }
    // Runs the copy mode for path; the copied-orders text.
    CString Copy(const CString& path) {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        // Here the path is no file name: "!" followed by order numbers selects those orders, and
        // "!" alone takes all of them.
        CNativeOrderImport converter(path, settings, false);
        // The converter gets a plain pointer, which must be set before ProcessFile runs. The
        // fixture keeps ownership, and the converter ends with this method, before source does.
        converter.m_pSourceConnection = source.get();
        // True is expected even when an order fails or nothing is copied, so a caller learns the
        // outcome from the list and the log and not from this result.
        EXPECT_TRUE(converter.ProcessFile());
        EXPECT_EQ(converter.GetOrderCount(), CountCommaItems(converter.m_strCopiedOrders));
        return converter.m_strCopiedOrders;
    }
    static long CountCommaItems(const CString& list) {
        // An empty list has no comma but no item either, so it is answered before the count starts
        // at 1. "12,13,15" has two commas and gives 3.
        if (list.IsEmpty()) return 0;
        long n = 1;
        for (char ch : list.str()) n += ch == ',';
        return n;
    }
    // Looks in the current site, not in the source, and gives an empty text when no order has that
    // sales number. Tests use the empty text as proof that an order was not copied.
    CString CopyOf(const char* salesNum) {
        return Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)});
    }
    std::unique_ptr<EngineDatabase> engine;
    std::unique_ptr<CDatabaseConnection> source;
    std::unique_ptr<CLogToFileScope> logToFile;
};

TEST_P(CopyOrdersTest, ListedOrdersAreCopiedWholeWithNewNumbers) {
    SKIP_HELPER_SITE();
    // The archive has rows already, so every copy gets numbers of its own.
    InsertOrder(*conn, 12, "OLD", 1, 0, 0);
    // The shop connection of an order is the source's text, which has another id here.
    CString scrambled;
    // Number 7 stands for one connection text in the archive and for another in the source. A copy
    // that took over the bare number would tie S15 to the wrong shop.
    ScrambleTextReversed("#[other][shop]", scrambled);
    ExecOn(*conn, "INSERT INTO TConnect (nConnectID, sConnect) VALUES (7, ?)", {BoundText(scrambled)});
    ScrambleTextReversed("#[ftp][orders]", scrambled);
    ExecOn(*source, "INSERT INTO TConnect (nConnectID, sConnect) VALUES (7, ?)", {BoundText(scrambled)});
    ExecOn(*source, "UPDATE TOrder SET nConnectID = 7 WHERE nOrderSeq = 15");
    EXPECT_STREQ(Copy("!12,15"), "12,15");
    CString stored;
    // The text is reached through the copy's own nConnectID, so this holds whatever number the
    // archive gave the source's connection.
    UnscrambleTextReversed(Value("SELECT t.sConnect FROM TOrder o, TConnect t WHERE t.nConnectID = o.nConnectID AND "
                                 "o.sSalesNum = 'S15'"),
                           stored);
    EXPECT_STREQ(stored, "#[ftp][orders]");
    const CString seq = CopyOf("S12");
    ASSERT_FALSE(seq.IsEmpty());
    // The archive's "OLD" order already has number 12, so the copy can't keep the source's number.
    EXPECT_STRNE(seq, "12");
    CDBParams bySeq = {BoundLong(atol(seq))};
    EXPECT_STREQ(Rows("SELECT sSKU, sItemTitle, nQty, dPrice, dTax, dTotal, dPCostPrice, sTransID, sMessage FROM "
                      "TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                      bySeq),
                 CString("L1|") + kHostileTitle + "|1|10|2|10|3.5|TXL1|" + kHostileName + ";L2|" + kHostileTitle +
                     "|2|10|2|20|3.5|TXL2|" + kHostileName + ";L3|" + kHostileTitle + "|3|10|2|30|3.5|TXL3|" +
                     kHostileName + ";");
    EXPECT_STREQ(
        Rows("SELECT sInvoiceNumber, mNotes, dGrandTotal, sDispatchDate FROM TOrder WHERE nOrderSeq = ?", bySeq),
        CString("INVS12|") + kHostileTitle + "|50|2026/01/02 10:00;");
    EXPECT_STREQ(Rows("SELECT i.sName, i.sAddress1, d.sName FROM TOrder o, TCustomer i, TCustomer d WHERE i.nCustSeq "
                      "= o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                      bySeq),
                 CString(kHostileName) + "|" + kUtf8Street + "|Delivery S12;");
    EXPECT_STREQ(Rows("SELECT C1, C50 FROM TCustomValues WHERE nOrderSeq = ?", bySeq),
                 CString(kHostileName) + "|" + kUtf8Street + ";");
    EXPECT_FALSE(CopyOf("S15").IsEmpty());
    // Order 13 was not in the list, so it must not appear, although it lies between the two listed
    // numbers.
    EXPECT_TRUE(CopyOf("S13").IsEmpty());
    const std::string log = LogText();
    size_t added = 0;
    // Each search starts one character after the last match, or it would find the same entry for
    // ever. The text is expected three times, as many as order 12 has lines.
    for (size_t at = log.find("Order added for: Delivery S12"); at != std::string::npos;
         at = log.find("Order added for: Delivery S12", at + 1))
        ++added;
    EXPECT_EQ(added, 3u);
    EXPECT_NE(log.find("2 items successfully processed. 0 errors"), std::string::npos);
    // The source keeps its orders: the caller deletes the named ones.
    EXPECT_EQ(QueryBoundLong(*source, "SELECT count(*) FROM TOrder", {}), 4);
}

TEST_P(CopyOrdersTest, AllOrdersFailedWriteAndSecondRunCopyNothingHalf) {
    SKIP_HELPER_SITE();
    // The trigger is set in the archive alone. The source already holds its "REFUSED" line from
    // SetUp, so reading succeeds and only the write of the copy fails.
    RefuseLines(*conn, GetParam());
    EXPECT_STREQ(Copy("!"), "12,13,15");
    // The order whose second line was refused left nothing behind.
    EXPECT_TRUE(CopyOf("S16").IsEmpty());
    // Orders 12, 13 and 15 bring two customers and one row of custom values each, and 3 + 0 + 1
    // lines. Line L5 of order 16 was accepted before the refusal and would make it 5 if it stayed.
    EXPECT_EQ(Count("TOrder"), 3);
    EXPECT_EQ(Count("TCustomer"), 6);
    EXPECT_EQ(Count("TCustomValues"), 3);
    EXPECT_EQ(Count("TOrderLine"), 4);  // none for the order without lines
    EXPECT_NE(LogText().find("3 items successfully processed. 1 errors"), std::string::npos);
    // Copying again adds nothing to the copies already there.
    EXPECT_STREQ(Copy("!12,13"), "");
    EXPECT_EQ(Count("TOrder"), 3);
    EXPECT_EQ(Count("TOrderLine"), 4);
    EXPECT_EQ(Count("TCustomer"), 6);
    // A list that is not order numbers reaches no statement.
    EXPECT_STREQ(Copy("!12) OR (1=1"), "");
    EXPECT_EQ(Count("TOrder"), 3);
}

// Orders copied in one run share no text: what one order has and the next one
// lacks stays empty in the next one's copy.
TEST_P(CopyOrdersTest, AnOrderAfterAFullOneKeepsItsEmptyTexts) {
    SKIP_HELPER_SITE();
    ExecOn(*source, "UPDATE TOrder SET mNotes = '', sInvoiceNumber = '', sDispatchDate = '' WHERE nOrderSeq = 15");
    // 150 and 151 are the two customers of order 15, by the numbering in InsertOrder.
    ExecOn(*source, "UPDATE TCustomer SET sAddress1 = '', sPostCode = '' WHERE nCustSeq IN (150, 151)");
    ExecOn(*source, "UPDATE TCustomValues SET C50 = '' WHERE nOrderSeq = 15");
    ExecOn(*source, "UPDATE TOrderLine SET sMessage = '', sTransID = '', dPCostPrice = 0 WHERE nOrderSeq = 15");
    // Only order 12 gets these two fields. InsertLine leaves them unset, so a value in order 15's
    // copy could only have been carried over from the order before.
    ExecOn(*source, "UPDATE TOrderLine SET sItemField5 = 'F5', sOrigSKU = 'OSKU' WHERE nOrderSeq = 12");
    // The order of the list matters: 12 with its full texts has to be copied before 15.
    EXPECT_STREQ(Copy("!12,15"), "12,15");
    const CDBParams bySeq = {BoundLong(atol(CopyOf("S15")))};
    EXPECT_STREQ(
        Rows("SELECT sInvoiceNumber, mNotes, sDispatchDate, dGrandTotal FROM TOrder WHERE nOrderSeq = ?", bySeq),
        "|||30;");
    EXPECT_STREQ(Rows("SELECT i.sAddress1, i.sPostCode, d.sAddress1 FROM TOrder o, TCustomer i, TCustomer d WHERE "
                      "i.nCustSeq = o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                      bySeq),
                 "||;");
    // C1 was not cleared, so its value proves that the row was copied and that only C50 is empty.
    EXPECT_STREQ(Rows("SELECT C1, C50 FROM TCustomValues WHERE nOrderSeq = ?", bySeq), CString(kHostileName) + "|;");
    EXPECT_STREQ(Rows("SELECT sSKU, sMessage, sTransID, dPCostPrice, sItemField5, sOrigSKU FROM TOrderLine WHERE "
                      "nOrderSeq = ?",
                      bySeq),
                 "L4|||0||;");
    EXPECT_STREQ(Rows("SELECT sItemField5, sOrigSKU FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                      {BoundLong(atol(CopyOf("S12")))}),
                 "F5|OSKU;F5|OSKU;F5|OSKU;");
}

// The copies get what an import's steps give a new order (product links, weights
// and sizes, paid totals and counts): running those steps again changes nothing.
TEST_P(CopyOrdersTest, CopiesGetTheProductLinksWeightsAndPaidTotalsOfAnImport) {
    SKIP_HELPER_SITE();
    // Product 40 has a weight and sizes, 41 has neither, and 42 has both but is reached only
    // through the SKU map, so the three lines of order 12 each take a different course.
    ExecOn(*conn,
           "INSERT INTO TProductMain (nID, sSKU, dWeight, nState, dWidth, dHeight, dDepth) VALUES (40, 'L1', 0.25, 0, "
           "10, 20, 30), (41, 'L2', 0, 0, 0, 0, 0), (42, 'MAPPED', 1.5, 0, 1, 2, 3)");
    ExecOn(*conn, "INSERT INTO TProductMinor (nID, sTitle) VALUES (40, 'one'), (41, 'two'), (42, 'mapped')");
    ExecOn(*conn, "INSERT INTO TProductMap (nProductID, sSKU) VALUES (42, 'L3')");
    // 12: no weights or sizes, paid with a date; 13: no lines; 15: its own weight, unpaid with a date.
    ExecOn(*source, "UPDATE TOrder SET dWeight = 0, sPaymentDate = '2026/01/03' WHERE nOrderSeq IN (12, 13)");
    ExecOn(*source, "UPDATE TOrder SET nPaymentStatus = 0, sPaymentDate = '2026/01/03' WHERE nOrderSeq = 15");
    // 16: a payment date of blanks, which only MariaDB takes for none.
    ExecOn(*source, "UPDATE TOrder SET sPaymentDate = '  ' WHERE nOrderSeq = 16");
    // With no weight of its own, a line takes that of the product with its SKU: L1 gets 0.25. The
    // lines of 15 and 16 keep their 0.5.
    ExecOn(*source, "UPDATE TOrderLine SET dWeight = 0 WHERE nOrderSeq = 12");
    // This is line L2 of order 12. Its quantity still counts towards the 6 items, but the line is
    // left out of nTotalLines, which becomes 2.
    ExecOn(*source, "UPDATE TOrderLine SET nLineType = 1 WHERE nOrderLineSeq = 2");
    EXPECT_STREQ(Copy("!12,13,15,16"), "12,13,15,16");
    const char kOrders[] =
        "SELECT sSalesNum, dWeight, dWidth, dHeight, dDepth, dTotalPaid, dOriginalGrandTotal, nTotalItems, "
        "nTotalLines FROM TOrder WHERE sSalesNum <> 'OLD' ORDER BY sSalesNum";
    const char kLines[] =
        "SELECT o.sSalesNum, l.sSKU, l.nProductSeq, l.dWeight, l.sOrigOrderID FROM TOrderLine l, TOrder o WHERE "
        "o.nOrderSeq = l.nOrderSeq ORDER BY l.nOrderLineSeq";
    const CString orders = Rows(kOrders), lines = Rows(kLines);
    // Order 15 has a date but is unpaid, so its paid total stays empty. Order 16's date is two
    // blanks, which MariaDB compares as equal to an empty text and SQLite does not, hence 0 on one
    // and 40 on the other. Weights of 1.25 that were already set are kept.
    EXPECT_STREQ(
        orders,
        "S12|0.25|1|2|3|50|50|6|2;"  // L1's 0.25 x 1 (the SKU map links L3 but weighs nothing); sizes of L3's product
        "S13|0|0|0|0|20|20|3|0;"
        "S15|1.25|0|0|0||30|1|1;" +
            CString(GetParam() == Engine::Sqlite ? "S16|1.25|0|0|0|40|40|2|2;" : "S16|1.25|0|0|0|0|40|2|2;"));
    // A SKU without a product is linked as -1. No trigger is set in this test, so the "REFUSED"
    // line is copied like any other. sOrigOrderID is the sOrderID of the line's order.
    EXPECT_STREQ(lines,
                 "S12|L1|40|0.25|OS12;S12|L2|41|0|OS12;S12|L3|42|0|OS12;S15|L4|-1|0.5|OS15;S16|L5|-1|0.5|OS16;"
                 "S16|REFUSED|-1|0.5|OS16;");
    CString copies = Rows("SELECT nOrderSeq FROM TOrder WHERE sSalesNum <> 'OLD'");
    // Each number ends with ";", the last one too, so Find succeeds on every pass and the loop
    // ends exactly at the end of the text.
    for (int at = 0; at < copies.GetLength();) {
        const int end = copies.Find(';', at);
        const long seq = atol(copies.Mid(at, end - at));
        LinkOrderLinesToProducts(*conn, seq, false);
        RecalcOrderWeight(*conn, seq, false);
        SetOrderPaidTotals(*conn, seq);
        at = end + 1;
    }
    // Both texts were read before the steps ran again, so a weight added twice or a link changed
    // by the second run would show here.
    EXPECT_STREQ(Rows(kOrders), orders);
    EXPECT_STREQ(Rows(kLines), lines);
}

INSTANTIATE_TEST_SUITE_P(Engines, CopyOrdersTest, ALL_ENGINES, EngineName);

}  // namespace
