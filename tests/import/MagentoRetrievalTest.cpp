// The Magento 1.X order download on both engines against a fake shop on
// 127.0.0.1 over TLS: an expired session renewed once, the orders' details with
// their shipments' couriers and tracks imported once, and failing replies that import nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "SiteEngines.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "platform/net/NetTransfer.h"

namespace {

std::string Soap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope><SOAP-ENV:Body>" + body +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string Fault(const char* code, const char* text) {
    return Soap(std::string("<SOAP-ENV:Fault><faultcode>") + code + "</faultcode><faultstring>" + text +
                "</faultstring></SOAP-ENV:Fault>");
}

std::string Address(const char* type) {
    return std::string("<") + type +
           "><address_id>9</address_id><firstname>Zo\xC3\xAB, Jr</firstname><lastname>M\xC3\xBCller</lastname>"
           "<street>1 Stra\xC3\x9F"
           "e\nFlat 2</street><city>Bath</city><region>Somerset</region><postcode>BA1 1AA"
           "</postcode><country_id>GB</country_id><telephone>0123</telephone></" +
           type + ">";
}

std::string OrderInfo(const std::string& number) {
    return Soap("<ns1:salesOrderInfoResponse><result><order_id>" + number.substr(3) + "</order_id><increment_id>" +
                number +
                "</increment_id><status>processing</status><created_at>2024-03-05 14:30:00</created_at>"
                "<tax_amount>2.00</tax_amount><shipping_amount>3.50</shipping_amount><subtotal>10.00</subtotal>"
                "<grand_total>15.50</grand_total><total_paid>15.50</total_paid><order_currency_code>GBP"
                "</order_currency_code><customer_email>zoe@example.com</customer_email><store_name>Main\nStore"
                "</store_name>" +
                Address("shipping_address") + Address("billing_address") + "<items><item><item_id>" + number +
                "1</item_id><sku>MG-1</sku><name>Tea \"Earl Grey\", loose</name>"
                "<qty_ordered>2.0000</qty_ordered><price>5.00</price><tax_amount>2.00</tax_amount><row_total>10.00"
                "</row_total></item></items><payment><method>checkmo</method></payment><status_history><item>"
                "<created_at>2024-03-05 14:31:00</created_at><status>processing</status></item></status_history>"
                "</result></ns1:salesOrderInfoResponse>");
}

class MagentoRetrievalTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat7", 1);
        theLog.SetLogToFile(1);
    }
    void TearDown() override {
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    bool RunShop(const CString& host) {
        CImportOrders run(false, nullptr, Site(), true, false, "", false);
        run.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Magento shop";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 7;
        entry.file = "#[" + host + "][/index.php/api/soap/][apiuser][key-SECRET-789][0][7]";
        run.AddType(entry);
        run.m_bAutomatic = true;
        run.m_dwWaitAfterFile = 0;
        return RunAutomaticImportCommand(run, "Magento shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]",
                                         Site());
    }
    long Orders() {
        CDatabaseConnection db;
        return QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
    }
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    CRegistryKey m_reg;
};

// The call a request makes ("login", "salesOrderList", ...).
std::string CallOf(const std::string& body) {
    const size_t at = body.find("<ns1:");
    if (at == std::string::npos) return std::string();
    return body.substr(at + 5, body.find('>', at) - at - 5);
}

