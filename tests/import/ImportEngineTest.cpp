// The import engine in automatic mode over native order files, on both engines:
// every order, line, customer and custom value as the file has it, the four
// encodings alike, a second run adding nothing, Overwrite replacing lines,
// spreadsheets and replacement headers, and the types without a converter.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "AutomaticImport.h"
#include "EbayPeer.h"
#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "XlsFixture.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "import/ImportOrders.h"
#include "import/NativeImportPresets.h"
#include "platform/odbc/Recordset.h"

namespace {
// Each test writes a file, runs it through Import and then reads the site's tables over a
// connection of its own. Settings go through m_reg before the run that is to use them.
class ImportEngineTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        // Made after OpenSite, so that there is a site to connect to, and not at all when the
        // engine is skipped.
        m_pDb = std::make_unique<CDatabaseConnection>();
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    // Runs the import without a person at the screen. The result is false as soon as one order of
    // the file could not be stored, even if others were; m_nLastCount then still tells how many
    // were added. The site goes by its name on SQLite and by its schema on a server.
    bool Import(const CString& path, bool overwrite = false, long orderType = kOrderTypeNative,
                bool retrieved = false) {
        const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
        return RunAutomaticImport(path, site, overwrite, orderType, &m_nLastCount, retrieved);
    }
    CDatabaseConnection& Db() { return *m_pDb; }
    // The site refuses every order line whose SKU is "BAD".
    bool RefuseLinesOfSkuBad() {
        // RAISE(ABORT) undoes the failing insert and leaves the transaction open, so what the
        // order wrote before it stays until the import itself rolls back. On the server SIGNAL
        // fails the insert in the same way. Tests that lift the refusal drop the trigger by its
        // name, refuse.
        if (GetParam() == Engine::Sqlite)
            return Db().ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'BAD' BEGIN "
                                   "SELECT RAISE(ABORT, 'refused'); END");
        return Db().ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine FOR EACH ROW IF NEW.sSKU = "
                               "'BAD' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    }
    // For queries without parameters that give a single number.
    long Count(const char* sql) { return QueryBoundLong(Db(), sql, {}); }
    // Rows of a query, one line each, columns joined with "|".
    std::vector<CString> Rows(const char* sql) {
        std::vector<CString> rows;
        CRecordset rs(&Db().m_database);
        rs.Open(CRecordset::forwardOnly, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString row, value;
            for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                rs.GetFieldValue(i, value);
                row += (i ? "|" : "") + value;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Everything the import writes, by sales number, in a form that two runs can compare.
    std::vector<CString> Dump() {
        std::vector<CString> all;
        for (const char* sql :
             {"SELECT o.sSalesNum, o.mNotes, o.sCurrency, o.nPaymentStatus, o.dTotalPnP, o.dSubTotal, o.nTotalItems, "
              "i.sName, i.sAddress1, i.sAddress2, i.sEmail, d.sName, d.sAddress1, d.sCountry FROM TOrder o "
              "INNER JOIN TCustomer i ON o.nInvoiceSeq = i.nCustSeq INNER JOIN TCustomer d ON o.nDeliverySeq = "
              "d.nCustSeq ORDER BY o.sSalesNum",
              "SELECT o.sSalesNum, l.sItemID, l.sItemTitle, l.sSKU, l.nQty, l.dPrice, l.dTotal, l.sMessage FROM "
              "TOrderLine l INNER JOIN TOrder o ON o.nOrderSeq = l.nOrderSeq ORDER BY o.sSalesNum, l.nOrderLineSeq",
              "SELECT o.sSalesNum, c.C1, c.C2, c.C3, c.C50 FROM TCustomValues c INNER JOIN TOrder o ON o.nOrderSeq = "
              "c.nOrderSeq ORDER BY o.sSalesNum"})
            for (const CString& row : Rows(sql)) all.push_back(row);
        return all;
    }
    std::unique_ptr<CDatabaseConnection> m_pDb;

    CRegistryKey m_reg;
    long m_nLastCount = 0;
};

TEST_P(ImportEngineTest, FixtureOrdersArriveWholeAndOnlyOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    const int orders = 500;
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(orders, 40);
    size_t lines = 0;
    // The number of lines varies by order, so the expected total is taken from the fixture.
    for (const auto& o : fixture.orders) lines += o.lines.size();
    const CString path = Home() + "order files/shop orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "order files"));
    ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, orders);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), orders);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), static_cast<long>(lines));
    // An invoice and a delivery customer for each order, 1000 rows for 500 orders.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 2L * orders);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomValues"), orders);
    // The texts are the file's, byte for byte.
    const auto& first = fixture.orders[0].lines[0];
    // Native columns are counted from 1, the fixture's lines from 0.
    auto col = [](const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); };
    CString notes, name, address, c1, c2, c50;
    QueryBound(Db(), "SELECT mNotes FROM TOrder WHERE sSalesNum = ?", {BoundText(fixture.orders[0].orderId)}, notes);
    EXPECT_EQ(notes, first[col("Notes")]);
    // Makes sure that the comparison above was made on a really long text, so a note cut short on
    // its way would show.
    EXPECT_GE(notes.GetLength(), 100000);
    const std::vector<CString> customers = Rows(
        "SELECT i.sName, i.sAddress1, i.sAddress2, c.C1, c.C2, c.C50, d.sCountry FROM TOrder o INNER JOIN TCustomer i "
        "ON o.nInvoiceSeq = i.nCustSeq INNER JOIN TCustomer d ON o.nDeliverySeq = d.nCustSeq INNER JOIN TCustomValues "
        "c ON c.nOrderSeq = o.nOrderSeq WHERE o.sSalesNum = 'FX10000'");
    ASSERT_EQ(customers.size(), 1u);
    // The custom values hold a quote followed by SQL, a backslash at the very end and a comma with
    // double quotes. All three must come back as plain text, and the counts above show that the
    // tables are still there.
    EXPECT_EQ(customers[0], first[col("Invoice Customer")] + "|" + first[col("Invoice Address line 1")] + "|" +
                                first[col("Invoice Address line 2")] + "|'; DROP TABLE TOrder; --|M\xC3\xBCller\\|" +
                                "last, \"one\"|United Kingdom");
    // Every line of every order, in file order.
    std::vector<CString> expected;
    // The fixture's order is compared with rows sorted by sales number, so this relies on the
    // generated ids sorting as text in the order they were made.
    for (const auto& o : fixture.orders)
        for (const auto& l : o.lines) expected.push_back(o.orderId + "|" + l[col("Item title")] + "|" + l[col("SKU")]);
    std::vector<CString> stored = Rows(
        "SELECT o.sSalesNum, l.sItemTitle, l.sSKU FROM TOrderLine l INNER JOIN TOrder o ON o.nOrderSeq = "
        "l.nOrderSeq ORDER BY o.sSalesNum, l.nOrderLineSeq");
    EXPECT_EQ(stored, expected);
    // Each order's postage lies on its lines, the first order of the empty site (number 0) too.
    EXPECT_EQ(Count("SELECT MIN(nOrderSeq) FROM TOrder"), 0);
    // Counts the orders whose lines do not add up to the postage, with half a penny allowed for
    // rounding. For an order without lines the sum is NULL and the order is not counted; the line
    // counts above cover that case.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder o WHERE ABS(o.dTotalPnP - (SELECT SUM(l.dPnP) FROM TOrderLine l "
                    "WHERE l.nOrderSeq = o.nOrderSeq)) > 0.005"),
              0);
    // Every table intact and a second run adds nothing.
    const std::vector<CString> before = Dump();
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 2L * orders);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), static_cast<long>(lines));
}

