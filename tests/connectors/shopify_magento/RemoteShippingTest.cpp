// The website updates after shipping on both engines: order lines sent to a
// fake Shopify shop and to a scripted Amazon feed source, an order kept for
// local shipping only when every one of its lines was accepted.
#include <gtest/gtest.h>

#include "EbayPeer.h"
#include "MagentoPeer.h"
#include "ShopifyPeer.h"
#include "SiteEngines.h"
#include "connectors/amazon/AmazonFeeds.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/WaitWindow.h"
#include "core/RunOptions.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"

namespace {

// Order 1 has no shop; 2 one Shopify line; 3 a line without item id and a Shopify line the shop
// refuses; 4 a Shopify line without carrier; 5 an Amazon line; 6 two Shopify lines of one order.
class RemoteShippingTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        NetSetCaBundle(CWebPeer::CertificateFile());
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // The key is the Shopify order id, which the order lines carry in sTransID. Order 78 gets
        // no entry because every request for it is answered with a server error below.
        peer.fulfillmentOrders["77"] =
            R"([{"id":1,"request_status":"unsubmitted","line_items":[{"id":5,"fulfillment_order_id":1001}]}])";
        // Order 79 could be fulfilled, so the missing carrier is the only thing that can stop
        // order 4.
        peer.fulfillmentOrders["79"] = peer.fulfillmentOrders["77"];
        peer.fulfillmentOrders["80"] = peer.fulfillmentOrders["77"];
        peer.Start();
        const long shop = GetConnectionId(conn.get(), "#[shop][key][pass]");
        const long amazon = GetConnectionId(conn.get(), "#[amazon account]");
        // An id of 0 stands for an order without a shop, so a failed id would quietly turn the
        // Shopify and Amazon orders into shopless ones.
        ASSERT_GT(shop, 0);
        ASSERT_GT(amazon, 0);
        Order(1, 0, "", "Royal Mail", "T1", {{"I1", "", 0}});
        // The quote and the backslash in the tracking number must survive both the database and
        // the JSON sent to the shop.
        Order(2, shop, "Shopify", "Royal Mail", "T'2\\x", {{"I2", "77", 21}});
        // The line without item id comes first, so the refusal of the second line has to hold back
        // the order by itself.
        Order(3, shop, "Shopify", "Royal Mail", "T3", {{"", "", 21}, {"I3", "78", 21}});
        Order(4, shop, "Shopify", "", "T4", {{"I4", "79", 21}});
        Order(5, amazon, "AmazonSC", "DPD", "T5", {{"I5", "", 3}});
        // The placeholder sits in the courier name itself here. The stored name has 30 + 15
        // characters, and putting the 30 y's in place of the 15 gives 60.
        Order(6, shop, "Shopify", (std::string(30, 'x') + "[%TRACKING_ID%]").c_str(), std::string(30, 'y').c_str(), {{"I6", "80", 21}, {"I7", "80", 21}});
        peer.Answer("orders/78/", CShopifyPeer::Mode::ServerError);
        CRegistryKey key;
        // The name and the link belong together through the number 3 at their ends. An order gets
        // the link only if its courier matches the name, so the long courier of order 6 gets none.
        key.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "CourierName3", "Royal Mail");
        key.WriteString(REG_PRODUCT_TVLO, "\\Shopify", "CourierTrackLink3", "https://track/[%TRACKING_ID%]");
    }
    void TearDown() override {
        // The lister is installed globally, so one test's import types must not reach the next.
        SetMagentoImportTypeLister(nullptr);
        conn.reset();
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    // The fields go to sItemID, sTransID and nOrderType2. The last is the selling platform: 1
    // eBay, 3 Amazon, 18 Magento, 21 Shopify, and 0 for an order without a shop.
    struct Line {
        const char* item;
        const char* transId;
        long orderType2;
    };
    // Stores an order with its customer and lines, all under `seq`. The shop's order id is "#100"
    // followed by the number, so 5 becomes "#1005" and 10 becomes "#10010". nShippedStatus starts
    // at 0, without which the update would pass the order over.
    void Order(long seq, long connect, const char* source, const char* courier, const char* tracking,
               std::vector<Line> lines) {
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sOrderID, nState, nShippedStatus, "
                                 "nConnectID, sSalesSource, sCourier, sTrackingID, nCourier) VALUES "
                                 "(?, ?, ?, ?, 0, 0, ?, ?, ?, ?, 0)",
                                 {BoundLong(seq), BoundLong(seq), BoundLong(seq), BoundText("#100" + CString(std::to_string(seq).c_str())),
                                  BoundLong(connect), BoundText(source), BoundText(courier), BoundText(tracking)}));
        ASSERT_TRUE(ExecuteBound(*conn, "INSERT INTO TCustomer (nCustSeq, sName, sEmail) VALUES (?, 'A', 'a@b.c')",
                                 {BoundLong(seq)}));
        long n = 0;
        for (const Line& line : lines)
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sTransID, nOrigQty, "
                                     "nOrderType2, nLineType, nQty) VALUES (?, ?, ?, ?, 1, ?, 0, 1)",
                                     {BoundLong(seq), BoundLong(seq * 10 + ++n), BoundText(line.item),
                                      BoundText(line.transId), BoundLong(line.orderType2)}));
    }
    // Closing the file first makes sure that all entries written so far can be read back.
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CShopifyPeer peer;
};

