// The converter base writing fixture orders on both engines: texts stored as
// in the file, one transaction per order, the duplicate rules and two
// importers at once.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>

#include "../database/HelperSite.h"
#include "ChildRole.h"
#include "FieldArrayConverter.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/SiteLock.h"
#include "platform/Utf8.h"
#include "platform/odbc/DbConnection.h"

namespace {

CImportSettingsRecord Settings(CDatabaseConnection* connection) {
    CImportSettingsRecord settings;
    settings.nConverterType = 4;
    settings.pConnection = connection;
    return settings;
}

class OrderConverterWriteTest : public HelperSiteTest {
protected:
    // The first column of the first row, whatever texts it holds.
    CString Text(const CString& sql, const CDBParams& params = {}) {
        CString value;
        EXPECT_TRUE(QueryBound(*conn, sql, params, value)) << sql.GetString();
        return value;
    }
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    // Writes a line of SKU-SEVEN to the order.
    static long WriteSevenLine(CFieldArrayConverter& converter, long orderSeq, const char* qty, const char* product,
                               const char* weight, const char* type) {
        CStringArray& l = converter.m_arrLineFields;
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[1] = "Seven";
        l[2] = "SKU-SEVEN";
        l[3] = qty;
        l[10].Format("%ld", orderSeq);
        l[11] = product;
        l[12] = weight;
        l[25] = type;
        return converter.WriteOrderLine();
    }
    // A product with stock control and logged stock.
    void AddStockProduct(long id, const CString& sku, long stock) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, bLogStock, sComponentID, sComponentQty, bComponentsOnOrder, bUpdateFromComponents) "
            "VALUES (?, ?, 0, 1, ?, 0, 1, 1, '', '', 0, 0)",
            {BoundLong(id), BoundText(sku), BoundLong(stock)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState, dVATRate) "
            "VALUES (?, ?, ?, 0, 0, 0, 20)",
            {BoundLong(id), BoundLong(id), BoundText("Product " + sku)});
    }
};

