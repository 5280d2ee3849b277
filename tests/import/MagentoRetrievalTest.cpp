// The Magento order downloads of both generations on both engines against the
// fake shop: an expired session renewed once, the orders' details with their
// shipments' couriers and tracks imported once with their text whole, and
// failing replies that import nothing and say so.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "MagentoPeer.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "platform/net/NetTransfer.h"

namespace {

// Runs whole automatic imports against a local fake shop, then judges them by the requests the
// shop saw, the rows stored and the log text. The base fixture opens the site and makes the client
// accept the shop's certificate. RunShop turns a shop definition into a single import type and
// runs it. The tests script the shop's replies before a run. The log grows from run to run, so a
// test that counts its lines deletes the file in between.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class MagentoRetrievalTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skipped test has no site to open, yet GoogleTest still calls TearDown, which therefore
        // must not count on anything set below.
        if (Skipped()) return;
        OpenSite();
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        // The 7 ending the value name is the type id that RunShop gives its entry, so this setting
        // applies to that entry.
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat7", 1);
        theLog.SetLogToFile(1);
    }
    void TearDown() override {
        // The bundle is set through a free function and not held by the fixture, so it is cleared
        // here to keep it from reaching later tests.
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    bool RunShop(const CString& definition) {
        CImportOrders run(false, nullptr, Site(), true, false, "", false);
        // The count goes to zero before AddType, so the shop is the first type of the run whatever
        // the constructor left there.
        run.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Magento shop";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 7;
        // The file field carries the bracketed shop definition here, not a path.
        entry.file = definition;
        run.AddType(entry);
        run.m_bAutomationRun = true;
        run.m_dwWaitAfterFile = 0;
        return RunAutomaticImportCommand(run, "Magento shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]",
                                         Site());
    }
    long Orders() {
        CDatabaseConnection db;
        return QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
    }
    std::string LogText() {
        // The log file is closed before it is read back, so what is read is the finished text.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    CRegistryKey m_reg;
};

// The texts hold what could break on the way through a delimited file: commas, double quotes, a
// line break and letters outside ASCII. The total of 15.5 is 2 x 5, plus 2, plus 3.5 of shipping.
// The SKU is "MG-" and the entity, which is how Stored finds the line again.
CMagentoPeer::Order ShopOrder(const std::string& entity) {
    CMagentoPeer::Order o = CMagentoPeer::SampleOrder(entity, "100000");
    o.company = "M\xC3\xBCller Co, Ltd";
    o.region = "Somerset";
    o.telephone = "0123";
    o.storeName = "Main\nStore";
    o.shipping = 3.5;
    o.grandTotal = o.paid = 15.5;
    o.lines = {{entity + "1", "MG-" + entity, "Tea \"Earl Grey\", loose", 2, 5, 2, 0}};
    return o;
}

class MagentoShopTest : public MagentoRetrievalTest {
protected:
    // The order's customer name and first address line, the line's title, courier and tracking id.
    std::vector<CString> Stored(const std::string& incrementId) {
        CDatabaseConnection db;
        // The entries are the line's title, the courier, the tracking id, the address line and the
        // company, in that order, and the tests index them by position.
        std::vector<CString> values(5);
        // Dropping the six characters of "100000" turns "1000002" into "2" and so into the SKU
        // "MG-2". An incrementId shorter than six characters would make substr throw.
        QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = ?",
                   {BoundText(("MG-" + incrementId.substr(6)).c_str())}, values[0]);
        QueryBound(db, "SELECT sCourier FROM TOrder WHERE sSalesNum = ?", {BoundText(incrementId.c_str())}, values[1]);
        QueryBound(db, "SELECT sTrackingID FROM TOrder WHERE sSalesNum = ?", {BoundText(incrementId.c_str())},
                   values[2]);
        // The customer is looked up by name alone, so the address and company do not depend on
        // which order was asked for.
        QueryBound(db, "SELECT sAddress1 FROM TCustomer WHERE sName = ?", {BoundText("Zo\xC3\xAB M\xC3\xBCller")},
                   values[3]);
        QueryBound(db, "SELECT sCompany FROM TCustomer WHERE sName = ?", {BoundText("Zo\xC3\xAB M\xC3\xBCller")},
                   values[4]);
        return values;
    }
    // Looks for the key in the program log and in both message logs, and for the renewed session
    // id in the message logs, since those record what was sent and received.
    void ExpectNoSecretInLogs(const CMagentoPeer& peer) {
        EXPECT_EQ(LogText().find(peer.apiKey), std::string::npos);
        for (const char* name : {"MagentoSent.xml", "MagentoReceived.xml"}) {
            const std::string log = ReadWholeFile(GetProgramFilePath(name));
            EXPECT_EQ(log.find(peer.apiKey), std::string::npos) << name;
            EXPECT_EQ(log.find("sess-2"), std::string::npos) << name;
        }
    }
};