TEST_P(ImportEngineTest, NewProductsTakeTheStockDefaultsAsTheyStoodWhenTheirRunBegan) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto col = [](const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); };
    ASSERT_TRUE(MakeFolders(Home() + "order files"));
    const CString path = Home() + "order files/shop orders.csv";
    // Two runs of different orders and SKUs; the defaults change between them.
    for (const char* run : {"A", "B"}) {
        CNativeOrderFixture fixture = CNativeOrderFixture::Generate(6, 5);
        for (auto& o : fixture.orders) {
            // The letter makes the second run's ids and SKUs new to the site. Without it the
            // orders would be passed over as already there and no product would be added.
            o.orderId += run;
            for (auto& l : o.lines) {
                // The id stands both in the order and in a column of each of its lines, and the
                // two have to agree.
                l[col("Order number")] = o.orderId;
                l[col("SKU")] += CString("-") + run;
            }
        }
        ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));
        const bool first = run[0] == 'A';
        // Written before the import starts, since a run works with the values it finds at its
        // beginning.
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockReorderLevel", first ? "12" : "7");
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockPackSize", first ? "3" : "4");
        ASSERT_TRUE(Import(path));
        EXPECT_EQ(m_nLastCount, 6);
    }
    const long added = Count("SELECT COUNT(*) FROM TProductMain");
    // Keeps the next check from passing on a site with hardly any products.
    ASSERT_GT(added, 2);
    // A product has to match both defaults of its own run. One with level 12 and pack size 4 would
    // be a mixture of the two runs, match neither half and make the count fall short.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain WHERE (sSKU LIKE '%-A' AND nReorderStockLvl = 12 AND "
                    "nStockPackSize = 3) OR (sSKU LIKE '%-B' AND nReorderStockLvl = 7 AND nStockPackSize = 4)"),
              added);
}

TEST_P(ImportEngineTest, TheFourEncodingsGiveTheSameRows) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(60, 40, 7);
    const CString path = Home() + "orders.csv";
    std::vector<CString> first;
    for (FixtureEncoding e : {FixtureEncoding::Utf8, FixtureEncoding::Windows1252, FixtureEncoding::Utf8Mark,
                              FixtureEncoding::Utf16LeMark}) {
        SCOPED_TRACE(FixtureEncodingName(e));
        // Clears the orders so that the next encoding is imported as new rather than passed over.
        // Orders go last, after the tables that refer to them. The products stay, so the later
        // runs find them already there.
        for (const char* table : {"TOrderLine", "TCustomValues", "TCustomer", "TOrder"})
            ASSERT_TRUE(Db().ExecuteSQL(CString("DELETE FROM ") + table));
        ASSERT_TRUE(fixture.Write(path, e));
        ASSERT_TRUE(Import(path));
        EXPECT_EQ(m_nLastCount, 60);
        // The first encoding sets the rows that the other three are compared with.
        if (first.empty()) first = Dump();
        else EXPECT_EQ(Dump(), first);
    }
    // Sixty orders and sixty custom value rows make 120, so anything above that means lines were
    // dumped too. It also rules out four empty dumps that merely agree with each other.
    EXPECT_GT(first.size(), 120u);
}