TEST_P(RemoteShippingTest, OnlyWhollyAcceptedOrdersAreReturnedAndNothingIsSentTwice) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRemoteProcess remote(true);
    // The list is both input and output: the call replaces the ids to ship with those that were
    // accepted. Order 6 comes back twice, once for each of its Shopify lines.
    CString orders = "1,2,3,4,5,6";
    // The result is true even though three orders were refused; the refusals show only in the
    // shortened list.
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 1700000000, {}, true, true, true, true, false));
    // 3: one line refused by the shop; 4: no carrier; 5: the shipped Amazon source fails.
    EXPECT_EQ("1,2,6,6", orders) << LogText();
    const auto posts = peer.Requests("POST", "fulfillments.json");
    // The two lines of order 6 share one fulfilment.
    ASSERT_EQ(2u, posts.size());
    // In the request the single backslash appears doubled, as JSON requires, and the quote is
    // unchanged. The link below carries the same text in place of its placeholder.
    EXPECT_NE(std::string::npos, posts[0].body.find("\"number\":\"T'2\\\\x\"")) << posts[0].body;
    EXPECT_NE(std::string::npos, posts[0].body.find("\"url\":\"https://track/T'2\\\\x\"")) << posts[0].body;
    // The carrier filled to 60 characters is cut to 49 and has no tracking link.
    const std::string cut = std::string(30, 'x') + std::string(19, 'y');
    EXPECT_NE(std::string::npos, posts[1].body.find("\"company\":\"" + cut + "\"")) << posts[1].body;
    EXPECT_NE(std::string::npos, posts[1].body.find("\"url\":\"\"")) << posts[1].body;
    // The missing carrier is noticed before the shop is contacted, so not even the fulfilment
    // orders of 79 are requested.
    EXPECT_TRUE(peer.Requests("GET", "orders/79/").empty());
}