TEST_P(MagentoShopTest, VersionOneRenewsAnExpiredSessionOnceAndImportsEachOrderOnceWithItsTrack) {
    SKIP_SITE_WITHOUT_MARIADB();
    CMagentoPeer peer;
    peer.orders = {ShopOrder("1"), ShopOrder("2")};
    // The first shipment is order 1's; the second belongs to an order outside the list.
    peer.shipments = {{"200001", "1", "royalmail", "First class", "RM123, GB"}, {"200002", "99", "dhl", "", "DHL9"}};
    peer.Start();
    // The first session has expired by the first list call.
    peer.Answer("salesOrderList", CMagentoPeer::Mode::Expired, 1);
    // Without this second rule the list would go on answering as expired, which is the case that
    // ends with code 46 in the failure test.
    peer.Answer("salesOrderList", CMagentoPeer::Mode::Normal, 2);
    ASSERT_TRUE(RunShop(peer.Definition(0))) << LogText();
    // The exact sequence shows one renewal and one repeat of the refused call. Shipments are read
    // before the orders, and their details are fetched for both, even the one whose order is not
    // in the list.
    EXPECT_EQ(
        (std::vector<std::string>{"login", "salesOrderList", "login", "salesOrderList", "salesOrderShipmentList",
                                  "salesOrderShipmentInfo", "salesOrderShipmentInfo", "salesOrderInfo",
                                  "salesOrderShipmentGetCarriers", "salesOrderInfo", "salesOrderShipmentGetCarriers"}),
        peer.Calls());
    for (const CMagentoPeer::Request& r : peer.Requests()) EXPECT_EQ(r.soapAction, "\"urn:Action\"");
    // Index 1 is the repeated list call, so the filters must survive the renewal of the session.
    EXPECT_NE(peer.Requests("salesOrderList")[1].body.find("complexFilter[4]"), std::string::npos);
    EXPECT_NE(peer.Requests("salesOrderShipmentList")[0].body.find("complexFilter[2]"), std::string::npos);
    EXPECT_EQ(Orders(), 2);
    // Shop text arrives whole; the shipped order takes its carrier's title and its track, the other neither.
    EXPECT_EQ(Stored("1000001"), (std::vector<CString>{"Tea \"Earl Grey\", loose", "Royal Mail", "RM123, GB",
                                                       "Stra\xC3\x9F"
                                                       "e 5",
                                                       "M\xC3\xBCller Co, Ltd"}));
    // Order 2 has no shipment in the list, so the courier and track of its neighbours must not
    // spill over to it.
    EXPECT_EQ(Stored("1000002")[1], "");
    EXPECT_EQ(Stored("1000002")[2], "");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("MagentoOrders.csv")));
    ExpectNoSecretInLogs(peer);
    // A second run logs in afresh and adds no order.
    ASSERT_TRUE(RunShop(peer.Definition(0)));
    // Two logins belong to the first run, with its renewal, and one to the second.
    EXPECT_EQ(peer.Logins(), 3);
    EXPECT_EQ(Orders(), 2);
}

TEST_P(MagentoShopTest, VersionTwoImportsEachOrderOnceWithTheBearerKey) {
    SKIP_SITE_WITHOUT_MARIADB();
    CMagentoPeer peer;
    peer.orders = {ShopOrder("1"), ShopOrder("2"), ShopOrder("3")};
    peer.Start();
    // Both definitions reach the same three orders, so the second pass must find them stored and
    // leave the count at 3.
    for (const int version : {1, 2}) {
        ASSERT_TRUE(RunShop(peer.Definition(version))) << LogText();
        EXPECT_EQ(Orders(), 3);
    }
    const auto lists = peer.Requests("salesOrderRepositoryV1GetList");
    // One list request for each run. The size is asserted because the next lines index into the
    // list.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].authorization, "Bearer " + peer.apiKey);
    EXPECT_EQ(Count(lists[0].body, "<def:field>"), 4u);
    const std::vector<CString> stored = Stored("1000002");
    EXPECT_EQ(stored[0], "Tea \"Earl Grey\", loose");
    EXPECT_EQ(stored[3],
              "Stra\xC3\x9F"
              "e 5");
    ExpectNoSecretInLogs(peer);
}