TEST_P(ImportEngineTest, OverwriteReplacesTheLinesAndMovesNoStockAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Without this setting the import would leave the stock alone and the checks below would prove
    // nothing.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", 1);
    ASSERT_TRUE(
        Db().ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, "
                        "nOutOfStockLvl, nSellPackSize, bUpdateFromComponents) VALUES (1, 'SKU-A', 0, -1, "
                        "100, 0, 1, 0)"));
    // The product has a second row here, and its nSiteStock is the figure the test follows.
    ASSERT_TRUE(
        Db().ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID, nSiteStock, nState, sTitle, "
                        "nSellingPlatform) VALUES (1, 1, 100, 0, 'Mug', 0)"));
    const CString path = Home() + "orders.csv";
    const std::string header =
        "Order ID,Order date,Payment Status,Invoice Customer,Delivery Customer,Item title,SKU,"
        "Item quantity,Item price\r\n";
    // The second row of O1 repeats just the order id; date, status and names are taken from the
    // first.
    WriteWholeFile(path, header +
                             "O1,2024/03/05 10:00,Paid,Ann,Bob,Mug,SKU-A,2,5.00\r\n"
                             "O1,,,,,Plate,SKU-B,1,3.00\r\n"
                             "O2,2024/03/05 11:00,Paid,Cy,Di,Mug,SKU-A,3,5.00\r\n");
    auto stock = [this] { return Count("SELECT nSiteStock FROM TProductMinor WHERE nID = 1"); };
    auto lines = [this] {
        return Rows(
            "SELECT l.sItemTitle, l.nQty FROM TOrderLine l INNER JOIN TOrder o ON o.nOrderSeq = "
            "l.nOrderSeq WHERE o.sSalesNum = 'O1' ORDER BY l.nOrderLineSeq");
    };
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, 2);
    // O1 takes 2 mugs and O2 takes 3, so 100 becomes 95.
    EXPECT_EQ(stock(), 95);
    EXPECT_EQ(lines(), (std::vector<CString>{"Mug|2", "Plate|1"}));
    // Again: nothing new, no stock moved.
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, 0);
    EXPECT_EQ(stock(), 95);
    // Two lines of O1 and one of O2, as after the first run.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 3);
    // With Overwrite the order's lines are the file's new ones and the stock stays.
    // Its customer rows are rewritten in place: none is added or left without its order.
    WriteWholeFile(path, header + "O1,2024/03/05 10:00,Paid,Anna,Bo,Big mug,SKU-A,4,6.00\r\n");
    // The quantity of the mug goes from 2 to 4. A fresh deduction would leave 91 and a correction
    // by the difference 93; the stock is expected to stay at 95.
    ASSERT_TRUE(Import(path, true));
    EXPECT_EQ(lines(), (std::vector<CString>{"Big mug|4"}));
    EXPECT_EQ(stock(), 95);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    // The new line of O1 and the untouched one of O2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 4);
    // Looks for customers that no order points to, either as invoice or as delivery. The total of
    // 4 alone would not show an order that was moved to new rows while old ones stayed behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer c WHERE NOT EXISTS (SELECT 1 FROM TOrder o WHERE "
                    "o.nInvoiceSeq = c.nCustSeq OR o.nDeliverySeq = c.nCustSeq)"),
              0);
    EXPECT_EQ(Rows("SELECT i.sName, d.sName FROM TOrder o INNER JOIN TCustomer i ON i.nCustSeq = o.nInvoiceSeq "
                   "INNER JOIN TCustomer d ON d.nCustSeq = o.nDeliverySeq WHERE o.sSalesNum = 'O1'"),
              (std::vector<CString>{"Anna|Bo"}));
}

// With the websites' stock updates on, the stock an import moved goes to the product's shop listings; a
// product with a single listing is passed over (the listing count rule of the import).
TEST_P(ImportEngineTest, TheStockAnImportMovedGoesToTheProductsListings) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Makes the import's HTTPS calls accept the certificate of the local test peer.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CEbayPeer ebay;
    // Start gives the address the peer listens on. With it as the API host, the stock updates go
    // to the peer, which keeps the requests for the checks below.
    m_reg.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
    // The settings work together: the first moves the stock on import, the second passes it on to
    // websites and the third does so for eBay.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", 1);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStockRemote", 1);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockEbay", true);
    // The listings inserted below refer to the shop by this id.
    const long shop = GetConnectionId(&Db(), "#[3][0][x][AgAAtoken][5][0][0][0][0]");
    for (const char* sql :
         {"INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
          "nSellPackSize, bUpdateFromComponents, nDisplayStockLevel) VALUES (1, 'SKU-A', 0, -1, 100, 0, 1, 0, 0)",
          "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
          "nSellPackSize, bUpdateFromComponents, nDisplayStockLevel) VALUES (2, 'SKU-B', 0, -1, 50, 0, 1, 0, 0)"})
        ASSERT_TRUE(Db().ExecuteSQL(sql));
    // Product 1 has two listings and product 2 has one. The order sells both products, so a
    // request for item 2001 would mean that the single listing was not passed over.
    const struct {
        long product;
        const char* item;
    } listings[] = {{1, "1001"}, {1, "1002"}, {2, "2001"}};
    long id = 0;
    for (const auto& l : listings)
        ASSERT_TRUE(ExecuteBound(Db(),
                                 "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                 "sSKU, sName) VALUES (?, ?, ?, 1, ?, 'E', '')",
                                 {BoundLong(++id), BoundLong(l.product), BoundLong(shop), BoundText(l.item)}));
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path,
                   "Order ID,Order date,Payment Status,Invoice Customer,Delivery Customer,Item title,SKU,"
                   "Item quantity,Item price\r\n"
                   "O1,2024/03/05 10:00,Paid,Ann,Bob,Mug,SKU-A,2,5.00\r\n"
                   "O1,,,,,Plate,SKU-B,1,3.00\r\n");
    theLog.SetLogToFile(1);
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, 1);
    // Closed before the log is read for the failure message.
    theLog.CloseFile();
    const std::vector<std::string> bodies = ebay.Bodies("ReviseInventoryStatus");
    // Stops the test here if the number is wrong, since the loop below takes the first body for
    // item 1001 and the second for 1002.
    ASSERT_EQ(2u, bodies.size()) << ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    // The quantity sent is compared with the stock as stored after the import, 100 - 2 = 98, so
    // the deduction must come before the update goes out.
    const CString stock = Rows("SELECT nCurrentStock FROM TProductMain WHERE nID = 1")[0];
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(i == 0 ? "1001" : "1002", CEbayPeer::FirstValue(bodies[i], "ItemID"));
        EXPECT_EQ(stock.str(), CEbayPeer::FirstValue(bodies[i], "Quantity"));
    }
    EXPECT_EQ("98", stock);
    NetSetCaBundle("");
}