TEST_P(RemoteShippingTest, AwaitingAmazonRefusesAnAmazonLineWithoutCarrier) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The carrier is removed from the Amazon order alone; order 1 stays in the list to show that
    // the refusal does not affect its neighbours.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sCourier = '' WHERE nOrderSeq = 5", {}));
    CRemoteProcess remote(true);
    CString orders = "5,1";
    // With the last argument true, a refused Amazon line makes the whole call return false. In the
    // test above, where it is false, a failed Amazon order still gave true.
    EXPECT_FALSE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, true));
    EXPECT_EQ("1", orders) << LogText();
    // Only not-yet-shipped orders are read; ids reach the statement as numbers only.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET nShippedStatus = 1 WHERE nOrderSeq = 2", {}));
    orders = "2";
    // An order already marked as shipped is dropped without counting as a failure: the list comes
    // back empty but the result is true.
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, true));
    EXPECT_EQ("", orders);
    // This covers both calls: order 1 has no shop, and order 2 was skipped, so nothing may have
    // been posted.
    EXPECT_TRUE(peer.Requests("POST", "fulfillments.json").empty());
}

// Two eBay accounts give two passes, each with its own client; an item eBay refuses keeps its order unshipped.
TEST_P(RemoteShippingTest, TwoEbayAccountsAreSentInTwoPassesAndARefusedItemKeepsItsOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    CEbayPeer ebay;
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
    // Only item 103 is refused, so the other item sent for the same account must still go through.
    ebay.SetError("CompleteSale", "999", "103");
    // The two definitions differ only in their token, which is what tells the request bodies apart
    // below.
    const long first = GetConnectionId(conn.get(), "#[3][0][x][AgAAfirst][5][0][0][0][0]");
    const long second = GetConnectionId(conn.get(), "#[3][0][x][AgAAsecond][5][0][0][0][0]");
    // The accounts alternate in the order 8, 9, 10. Grouped by account the calls must be for 101,
    // 103 and then 102, so a run that simply followed the list would fail the checks on the
    // bodies.
    Order(8, first, "Ebay", "Royal Mail", "E8", {{"101", "T-101", 1}});
    Order(9, second, "Ebay", "Royal Mail", "E9", {{"102", "T-102", 1}});
    Order(10, first, "Ebay", "Royal Mail", "E10", {{"103", "T-103", 1}});
    CRemoteProcess remote(true);
    CString orders = "8,9,10";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, true));
    EXPECT_EQ("8,9", orders) << LogText();
    const std::vector<std::string> bodies = ebay.Bodies("CompleteSale");
    ASSERT_EQ(3u, bodies.size());
    EXPECT_NE(std::string::npos, bodies[0].find("AgAAfirst"));
    EXPECT_NE(std::string::npos, bodies[0].find("<ns1:ShipmentTrackingNumber>E8</ns1:ShipmentTrackingNumber>"));
    EXPECT_NE(std::string::npos, bodies[1].find("<ns1:ItemID>103</ns1:ItemID>"));
    EXPECT_NE(std::string::npos, bodies[2].find("AgAAsecond"));
    // The log shows 46 and not the 999 that the fake shop answered with, next to the shop's order
    // id built from "#100" and 10.
    EXPECT_NE(std::string::npos, LogText().find("Ebay    : Order ID: #10010 Error (46)"));
}

// A Magento 1.X order of three lines is one shipment with three lines; a Magento line without its shop's line id
// is returned at once.
TEST_P(RemoteShippingTest, AMagentoOrderIsOneShipmentOfItsLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    CMagentoPeer magento;
    magento.Start();
    const long shop = GetConnectionId(conn.get(), magento.Definition(0));
    // The three lines have different sTransID values, so only their common order can bring them
    // together in one shipment.
    Order(11, shop, "Magento", "ups", "1Z-9", {{"21", "t1", 18}, {"22", "t2", 18}, {"23", "t3", 18}});
    Order(12, shop, "Magento", "ups", "1Z", {{"24", "", 18}});
    // Order() does not write sTransactionID, so the shop's own order id is added here. Order 12
    // goes without, as it is never sent.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sTransactionID = '1' WHERE nOrderSeq = 11", {}));
    CRemoteProcess remote(true);
    CString orders = "11,12";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, true));
    // Order 12 has nothing to send and is returned while the lines are read; 11 follows once its
    // shipment has been accepted. That is why the order of the ids is reversed.
    EXPECT_EQ("12,11", orders) << LogText();
    const auto creates = magento.Requests("salesOrderShipmentCreate");
    // Order 12 must not create a shipment either, so a single request covers the whole run.
    ASSERT_EQ(1u, creates.size());
    for (const char* item : {">21<", ">22<", ">23<"}) EXPECT_NE(std::string::npos, creates[0].body.find(item)) << item;
    const auto tracks = magento.Requests("salesOrderShipmentAddTrack");
    ASSERT_EQ(1u, tracks.size());
    EXPECT_NE(std::string::npos, tracks[0].body.find(">1Z-9<")) << tracks[0].body;
}