TEST_P(MagentoShopTest, FailingRepliesOfEitherGenerationImportNothingAndSaySo) {
    SKIP_SITE_WITHOUT_MARIADB();
    using Mode = CMagentoPeer::Mode;
    // The expected codes fall into three groups: 45 when the transfer itself does not finish, 46
    // when the shop answers with a fault or goes on refusing the session, and 47 when a reply
    // arrives but cannot be used.
    const struct {
        const char* call;
        Mode mode;
        int version;
        long code;
    } cases[] = {
        {"login", Mode::Empty, 0, 47},
        {"salesOrderList", Mode::Cut, 0, 47},
        {"salesOrderList", Mode::Malformed, 0, 47},
        {"salesOrderInfo", Mode::Throttled, 0, 47},
        {"salesOrderShipmentList", Mode::ServerError, 0, 47},
        {"login", Mode::Fault, 0, 46},
        {"salesOrderList", Mode::Expired, 0, 46},
        {"salesOrderInfo", Mode::Cut, 0, 47},
        {"salesOrderShipmentGetCarriers", Mode::Empty, 0, 47},
        {"salesOrderList", Mode::Endless, 0, 45},
        {"salesOrderInfo", Mode::Stalled, 0, 45},
        {"GetList", Mode::Empty, 1, 47},
        {"GetList", Mode::Cut, 2, 47},
        {"GetList", Mode::Malformed, 1, 47},
        {"GetList", Mode::Throttled, 1, 47},
        {"GetList", Mode::ServerError, 1, 47},
        {"GetList", Mode::Fault, 1, 46},
        {"GetList", Mode::Endless, 1, 45},
        {"GetList", Mode::Stalled, 2, 45},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.call) + " " + std::to_string(static_cast<int>(c.mode));
        // Each case gets a new shop with its own record of requests, while the database is shared,
        // so an order stored by one case would also fail those after it.
        CMagentoPeer peer;
        peer.orders = {ShopOrder("1")};
        peer.Start();
        peer.Answer(c.call, c.mode);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(RunShop(peer.Definition(c.version))) << name;
        // The bound matters most for the endless and stalled replies, which would hold up the run
        // if the client set no limit of its own.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << name;
        peer.Release();
        // A failing call must not be repeated without end. Even the longest path here stays below
        // ten requests.
        EXPECT_LT(peer.Requests().size(), 10u) << name;
        EXPECT_EQ(Orders(), 0) << name;
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("MagentoOrders.csv"))) << name;
        const std::string line = "Magento: There is a problem retrieving orders (" + std::to_string(c.code) + ")";
        const std::string log = LogText();
        EXPECT_EQ(Count(log, line), 1u) << name << "\n" << log;
        // The key (the bearer key of version 2) stays out of the log, failed transfers too.
        EXPECT_EQ(log.find(peer.apiKey), std::string::npos) << name;
        // LogText closed the file, so logging is turned on again. The old text is deleted so that
        // the next case can expect its line exactly once, and so that the 45 looked for after the
        // loop cannot come from the last case.
        theLog.SetLogToFile(1);
        DeleteFile(Home() + TVLO_LOG_FILE_NAME);
    }
    // A shop whose certificate is not trusted is refused before anything is sent.
    CMagentoPeer peer;
    peer.Start();
    // With the bundle cleared the client has no ground to accept the fake shop's certificate.
    NetSetCaBundle("");
    EXPECT_FALSE(RunShop(peer.Definition(1)));
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_NE(LogText().find("Magento: There is a problem retrieving orders (45)"), std::string::npos);
}

TEST_P(MagentoShopTest, PlainHttpIsUsedOnlyWhenSetAndSaidOncePerRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    CWebPeer plain(false);
    // The handler runs on the server's thread while the test reads the count on its own.
    std::atomic<int> hits{0};
    std::string action;
    plain.Server().Post("/soap/default", [&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        action = req.get_header_value("SOAPAction");
        res.set_content(
            "<ns1:salesOrderRepositoryV1GetListResponse><result><totalCount>0</totalCount></result>"
            "</ns1:salesOrderRepositoryV1GetListResponse>",
            "text/xml");
    });
    const CString host = plain.Start();
    // In order: host, path, user, key, version and the type id 7 that RunShop uses.
    const CString definition = "#[" + host + "][/soap/default][u][key-SECRET-789][1][7]";
    // Over TLS by default: a plain server answers nothing useful.
    EXPECT_FALSE(RunShop(definition));
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\Magento", "PlainHttp", true);
    // The first run's log is removed, so the count of the plain HTTP notice covers the second run
    // alone.
    theLog.CloseFile();
    DeleteFile(Home() + TVLO_LOG_FILE_NAME);
    // The result is not checked, because the shop lists no orders and only the request and the log
    // matter here.
    RunShop(definition);
    EXPECT_EQ(action, "salesOrderRepositoryV1GetList");
    // One hit over both runs shows that the first, made over TLS, never reached the handler.
    EXPECT_EQ(hits.load(), 1);
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "go over plain HTTP"), 1u) << log;
    EXPECT_EQ(log.find("key-SECRET-789"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, MagentoShopTest, ALL_ENGINES, EngineName);

}  // namespace