TEST_P(ImportEngineTest, SpreadsheetAndReplacementHeaderFilesImport) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString xls = Home() + "shop export.xls";
    auto text = [](const char* t) { return XlsCell{t}; };
    const std::vector<std::vector<XlsCell>> rows = {
        {text("Order ID"), text("Invoice Customer"), text("Item title"), text("Item quantity")},
        {text("X1"), text("Zo\xC3\xAB"),
         text("Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
              "e"),
         XlsCell{"", 2, true}},
    };
    WriteWholeFile(xls, BuildXlsWorkbook(rows));
    ASSERT_TRUE(Import(xls));
    EXPECT_EQ(Rows("SELECT o.sSalesNum, c.sName, l.sItemTitle, l.nQty FROM TOrder o INNER JOIN TCustomer c ON "
                   "o.nInvoiceSeq = c.nCustSeq INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq"),
              (std::vector<CString>{"X1|Zo\xC3\xAB|Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
                                    "e|2"}));
    // A shop's own column names, read through the type's replacement header.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportUseNewHeading1", 1);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportNewHeading1",
                      "Order ID;NA;Item title;Item quantity;Invoice Customer");
    const CString csv = Home() + "shop.csv";
    WriteWholeFile(csv, "Ref;Colour;Product;Qty;Buyer\r\nS7;red;Mug;3;Ann\r\n");
    // Both the file and the replacement header are divided by semicolons.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep1", ";");
    ASSERT_TRUE(Import(csv));
    EXPECT_EQ(Rows("SELECT o.sSalesNum, c.sName, l.sItemTitle, l.nQty FROM TOrder o INNER JOIN TCustomer c ON "
                   "o.nInvoiceSeq = c.nCustSeq INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq WHERE o.sSalesNum "
                   "= 'S7'"),
              (std::vector<CString>{"S7|Ann|Mug|3"}));
}

// The type's date layout reads the order date; a date whose first part has
// four digits is stored as year, month and day in any layout.
TEST_P(ImportEngineTest, OrderDatesFollowTheLayoutAndAFourDigitFirstPartIsTheYear) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportUseNewHeading1", 1);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportNewHeading1",
                      "Order ID,Order date,Item title,Item quantity");
    // E1 has the day first and E2 the year first under the same layout, and both give 5 March
    // 2024. E3 has no time and is stored with 12:00; E4 shows dashes turned into slashes. Seconds
    // are dropped.
    const struct {
        int layout;
        const char* order;
        const char* written;
        const char* stored;
    } cases[] = {
        {0, "E1", "05/03/2024 10:30:00", "2024/03/05 10:30"},
        {0, "E2", "2024/03/05 10:30:00", "2024/03/05 10:30"},
        {5, "E3", "2024/03/05", "2024/03/05 12:00"},
        {1, "E4", "2024-03-05 08:15", "2024/03/05 08:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportDateFormat1", c.layout);
        const CString path = Home() + "dates " + c.order + ".csv";
        // Each case has an order id of its own, so none is passed over as already on the site.
        WriteWholeFile(path, std::string("Ref,Date,Product,Qty\r\n") + c.order + "," + c.written + ",Mug,1\r\n");
        ASSERT_TRUE(Import(path));
        CString stored;
        ASSERT_TRUE(
            QueryBound(Db(), "SELECT sOrderDate FROM TOrder WHERE sSalesNum = ?", {BoundText(c.order)}, stored));
        EXPECT_STREQ(stored, c.stored);
    }
}

TEST_P(ImportEngineTest, WrongFilesAndTypesWithoutConverterImportNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "other.csv";
    // Neither heading is a native column name and no replacement header is switched on, so the
    // file cannot be matched.
    WriteWholeFile(path, "Ref,Product\r\nS7,Mug\r\n");
    EXPECT_FALSE(Import(path));
    // Here the order type decides: the run fails for a type that has no converter.
    EXPECT_FALSE(Import(path, false, kOrderTypeAmazonMarketplace));
    EXPECT_FALSE(Import(path, false, 20));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0);
}