// A stored connection keeps no Magento version: the Magento 2 account's order is shipped through the 2.x client
// because its import type says so, while the 1.X account, whose type lists 1.X, is unchanged.
TEST_P(RemoteShippingTest, AMagento2OrderShipsThroughTheVersionOfItsImportType) {
    SKIP_SITE_WITHOUT_MARIADB();
    CMagentoPeer magento;
    magento.Start();
    // An unrelated shop stands first in the list, so taking the first entry instead of the
    // matching one would be noticed.
    const std::vector<CString> types{"#[other.shop][/x][u][k][2][7]", magento.Definition(0), magento.Definition(2)};
    // The types are captured by value because the lister stays installed until TearDown, when this
    // local vector no longer exists.
    SetMagentoImportTypeLister([types] { return types; });
    // Both accounts are served by the same fake shop, so the names of the requests are what shows
    // which client was used.
    const long shop1 = GetConnectionId(conn.get(), magento.Definition(0));
    const long shop2 = GetConnectionId(conn.get(), magento.Definition(2));
    Order(11, shop1, "Magento", "ups", "1Z-9", {{"21", "t1", 18}});
    Order(13, shop2, "Magento", "dhl", "2Z-7", {{"31", "t3", 18}, {"32", "t4", 18}});
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sTransactionID = '1' WHERE nOrderSeq = 11", {}));
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sTransactionID = '3' WHERE nOrderSeq = 13", {}));
    CRemoteProcess remote(true);
    CString orders = "11,13";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, true));
    EXPECT_EQ("11,13", orders) << LogText();
    // The 1.X calls appear once each, for order 11 only; had order 13 gone the same way, there
    // would be two.
    ASSERT_EQ(1u, magento.Requests("salesOrderShipmentCreate").size());
    ASSERT_EQ(1u, magento.Requests("salesOrderShipmentAddTrack").size());
    // Only the 1.X client logs in.
    EXPECT_EQ(1, magento.Logins());
    // The 2.x client sends both lines and the tracking number in one request, with no separate
    // call for the track.
    const auto saves = magento.Requests("salesShipmentRepositoryV1Save");
    ASSERT_EQ(1u, saves.size());
    const std::string& body = saves[0].body;
    for (const char* part : {"<def:orderItemId>31</def:orderItemId>", "<def:orderItemId>32</def:orderItemId>",
                             "<def:tracks>", "<def:carrierCode>dhl</def:carrierCode>",
                             "<def:trackNumber>2Z-7</def:trackNumber>"})
        EXPECT_NE(std::string::npos, body.find(part)) << part << "\n" << body;
}

