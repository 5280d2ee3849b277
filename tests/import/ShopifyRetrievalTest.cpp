// The Shopify order download on both engines against a fake shop on 127.0.0.1
// over TLS: Link paging over three pages imports every order once, and empty,
// cut, malformed, throttled and endlessly paging replies import nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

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

// One order of the fake shop with two line items; the title holds a quote and a comma.
std::string OrderJson(int number) {
    const std::string n = std::to_string(number);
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

std::string OrdersPage(std::initializer_list<int> numbers) {
    std::string text = "{\"orders\":[";
    for (int n : numbers) text += (text.back() == '[' ? "" : ",") + OrderJson(n);
    return text + "]}";
}

class ShopifyRetrievalTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat4", 6);
    }
    void TearDown() override {
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Runs the type "Shop" (id 4) as the automation program's import task does.
    bool RunShop(const CString& host) {
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", host);
        CImportOrders run(false, nullptr, Site(), true, false, "", false);
        run.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Shop";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 4;
        entry.file = "#[myshop][key-123][secret-pass-456][7]";
        run.AddType(entry);
        run.m_bAutomatic = true;
        run.m_dwWaitAfterFile = 0;
        return RunAutomaticImportCommand(run, "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]", Site());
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

TEST_P(ShopifyRetrievalTest, LinkPagingOverThreePagesImportsEveryOrderOnceAndTheFileGoes) {
    SKIP_SITE_WITHOUT_MARIADB();
    CWebPeer peer(true);
    std::vector<std::string> paths;
    std::string authorization;
    std::string host;
    peer.Server().Get(R"(/admin/api/2019-10/orders\.json)", [&](const httplib::Request& req, httplib::Response& res) {
        std::string page = req.get_param_value("page_info");
        paths.push_back(page.empty() ? req.get_param_value("status") : page);
        authorization = req.get_header_value("Authorization");
        res.set_header("X-Shopify-Shop-Api-Call-Limit", "3/40");
        if (page.empty()) {
            res.set_header("Link",
                           "<https://" + host + "/admin/api/2019-10/orders.json?limit=250&page_info=p2>; rel=\"next\"");
            res.set_content(OrdersPage({1001, 1002}), "application/json");
        } else if (page == "p2") {
            res.set_header("Link", "<https://" + host +
                                       "/admin/api/2019-10/orders.json?page_info=p1>; rel=\"previous\", "
                                       "<https://" +
                                       host + "/admin/api/2019-10/orders.json?limit=250&page_info=p3>; rel=\"next\"");
            res.set_content(OrdersPage({1003}), "application/json");
        } else {
            res.set_header("Link",
                           "<https://" + host + "/admin/api/2019-10/orders.json?page_info=p2>; rel=\"previous\"");
            res.set_content(OrdersPage({1004, 1005}), "application/json");
        }
    });
    host = peer.Start().str();
    ASSERT_TRUE(RunShop(host.c_str()));
    EXPECT_EQ((std::vector<std::string>{"any", "p2", "p3"}), paths);
    EXPECT_EQ("Basic " + std::string("a2V5LTEyMzpzZWNyZXQtcGFzcy00NTY="), authorization);
    EXPECT_EQ(Orders(), 5);
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrderLine", {}), 10);
    CString title;
    ASSERT_TRUE(
        QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'SKU-A' ORDER BY nOrderLineSeq", {}, title));
    EXPECT_EQ(title, "Tea \"Earl Grey\", loose");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv")));
    // The password never reaches a log in the clear.
    EXPECT_EQ(std::string::npos, LogText().find("secret-pass-456"));
    for (const char* name : {"ShopifySent.xml", "ShopifyReceived.xml"})
        EXPECT_EQ(std::string::npos, ReadWholeFile(GetProgramFilePath(name)).find("secret-pass-456")) << name;
    // A second run fetches the same orders and adds none.
    paths.clear();
    ASSERT_TRUE(RunShop(host.c_str()));
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(Orders(), 5);
}

struct BadReply {
    const char* name;
    std::function<void(const std::string& host, const httplib::Request&, httplib::Response&)> answer;
    const char* logLine;
};

TEST_P(ShopifyRetrievalTest, EmptyCutMalformedThrottledAndEndlessRepliesImportNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "MaxOrderPages", 4);
    const std::vector<BadReply> cases = {
        {"empty",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.set_content("", "application/json");
         },
         "Shopify: There is a problem retrieving orders (58)"},
        {"cut",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.set_content(OrdersPage({2001}).substr(0, 300), "application/json");
         },
         "Shopify: There is a problem retrieving orders (58)"},
        {"malformed",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.set_content("<html><body>Bad gateway</body></html>", "text/html");
         },
         "Shopify: There is a problem retrieving orders (58)"},
        {"no order list",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.set_content("{\"products\":[]}", "application/json");
         },
         "Shopify: The reply holds no order list"},
        {"bad member",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             std::string page = OrdersPage({2002});
             page.replace(page.find("\"quantity\":2"), 12, "\"quantity\":\"2\"");
             res.set_content(page, "application/json");
         },
         "Shopify: There is a problem retrieving orders (48)"},
        {"errors",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.status = 404;
             res.set_content("{\"errors\":\"Not Found\"}", "application/json");
         },
         "Shopify: There is a problem retrieving orders (46)"},
        {"throttled",
         [](const std::string&, const httplib::Request&, httplib::Response& res) {
             res.status = 429;
             res.set_header("Retry-After", "2.0");
             res.set_content("{\"errors\":\"Exceeded 2 calls per second for api client.\"}", "application/json");
         },
         "Shopify: There is a problem retrieving orders (47)"},
        {"same next link",
         [](const std::string& host, const httplib::Request&, httplib::Response& res) {
             res.set_header("Link",
                            "<https://" + host + "/admin/api/2019-10/orders.json?page_info=again>; rel=\"next\"");
             res.set_content(OrdersPage({2003}), "application/json");
         },
         "Shopify: The order list did not end after 2 pages. No orders were retrieved"},
        {"pages without end",
         [](const std::string& host, const httplib::Request& req, httplib::Response& res) {
             const std::string next = req.get_param_value("page_info") + "x";
             res.set_header(
                 "Link", "<https://" + host + "/admin/api/2019-10/orders.json?page_info=" + next + ">; rel=\"next\"");
             res.set_content(OrdersPage({2004}), "application/json");
         },
         "Shopify: The order list did not end after 4 pages. No orders were retrieved"},
    };
    for (const BadReply& c : cases) {
        CWebPeer peer(true);
        std::string host;
        std::atomic<int> hits{0};
        peer.Server().Get(R"(/admin/api/2019-10/orders\.json)",
                          [&](const httplib::Request& req, httplib::Response& res) {
                              ++hits;
                              c.answer(host, req, res);
                          });
        host = peer.Start().str();
        EXPECT_FALSE(RunShop(host.c_str())) << c.name;
        EXPECT_GT(hits.load(), 0) << c.name;
        EXPECT_LE(hits.load(), 4) << c.name;
        EXPECT_EQ(Orders(), 0) << c.name;
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv"))) << c.name;
        EXPECT_NE(std::string::npos, LogText().find(c.logLine)) << c.name;
    }
}

TEST_P(ShopifyRetrievalTest, AShopWithAnUntrustedCertificateIsRefusedAndAnOldFileIsNotImported) {
    SKIP_SITE_WITHOUT_MARIADB();
    CWebPeer peer(true);
    std::atomic<int> hits{0};
    peer.Server().Get(R"(/admin/api/2019-10/orders\.json)", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(OrdersPage({3001}), "application/json");
    });
    const CString host = peer.Start();
    // The file of an earlier run goes before the download, so it cannot be imported in its place.
    WriteWholeFile(GetProgramFilePath("ShopifyOrders.csv"), "Order ID,Invoice Email\r\nOLD1,old@example.com\r\n");
    NetSetCaBundle("");
    EXPECT_FALSE(RunShop(host));
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(Orders(), 0);
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("ShopifyOrders.csv")));
    EXPECT_NE(std::string::npos, LogText().find("Shopify: There is a problem retrieving orders (45)"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopifyRetrievalTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