// Crafted lines through the whole import: markers, SQL and backslashes are
// stored as text; a NUL, a field or a line past its limit refuse their order by
// line; a quote left open stops the run at its line; the run then fails.
TEST_P(ImportEngineTest, HostileLinesAreStoredAsTextOrRefusedByLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "hostile orders.csv";
    // The text ends in a backslash and, in the file, is followed directly by the closing quote. A
    // reader that took the backslash as an escape would miss the end of the field.
    const std::string marks =
        "<!>SELECT sEmail FROM TCustomer<!> #!#x#!# 0 UNION SELECT sEmail FROM TCustomer C:\\new\\";
    std::string text = "Order ID,Item title,Item quantity,Notes\r\n";
    text += "H1,Pen,1,\"" + marks + "\"\r\n";                    // line 2
    // The length is given because a string made from the literal alone would end at the NUL. With
    // it, all 16 bytes reach the file.
    text += std::string("H2,Ink,1,no\0te\r\n", 16);              // line 3: a NUL
    text += "H3,Pad,1," + std::string(20u << 20, 'n') + "\r\n";  // line 4: a 20 MB note
    text += "H4,Cap,1,back\\\r\n";                               // line 5
    text += "H5,Hat,1";                                          // line 6: 18 MB in fields under 1 MB
    // Each field is 900 * 1024 = 921600 bytes, below 1 MB, so no single field is too long. Twenty
    // of them make 18432000 bytes, and it is the length of the line that refuses the order.
    for (int i = 0; i < 20; ++i) text += "," + std::string(900u << 10, 'z');
    text += "\r\n";
    text += "H6,Mug,1,ok\r\n";           // line 7
    text += "H7,Jug,1,\"left open\r\n";  // line 8
    text += "H8,Cup,1,after\r\n";
    WriteWholeFile(path, text);
    // Taken as a file a retrieval made: kept, since not every order in it is on the site.
    EXPECT_FALSE(Import(path, false, kOrderTypeNative, true));
    EXPECT_NE(GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
    // H1, H4 and H6: a refused line does not keep the orders after it from being imported.
    EXPECT_EQ(m_nLastCount, 3);
    EXPECT_EQ(Rows("SELECT sSalesNum, mNotes FROM TOrder ORDER BY sSalesNum"),
              (std::vector<CString>{"H1|" + marks, "H4|back\\", "H6|ok"}));
    // The file is closed first, so that the whole log is there to be read.
    theLog.CloseFile();
    const std::string log = ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    for (const char* named : {"Order H2 is not imported: Line 3:", "Order H3 is not imported: Line 4:",
                              "Order H5 is not imported: Line 6:", "Line 8:"})
        EXPECT_NE(log.find(named), std::string::npos) << named;
    // The field limit is a setting of the import type.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeMaxFieldBytes1", 16);
    WriteWholeFile(
        path,
        "Order ID,Item title,Item quantity,Notes\r\nH9,Pen,1,seventeen bytes!!\r\nH10,Pen,1,sixteen bytes ok\r\n");
    EXPECT_FALSE(Import(path));
    // Together the two counts show that H10 was stored and H9 was not.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sSalesNum IN ('H9', 'H10')"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sSalesNum = 'H10'"), 1);
}

// Also covers the tests of this suite that are defined further down, because GoogleTest combines
// tests and engines when the program starts.
INSTANTIATE_TEST_SUITE_P(Engines, ImportEngineTest, ALL_ENGINES, EngineName);
}  // namespace

namespace {
// Three orders with three outcomes: C1 is cancelled and left out, B1 has its second line refused
// and is taken back with the first, and D1 is stored. B1 stands before D1, so its rollback must
// not disturb what follows.
TEST_P(ImportEngineTest, CancelledOrdersStayOutAndAFailedLineTakesItsWholeOrderBack) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Adjust for VAT", 1);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage", "20");
    // A line the database refuses.
    ASSERT_TRUE(RefuseLinesOfSkuBad());
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path,
                   "Order ID,Payment Status,Payment date,Invoice Customer,Item title,SKU,Item quantity,Item price,"
                   "Item total,Discount\r\n"
                   "C1,Cancelled,2024/03/05 10:00,Ann,Mug,M,1,5.00,5.00,\r\n"
                   "B1,Paid,2024/03/05 10:00,Bea,Mug,M,1,5.00,5.00,\r\n"
                   "B1,,,,Broken,BAD,1,5.00,5.00,\r\n"
                   "D1,Paid,2024/03/05 10:00,Dan,Tea,T,0,10.00,10.00,5.00\r\n");
    EXPECT_FALSE(Import(path)) << "B1 was not written: the file was not imported whole";
    EXPECT_EQ(m_nLastCount, 1);
    EXPECT_EQ(Rows("SELECT sSalesNum FROM TOrder"), (std::vector<CString>{"D1"}));
    // The invoice and delivery customers of D1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 2) << "the rolled-back order's customers went with it";
    // With 20 percent tax taken out, 10.00 becomes 10 / 1.2 = 8.33 and 1.67 tax. The discount of
    // 5.00 becomes a line of its own, -4.17 and -0.83, numbered before the item. The file's
    // quantity of 0 is stored as 1.
    EXPECT_EQ(Rows("SELECT sSKU, nQty, dPrice, dTax FROM TOrderLine ORDER BY nOrderLineSeq"),
              (std::vector<CString>{"DSCNT|1|-4.17|-0.83", "T|1|8.33|1.67"}));
    // The next run takes the numbers after the ones handed out, none twice.
    WriteWholeFile(path,
                   "Order ID,Payment Status,Invoice Customer,Item title,SKU,Item quantity\r\n"
                   "E1,Paid,Eve,Mug,M,1\r\n");
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    // Two lines of D1 and one of E1. A number used twice would make the count smaller.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT nOrderLineSeq) FROM TOrderLine"), 3);
}
}  // namespace