// Amazon feeds that answer 48 for a number of checks, then an error for "#1005" and a warning for "#1007".
class ScriptedFeeds : public IAmazonFeedSource {
public:
    // Zero lets a submission through; any other value makes it fail with the message set in
    // Submit.
    long submitResult = 0;
    int pendingChecks = 0;
    int submissions = 0;
    // The message is filled in even on success, so it must show up only when the returned result
    // is not zero.
    long Submit(const CString&, AmazonFeedKind, std::vector<CAmazonFeedItem>&, int& status, CString& feedId,
                CString& message) override {
        ++submissions;
        status = 1;
        feedId = "F";
        message = "Amazon authentication problem";
        return submitResult;
    }
    long Check(const CString&, std::vector<CAmazonFeedItem>& items, int, const CString&) override {
        // The counter is compared before it is lowered. Starting at 2, the first two checks return
        // 48 and the third goes on to the results; after that it stays below zero and later checks
        // finish at once.
        if (pendingChecks-- > 0) return 48;
        // Items of other orders keep the result they came with.
        for (auto& item : items) {
            if (item.OrderId == "#1005") {
                item.ResultType = "Error";
                item.Result = 8;
                item.Message = "Bad carrier";
            } else if (item.OrderId == "#1007") {
                item.ResultType = "Warning";
                item.Result = 3;
            }
        }
        return 0;
    }
    // With no waiting time, polls made directly after each other each reach Check.
    DWORD CheckInterval() override { return 0; }
};

// The results window hook is a plain function that cannot capture anything, so it records into a
// global, which the test empties because it runs once per engine.
std::vector<std::string> g_resultsCaptions;
void RecordResults(CStringArray*, const char* caption, HWND) { g_resultsCaptions.push_back(caption); }

// Not quiet and not awaiting Amazon: the Amazon line is reported shipped at once and the main window's
// poll turns Amazon's later error into a warning (a "Warning" into none); a failed submission fails at once.
TEST_P(RemoteShippingTest, QueuedAmazonFeedsTurnLaterErrorsIntoWarnings) {
    SKIP_SITE_WITHOUT_MARIADB();
    // A second order on the same Amazon account lets one feed bring back both an error and a
    // warning.
    Order(7, GetConnectionId(conn.get(), "#[amazon account]"), "AmazonSC", "DPD", "T7", {{"I8", "", 3}});
    auto feeds = std::make_shared<ScriptedFeeds>();
    feeds->pendingChecks = 2;
    SetAmazonFeedSource(feeds);
    g_resultsCaptions.clear();
    SetResultsWindowFunction(RecordResults);
    CRemoteProcess remote(false);
    CString orders = "5,7";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, false));
    EXPECT_EQ("5,7", orders);
    // Nothing has failed yet, so no results window may open although the run is not quiet.
    EXPECT_TRUE(g_resultsCaptions.empty());
    EXPECT_TRUE(IsAmazonShippingFeedPending());
    // A poll returns true only when it finishes the feed: two pending checks give false twice, and
    // the third poll clears the pending state.
    EXPECT_FALSE(PollAmazonShippingFeeds());
    EXPECT_FALSE(PollAmazonShippingFeeds());
    EXPECT_TRUE(IsAmazonShippingFeedPending());
    EXPECT_TRUE(PollAmazonShippingFeeds());
    EXPECT_FALSE(IsAmazonShippingFeedPending());
    // Order 7 came back as a "Warning" and leaves no entry, so the error of order 5 stands alone.
    ASSERT_EQ(1, GetWarnings().GetSize());
    EXPECT_EQ("Amazon Order : #1005 Error (8): Bad carrier", GetWarnings()[0]);

    // A submission that fails reports its orders failed at once, in the results window.
    feeds->submitResult = 12;
    orders = "5";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, false));
    EXPECT_EQ("", orders);
    EXPECT_EQ(std::vector<std::string>{"Remote Shipping results"}, g_resultsCaptions);
    EXPECT_FALSE(IsAmazonShippingFeedPending());
    // The log shows -1 together with the submission's message, not the 12 that Submit returned.
    EXPECT_NE(std::string::npos, LogText().find("AmazonSC: Order ID: #1005 Error (-1): Amazon authentication problem"));
    // Orders 5 and 7 went out together in the first submission; the second is the one that failed.
    EXPECT_EQ(2, feeds->submissions);
}