TEST_P(MagentoRetrievalTest, AnExpiredSessionIsRenewedOnceAndTheOrdersAreImportedOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    CWebPeer peer(true);
    std::mutex mutex;
    std::vector<std::string> calls;
    int logins = 0;
    bool expired = false;
    peer.Server().Post("/index.php/api/soap/", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        const std::string call = CallOf(req.body);
        calls.push_back(call);
        EXPECT_EQ(req.get_header_value("SOAPAction"), "\"urn:Action\"");
        if (call == "login") {
            ++logins;
            EXPECT_NE(req.body.find("key-SECRET-789"), std::string::npos);
            res.set_content(Soap("<ns1:loginResponse><loginReturn>sess-" + std::to_string(logins) +
                                 "</loginReturn></ns1:loginResponse>"),
                            "text/xml");
        } else if (req.body.find("sess-1<") != std::string::npos && !expired) {
            // The first session has expired by the first list call.
            expired = true;
            res.set_content(Fault("5", "Session expired. Try to relogin."), "text/xml");
        } else if (call == "salesOrderList") {
            EXPECT_NE(req.body.find("complexFilter[4]"), std::string::npos);
            res.set_content(Soap("<ns1:salesOrderListResponse><result><item><increment_id>1000001</increment_id>"
                                 "</item><item><increment_id>1000002</increment_id></item></result>"
                                 "</ns1:salesOrderListResponse>"),
                            "text/xml");
        } else if (call == "salesOrderShipmentList") {
            EXPECT_NE(req.body.find("complexFilter[2]"), std::string::npos);
            res.set_content(Soap("<ns1:salesOrderShipmentListResponse><result><item><increment_id>200001"
                                 "</increment_id><total_qty>2.0000</total_qty></item><item><increment_id>200002"
                                 "</increment_id></item></result></ns1:salesOrderShipmentListResponse>"),
                            "text/xml");
        } else if (call == "salesOrderShipmentInfo") {
            // The first shipment is order 0001's; the second belongs to an order outside the list.
            const bool first = req.body.find(">200001<") != std::string::npos;
            res.set_content(
                Soap(std::string("<ns1:salesOrderShipmentInfoResponse><result><increment_id>") +
                     (first ? "200001" : "200002") + "</increment_id><order_id>" + (first ? "0001" : "0099") +
                     "</order_id><tracks><item><carrier_code>" + (first ? "royalmail" : "dhl") +
                     "</carrier_code><title>First class</title><number>" + (first ? "RM123, GB" : "DHL9") +
                     "</number><order_id>77</order_id></item></tracks></result>"
                     "</ns1:salesOrderShipmentInfoResponse>"),
                "text/xml");
        } else if (call == "salesOrderShipmentGetCarriers") {
            res.set_content(Soap("<ns1:salesOrderShipmentGetCarriersResponse><result><item><key>custom</key><value>"
                                 "Custom Value</value></item><item><key>royalmail</key><value>Royal Mail</value></item>"
                                 "</result></ns1:salesOrderShipmentGetCarriersResponse>"),
                            "text/xml");
        } else {
            const size_t at = req.body.find("<orderIncrementId");
            const size_t start = req.body.find('>', at) + 1;
            res.set_content(OrderInfo(req.body.substr(start, req.body.find('<', start) - start)), "text/xml");
        }
    });
    const CString host = peer.Start();
    ASSERT_TRUE(RunShop(host)) << LogText();
    EXPECT_EQ(
        (std::vector<std::string>{"login", "salesOrderList", "login", "salesOrderList", "salesOrderShipmentList",
                                  "salesOrderShipmentInfo", "salesOrderShipmentInfo", "salesOrderInfo",
                                  "salesOrderShipmentGetCarriers", "salesOrderInfo", "salesOrderShipmentGetCarriers"}),
        calls);
    EXPECT_EQ(Orders(), 2);
    CDatabaseConnection db;
    CString title;
    ASSERT_TRUE(QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'MG-1'", {}, title));
    EXPECT_EQ(title, "Tea \"Earl Grey\"  loose");
    // The shipped order takes its carrier's title and its track; the other keeps both empty.
    CString courier, tracking;
    ASSERT_TRUE(QueryBound(db, "SELECT sCourier FROM TOrder WHERE sSalesNum = '1000001'", {}, courier));
    ASSERT_TRUE(QueryBound(db, "SELECT sTrackingID FROM TOrder WHERE sSalesNum = '1000001'", {}, tracking));
    EXPECT_EQ(courier, "Royal Mail");
    // A comma in the track cannot end its column early: it reads back as a blank, as in the other plain columns.
    EXPECT_EQ(tracking, "RM123  GB");
    ASSERT_TRUE(QueryBound(db, "SELECT sCourier FROM TOrder WHERE sSalesNum = '1000002'", {}, courier));
    ASSERT_TRUE(QueryBound(db, "SELECT sTrackingID FROM TOrder WHERE sSalesNum = '1000002'", {}, tracking));
    EXPECT_EQ(courier, "");
    EXPECT_EQ(tracking, "");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("MagentoOrders.csv")));
    for (const char* name : {"MagentoSent.xml", "MagentoReceived.xml"}) {
        const std::string log = ReadWholeFile(GetProgramFilePath(name));
        EXPECT_EQ(log.find("key-SECRET-789"), std::string::npos) << name;
        EXPECT_EQ(log.find("sess-2"), std::string::npos) << name;
    }
    // A second run logs in afresh and adds no order.
    ASSERT_TRUE(RunShop(host));
    EXPECT_EQ(logins, 3);
    EXPECT_EQ(Orders(), 2);
}