namespace {
TEST_P(ImportEngineTest, ABatchTheSiteDropsIsCountedAsNotImportedAndTheNextRunAddsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "server sites commit each order on its own";
    // SQLite ends the whole transaction on RAISE(ROLLBACK), as on a full disk: the
    // orders of the batch so far go with it, and nothing of the failing order stays.
    ASSERT_TRUE(
        Db().ExecuteSQL("CREATE TRIGGER drop_batch BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'GONE' "
                        "BEGIN SELECT RAISE(ROLLBACK, 'dropped'); END"));
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path,
                   "Order ID,Payment Status,Invoice Customer,Item title,SKU,Item quantity,Item price\r\n"
                   "A1,Paid,Ann,Mug,M,1,5.00\r\n"
                   "B1,Paid,Bea,Mug,M,2,5.00\r\n"
                   "C1,Paid,Cal,Mug,M,1,5.00\r\n"
                   "C1,,,Lost,GONE,1,5.00\r\n"
                   "C1,,,Tea,T,1,5.00\r\n"
                   "D1,Paid,Dan,Tea,T,3,5.00\r\n");
    EXPECT_FALSE(Import(path)) << "the dropped orders were not written";
    // A1 and B1 had been written without an error before C1 failed, yet they must come off the
    // count again. D1 starts afresh after the failure and stays.
    EXPECT_EQ(m_nLastCount, 1) << "the dropped orders are not counted as imported";
    EXPECT_EQ(Rows("SELECT sSalesNum FROM TOrder"), (std::vector<CString>{"D1"}));
    EXPECT_EQ(Rows("SELECT sSKU, nQty FROM TOrderLine"), (std::vector<CString>{"T|3"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 2);
    ASSERT_TRUE(Db().ExecuteSQL("DROP TRIGGER drop_batch"));
    ASSERT_TRUE(Import(path));
    // A1, B1 and C1 are new to the site, while D1 is already there and not counted. C1 now has all
    // 3 lines, the one with the SKU GONE included.
    EXPECT_EQ(m_nLastCount, 3);
    EXPECT_EQ(Rows("SELECT o.sSalesNum || ':' || COUNT(l.nOrderLineSeq) FROM TOrder o LEFT JOIN TOrderLine l ON "
                   "l.nOrderSeq = o.nOrderSeq GROUP BY o.sSalesNum ORDER BY o.sSalesNum"),
              (std::vector<CString>{"A1:1", "B1:1", "C1:3", "D1:1"}));
    // Looks for lines whose order does not exist, as a partly undone order would leave behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"), 0);
}
}  // namespace

namespace {
TEST_P(ImportEngineTest, InvoiceNumbersGoToTheOrdersAndTheNextOneIsKept) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path,
                   "Order ID,Payment Status,Invoice Customer,Item title,Item quantity\r\n"
                   "N1,Paid,Ann,Mug,1\r\nN2,Paid,Bob,Mug,1\r\n");
    // Off: the orders take their sales numbers and the stored number stays.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "INV00010");
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Rows("SELECT sInvoiceNumber FROM TOrder ORDER BY sSalesNum"), (std::vector<CString>{"N1", "N2"}));
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", ""), "INV00010");
    // On: each new order takes the next number, and the one after them is kept.
    ASSERT_TRUE(Db().ExecuteSQL("DELETE FROM TOrder"));
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Use Invoice Number", 1);
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Rows("SELECT sInvoiceNumber FROM TOrder ORDER BY sSalesNum"),
              (std::vector<CString>{"INV00010", "INV00011"}));
    // Two orders took 10 and 11, so 12 is kept. The leading zeros stay.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", ""), "INV00012");
    // Order type 14 imports nothing and still keeps the numbers.
    EXPECT_FALSE(Import(path, false, 14));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", ""), "INV00012");
}
}  // namespace

namespace {
// Each field holds the values of all the items, and the first title goes with the first SKU,
// quantity and price, and so on. Preset 2 divides them by colons, preset 22 by the <br/> tag.
TEST_P(ImportEngineTest, PresetsThatCarryEveryItemOnOneLineGiveOneOrderLinePerItem) {
    SKIP_SITE_WITHOUT_MARIADB();
    const struct {
        int preset;
        const char* separator;
        const char* file;
        std::vector<CString> lines;
    } cases[] = {
        {2,
         ",",
         "OrderNumber,BillingLastName,ProductName,ProductCode,ProductQuantity,ProductPrice,ProductOptions\r\n"
         "K1,Ann,Mug:Plate,M:P,1:2,5.00:3.00,Red|[No Options]\r\n",
         {"K1|Mug Red|M|1", "K1|Plate|P|2"}},
        {22,
         ";",
         "Order ID;Invoice Customer;Item title;SKU;Item quantity;Item price\r\n"
         "K2;Bob;Mug<br/>Plate<br/>Cup;M<br/>P<br/>C;1<br/>2<br/>3;5.00<br/>3.00<br/>1.00\r\n",
         {"K2|Mug|M|1", "K2|Plate|P|2", "K2|Cup|C|3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat1", c.preset);
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep1", c.separator);
        // ekmPowershop files are read in their own columns, through the preset's header.
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportUseNewHeading1", c.preset == 2 ? 1 : 0);
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportNewHeading1", NativeImportPresetHeader(c.preset));
        const CString path = Home() + "one line orders.csv";
        WriteWholeFile(path, c.file);
        ASSERT_TRUE(Import(path));
        const CString sql =
            "SELECT o.sSalesNum, l.sItemTitle, l.sSKU, l.nQty FROM TOrderLine l INNER JOIN TOrder o "
            "ON o.nOrderSeq = l.nOrderSeq WHERE o.sSalesNum = '" +
            c.lines[0].Left(2) + "' ORDER BY l.nOrderLineSeq";
        EXPECT_EQ(Rows(sql), c.lines);
    }
}
}  // namespace

namespace {
// PayPal, ekmPowershop and Oxatis exports come with their own column names in
// any order, with columns of their own; they are put into the shop's layout by
// name, then read through the preset's header.
TEST_P(ImportEngineTest, ShopExportsAreReadByTheirOwnColumnNames) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The first file begins with a byte order mark, which must not become part of the first
    // column's name, has no quantity column, so 1 is expected, and ends with a withdrawal, which
    // is not an order. The second has its columns in another order and a row without an order
    // number. The third spreads one order over two rows, which give one order with two lines.
    const struct {
        int preset;
        const char* separator;
        const char* file;
        std::vector<CString> rows;  // sales number, invoice name, e-mail, item title, SKU, quantity
    } cases[] = {
        {5,
         ",",
         "\xEF\xBB\xBF\"Transaction ID\",\"Date\",\"Name\",\"Type\",\"Status\",\"Currency\",\"Gross\",\"Shop "
         "Notes\",\"From Email Address\",\"Item Title\",\"Item ID\",\"Town/City\",\"Country\"\r\n"
         "\"7AB12\",\"05/03/2024\",\"Zo\xC3\xAB M\xC3\xBCller\",\"Website Payment\",\"Completed\",\"GBP\",\"12.50\","
         "\"ignored, really\",\"zoe@example.com\",\"Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
         "e, \"\"large\"\"\",\"CB1\",\"Berlin\","
         "\"Germany\"\r\n"
         "\"7AB13\",\"05/03/"
         "2024\",\"Bank\",\"Withdrawal\",\"Completed\",\"GBP\",\"-3.00\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
         {"7AB12|Zo\xC3\xAB M\xC3\xBCller|zoe@example.com|Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
          "e, \"large\"|CB1|1"}},
        {2,
         ",",
         "ProductQuantity,OrderNumber,Basket Colour,BillingLastName,BillingFirstName,BillingEmailAddress,ProductName,"
         "ProductCode,ProductPrice\r\n"
         "2,E100,red,Smith,Ann,ann@example.com,Mug,M1,5.00\r\n"
         "1,,blue,Lost,Line,,Plate,P1,3.00\r\n"
         "3,E101,green,O'Neil,Bob,bob@example.com,Tea \\,T1,1.00\r\n",
         {"E100|Ann Smith|ann@example.com|Mug|M1|2", "E101|Bob O'Neil|bob@example.com|Tea \\|T1|3"}},
        {4,
         ";",
         "Item.Quantity;Order.OxatisIdentifier;Item.SKU;Billing.LastName;Item.Name;Billing.FirstName;Billing.Title;"
         "User.Email;Order.Channel\r\n"
         "1;OX9;S1;Stra\xC3\x9F"
         "e;Scarf;Eva;Mrs;eva@example.com;web\r\n"
         "4;OX9;G2;Stra\xC3\x9F"
         "e;Gloves;Eva;Mrs;eva@example.com;web\r\n",
         {"OX9|Mrs Eva Stra\xC3\x9F"
          "e|eva@example.com|Scarf|S1|1",
          "OX9|Mrs Eva Stra\xC3\x9F"
          "e|eva@example.com|Gloves|G2|4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat1", c.preset);
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep1", c.separator);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportUseNewHeading1", 1);
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportNewHeading1", NativeImportPresetHeader(c.preset));
        const CString path = Home() + "shop export " + CString(std::to_string(c.preset).c_str()) + ".csv";
        WriteWholeFile(path, c.file);
        ASSERT_TRUE(Import(path));
        CString sql =
            "SELECT o.sSalesNum, i.sName, i.sEmail, l.sItemTitle, l.sSKU, l.nQty FROM TOrder o INNER JOIN TCustomer i "
            "ON o.nInvoiceSeq = i.nCustSeq INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq WHERE o.sSalesNum IN ";
        // The query also asks for 7AB13 and for an empty sales number, so a withdrawal or a row
        // without its key that was stored after all would appear among the rows.
        sql += c.preset == 5 ? "('7AB12', '7AB13')" : c.preset == 2 ? "('E100', 'E101', '')" : "('OX9')";
        EXPECT_EQ(Rows(sql + " ORDER BY o.sSalesNum, l.nOrderLineSeq"), c.rows);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine WHERE sSKU = 'P1'"), 0) << "a line without its key is dropped";
    }
}
}  // namespace