// All window calls go into one list, so the test can check their order as well as their content.
std::vector<std::string> g_windowEvents;
CWnd* RecordShow(HWND, UINT templateId, const char* text, BOOL, const char* caption) {
    g_windowEvents.push_back(std::to_string(templateId) + " " + text + " | " + caption);
    // Any non-null window stands for the shown one; the recorder never touches it.
    return reinterpret_cast<CWnd*>(&g_windowEvents);
}
void RecordHide(CWnd*) { g_windowEvents.push_back("hide"); }
// Destroying is left out of the list, so the expected events end with "hide".
void RecordDestroy(CWnd*) {}
void RecordRange(CWnd*, int maximum, UINT) { g_windowEvents.push_back("range " + std::to_string(maximum)); }
void RecordPos(CWnd*, int position, UINT) { g_windowEvents.push_back("pos " + std::to_string(position)); }
// The entries are matched by position, so they must keep the order of the struct's members.
const MessageWindowFunctions kWindowRecorder = {RecordShow, RecordHide, RecordDestroy, RecordRange, RecordPos};
// The handle only has to be non-null for the run to take it that a main window exists.
HWND FakeMainWindow() { return reinterpret_cast<HWND>(1); }
std::vector<std::string> g_banners;
void RecordBanner(bool, bool, const char* text) { g_banners.push_back(text); }
const RemoteMainWindowFunctions kFakeMainWindow = {FakeMainWindow, nullptr, RecordBanner, nullptr};

// With the main window, the run shows its progress per line in the message window and, queued, the banner.
TEST_P(RemoteShippingTest, TheMainWindowShowsProgressPerLineAndTheAmazonBanner) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto feeds = std::make_shared<ScriptedFeeds>();
    SetAmazonFeedSource(feeds);
    SetMessageWindowFunctions(&kWindowRecorder);
    SetRemoteMainWindowFunctions(&kFakeMainWindow);
    g_windowEvents.clear();
    // Both lists are global and still hold the events of the previous engine's run.
    g_banners.clear();
    CRemoteProcess remote(false);
    CString orders = "1,5";
    EXPECT_TRUE(remote.UpdateWebsitesAfterShipping(*conn, orders, 0, {}, true, true, true, true, false));
    // The recorder is removed as soon as the run is over, so the checks see only what the run
    // itself did.
    SetMessageWindowFunctions(nullptr);
    EXPECT_EQ("1,5", orders);
    // Collecting and updating each show the message window once. Orders 1 and 5 have one line
    // each, hence a range of 2 and two steps; the second phase shows no progress of its own.
    EXPECT_EQ((std::vector<std::string>{"178 Please wait while the Shipping information is collected. | Tarvello Order "
                                        "Processing",
                                        "range 2", "pos 1", "pos 2", "hide",
                                        "178 Please wait while the websites are updated. | Tarvello Order Processing",
                                        "hide"}),
              g_windowEvents);
    EXPECT_EQ(std::vector<std::string>{"Amazon website is being updated"}, g_banners);
}

// The limit counts characters, not bytes. This needs neither database nor shop, so it is a plain
// TEST that runs once.
TEST(RemoteProcessText, CutsKeepWholeCharacters) {
    EXPECT_EQ("abc", CutToCharacters("abcdef", 3));
    // In UTF-8 the é takes two bytes, so these two characters are three bytes long; a cut after
    // two bytes would split it.
    EXPECT_EQ("aé", CutToCharacters("aéb", 2));
    // Each € takes three bytes, so six of the nine bytes remain.
    EXPECT_EQ("€€", CutToCharacters("€€€", 2));
    // A text shorter than the limit comes back unchanged; 49 is the length to which the Shopify
    // carrier name is cut.
    EXPECT_EQ("ab", CutToCharacters("ab", 49));
}

// Runs each TEST_P above once per engine; the plain TEST on cutting text is not part of it.
INSTANTIATE_TEST_SUITE_P(Engines, RemoteShippingTest, ALL_ENGINES,
                         EngineName);

}  // namespace
