// The eBay order download on both engines against a fake Trading API on
// 127.0.0.1 over TLS: HasMoreOrders paging imports every order once, and empty,
// cut, malformed, throttled and endlessly paging replies import nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "SiteEngines.h"
#include "WebPeer.h"
#include "connectors/ebay/EbaySettings.h"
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

const char kToken[] = "AgAAAA-secret-token-777";
const char kCertId[] = "cert-9999-secret";

// One order: a one-line order for an odd number, a two-line order for an even one.
std::string OrderXml(int number) {
    const std::string n = std::to_string(number);
    // The suffix keeps two lines of one order apart, because everything else in their ids comes
    // from the order number. The ids have to stay stable between calls: the repeated import must
    // see the same orders again, and kNotes refers to one of them.
    auto line = [&](const std::string& suffix, const char* sku, const char* title, const char* price, int qty) {
        return "<Transaction><Buyer><Email>buyer" + n + "@example.com</Email></Buyer><Item><ItemID>11" + n +
               "</ItemID><Title>" + title + "</Title><SKU>" + sku + "</SKU></Item><TransactionID>T" + n + suffix +
               "</TransactionID><QuantityPurchased>" + std::to_string(qty) +
               "</QuantityPurchased><TransactionPrice currencyID=\"GBP\">" + price +
               "</TransactionPrice><OrderLineItemID>11" + n + "-T" + n + suffix + "</OrderLineItemID></Transaction>";
    };
    const bool two = number % 2 == 0;
    // The comma and double quotes in the title are deliberate, as both have a meaning in a
    // comma-separated file. The paging test checks what becomes of them.
    std::string lines = line("a", "SKU-A", "Tea, \"Earl Grey\"", "5.00", 2);
    if (two) lines += line("b", "SKU-B", "Mug", "10.00", 1);
    // The totals must agree with the lines. Two lines give 2 x 5.00 + 1 x 10.00 = 20.00, plus 4.00
    // postage makes 24.00; the single line gives 10.00 + 4.00 = 14.00.
    const std::string total = two ? "24.00" : "14.00";
    // In the street name the literal is broken off after \x9F because a hex escape takes every hex
    // digit that follows it, and the next letter, e, is one.
    return "<Order><OrderID>" + n +
           "-ORD</OrderID><OrderStatus>Completed</OrderStatus>"
           "<AmountPaid currencyID=\"GBP\">" +
           total + "</AmountPaid><BuyerUserID>buyer" + n +
           "</BuyerUserID><CheckoutStatus><eBayPaymentStatus>NoPaymentFailure</eBayPaymentStatus>"
           "<Status>Complete</Status><PaymentMethod>PayPal</PaymentMethod></CheckoutStatus>"
           "<PaidTime>2024-03-05T14:30:00.000Z</PaidTime>"
           "<ShippingServiceSelected><ShippingService>UK_RoyalMailFirstClass</ShippingService>"
           "<ShippingServiceCost currencyID=\"GBP\">4.00</ShippingServiceCost></ShippingServiceSelected>"
           "<ShippingDetails><SellingManagerSalesRecordNumber>" +
           n +
           "</SellingManagerSalesRecordNumber><SalesTaxPercent>0.0</SalesTaxPercent></ShippingDetails>"
           "<CreatedTime>2024-03-05T14:00:00.000Z</CreatedTime><Subtotal>" +
           (two ? "20.00" : "10.00") + "</Subtotal><Total currencyID=\"GBP\">" + total +
           "</Total><SellerUserID>tea-shop</SellerUserID>"
           "<ShippingAddress><Name>Zo\xC3\xAB M\xC3\xBCller</Name><Street1>1 Stra\xC3\x9F"
           "e</Street1>"
           "<CityName>Bath</CityName><Country>GB</Country><PostalCode>BA1 1AA</PostalCode></ShippingAddress>"
           "<TransactionArray>" +
           lines + "</TransactionArray></Order>";
}

// The more text goes into HasMoreOrders as it stands, and null leaves the element out altogether.
std::string OrdersPage(std::initializer_list<int> numbers, const char* more) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope><soapenv:Body><GetOrdersResponse>"
        "<Ack>Success</Ack><OrderArray>";
    for (int n : numbers) text += OrderXml(n);
    text += "</OrderArray>";
    if (more) text += std::string("<HasMoreOrders>") + more + "</HasMoreOrders>";
    return text + "</GetOrdersResponse></soapenv:Body></soapenv:Envelope>";
}