TEST_P(OrderConverterWriteTest, FixtureOrdersAreStoredWithTheFilesTexts) {
    SKIP_HELPER_SITE();
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(12, 6);
    CFieldArrayConverter converter(Settings(conn.get()));
    converter.orders = fixture.orders;
    ASSERT_TRUE(converter.ProcessFile()) << AllBoxes();
    EXPECT_EQ(converter.written, 12);
    size_t lines = 0;
    for (const NativeFixtureOrder& order : fixture.orders) {
        lines += order.lines.size();
        const NativeOrderLine& head = order.lines.front();
        CString seq = Text("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(order.orderId)});
        ASSERT_FALSE(seq.IsEmpty()) << order.orderId;
        CDBParams bySeq = {BoundLong(atol(seq))};
        EXPECT_STREQ(Text("SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", bySeq),
                     CFieldArrayConverter::Column(head, "Notes"));
        EXPECT_STREQ(Text("SELECT C1 FROM TCustomValues WHERE nOrderSeq = ?", bySeq), "'; DROP TABLE TOrder; --");
        EXPECT_STREQ(Text("SELECT C2 FROM TCustomValues WHERE nOrderSeq = ?", bySeq), "M\xC3\xBCller\\");
        EXPECT_STREQ(Text("SELECT C50 FROM TCustomValues WHERE nOrderSeq = ?", bySeq), "last, \"one\"");
        EXPECT_STREQ(Text("SELECT TCustomer.sName FROM TCustomer, TOrder WHERE TCustomer.nCustSeq = "
                          "TOrder.nInvoiceSeq AND TOrder.nOrderSeq = ?",
                          bySeq),
                     CFieldArrayConverter::Column(head, "Invoice Customer"));
        EXPECT_STREQ(Text("SELECT TCustomer.sAddress1 FROM TCustomer, TOrder WHERE TCustomer.nCustSeq = "
                          "TOrder.nDeliverySeq AND TOrder.nOrderSeq = ?",
                          bySeq),
                     CFieldArrayConverter::Column(head, "Delivery Address line 1"));
        CString titles = Rows(
            "SELECT sItemTitle, sItemField1, sMessage FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
            "nOrderLineSeq",
            bySeq);
        CString expected;
        for (const NativeOrderLine& line : order.lines)
            expected += CFieldArrayConverter::Column(line, "Item title") + "||" +
                        CFieldArrayConverter::Column(line, "Item Message") + ";";
        EXPECT_STREQ(titles, expected) << order.orderId;
    }
    // The 100 KB note of the first order came through whole.
    EXPECT_GT(Text("SELECT mNotes FROM TOrder WHERE sSalesNum = 'FX10000'").GetLength(), 100 * 1024);
    EXPECT_EQ(Count("TOrder"), 12);
    EXPECT_EQ(Count("TCustomer"), 24);
    EXPECT_EQ(Count("TOrderLine"), static_cast<long>(lines));
    EXPECT_STREQ(Text("SELECT count(DISTINCT nOrderLineSeq) FROM TOrderLine"), Text("SELECT count(*) FROM TOrderLine"));
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

TEST_P(OrderConverterWriteTest, WritingTheSameOrdersAgainAddsNothingAndOverwriteReplacesTheLines) {
    SKIP_HELPER_SITE();
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(5, 4, 7);
    AddStockProduct(1, "SKU-STOCK", 100);
    auto stockLine = [](CStringArray& line) {
        line[2] = "SKU-STOCK";
        line[3] = "2";
    };
    auto run = [&](bool overwrite) {
        CImportSettingsRecord settings = Settings(conn.get());
        settings.bUpdateStock = true;
        settings.bOverwrite = overwrite;
        CFieldArrayConverter converter(settings);
        converter.orders = fixture.orders;
        converter.onLine = stockLine;
        EXPECT_TRUE(converter.ProcessFile()) << AllBoxes();
    };
    run(false);
    const CString before = Rows("SELECT sSalesNum, nOrderSeq FROM TOrder ORDER BY nOrderSeq");
    const long lines = Count("TOrderLine"), customers = Count("TCustomer"), moves = Count("TStockLog");
    const CString stock = Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1");
    EXPECT_EQ(atol(stock), 100 - 2 * lines);
    run(false);
    EXPECT_STREQ(Rows("SELECT sSalesNum, nOrderSeq FROM TOrder ORDER BY nOrderSeq"), before);
    EXPECT_EQ(Count("TOrderLine"), lines);
    EXPECT_EQ(Count("TCustomer"), customers);
    EXPECT_EQ(Count("TCustomValues"), 5);
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), stock);
    // Overwritten: the same orders, their lines written anew, stock not moved again.
    run(true);
    EXPECT_STREQ(Rows("SELECT sSalesNum, nOrderSeq FROM TOrder ORDER BY nOrderSeq"), before);
    EXPECT_EQ(Count("TOrderLine"), lines);
    EXPECT_EQ(Count("TCustomValues"), 5);
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), stock);
    EXPECT_EQ(Count("TStockLog"), moves);
}

TEST_P(OrderConverterWriteTest, AFailingLineWriteRollsTheWholeOrderBackAndMovesNoStock) {
    SKIP_HELPER_SITE();
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(3, 3, 5);
    fixture.orders[1].lines.resize(3, fixture.orders[1].lines.front());
    AddStockProduct(1, "SKU-STOCK", 50);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    // A line that the database refuses: nOrderSeq is bound as a number, so
    // a check on the table makes the insert fail.
    if (GetParam() == Engine::Sqlite)
        Exec(
            "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'REFUSED' BEGIN SELECT "
            "RAISE(ABORT, 'refused'); END");
    else
        Exec(
            "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN IF NEW.sSKU = 'REFUSED' THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    CString invoiceNumber = "INV100";
    CImportSettingsRecord settings = Settings(conn.get());
    settings.bUpdateStock = true;
    settings.pNextInvoiceNumber = &invoiceNumber;
    CFieldArrayConverter converter(settings);
    converter.orders = fixture.orders;
    int seen = 0;
    converter.onLine = [&](CStringArray& line) {
        line[2] = "SKU-STOCK";
        line[3] = "1";
        // The second order's last line is refused, after two lines moved stock.
        if (++seen == static_cast<int>(fixture.orders[0].lines.size()) + 3) line[2] = "REFUSED";
    };
    EXPECT_FALSE(converter.ProcessFile());
    EXPECT_EQ(converter.written, 2);
    EXPECT_EQ(converter.failed, 1);
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder WHERE sSalesNum = ?", {BoundText(fixture.orders[1].orderId)}), "0");
    EXPECT_EQ(Count("TOrder"), 2);
    EXPECT_EQ(Count("TCustomer"), 4);
    EXPECT_EQ(Count("TCustomValues"), 2);
    const long kept = static_cast<long>(fixture.orders[0].lines.size() + fixture.orders[2].lines.size());
    EXPECT_EQ(Count("TOrderLine"), kept);
    // Only the two written orders moved stock, and only they left stock log rows.
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), CString(std::to_string(50 - kept)));
    EXPECT_EQ(Count("TStockLog"), kept);
    // The lists and the invoice number do not count the rolled-back order.
    EXPECT_EQ(CountCommaItems(converter.GetImportedOrders()), 2);
    EXPECT_STREQ(invoiceNumber, "INV102");
    EXPECT_NE(LogText().find("The order was not imported"), std::string::npos);
}