namespace {
TEST_P(ImportEngineTest, TheFilesTotalTaxIsTheOrdersWithOrWithoutACurrencySign) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "orders.csv";
    // The pound signs stand in pieces of their own because the digits after them would be read as
    // part of the hex escape.
    WriteWholeFile(path,
                   "Order ID,Payment Status,Invoice Customer,Item title,SKU,Item quantity,Item price,Item total,"
                   "Item tax,Total P&P,Total Tax,Grand total\r\n"
                   "P1,Paid,Ann,Mug,M,1,\xC2\xA3"
                   "10.00,\xC2\xA3"
                   "10.00,\xC2\xA3"
                   "2.00,\xC2\xA3"
                   "3.95,\xC2\xA3"
                   "3.00,\xC2\xA3"
                   "16.95\r\n"
                   "P2,Paid,Bea,Mug,M,1,10.00,10.00,2.00,3.95,3.00,16.95\r\n");
    ASSERT_TRUE(Import(path));
    // Both orders: sales 10.00, tax 3.00 as the file says, grand total 16.95.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE ABS(dSubTotal - 10) < 0.005 AND ABS(dSubTotalTax - 3) < 0.005 "
                    "AND ABS(dTotalTax - 3) < 0.005 AND ABS(dGrandTotal - 16.95) < 0.005"),
              2);
}
}  // namespace