TEST_P(MagentoRetrievalTest, FailingRepliesImportNothingAndSaySo) {
    SKIP_SITE_WITHOUT_MARIADB();
    const struct {
        const char* name;
        std::function<void(const std::string& call, httplib::Response&)> answer;
        const char* line;
    } cases[] = {
        {"empty", [](const std::string&, httplib::Response& res) { res.set_content("", "text/xml"); },
         "Magento: There is a problem retrieving orders (47)"},
        {"malformed", [](const std::string&, httplib::Response& res) { res.set_content("<html>oops", "text/html"); },
         "Magento: There is a problem retrieving orders (47)"},
        {"throttled",
         [](const std::string&, httplib::Response& res) {
             res.status = 429;
             res.set_content("Too Many Requests", "text/plain");
         },
         "Magento: There is a problem retrieving orders (47)"},
        {"wrong key",
         [](const std::string&, httplib::Response& res) { res.set_content(Fault("2", "Access denied."), "text/xml"); },
         "Magento: There is a problem retrieving orders (46)"},
        {"always expired",
         [](const std::string& call, httplib::Response& res) {
             if (call == "login")
                 res.set_content(Soap("<ns1:loginResponse><loginReturn>s</loginReturn></ns1:loginResponse>"),
                                 "text/xml");
             else res.set_content(Fault("5", "Session expired."), "text/xml");
         },
         "Magento: There is a problem retrieving orders (46)"},
        {"cut details",
         [](const std::string& call, httplib::Response& res) {
             if (call == "login")
                 res.set_content(Soap("<ns1:loginResponse><loginReturn>s</loginReturn></ns1:loginResponse>"),
                                 "text/xml");
             else if (call == "salesOrderList")
                 res.set_content(Soap("<ns1:salesOrderListResponse><result><item><increment_id>1</increment_id>"
                                      "</item></result></ns1:salesOrderListResponse>"),
                                 "text/xml");
             else res.set_content(OrderInfo("1000009").substr(0, 400), "text/xml");
         },
         "Magento: There is a problem retrieving orders (47)"},
        {"no carriers",
         [](const std::string& call, httplib::Response& res) {
             if (call == "login")
                 res.set_content(Soap("<ns1:loginResponse><loginReturn>s</loginReturn></ns1:loginResponse>"),
                                 "text/xml");
             else if (call == "salesOrderList")
                 res.set_content(Soap("<ns1:salesOrderListResponse><result><item><increment_id>1000009</increment_id>"
                                      "</item></result></ns1:salesOrderListResponse>"),
                                 "text/xml");
             else if (call == "salesOrderInfo") res.set_content(OrderInfo("1000009"), "text/xml");
             else if (call == "salesOrderShipmentGetCarriers")
                 res.set_content(
                     Soap("<ns1:salesOrderShipmentGetCarriersResponse></ns1:salesOrderShipmentGetCarriersResponse>"),
                     "text/xml");
             else
                 res.set_content(Soap("<ns1:salesOrderShipmentListResponse></ns1:salesOrderShipmentListResponse>"),
                                 "text/xml");
         },
         "Magento: There is a problem retrieving orders (47)"},
    };
    for (const auto& c : cases) {
        CWebPeer peer(true);
        std::atomic<int> hits{0};
        peer.Server().Post("/index.php/api/soap/", [&](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            c.answer(CallOf(req.body), res);
        });
        EXPECT_FALSE(RunShop(peer.Start())) << c.name;
        EXPECT_GT(hits.load(), 0) << c.name;
        EXPECT_LT(hits.load(), 10) << c.name;
        EXPECT_EQ(Orders(), 0) << c.name;
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("MagentoOrders.csv"))) << c.name;
        EXPECT_NE(LogText().find(c.line), std::string::npos) << c.name;
    }
    // A shop whose certificate is not trusted is refused.
    CWebPeer peer(true);
    std::atomic<int> hits{0};
    peer.Server().Post("/index.php/api/soap/", [&](const httplib::Request&, httplib::Response&) { ++hits; });
    NetSetCaBundle("");
    EXPECT_FALSE(RunShop(peer.Start()));
    EXPECT_EQ(hits.load(), 0);
    EXPECT_NE(LogText().find("Magento: There is a problem retrieving orders (45)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, MagentoRetrievalTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