// The lines' sOrigOrderID is the order's stored sOrderID after the paid totals,
// whether the lines were written with it or it changed on the second write,
// a new order or an overwritten one, a long id cut as the order's is.
TEST_P(OrderConverterWriteTest, ImportedLinesCarryTheOrdersStoredOrderId) {
    SKIP_HELPER_SITE();
    const CString longId = CString("Z\xC3\xB6") + CString(std::string(60, 'x').c_str());
    struct Case {
        const char* salesNum;
        CString firstId, secondId;
        bool overwrite;
    };
    const Case cases[] = {
        {"OID1", "ID-1", "ID-1", false},           {"OID2", "ID-2", "ID-2-CHANGED", false},
        {"OID3", longId, longId, false},           {"OID1", "ID-1-NEW", "ID-1-NEW", true},
        {"OID2", "ID-2-AGAIN", "ID-2-LAST", true},
    };
    for (const Case& c : cases) {
        CImportSettingsRecord settings = Settings(conn.get());
        settings.bOverwrite = c.overwrite;
        CFieldArrayConverter converter(settings);
        ASSERT_TRUE(converter.BeginImportedOrder());
        CStringArray& o = converter.m_arrOrderFields;
        for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
        o[0] = "Native";
        o[1] = c.salesNum;
        o[20] = c.firstId;
        bool ignored = false;
        const long orderSeq = converter.WriteOrder(ignored);
        ASSERT_NE(orderSeq, -1) << c.salesNum;
        for (int line = 0; line < 3; ++line) {
            CStringArray& l = converter.m_arrLineFields;
            for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
            l[1].Format("Line %d", line);
            l[2] = "SKU";
            l[3] = "1";
            l[10].Format("%ld", orderSeq);
            ASSERT_NE(converter.WriteOrderLine(), -1);
        }
        o[20] = c.secondId;
        ASSERT_EQ(converter.WriteOrder(ignored, orderSeq), orderSeq);
        converter.SetPaidTotals(orderSeq);
        ASSERT_TRUE(converter.FinishImportedOrder(true)) << AllBoxes();
        const CDBParams bySeq = {BoundLong(orderSeq)};
        const CString stored = Text("SELECT sOrderID FROM TOrder WHERE nOrderSeq = ?", bySeq);
        EXPECT_STREQ(stored, CString(Utf8Left(c.secondId.str(), 50))) << c.salesNum;
        EXPECT_STREQ(Rows("SELECT sOrigOrderID FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", bySeq),
                     stored + ";" + stored + ";" + stored + ";")
            << c.salesNum << (c.overwrite ? " overwritten" : "");
    }
    EXPECT_EQ(Count("TOrderLine"), 9);
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// Linking the lines of an order just written gives what reading them back
// gives: their own products, and a line without one linked by its SKU.
TEST_P(OrderConverterWriteTest, LinkingJustWrittenLinesGivesWhatTheStoredLinesGive) {
    SKIP_HELPER_SITE();
    AddStockProduct(7, "SKU-SEVEN", 10);
    const struct {
        const char* salesNum;
        const char* products[3];
        const char* links;
    } cases[] = {
        {"LNK1", {"7", "7", "7"}, ",7,7,7"},
        {"LNK2", {"7", "", "7"}, ",7,7,7"},  // the empty one is found by its SKU
        {"LNK3", {"", "", ""}, ",7,7,7"},
    };
    for (const auto& c : cases) {
        CFieldArrayConverter converter(Settings(conn.get()));
        ASSERT_TRUE(converter.BeginImportedOrder());
        CStringArray& o = converter.m_arrOrderFields;
        for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
        o[0] = "Native";
        o[1] = c.salesNum;
        bool ignored = false;
        const long orderSeq = converter.WriteOrder(ignored);
        ASSERT_NE(orderSeq, -1);
        for (const char* product : c.products) {
            CStringArray& l = converter.m_arrLineFields;
            for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
            l[1] = "Seven";
            l[2] = "SKU-SEVEN";
            l[3] = "1";
            l[10].Format("%ld", orderSeq);
            l[11] = product;
            ASSERT_NE(converter.WriteOrderLine(), -1);
        }
        EXPECT_STREQ(converter.LinkLinesToProducts(orderSeq), c.links) << c.salesNum;
        ASSERT_TRUE(converter.FinishImportedOrder(true)) << AllBoxes();
        EXPECT_STREQ(Rows("SELECT nProductSeq FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                          {BoundLong(orderSeq)}),
                     "7;7;7;")
            << c.salesNum;
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// Weighing an order just written and setting its paid totals give what the
// stored order and lines give when read back by another converter: line
// weights from the product where the line has none, the order's weight and
// its sizes from the product, items and item lines, the paid amounts.
TEST_P(OrderConverterWriteTest, WeightAndPaidTotalsOfJustWrittenLinesAreThoseOfTheStoredLines) {
    SKIP_HELPER_SITE();
    AddStockProduct(7, "SKU-SEVEN", 10);
    Exec("UPDATE TProductMain SET dWeight = 0.25, dWidth = 3.5, dHeight = 2, dDepth = 1.25 WHERE nID = 7");
    struct Line {
        const char *qty, *weight, *product, *type;
    };
    const struct {
        const char *weight, *width, *paymentDate, *status;
        std::vector<Line> lines;
    } cases[] = {
        {"", "", "2026/01/02", "10", {{"2", "", "7", "0"}, {"3", "0.5", "7", "0"}, {"1", "", "", "1"}}},
        {"1.5", "", "", "10", {{"2", "", "7", "0"}}},                              // a stored weight stays
        {"", "4", "2026/01/02", "0", {{"1", "", "7", "0"}, {"4", "", "7", "2"}}},  // own sizes
        {"", "", "2026/01/02", "1", {}},                                           // no lines
        {"", "", "", "10", {{"2", "", "7", "0"}}},                                 // paid without a date
        {"", "", "2026/01/02", "6", {{"2", "", "7", "0"}}},                        // dated, not paid
        {"", "", "   ", "10", {{"2", "", "7", "0"}}},                              // a date of blanks
        {"", "", " 2026/01/02 ", "1", {{"2", "", "7", "0"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Side 0 stores the paid totals of the lines it wrote, side 1 reads them
        // back, side 2 stores them with the order's own second write.
        CString rows[3];
        for (int side = 0; side < 3; ++side) {
            CFieldArrayConverter converter(Settings(conn.get()));
            ASSERT_TRUE(converter.BeginImportedOrder());
            CStringArray& o = converter.m_arrOrderFields;
            for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
            o[0] = "Native";
            o[1].Format("WGT%d-%d", n, side);
            o[6] = "12.50";
            o[10] = c.paymentDate;
            o[25] = c.weight;
            o[26] = c.status;
            o[52] = c.width;
            bool ignored = false;
            const long orderSeq = converter.WriteOrder(ignored);
            ASSERT_NE(orderSeq, -1);
            for (const Line& line : c.lines)
                ASSERT_NE(WriteSevenLine(converter, orderSeq, line.qty, line.product, line.weight, line.type), -1);
            ASSERT_EQ(converter.WriteOrder(ignored, orderSeq, side == 2), orderSeq);
            if (side == 2) {
                // Blanks only are compared with '' apart by the engines: the statement decides.
                EXPECT_EQ(converter.m_bPaidTotalsWritten, CString(c.paymentDate) != "   ") << "case " << n;
                converter.GetOrderWeight(orderSeq);
                if (!converter.m_bPaidTotalsWritten) converter.SetPaidTotals(orderSeq);
            }
            if (side == 0) {
                converter.GetOrderWeight(orderSeq);
                converter.SetPaidTotals(orderSeq);
                // A second weighing takes the stored weight.
                EXPECT_DOUBLE_EQ(converter.GetOrderWeight(orderSeq),
                                 atof(Value("SELECT dWeight FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)})));
            }
            ASSERT_TRUE(converter.FinishImportedOrder(true)) << AllBoxes();
            if (side == 1) {
                CFieldArrayConverter reader(Settings(conn.get()));
                reader.GetOrderWeight(orderSeq);
                reader.SetPaidTotals(orderSeq);
            }
            const CDBParams bySeq = {BoundLong(orderSeq)};
            rows[side] =
                Rows(
                    "SELECT dWeight, dWidth, dHeight, dDepth, nTotalItems, nTotalLines, dTotalPaid, "
                    "dOriginalGrandTotal FROM TOrder WHERE nOrderSeq = ?",
                    bySeq) +
                Rows("SELECT dWeight, nProductSeq FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", bySeq);
        }
        EXPECT_STREQ(rows[0], rows[1]) << "case " << n;
        EXPECT_STREQ(rows[2], rows[1]) << "case " << n;
        ++n;
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// An order's second write with its paid totals stores the row that the plain
// second write and SetPaidTotals store: with only its totals worked out since
// the first write, and with other fields changed since (the courier defaults
// that the first write alone takes, notes).
TEST_P(OrderConverterWriteTest, ASecondWriteWithPaidTotalsStoresTheRowOfTwoWrites) {
    SKIP_HELPER_SITE();
    AddStockProduct(7, "SKU-SEVEN", 10);
    const struct {
        const char* courier;
        const char* notes;
    } cases[] = {{"", "Ring twice"}, {"Royal Mail", "Ring twice"}, {"", "Changed"}};
    const char* columns =
        "SELECT sSalesSource, dSubTotalTax, dTotalPnP, dTotalPnPTax, dInsurance, dGrandTotal, sPaymentMethod, "
        "sOrderDate, sPaymentDate, sInvoiceNumber, mNotes, sOrderID, dWeight, nPaymentStatus, nShippedStatus, "
        "dSubTotal, nTotalItems, dTotalTax, nColourSeq, sCourier, sTrackingID, sTrackingInfo, nConnectID, dWidth, "
        "dTotalPaid, dOriginalGrandTotal, nTotalLines, nState, sArchive, sSalesName, bPII, nInvoiceStatus "
        "FROM TOrder WHERE nOrderSeq = ?";
    int n = 0;
    for (const auto& c : cases) {
        CString rows[2];
        for (int side = 0; side < 2; ++side) {
            CFieldArrayConverter converter(Settings(conn.get()));
            COrderCourierDefaults defaults;
            defaults.strCourier = c.courier;
            converter.SetCourierDefaults(defaults);
            ASSERT_TRUE(converter.BeginImportedOrder());
            CStringArray& o = converter.m_arrOrderFields;
            for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
            o[0] = "Native";
            o[1].Format("TWO%d-%d", n, side);
            o[2] = "1.00";
            o[6] = "12.50";
            o[10] = "2026/01/02";
            o[16] = "Ring twice";
            o[26] = "10";
            o[34] = "1.00";
            bool ignored = false;
            const long orderSeq = converter.WriteOrder(ignored);
            ASSERT_NE(orderSeq, -1);
            ASSERT_NE(WriteSevenLine(converter, orderSeq, "3", "7", "", "0"), -1);
            // What the build works out once the lines are written.
            o[2] = "2.08";
            o[6] = "14.99";
            o[25] = "0.7500";
            o[28] = "12.91";
            o[32] = "3";
            o[34] = "2.08";
            o[16] = c.notes;
            ASSERT_EQ(converter.WriteOrder(ignored, orderSeq, side == 1), orderSeq);
            EXPECT_EQ(converter.m_bPaidTotalsWritten, side == 1);
            if (!converter.m_bPaidTotalsWritten) converter.SetPaidTotals(orderSeq);
            ASSERT_TRUE(converter.FinishImportedOrder(true)) << AllBoxes();
            rows[side] = Rows(columns, {BoundLong(orderSeq)});
        }
        EXPECT_STREQ(rows[1], rows[0]) << "case " << n;
        ++n;
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// Child: "schema|orders|seed[|kill at line]": writes the fixture orders into
// the parent's site, every line moving stock of SKU-STOCK; with a kill point
// the child dies (SIGKILL) as that line is about to be written.
TEST(OrderConverterChild, WriteOrders) {
    SKIP_UNLESS_CHILD();
    std::stringstream arg(getenv("TVLO_TEST_ARG"));
    std::string schema, orders, seed, killAt;
    std::getline(arg, schema, '|');
    std::getline(arg, orders, '|');
    std::getline(arg, seed, '|');
    std::getline(arg, killAt, '|');
    UseSiteOfParent(schema.c_str());
    CDatabaseConnection connection(TRUE);
    ASSERT_TRUE(connection.IsOpen());
    CImportSettingsRecord settings = Settings(&connection);
    settings.bUpdateStock = !killAt.empty();
    CFieldArrayConverter converter(settings);
    converter.orders = CNativeOrderFixture::Generate(atoi(orders.c_str()), 5, atoi(seed.c_str())).orders;
    int line = 0;
    const int kill = killAt.empty() ? 0 : atoi(killAt.c_str());
    converter.onLine = [&](CStringArray& fields) {
        fields[2] = "SKU-STOCK";
        fields[3] = "1";
        if (++line == kill) std::raise(SIGKILL);
    };
    EXPECT_TRUE(converter.ProcessFile());
}

TEST_P(OrderConverterWriteTest, TwoProcessesWritingOneSetOfOrdersWriteEachOrderOnce) {
    SKIP_HELPER_SITE();
    const CString arg = m_schema + "|40|3";
    HANDLE first = StartChild("OrderConverterChild.WriteOrders", "write", arg, "import_tests");
    HANDLE second = StartChild("OrderConverterChild.WriteOrders", "write", arg, "import_tests", 2);
    EXPECT_EQ(FinishChild(first, 180000), 0u);
    EXPECT_EQ(FinishChild(second, 180000), 0u);
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(40, 5, 3);
    size_t lines = 0;
    for (const NativeFixtureOrder& order : fixture.orders) lines += order.lines.size();
    EXPECT_EQ(Count("TOrder"), 40);
    EXPECT_STREQ(Value("SELECT count(DISTINCT sSalesNum) FROM TOrder"), "40");
    EXPECT_STREQ(Value("SELECT count(DISTINCT nOrderSeq) FROM TOrder"), "40");
    EXPECT_EQ(Count("TOrderLine"), static_cast<long>(lines));
    EXPECT_STREQ(Value("SELECT count(DISTINCT nOrderLineSeq) FROM TOrderLine"), CString(std::to_string(lines)));
    EXPECT_EQ(Count("TCustomer"), 80);
    EXPECT_STREQ(Value("SELECT count(DISTINCT nCustSeq) FROM TCustomer"), "80");
    EXPECT_EQ(Count("TCustomValues"), 40);
    // No line belongs to an order that is not there, and every order has its own number of lines.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"), "0");
    CString own;
    for (const NativeFixtureOrder& order : fixture.orders) own.AppendFormat("%s|%zu;", order.orderId.GetString(), order.lines.size());
    EXPECT_STREQ(Rows("SELECT o.sSalesNum, (SELECT count(*) FROM TOrderLine l WHERE l.nOrderSeq = o.nOrderSeq) FROM "
                      "TOrder o ORDER BY o.sSalesNum"),
                 own);
}

TEST_P(OrderConverterWriteTest, AWriterKilledInsideAnOrderLeavesWholeOrdersOnly) {
    SKIP_HELPER_SITE();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    AddStockProduct(1, "SKU-STOCK", 10000);
    const CString site = m_schema + "|30|11|";
    for (int killAt : {1, 23, 61}) {
        HANDLE child = StartChild("OrderConverterChild.WriteOrders", "write", site + CString(std::to_string(killAt)),
                                  "import_tests");
        EXPECT_EQ(FinishChild(child, 180000), 128u + SIGKILL) << killAt;
        // Every order is whole: its lines, both customers, its custom values and its stock moves.
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrder WHERE nInvoiceSeq NOT IN (SELECT nCustSeq FROM TCustomer) OR "
                           "nDeliverySeq NOT IN (SELECT nCustSeq FROM TCustomer) OR nOrderSeq NOT IN (SELECT "
                           "nOrderSeq FROM TOrderLine) OR nOrderSeq NOT IN (SELECT nOrderSeq FROM TCustomValues)"),
                     "0")
            << killAt;
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"),
                     "0");
        EXPECT_EQ(Count("TStockLog"), Count("TOrderLine"));
        EXPECT_EQ(atol(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1")), 10000 - Count("TOrderLine"));
        EXPECT_EQ(Count("TCustomer"), 2 * Count("TOrder"));
    }
    // A run to the end writes each order once.
    HANDLE child = StartChild("OrderConverterChild.WriteOrders", "write", m_schema + "|30|11", "import_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u);
    EXPECT_EQ(Count("TOrder"), 30);
    EXPECT_STREQ(Value("SELECT count(DISTINCT sSalesNum) FROM TOrder"), "30");
    size_t lines = 0;
    for (const NativeFixtureOrder& order : CNativeOrderFixture::Generate(30, 5, 11).orders) lines += order.lines.size();
    EXPECT_EQ(Count("TOrderLine"), static_cast<long>(lines));
}

// The commits the server is to find empty (counted from 1), and another writer's take of the lock meanwhile.
std::set<int> g_emptiedCommits;
int g_commit = 0;
CDatabaseConnection* g_otherTaker = nullptr;
void EmptyTheCommit(CDatabaseConnection& db) {
    if (!g_emptiedCommits.count(++g_commit)) return;
    // The server's roll-back after the look at the lock row: the COMMIT finds nothing to commit.
    ASSERT_TRUE(db.ExecuteSQL("ROLLBACK"));
    if (!g_otherTaker) return;
    ASSERT_TRUE(g_otherTaker->m_database.BeginTrans());
    ASSERT_EQ(TakeSiteLock(*g_otherTaker, SiteLockRow::OrderImport, 5), SiteLockResult::Taken);
    ASSERT_TRUE(g_otherTaker->m_database.CommitTrans());
}

// A server site's order whose transaction was rolled back just before its COMMIT (which then commits nothing and
// reports success) is written again, once, and counted once.
TEST_P(OrderConverterWriteTest, AnOrderWhoseCommitCameTooLateIsWrittenAgainOnce) {
    SKIP_HELPER_SITE();
    if (!IsServer(GetParam())) GTEST_SKIP() << "a server site's commit";
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(6, 3, 5);
    CDatabaseConnection other(FALSE, MariaDbServer::FromEnvironment().Second().ConnectString(m_schema));
    ASSERT_TRUE(other.IsOpen());
    for (CDatabaseConnection* taker : {static_cast<CDatabaseConnection*>(nullptr), &other}) {
        Exec("DELETE FROM TOrderLine");
        Exec("DELETE FROM TOrder");
        // The second order's commit and its run again's, and the fourth order's.
        g_emptiedCommits = {2, 3, 6};
        g_commit = 0;
        g_otherTaker = taker;
        g_pBeforeSiteLockCommit = EmptyTheCommit;
        CFieldArrayConverter converter(Settings(conn.get()));
        converter.orders = fixture.orders;
        const bool processed = converter.ProcessFile();
        g_pBeforeSiteLockCommit = nullptr;
        g_otherTaker = nullptr;
        EXPECT_TRUE(processed) << AllBoxes();
        EXPECT_EQ(g_commit, 9);
        EXPECT_EQ(converter.written, 6);
        EXPECT_EQ(converter.failed, 0);
        CString own;
        for (const NativeFixtureOrder& order : fixture.orders)
            own.AppendFormat("%s|%zu;", order.orderId.GetString(), order.lines.size());
        EXPECT_STREQ(Rows("SELECT o.sSalesNum, (SELECT count(*) FROM TOrderLine l WHERE l.nOrderSeq = o.nOrderSeq) "
                          "FROM TOrder o ORDER BY o.sSalesNum"),
                     own);
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"),
                     "0");
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// The same for an update of an order already stored, with another importer's take of the lock row meanwhile (so
// that row cannot tell whether the commit stored anything): an overwrite or update-only import ends with each
// update stored, each order counted once, and the rows a run of the same import without the roll-backs leaves.
TEST_P(OrderConverterWriteTest, AnUpdateWhoseCommitCameTooLateIsWrittenAgainOnce) {
    SKIP_HELPER_SITE();
    if (!IsServer(GetParam())) GTEST_SKIP() << "a server site's commit";
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(4, 3, 9);
    CDatabaseConnection other(FALSE, MariaDbServer::FromEnvironment().Second().ConnectString(m_schema));
    ASSERT_TRUE(other.IsOpen());
    const int notes = FindNativeColumn("Notes", 0) - 1;
    // Imports the orders with notes of their own; the rows each table gained.
    auto run = [&](bool overwrite, bool updateOnly, const char* note, const std::set<int>& emptied) {
        CString wanted;
        for (NativeFixtureOrder& order : fixture.orders) {
            CString& text = order.lines.front()[static_cast<size_t>(notes)];
            text = order.orderId + " " + note;
            wanted.AppendFormat("%s|%s;", order.orderId.GetString(), text.GetString());
        }
        const long lines = Count("TOrderLine"), customers = Count("TCustomer");
        g_emptiedCommits = emptied;
        g_commit = 0;
        g_otherTaker = &other;
        g_pBeforeSiteLockCommit = EmptyTheCommit;
        CImportSettingsRecord settings = Settings(conn.get());
        settings.bOverwrite = overwrite;
        settings.bUpdateOnly = updateOnly;
        CFieldArrayConverter converter(settings);
        converter.orders = fixture.orders;
        EXPECT_TRUE(converter.ProcessFile()) << AllBoxes();
        g_pBeforeSiteLockCommit = nullptr;
        g_otherTaker = nullptr;
        EXPECT_EQ(g_commit, 4 + static_cast<int>(emptied.size())) << note;
        EXPECT_EQ(converter.written, 4) << note;
        EXPECT_EQ(converter.failed, 0) << note;
        EXPECT_STREQ(Rows("SELECT sSalesNum, mNotes FROM TOrder ORDER BY sSalesNum"), wanted) << note;
        return std::make_pair(Count("TOrderLine") - lines, Count("TCustomer") - customers);
    };
    run(false, false, "new", {});
    const CString seqs = Rows("SELECT sSalesNum, nOrderSeq FROM TOrder ORDER BY nOrderSeq");
    for (bool updateOnly : {false, true}) {
        const auto alone = run(!updateOnly, updateOnly, updateOnly ? "updated" : "overwritten", {});
        // The second order's commit and its run again's, and the fourth order's.
        const auto rolledBack =
            run(!updateOnly, updateOnly, updateOnly ? "updated again" : "overwritten again", {2, 3, 6});
        EXPECT_EQ(rolledBack, alone) << updateOnly;
        EXPECT_STREQ(Rows("SELECT sSalesNum, nOrderSeq FROM TOrder ORDER BY nOrderSeq"), seqs);
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

size_t CountIn(const std::string& text, const char* what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An order the server turned back once is written again on its second try, and
// the log keeps its short line, not the database error; an order whose every
// try fails still logs its error whole.
TEST_P(OrderConverterWriteTest, ARetriedOrderLogsAShortLineAndAFailedOneItsWholeError) {
    SKIP_HELPER_SITE();
    if (!IsServer(GetParam())) GTEST_SKIP() << "a server's deadlock";
    // Server deadlocks, as many as the session's count says, at the orders' line writes.
    const std::shared_ptr<CDbConnection>& raw = conn->m_database.GetConnection();
    raw->Execute(
        "CREATE TRIGGER tvlo_deadlocks BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN IF @tvlo_deadlocks > 0 THEN "
        "SET @tvlo_deadlocks = @tvlo_deadlocks - 1; SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = "
        "'Deadlock found when trying to get lock; try restarting transaction'; END IF; END",
        {});
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(3, 2, 9);
    struct Case {
        int deadlocks, written;
    };
    for (const Case& c : {Case{1, 3}, Case{1000, 0}}) {
        Exec("DELETE FROM TOrderLine");
        Exec("DELETE FROM TOrder");
        const size_t logBefore = LogText().size();
        raw->Execute("SET @tvlo_deadlocks = " + std::to_string(c.deadlocks), {});
        CFieldArrayConverter converter(Settings(conn.get()));
        converter.orders = fixture.orders;
        converter.ProcessFile();
        raw->Execute("SET @tvlo_deadlocks = 0", {});
        EXPECT_EQ(converter.written, c.written) << c.deadlocks;
        EXPECT_EQ(Count("TOrder"), c.written);
        const std::string log = LogText().substr(logBefore);
        if (c.written) {
            EXPECT_EQ(CountIn(log, "is written again"), 1u) << log;
            EXPECT_EQ(CountIn(log, "Native Error:"), 0u) << log;
            EXPECT_EQ(CountIn(log, "Deadlock found"), 0u) << log;
        } else {
            // Each order's last try, whole.
            EXPECT_GE(CountIn(log, "Native Error:"), 3u) << log;
            EXPECT_GE(CountIn(log, "Native:1213,"), 3u) << log;
            EXPECT_LE(CountIn(log, "Native Error:"), 3u * 20) << "only the last try's";
        }
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderConverterWriteTest, ALL_ENGINES,
                         EngineName);

}  // namespace