namespace {
// Orders refused by the site at the start, in the middle and at the end of a run
// of many: each of them is rolled back and named once, the others are stored once
// with all their lines, and the run's count and log say so.
TEST_P(ImportEngineTest, RefusedOrdersAmongManyLeaveTheOthersStoredOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(RefuseLinesOfSkuBad());
    // Nine of the 70 orders, at both ends, alone and in runs of two and three, so that a refusal
    // meets orders just written as well as others just rolled back.
    const std::set<int> refused = {1, 2, 31, 32, 33, 40, 64, 65, 70};
    const int orders = 70;
    CString file = "Order ID,Payment Status,Invoice Customer,Item title,SKU,Item quantity,Item price\r\n";
    std::vector<CString> expected, named;
    for (int n = 1; n <= orders; ++n) {
        CString id;
        id.Format("O%02d", n);
        // Gives one to three lines: order 1 has 2, order 2 has 3 and order 3 has 1.
        const int lines = 1 + n % 3;
        for (int l = 0; l < lines; ++l) {
            CString row;
            // A new product every few orders, so that the refused ones also add products.
            row.Format("%s,%s,%s,Item %d,SKU-%d,%d,5.00\r\n", id, l ? "" : "Paid", l ? "" : ("Buyer " + id).GetString(),
                       l, (n + l) / 4, l + 1);
            file += row;
        }
        if (refused.count(n)) {
            // The refused line comes last, so the order's customers and good lines are already
            // written when it fails.
            file += id + ",,,Broken,BAD,1,5.00\r\n";
            named.push_back("Order " + id + " was not imported: a write failed and the order was rolled back.");
        } else {
            CString row;
            row.Format("%s:%d", id, lines);
            expected.push_back(row);
        }
    }
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path, file.GetString());
    theLog.Reset();
    // Keeps the log lines in memory for the checks below.
    theLog.BeginCapture(true);
    EXPECT_FALSE(Import(path)) << "the refused orders were not written";
    const CStringArray* captured = theLog.GetCapturedLines();
    std::vector<CString> notImported;
    long processedLines = 0;
    CString processed;
    // The summary counts orders, not file lines: here 61 processed and 9 removed.
    processed.Format("%d items successfully processed. %d lines removed", orders - static_cast<int>(refused.size()),
                     static_cast<int>(refused.size()));
    for (int i = 0; i < captured->GetSize(); ++i) {
        const CString& line = (*captured)[i];
        const int at = line.Find("Order O");
        // Cuts off whatever the log puts before the message. As named was filled in file order,
        // the comparison also fails if an order is reported twice or out of turn.
        if (at >= 0 && line.Find("was not imported") >= 0) notImported.push_back(line.Mid(at));
        if (line.Find(processed) >= 0) ++processedLines;
    }
    // Capture ends after the loop, because captured points at lines that belong to the log.
    theLog.BeginCapture(false);
    EXPECT_EQ(notImported, named);
    EXPECT_EQ(processedLines, 1);
    EXPECT_EQ(m_nLastCount, orders - static_cast<long>(refused.size()));
    const char* perOrder =
        "SELECT o.sSalesNum || ':' || COUNT(l.nOrderLineSeq) FROM TOrder o LEFT JOIN TOrderLine l ON l.nOrderSeq = "
        "o.nOrderSeq GROUP BY o.nOrderSeq, o.sSalesNum ORDER BY o.sSalesNum";
    EXPECT_EQ(Rows(perOrder), expected);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer WHERE sName LIKE 'Buyer O%' AND sName NOT IN (SELECT 'Buyer ' || "
                    "sSalesNum FROM TOrder)"),
              0)
        << "the refused orders' customers went with them";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"), 0);
    // Equal counts mean that no line number was handed out twice after a rollback; the next check
    // does the same for SKUs.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), Count("SELECT COUNT(DISTINCT nOrderLineSeq) FROM TOrderLine"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain"), Count("SELECT COUNT(DISTINCT sSKU) FROM TProductMain"));
    // BAD is the SKU found in refused orders alone; each of the others also stands in a stored
    // one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain WHERE sSKU NOT IN (SELECT sSKU FROM TOrderLine)"), 0)
        << "a product only a refused order added went with it";
    // Without the refusal the next run adds just the refused orders.
    ASSERT_TRUE(Db().ExecuteSQL("DROP TRIGGER refuse"));
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(m_nLastCount, static_cast<long>(refused.size()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), orders);
    // One such line for each of the nine orders, so none was stored twice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine WHERE sSKU = 'BAD'"), static_cast<long>(refused.size()));
}
}  // namespace

namespace {
// The dispatch an import gives an order stored before stays when an order after
// it in the same run is refused.
TEST_P(ImportEngineTest, ADispatchGivenToAStoredOrderStaysWhenALaterOrderIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Has to be on before the second run, which brings the dispatch date for X1.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "", "OutsideShipping", 1);
    const CString path = Home() + "orders.csv";
    WriteWholeFile(path,
                   "Order ID,Payment Status,Invoice Customer,Item title,SKU,Item quantity,Item price\r\n"
                   "X1,Paid,Xia,Mug,M,1,5.00\r\n");
    ASSERT_TRUE(Import(path));
    // Shows that the order starts out undispatched, so a status other than 0 at the end comes from
    // the second run.
    ASSERT_EQ(Count("SELECT nShippedStatus FROM TOrder WHERE sSalesNum = 'X1'"), 0);
    ASSERT_TRUE(RefuseLinesOfSkuBad());
    // X1 stands between new orders and before C1, whose second line is refused. Rolling back C1
    // must undo neither the dispatch just given to X1 nor the orders A1 and B1.
    WriteWholeFile(path,
                   "Order ID,Payment Status,Dispatch date,Invoice Customer,Item title,SKU,Item quantity,Item price\r\n"
                   "A1,Paid,,Ann,Mug,M,1,5.00\r\n"
                   "X1,Paid,2024/03/06 10:00,Xia,Mug,M,1,5.00\r\n"
                   "B1,Paid,,Bea,Tea,T,1,5.00\r\n"
                   "C1,Paid,,Cal,Mug,M,1,5.00\r\n"
                   "C1,,,,Broken,BAD,1,5.00\r\n"
                   "D1,Paid,,Dan,Tea,T,1,5.00\r\n");
    EXPECT_FALSE(Import(path)) << "C1 was not written";
    // A1, B1 and D1. X1 was stored before, so its new dispatch does not count as an import.
    EXPECT_EQ(m_nLastCount, 3);
    EXPECT_EQ(Rows("SELECT sSalesNum FROM TOrder ORDER BY sSalesNum"),
              (std::vector<CString>{"A1", "B1", "D1", "X1"}));
    EXPECT_NE(Count("SELECT nShippedStatus FROM TOrder WHERE sSalesNum = 'X1'"), 0);
    // One line for each of the four orders: X1 did not get its line a second time, and the first
    // line of C1 is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 4);
}
}  // namespace
