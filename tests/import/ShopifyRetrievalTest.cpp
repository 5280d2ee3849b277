// The Shopify order download on both engines against a fake shop on 127.0.0.1
// over TLS: Link paging over three pages imports every order once, and empty,
// cut, malformed, throttled, failed, endlessly paging and silent replies import nothing.
#include <gtest/gtest.h>

#include "ShopifyPeer.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "platform/net/NetTransfer.h"

namespace {

// One order of the fake shop with two line items; the title holds a quote and a comma.
std::string OrderJson(int number) {
    // The number also makes up the ids: 1001 gives order id 1001000, line ids 10011 and 10012, and
    // variants 100111 and 100122. Orders with different numbers therefore share no id.
    const std::string n = std::to_string(number);
    // The amounts agree with each other: 2 x 5.00 + 1 x 10.00 = 20.00, two taxes of 2.00 make
    // 4.00, and the total is 24.00. The street's literal is broken before its last "e" because a
    // hex escape takes in every hex digit that follows, and "e" is one.
    return "{\"id\":" + n + "000,\"name\":\"#" + n + "\",\"email\":\"buyer" + n +
           "@example.com\",\"created_at\":\"2024-03-05T14:30:00Z\","
           "\"currency\":\"GBP\",\"financial_status\":\"paid\",\"fulfillment_status\":null,"
           "\"subtotal_price\":\"20.00\",\"total_price\":\"24.00\",\"total_tax\":\"4.00\",\"taxes_included\":false,"
           "\"payment_gateway_names\":[\"paypal\"],\"tags\":\"gift, wholesale\",\"note\":\"Leave \\\"here\\\", "
           "please\","
           "\"billing_address\":{\"name\":\"Zo\xC3\xAB M\xC3\xBCller\",\"address1\":\"1 Stra\xC3\x9F"
           "e\","
           "\"city\":\"Bath\",\"zip\":\"BA1 1AA\",\"country\":\"United Kingdom\"},"
           "\"shipping_address\":{\"name\":\"Zo\xC3\xAB M\xC3\xBCller\",\"address1\":\"1 Stra\xC3\x9F"
           "e\","
           "\"city\":\"Bath\",\"zip\":\"BA1 1AA\",\"country\":\"United Kingdom\"},"
           "\"shipping_lines\":[{\"code\":\"Standard\",\"price\":\"0.00\"}],"
           "\"line_items\":[{\"id\":" +
           n + "1,\"variant_id\":" + n +
           "11,\"sku\":\"SKU-A\",\"title\":\"Tea \\\"Earl Grey\\\", loose\","
           "\"price\":\"5.00\",\"quantity\":2,\"grams\":250,\"tax_lines\":[{\"title\":\"VAT\",\"price\":\"2.00\","
           "\"rate\":0.2}]},"
           "{\"id\":" +
           n + "2,\"variant_id\":" + n +
           "22,\"sku\":\"SKU-B\",\"title\":\"Mug\",\"price\":\"10.00\","
           "\"quantity\":1,\"grams\":400,\"tax_lines\":[{\"title\":\"VAT\",\"price\":\"2.00\",\"rate\":0.2}]}]}";
}

// Runs a whole automatic import, from download to stored orders, against a fake shop that each
// test starts itself. The address of that shop reaches the import through the settings.
class ShopifyRetrievalTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // The base class may have skipped the test, and then there is no site to open.
        if (Skipped()) return;
        OpenSite();
        // The fake shop shows its own certificate, so the client has to be told to trust it or
        // every TLS connection would fail.
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        // The 4 at the end of the name is the type id that RunShop gives its entry; the two have
        // to be changed together.
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat4", 6);
    }
    void TearDown() override {
        // The bundle is set by a free function and so outlives the fixture; clearing it keeps the
        // fake shop's certificate from being trusted in later tests.
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    // On MariaDB the site goes by the name of the test's schema, on SQLite by a fixed name.
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Runs the type "Shop" (id 4) as the automation program's import task does.
    bool RunShop(const CString& host) {
        // The host has to be in the settings before the import starts, because nothing else passed
        // to the run says where the shop is. Each test's peer has its own.
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", host);
        CImportOrders run(false, nullptr, Site(), true, false, "", false);
        // Starts from an empty list of types, so that the entry added below is the one the command
        // finds under the name Shop.
        run.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Shop";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 4;
        // For this type the file field holds the shop's account in four bracketed parts instead of
        // a path. The paging test expects the same text back from GetConnectionText.
        entry.file = "#[myshop][key-123][secret-pass-456][7]";
        run.AddType(entry);
        run.m_bAutomationRun = true;
        run.m_dwWaitAfterFile = 0;
        // The result is false when the download fails, which the tests of bad replies rely on.
        return RunAutomaticImportCommand(run, "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]", Site());
    }
    // Opens a connection of its own for each count, so it sees what the import has really stored
    // and not the state of a connection the test keeps open.
    long Orders() {
        CDatabaseConnection db;
        return QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
    }
    std::string LogText() {
        // The log file is closed first, so that lines still held in memory are on disk before it
        // is read.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    CRegistryKey m_reg;
};

// Follows five orders through the download, the file in between and the tables, and then runs the
// import again.
TEST_P(ShopifyRetrievalTest, LinkPagingOverThreePagesImportsEveryOrderOnceAndTheFileGoes) {
    SKIP_SITE_WITHOUT_MARIADB();
    CShopifyPeer peer;
    for (int n : {1001, 1002, 1003, 1004, 1005}) peer.orders.push_back(OrderJson(n));
    peer.callLimit = "3/40";
    const CString host = peer.Start();
    ASSERT_TRUE(RunShop(host));
    const auto requests = peer.Requests("GET", "orders.json");
    // This stops the test if the number is wrong, since the checks below index the first three
    // requests.
    ASSERT_EQ(requests.size(), 3u);
    // Shopify lists only open orders unless it is asked for any status.
    EXPECT_NE(requests[0].target.find("status=any"), std::string::npos);
    // Later pages are asked for with the page_info of the reply before, so these values show that
    // the Link header was followed in order.
    EXPECT_NE(requests[1].target.find("page_info=1"), std::string::npos);
    EXPECT_NE(requests[2].target.find("page_info=2"), std::string::npos);
    EXPECT_EQ("Basic " + std::string("a2V5LTEyMzpzZWNyZXQtcGFzcy00NTY="), requests[0].authorization);
    EXPECT_EQ(Orders(), 5);
    CDatabaseConnection db;
    // Five orders with two lines each.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrderLine", {}), 10);
    CString title;
    ASSERT_TRUE(
        QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'SKU-A' ORDER BY nOrderLineSeq", {}, title));
    // The escaped quotes and the comma in the title have to survive both the JSON and the CSV file
    // the orders pass through.
    EXPECT_EQ(title, "Tea \"Earl Grey\", loose");
    CString street;
    ASSERT_TRUE(QueryBound(db, "SELECT sAddress1 FROM TCustomer WHERE sName = ?",
                           {BoundText("Zo\xC3\xAB M\xC3\xBCller")}, street));
    EXPECT_EQ(street,
              "1 Stra\xC3\x9F"
              "e");
    // Every order and line names the shop's account, every line the shop's order id: shipping reaches the shop.
    const long connectId = QueryBoundLong(db, "SELECT MAX(nConnectID) FROM TOrder", {});
    // The highest and the lowest account id being equal means that all orders name the same
    // account.
    EXPECT_EQ(QueryBoundLong(db, "SELECT MIN(nConnectID) FROM TOrder", {}), connectId);
    // An id of 0 would name no stored account, and the lookups below would tell nothing.
    ASSERT_GT(connectId, 0);
    EXPECT_EQ(GetConnectionText(connectId), "#[myshop][key-123][secret-pass-456][7]");
    // The join counts a line only if account, line type and order id all match, so 10 means that
    // every line of the five orders has all three.
    EXPECT_EQ(QueryBoundLong(db,
                             "SELECT COUNT(*) FROM TOrderLine INNER JOIN TOrder ON TOrder.nOrderSeq = "
                             "TOrderLine.nOrderSeq WHERE TOrderLine.nConnectID2 = ? AND TOrderLine.nOrderType2 = ? "
                             "AND TOrderLine.sTransID = TOrder.sTransactionID",
                             {BoundLong(connectId), BoundLong(21)}),  // 21: a Shopify line
              10);
    CString transId;
    ASSERT_TRUE(QueryBound(db, "SELECT sTransID FROM TOrderLine WHERE sSKU = 'SKU-B' ORDER BY nOrderLineSeq", {},
                           transId));
    // The first SKU-B line belongs to order 1001, whose id in the JSON is 1001 followed by 000.
    EXPECT_EQ(transId, "1001000");
    // The file between download and import must be gone once its orders are stored.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv")));
    // The password never reaches a log in the clear.
    EXPECT_EQ(std::string::npos, LogText().find("secret-pass-456"));
    // The copies of what was sent and received are files of their own beside the program, so they
    // are searched as well as the log.
    for (const char* name : {"ShopifySent.xml", "ShopifyReceived.xml"})
        EXPECT_EQ(std::string::npos, ReadWholeFile(GetProgramFilePath(name)).find("secret-pass-456")) << name;
    // A second run fetches the same orders and adds none.
    ASSERT_TRUE(RunShop(host));
    // Three more requests make six: the second run reads all pages again and leaves out the orders
    // only when it imports them.
    EXPECT_EQ(peer.Requests("GET", "orders.json").size(), 6u);
    EXPECT_EQ(Orders(), 5);
}

// Each case spoils the download in another way and expects the same outcome: a false result, no
// orders, no file left and a line in the log that tells the reason.
TEST_P(ShopifyRetrievalTest, EmptyCutMalformedThrottledFailedEndlessAndSilentRepliesImportNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Four pages are enough for the three pages of good orders and keep the endless case short.
    // The same number appears in that case's log line.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "MaxOrderPages", 4);
    // The silent case lasts until the time-out, so two seconds keep the test quick.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
    using Mode = CShopifyPeer::Mode;
    // The mode applies from call number fromCall on, and calls before it get good replies. With 3,
    // two good pages arrive before the failure, and their orders must not be imported either.
    const struct {
        const char* name;
        Mode mode;
        int fromCall;
        const char* logLine;
    } cases[] = {
        {"empty", Mode::Empty, 1, "Shopify: There is a problem retrieving orders (58)"},
        {"cut", Mode::Cut, 1, "Shopify: There is a problem retrieving orders (58)"},
        {"malformed", Mode::Malformed, 1, "Shopify: There is a problem retrieving orders (58)"},
        {"no order list", Mode::NoList, 1, "Shopify: The reply holds no order list"},
        {"bad member", Mode::Normal, 1, "Shopify: There is a problem retrieving orders (48)"},
        {"errors", Mode::Errors, 1, "Shopify: There is a problem retrieving orders (46)"},
        {"throttled", Mode::Throttled, 1, "Shopify: There is a problem retrieving orders (47)"},
        {"failed on page 3", Mode::ServerError, 3, "Shopify: There is a problem retrieving orders (58)"},
        {"same next link", Mode::Looping, 1,
         "Shopify: The order list did not end after 2 pages. No orders were retrieved"},
        {"pages without end", Mode::Endless, 1,
         "Shopify: The order list did not end after 4 pages. No orders were retrieved"},
        {"silent", Mode::Stalled, 2, "Shopify: There is a problem retrieving orders (45)"},
    };
    // Every case gets a fresh shop. The tables need no clearing in between, because each case has
    // to leave them empty.
    for (const auto& c : cases) {
        CShopifyPeer peer;
        for (int n : {2001, 2002, 2003, 2004, 2005}) peer.orders.push_back(OrderJson(n));
        if (std::string(c.name) == "bad member") {
            // Only the last of the five orders is spoilt, by a quantity sent as text instead of a
            // number. The replaced piece is 12 characters long, quotes and colon included. One
            // such order makes the whole download fail.
            std::string& order = peer.orders[4];
            order.replace(order.find("\"quantity\":2"), 12, "\"quantity\":\"2\"");
        }
        // The fault is set before the shop starts, so it is in place for the first request.
        peer.Answer("orders.json", c.mode, c.fromCall);
        const CString host = peer.Start();
        EXPECT_FALSE(RunShop(host)) << c.name;
        const size_t hits = peer.Requests("GET", "orders.json").size();
        // At least one request shows that the failure came from the reply and not from a shop that
        // was never reached.
        EXPECT_GT(hits, 0u) << c.name;
        // The page limit of 4 is also the upper bound for requests, so a failing call can't be
        // repeated without end.
        EXPECT_LE(hits, 4u) << c.name;
        EXPECT_EQ(Orders(), 0) << c.name;
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv"))) << c.name;
        EXPECT_NE(std::string::npos, LogText().find(c.logLine)) << c.name;
    }
}

// Combines a refused connection with the file of an earlier run, which would otherwise look like a
// fresh download.
TEST_P(ShopifyRetrievalTest, AShopWithAnUntrustedCertificateIsRefusedAndAnOldFileIsNotImported) {
    SKIP_SITE_WITHOUT_MARIADB();
    CShopifyPeer peer;
    peer.orders.push_back(OrderJson(3001));
    const CString host = peer.Start();
    // The file of an earlier run goes before the download, so it cannot be imported in its place.
    WriteWholeFile(GetProgramFilePath("ShopifyOrders.csv"), "Order ID,Invoice Email\r\nOLD1,old@example.com\r\n");
    // Takes back the trust that SetUp gave the fake shop's certificate, so the TLS connection has
    // to fail.
    NetSetCaBundle("");
    EXPECT_FALSE(RunShop(host));
    // No request arrived at all, so the account's key and password were not sent to a shop whose
    // certificate was refused.
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(Orders(), 0);
    // The old file is gone although the download failed, so OLD1 had no chance to be imported.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv")));
    EXPECT_NE(std::string::npos, LogText().find("Shopify: There is a problem retrieving orders (45)"));
}

// Looks at columns that come after the awkward values; a row split or shifted by a comma, quote or
// line break would put other values in them.
TEST_P(ShopifyRetrievalTest, PlainValuesWithCommasQuotesAndLineBreaksKeepEveryColumn) {
    SKIP_SITE_WITHOUT_MARIADB();
    CShopifyPeer peer;
    // An order name, SKU, vendor and company that would split or shift a row written unquoted.
    peer.orders.push_back(
        R"({"id":77,"name":"#20,01","email":"a,\"b\"@example.com","created_at":"2024-03-05T14:30:00Z",)"
        R"("currency":"GBP","financial_status":"pa\"id","subtotal_price":"9.00","total_price":"9.00",)"
        R"("total_tax":"0.00","tags":"x","billing_address":{"name":"Ann","company":"Two\r\nLines \"Ltd\"",)"
        R"("city":"Bath","country":"United Kingdom"},"shipping_address":{"name":"Ann","city":"Bath",)"
        R"("country":"United Kingdom"},"line_items":[{"id":1,"variant_id":2,"sku":"SK,U\"1'\\;]",)"
        R"("title":"T","vendor":"Acme, Ltd","price":"3.00","quantity":3,"grams":0}]})");
    // The order above is a raw literal, so its backslashes reach the shop as JSON escapes: the SKU
    // text "SK,U\"1'\\;]" stands for SK,U"1'\;] once it is parsed.
    const CString host = peer.Start();
    ASSERT_TRUE(RunShop(host));
    CDatabaseConnection db;
    // One order, although the company name holds a line break that could end the row early.
    EXPECT_EQ(Orders(), 1);
    CString sku;
    ASSERT_TRUE(QueryBound(db, "SELECT sSKU FROM TOrderLine", {}, sku));
    EXPECT_EQ(sku, "SK,U\"1\\;]");  // SKUs lose their apostrophes, as the program's SKUs do
    EXPECT_EQ(QueryBoundLong(db, "SELECT nQty FROM TOrderLine", {}), 3);
    CString city;
    ASSERT_TRUE(QueryBound(db, "SELECT sAddress3 FROM TCustomer WHERE sName = 'Ann'", {}, city));
    // The city follows the company in the address, so it arrives whole only if the company's
    // quotes and line break stayed inside their column.
    EXPECT_EQ(city, "Bath");
}

// Every test above runs on SQLite and on MariaDB; each begins with a check that skips it when
// there is no MariaDB to use.
INSTANTIATE_TEST_SUITE_P(Engines, ShopifyRetrievalTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