// The line id belongs to the first line of order 1001 as OrderXml builds it: 11 + 1001, then -T +
// 1001 + a. Change both together or the note matches no line.
const char kNotes[] =
    "<GetMyeBaySellingResponse><Ack>Success</Ack><SoldList><OrderTransactionArray><OrderTransaction>"
    "<Email>buyer1001@example.com</Email><PrivateNotes>Gift wrap</PrivateNotes>"
    "<OrderLineItemID>111001-T1001a</OrderLineItemID></OrderTransaction></OrderTransactionArray>"
    "<PaginationResult><TotalNumberOfPages>1</TotalNumberOfPages></PaginationResult></SoldList>"
    "</GetMyeBaySellingResponse>";

using Answer = std::function<void(int page, const httplib::Request&, httplib::Response&)>;

// Fixture for both engines. A test starts a peer, hands Serve a function that answers the order
// calls, and runs the import against the peer's host. The handler runs on the server's side while
// the import waits, so the tests look at the recorded calls once the run has returned.
class EbayRetrievalTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // On a skipped engine nothing is opened or written, which is why each test also begins
        // with the skip macro.
        if (Skipped()) return;
        OpenSite();
        // The peer's own certificate is made the trusted one; without this the TLS connection is
        // refused, as the last test shows.
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        SaveEbayCredentials(false, {"TarvelloO-prod-1234-5678-9abc-def012345678", "dev-guid", kCertId, "Ru-Name"});
    }
    void TearDown() override {
        // The bundle is set outside the fixture object, so it is put back here and does not carry
        // over into the next test.
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Serves GetMyeBaySelling with one note and GetOrders through the answer.
    void Serve(CWebPeer& peer, Answer answer) {
        // The answer is captured by value because requests arrive after Serve has returned. The
        // fixture is captured by pointer, so a peer must not outlive it; the tests keep their
        // peers as locals.
        peer.Server().Post("/wsapi", [this, answer](const httplib::Request& req, httplib::Response& res) {
            // The lock is held while the answer runs too, so answers are called one at a time.
            std::lock_guard<std::mutex> lock(m_mutex);
            // Bodies are kept for every call, whereas m_calls further down gets only those that
            // the two early returns let through. This keeps the side calls out of the page counts.
            m_bodies.push_back(req.body);
            if (req.get_param_value("callname") == "GetMyeBaySelling") {
                res.set_content(kNotes, "text/xml");
                return;
            }
            // The shipping services: none, so the built-in list serves.
            if (req.get_param_value("callname") == "GeteBayDetails") {
                res.set_content("<GeteBayDetailsResponse><Ack>Success</Ack></GeteBayDetailsResponse>", "text/xml");
                return;
            }
            m_calls.push_back(req.get_param_value("callname") + " " + req.get_param_value("siteid"));
            const size_t at = req.body.find("<ns1:PageNumber>");
            // 16 is the length of the opening PageNumber tag, and atoi stops at the closing one,
            // so "<ns1:PageNumber>2</ns1:PageNumber>" gives 2. A request without the tag is passed
            // on as page 0.
            answer(at == std::string::npos ? 0 : atoi(req.body.c_str() + at + 16), req, res);
        });
    }
    // Runs the type "Bay" (id 5) as the automation program's import task does.
    bool RunBay(const CString& host) {
        // Written for every run, since each peer reports its own host from Start, which must
        // therefore be called first.
        m_reg.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", host);
        CImportOrders run(false, nullptr, Site(), true, false, "", false);
        // The count is set to zero before AddType so that Bay is the one type in the list.
        run.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Bay";
        entry.orderType = 1;
        entry.typeId = 5;
        // For this type the file field holds bracketed settings with the token as the fourth, not
        // a path. The paging test expects the part up to the token to come back as the account
        // text.
        entry.file = CString("#[3][0][2028-06-01][") + kToken + "][7][0][0][0][0]";
        run.AddType(entry);
        run.m_bAutomationRun = true;
        run.m_dwWaitAfterFile = 0;
        return RunAutomaticImportCommand(run, "Bay [" + ReadImportTypes(1, -1, -1) + "]", Site());
    }
    long Count(const char* sql) {
        CDatabaseConnection db;
        return QueryBoundLong(db, sql, {});
    }
    std::string LogText() {
        // The log is closed before it is read, so that lines still held in a buffer are in the
        // file.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    CRegistryKey m_reg;
    std::mutex m_mutex;
    std::vector<std::string> m_calls, m_bodies;
};

TEST_P(EbayRetrievalTest, HasMoreOrdersPagingImportsEveryOrderOnceWithItsLinesAndNotes) {
    SKIP_SITE_WITHOUT_MARIADB();
    CWebPeer peer(true);
    // Three pages carry 2 + 1 + 1 orders, and only the last one says false, so stopping early or
    // reading on would change the call list checked below.
    Serve(peer, [](int page, const httplib::Request&, httplib::Response& res) {
        if (page == 1) res.set_content(OrdersPage({1001, 1002}, "true"), "text/xml");
        else if (page == 2) res.set_content(OrdersPage({1003}, "true"), "text/xml");
        else res.set_content(OrdersPage({1004}, "false"), "text/xml");
    });
    const CString host = peer.Start();
    ASSERT_TRUE(RunBay(host));
    EXPECT_EQ((std::vector<std::string>{"GetOrders 3", "GetOrders 3", "GetOrders 3"}), m_calls);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 4);
    // One-line orders 1001 and 1003, two-line orders 1002 and 1004.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 6);
    CDatabaseConnection db;
    CString title, name, total, pnp, notes;
    ASSERT_TRUE(
        QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'SKU-A' ORDER BY nOrderLineSeq", {}, title));
    // The comma has become a space, hence the two spaces in a row, and the double quotes have
    // become apostrophes.
    EXPECT_EQ(title, "Tea  'Earl Grey'");
    ASSERT_TRUE(QueryBound(db, "SELECT sName FROM TCustomer ORDER BY nCustSeq", {}, name));
    EXPECT_EQ(name, "Zo\xC3\xAB M\xC3\xBCller");
    ASSERT_TRUE(QueryBound(db, "SELECT dGrandTotal FROM TOrder WHERE sSalesNum = '1002'", {}, total));
    EXPECT_DOUBLE_EQ(atof(total), 24.0);
    ASSERT_TRUE(QueryBound(db, "SELECT dTotalPnP FROM TOrder WHERE sSalesNum = '1002'", {}, pnp));
    EXPECT_DOUBLE_EQ(atof(pnp), 4.0);
    // A one-line order holds 2 items and a two-line order 2 + 1 = 3.
    EXPECT_EQ(Count("SELECT SUM(nQty) FROM TOrderLine"), 2 + 3 + 2 + 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nPaymentStatus = 10"), 4);
    // Orders and lines name the account they came from, so shipping them reaches eBay.
    const long account = Count("SELECT MAX(nConnectID) FROM TOrder");
    ASSERT_GT(account, 0);
    // The settings after the token are not part of the stored text.
    EXPECT_EQ(GetConnectionText(account), CString("#[3][0][2028-06-01][") + kToken + "]");
    EXPECT_EQ(Count(("SELECT COUNT(*) FROM TOrder WHERE nConnectID = " + std::to_string(account)).c_str()), 4);
    EXPECT_EQ(Count(("SELECT COUNT(*) FROM TOrderLine WHERE nConnectID2 = " + std::to_string(account)).c_str()), 6);
    CString orderDate;
    ASSERT_TRUE(QueryBound(db, "SELECT sOrderDate FROM TOrder WHERE sSalesNum = '1001'", {}, orderDate));
    // This is the CreatedTime of the reply; PaidTime is half an hour later, so a mix-up would show
    // as 14:30.
    EXPECT_EQ(orderDate, "2024/03/05 14:00");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("EbayOrders.csv")));
    // The token and the certificate id never reach a log in the clear.
    for (const char* name : {"EbaySent.xml", "EbayReceived.xml"}) {
        const std::string text = ReadWholeFile(GetProgramFilePath(name));
        EXPECT_EQ(std::string::npos, text.find(kToken)) << name;
        EXPECT_EQ(std::string::npos, text.find(kCertId)) << name;
    }
    // The token did go out in the last request, so its absence from the logs is not due to it
    // never having been used.
    EXPECT_NE(std::string::npos, m_bodies.back().find(kToken));
    EXPECT_EQ(std::string::npos, LogText().find(kToken));
    // A second run reads the same orders and adds none.
    m_calls.clear();
    ASSERT_TRUE(RunBay(host));
    // All three pages are fetched again, so the repeated orders are recognised after the download
    // and not by skipping it.
    EXPECT_EQ(m_calls.size(), 3u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 6);
}

struct BadReply {
    const char* name;
    Answer answer;
    const char* logLine;
};

TEST_P(EbayRetrievalTest, EmptyCutMalformedThrottledAndEndlessRepliesImportNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Four is the limit named in the last case's log line and the upper bound on calls checked in
    // the loop.
    m_reg.WriteInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxOrderPages", 4);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 1);
    const std::vector<BadReply> cases = {
        {"empty", [](int, const httplib::Request&, httplib::Response& res) { res.set_content("", "text/xml"); },
         "Ebay: There is a problem retrieving orders (46)"},
        {"cut",
         [](int, const httplib::Request&, httplib::Response& res) {
             // The body is sent as a complete HTTP reply of half the size, so the transfer itself
             // succeeds and only the missing end of the XML gives the cut away.
             const std::string page = OrdersPage({2001, 2002}, "false");
             res.set_content(page.substr(0, page.size() / 2), "text/xml");
         },
         "Ebay: The order reply from Ebay is incomplete. No orders were retrieved"},
        {"malformed",
         [](int, const httplib::Request&, httplib::Response& res) {
             res.set_content("<html><body>Bad gateway</body></html>", "text/html");
         },
         "Ebay: Failed to get order details"},
        {"refused",
         [](int, const httplib::Request&, httplib::Response& res) {
             // This failure names an error code and is logged with 102, while the bare Failure in
             // the later-page case is logged with 46.
             res.set_content(
                 "<GetOrdersResponse><Ack>Failure</Ack><Errors><LongMessage>Auth token is invalid."
                 "</LongMessage><ErrorCode>931</ErrorCode></Errors></GetOrdersResponse>",
                 "text/xml");
         },
         "Ebay: There is a problem retrieving orders (102)"},
        {"throttled",
         [](int, const httplib::Request&, httplib::Response& res) {
             // The body is the same as in the later-page case; the status alone makes the logged
             // number 47 instead of 46.
             res.status = 429;
             res.set_content("<GetOrdersResponse><Ack>Failure</Ack></GetOrdersResponse>", "text/xml");
         },
         "Ebay: There is a problem retrieving orders (47)"},
        {"later page refused",
         [](int page, const httplib::Request&, httplib::Response& res) {
             // Order 2003 arrives intact on page 1 and must still not be imported once page 2
             // fails: a download counts as a whole or not at all.
             if (page == 1) res.set_content(OrdersPage({2003}, "true"), "text/xml");
             else res.set_content("<GetOrdersResponse><Ack>Failure</Ack></GetOrdersResponse>", "text/xml");
         },
         "Ebay: There is a problem retrieving orders (46)"},
        {"pages without end",
         [](int page, const httplib::Request&, httplib::Response& res) {
             // Each page brings a new order, 3001, 3002 and so on, so a check for repeated orders
             // could not end the paging and the page limit has to.
             res.set_content(OrdersPage({3000 + page}, "true"), "text/xml");
         },
         "Ebay: The order list did not end after 4 pages. No orders were retrieved"},
    };
    for (const BadReply& c : cases) {
        // A new peer per case keeps one case's answer from serving the next, and it is gone before
        // m_calls is cleared again.
        CWebPeer peer(true);
        m_calls.clear();
        Serve(peer, c.answer);
        const CString host = peer.Start();
        EXPECT_FALSE(RunBay(host)) << c.name;
        // At least one order call must have arrived, otherwise the run failed before it ever saw
        // the bad reply.
        EXPECT_GT(m_calls.size(), 0u) << c.name;
        EXPECT_LE(m_calls.size(), 4u) << c.name;
        // The cases share one database, so the count has to stay at zero through the whole loop.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0) << c.name;
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("EbayOrders.csv"))) << c.name;
        EXPECT_NE(std::string::npos, LogText().find(c.logLine)) << c.name;
    }
}

TEST_P(EbayRetrievalTest, AnUntrustedCertificateIsRefusedAndAnOldFileIsNotImported) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 1);
    CWebPeer peer(true);
    // The reply is a good one, so if the connection were accepted order 4001 would be imported and
    // the count below would not be zero.
    Serve(peer, [](int, const httplib::Request&, httplib::Response& res) {
        res.set_content(OrdersPage({4001}, "false"), "text/xml");
    });
    const CString host = peer.Start();
    // A leftover file with one order in it, which a run that carried on after the failed download
    // could pick up.
    WriteWholeFile(GetProgramFilePath("EbayOrders.csv"), "Sales Record Number,User Id\r\n\"9\",\"old\"\r\n");
    // This takes back the trust given in SetUp, so it has to come before the run.
    NetSetCaBundle("");
    EXPECT_FALSE(RunBay(host));
    // The connection ends before any order request, and with it the token, reaches the handler.
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0);
    // The old file is removed even though no new one was downloaded to replace it.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("EbayOrders.csv")));
    EXPECT_NE(std::string::npos, LogText().find("Ebay: There is a problem retrieving orders (45)"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EbayRetrievalTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
