// The website stock updates on both engines: product stock sent to fake eBay,
// Shopify and Magento shops and a scripted Amazon feed source, with the
// display-level and listing-count rules, the stock log and the Amazon queue.
#include <gtest/gtest.h>

#include "EbayPeer.h"
#include "MagentoPeer.h"
#include "ShopifyPeer.h"
#include "SiteEngines.h"
#include "connectors/amazon/AmazonFeeds.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/RunOptions.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"

namespace {

// Flat record of what the results window was asked to show: a caption, then its lines, then the
// next caption. It is a global because RecordResults is a plain function with no fixture to write
// to. SetUp empties it, so entries from an earlier engine or case do not carry over.
std::vector<std::string> g_results;
void RecordResults(CStringArray* lines, const char* caption, HWND) {
    g_results.push_back(caption);
    for (const CString& line : *lines) g_results.push_back(line.str());
}

// Runs each case once per database engine. The fixture owns the fake shops, the connection and one
// connection id per shop. Cases fill the tables with Product and Listing, call
// UpdateWebsiteStockLevels and compare requests, log and stock log.
class RemoteStockTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skipped engine leaves conn null and the shop ids 0, so each case begins with the skip
        // macro before it touches the database.
        if (Skipped()) return;
        NetSetCaBundle(CWebPeer::CertificateFile());
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        CRegistryKey key;
        // Every platform and the stock log start switched on. A case that needs one off has to
        // write that after SetUp, as the Shopify switch is in
        // ASingleListingIsSentOnlyWhenTheCallerOrTheProductAsksForIt.
        for (const char* name : {"ProductRemoteWebsiteStockEbay", "ProductRemoteWebsiteStockShopify",
                                 "ProductRemoteWebsiteStockMagento", "ProductRemoteWebsiteStockAmazon",
                                 "OtherOptionsLogStockInfo"})
            key.WriteBool(REG_PRODUCT_TVLO, "", name, true);
        // The small timeouts let three stalled shops in a row still finish inside the 20 second
        // limit of BadAnswersFailTheirListingsWithoutRepeats.
        key.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
        key.WriteInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 2);
        key.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
        // This id comes back as location_id in the stock request the client posts.
        shopify.locations = {{"55", "Main"}};
        shopify.Start();
        // Start returns the host that the setting needs, so starting the peer and pointing the
        // client at it are one step.
        key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
        magento.Start();
        ebayShop = GetConnectionId(conn.get(), "#[3][0][x][AgAAfirst][5][0][0][0][0]");
        shopifyShop = GetConnectionId(conn.get(), "#[shop][key][pass]");
        // Both Magento ids are made from the definitions the lister below returns. The texts must
        // be the same on both sides, as a listing carries only the id and its Magento version is
        // found through the import type.
        magento1 = GetConnectionId(conn.get(), magento.Definition(0));
        magento2 = GetConnectionId(conn.get(), magento.Definition(1));
        amazonShop = GetConnectionId(conn.get(), "#[amazon account]");
        // The lambda holds the fixture's this pointer, so TearDown has to take it out before the
        // fixture is destroyed.
        SetMagentoImportTypeLister([this] { return std::vector<CString>{magento.Definition(0), magento.Definition(1)}; });
        SetResultsWindowFunction(RecordResults);
        g_results.clear();
        theLog.SetLogToFile(1);
    }
    void TearDown() override {
        // The hook set by the pause case refers to a local vector of that case, which is already
        // gone here. Both hooks are cleared first so that nothing can call into dead objects.
        SetShopifyPauseHook(nullptr);
        SetMagentoImportTypeLister(nullptr);
        magento.Release();
        // Does nothing when SetUp was skipped and conn is still null.
        conn.reset();
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    // Adds a product with stock logging on. A display of 0 means no display level; otherwise the
    // quantity sent is the smaller of stock and display, so 500 with 20 gives 20 and 7 with 20
    // gives 7. The assertion leaves only this helper on failure, not the calling case.
    void Product(long id, const char* sku, long stock, long display, bool stockControl = true) {
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TProductMain (nID, sSKU, nCurrentStock, nDisplayStockLevel, "
                                 "bUseStockControl, bLogStock, nState) VALUES (?, ?, ?, ?, ?, 1, 0)",
                                 {BoundLong(id), BoundText(sku), BoundLong(stock), BoundLong(display),
                                  BoundLong(stockControl ? 1 : 0)}));
    }
    // Links a product to a shop. The platform numbers used here are 1 for eBay, 3 for Amazon, 18
    // for Magento and 21 for Shopify, and a connect of 0 is a listing without account. The running
    // m_mapId keeps the row ids distinct.
    void Listing(long product, long connect, long platform, const CString& item, const CString& sku) {
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                 "sSKU, sName) VALUES (?, ?, ?, ?, ?, ?, '')",
                                 {BoundLong(++m_mapId), BoundLong(product), BoundLong(connect), BoundLong(platform),
                                  BoundText(item), BoundText(sku)}));
    }
    // Registers the variant the Shopify client looks up before it can set a level: the listing
    // holds the variant id, while the stock request needs the inventory item id found in this
    // answer.
    void Variant(const std::string& id, const std::string& inventoryItem) {
        shopify.variants[id] = "{\"id\":" + id + ",\"title\":\"T\",\"inventory_item_id\":" + inventoryItem + "}";
    }
    std::string LogText() {
        // Closing the file brings all written lines to disk before it is read. Logging goes on
        // afterwards, so a case can call this again after a further run.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    // Returns the rows in the order they were written. The cases use the column positions: 0 is
    // the listing's SKU, 1 the product id, 2 the change code, 3 the message, 4 the quantity and 5
    // the change.
    std::vector<CStringArray> StockLog() {
        std::vector<CStringArray> rows;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QueryBoundRows(*conn,
                                   "SELECT sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange FROM TStockLog "
                                   "ORDER BY nAutoID",
                                   {}, rows));
        return rows;
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CShopifyPeer shopify;
    CEbayPeer ebay;
    CMagentoPeer magento;
    long ebayShop = 0, shopifyShop = 0, magento1 = 0, magento2 = 0, amazonShop = 0;
    long m_mapId = 0;
};

// Each listing of an enabled shop gets the stock held to the display level, one log line and one stock-log row;
// eBay's 100 and 103 are successes; Magento 2 fails with its message; a product without stock control is not read.
TEST_P(RemoteStockTest, EveryListingGetsItsStockAndOneReportLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    Product(1, "SKU-A", 500, 20);
    Product(2, "SKU-B", 7, 20);
    Product(3, "SKU-C", 9, 0, false);
    Listing(1, ebayShop, 1, "1001", "EA");
    Listing(1, shopifyShop, 21, "5001", "SA");
    Listing(1, magento1, 18, "701", "MA'1");
    Listing(1, magento2, 18, "702", "M2");
    // No account, so no request, no stock-log row and no shop to fail: it only adds one entry to
    // the returned list.
    Listing(1, 0, 1, "1003", "NOACCOUNT");
    Listing(2, ebayShop, 1, "1002", "EB");
    Listing(2, ebayShop, 1, "1004", "EC");
    Listing(3, ebayShop, 1, "1005", "ED");
    Variant("5001", "9001");
    // Both answers are eBay errors that count as success. The one for item 1002 is reported as not
    // changed, the one for 1004 as updated.
    ebay.SetError("ReviseInventoryStatus", "21917092", "1002");
    ebay.SetError("ReviseInventoryStatus", "21919189", "1004");
    CRemoteProcess remote(false);
    CString ids = ",3,,2,1";  // callers pass lists with empty entries
    // The list is input and output: product ids go in, and one entry per updated listing comes
    // out. The result is true although one listing fails, so failures show only in the list, the
    // log and the results window.
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
    // The listing without account counts as updated at once; Magento 2's listing is left out.
    EXPECT_EQ("1,1,2,2,1,1", ids) << LogText();
    const std::vector<std::string> bodies = ebay.Bodies("ReviseInventoryStatus");
    // Items 1001, 1002 and 1004. Item 1003 has no account and 1005 belongs to the product without
    // stock control.
    ASSERT_EQ(3u, bodies.size());
    EXPECT_EQ("1001", CEbayPeer::FirstValue(bodies[0], "ItemID"));
    EXPECT_EQ("20", CEbayPeer::FirstValue(bodies[0], "Quantity"));
    EXPECT_EQ("EA", CEbayPeer::FirstValue(bodies[0], "SKU"));
    EXPECT_EQ("7", CEbayPeer::FirstValue(bodies[1], "Quantity"));
    const auto levels = shopify.Requests("POST", "inventory_levels/set.json");
    ASSERT_EQ(1u, levels.size());
    EXPECT_EQ("{\"available\":20,\"inventory_item_id\":\"9001\",\"location_id\":\"55\"}\n", levels[0].body);
    const auto updates = magento.Requests("catalogInventoryStockItemUpdate");
    // Only the first Magento shop is called; the listing of the second fails before any update
    // request is sent.
    ASSERT_EQ(1u, updates.size());
    // The markers make sure that 20 is the whole text of an element and not part of a longer
    // number.
    EXPECT_NE(std::string::npos, updates[0].body.find(">20<")) << updates[0].body;
    const std::string log = LogText();
    for (const char* line :
         {"Ebay    : Main Product SKU : SKU-A Product Type SKU : EA New Stock Qty : 20 - Stock Updated",
          "Ebay    : Main Product SKU : SKU-B Product Type SKU : EB New Stock Qty : 7 - Stock not updated (as not "
          "changed)",
          "Ebay    : Main Product SKU : SKU-B Product Type SKU : EC New Stock Qty : 7 - Stock Updated",
          "Shopify    : Main Product SKU : SKU-A Product Type SKU : SA New Stock Qty : 20 - Stock Updated",
          "Magento    : Main Product SKU : SKU-A Product Type SKU : MA'1 New Stock Qty : 20 - Stock Updated",
          "6 products' stock has been updated. 1 products failed to have stock updated."})
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;
    EXPECT_EQ(std::string::npos, log.find("SKU-C"));
    // The Magento 2 listing's version comes from its import type: the 2.x client takes no stock updates.
    EXPECT_NE(std::string::npos,
              log.find("Magento    : Main Product SKU : SKU-A Product Type SKU : M2 New Stock Qty : 20 Error ("));
    EXPECT_NE(std::string::npos, log.find("Magento 2 does not take stock updates")) << log;
    EXPECT_EQ(std::string::npos, log.find("M2 New Stock Qty : 20 - Stock Updated"));
    const auto rows = StockLog();
    // Seven listings belong to the two stock-controlled products, and the one without account
    // leaves no row. The rows run eBay, Shopify, Magento and not in the order the listings were
    // added.
    ASSERT_EQ(6u, rows.size());
    EXPECT_EQ("EA", rows[0][0]);
    EXPECT_EQ("1", rows[0][1]);
    EXPECT_EQ("8", rows[0][2]);
    EXPECT_EQ("Ebay:1001 Stock Updated", rows[0][3]);
    // The quantity logged is the 20 that was sent, not the 500 in stock.
    EXPECT_EQ("20", rows[0][4]);
    EXPECT_EQ("0", rows[0][5]);
    EXPECT_EQ("Ebay:1002 Stock not updated (as not changed)", rows[1][3]);
    EXPECT_EQ("Shopify:5001 Stock Updated", rows[3][3]);
    EXPECT_EQ("Magento:701 Stock Updated", rows[4][3]);
    // Position 0 means that the message starts with this text.
    EXPECT_EQ(0, rows[5][3].Find("Magento:702  Error ("));
    // The failure shows the run's lines in the results window.
    ASSERT_FALSE(g_results.empty());
    EXPECT_EQ("Stock Update results", g_results[0]);
}

// Without display level, the import engine's call (all accounts, listing count checked) passes a product with a
// single enabled listing over; a chosen account, the product pages' call or a display level send it.
TEST_P(RemoteStockTest, ASingleListingIsSentOnlyWhenTheCallerOrTheProductAsksForIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Stock 4 and no display level, so the listing-count rule applies until the last row sets a
    // display level.
    Product(1, "ONE", 4, 0);
    Listing(1, ebayShop, 1, "1001", "E1");
    Listing(1, shopifyShop, 21, "5001", "S1");  // Shopify is off below: one enabled listing
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockShopify", false);
    // The connection -1 means all accounts, and -2 is this table's own mark for the eBay shop's
    // id, replaced in the call. The first row sends nothing and returns an empty list. The third
    // returns a single entry, as the Shopify listing belongs to another account.
    const struct {
        bool skip;
        int connection;
        long display;
        int sent;
        const char* ids;
    } cases[] = {{false, -1, 0, 0, ""}, {true, -1, 0, 1, "1,1"}, {false, -2, 0, 1, "1"}, {false, -1, 9, 1, "1,1"}};
    int total = 0;
    for (const auto& c : cases) {
        // The display level is changed in the table before each run, so every run has to read it
        // afresh.
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TProductMain SET nDisplayStockLevel = ?", {BoundLong(c.display)}));
        CRemoteProcess remote(true);
        CString ids = "1";
        EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, c.skip,
                                                    c.connection == -2 ? static_cast<int>(ebayShop) : c.connection));
        // The peer counts over all rows, so the expected totals are 0, 1, 2 and 3.
        total += c.sent;
        EXPECT_EQ(total, ebay.Count("ReviseInventoryStatus")) << c.skip << c.connection << c.display;
        // The Shopify listing with its platform off counts as updated without a request.
        EXPECT_EQ(c.ids, ids) << c.skip << c.connection << c.display;
    }
    EXPECT_NE(std::string::npos, LogText().find("Product ONE does not need stock levels updated"));
    EXPECT_TRUE(shopify.Requests().empty());
    // Without a failed listing the results window stays closed.
    EXPECT_TRUE(g_results.empty());
    // No stock-controlled product: nothing updated, an empty list.
    CRemoteProcess remote(true);
    // Neither product exists; the ids passed in must not come back as if they had been updated.
    CString ids = "7,8";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
    EXPECT_EQ("", ids);
    EXPECT_NE(std::string::npos, LogText().find("0 products' stock has been updated"));
}

// From the 60th listing of a Shopify call on, each update is followed by a pause of a second.
TEST_P(RemoteStockTest, ShopifyPausesFromTheSixtiethListing) {
    SKIP_SITE_WITHOUT_MARIADB();
    Product(1, "MANY", 3, 0);
    // Variants 6000 to 6060 with inventory items 9000 to 9060. With 61 enabled listings the
    // single-listing rule does not hold the product back, although the count is checked in this
    // call.
    for (int i = 0; i < 61; ++i) {
        const std::string id = std::to_string(6000 + i);
        Listing(1, shopifyShop, 21, id.c_str(), ("V" + id).c_str());
        Variant(id, std::to_string(9000 + i));
    }
    std::vector<unsigned long> pauses;
    SetShopifyPauseHook([&](unsigned long ms) { pauses.push_back(ms); });
    CRemoteProcess remote(true);
    CString ids = "1";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, false, -1));
    // One pause after the 60th update and one after the 61st; the first 59 have none.
    EXPECT_EQ((std::vector<unsigned long>{1000, 1000}), pauses);
    EXPECT_EQ(61u, shopify.Requests("POST", "inventory_levels/set.json").size());
}

// A shop that answers badly fails its listing, once: no hang, nothing sent twice, nothing reported updated.
TEST_P(RemoteStockTest, BadAnswersFailTheirListingsWithoutRepeats) {
    SKIP_SITE_WITHOUT_MARIADB();
    Product(1, "BAD", 5, 0);
    Listing(1, ebayShop, 1, "1001", "E1");
    Listing(1, shopifyShop, 21, "5001", "S1");
    Listing(1, magento1, 18, "701", "M1");
    Variant("5001", "9001");
    ebay.SetStallMs(2500);
    using S = CShopifyPeer::Mode;
    using M = CMagentoPeer::Mode;
    // Each row gives the three shops the same kind of bad answer, so all three listings of the
    // product fail in every run.
    const struct {
        EbayPeerAnswer ebay;
        S shopify;
        M magento;
    } cases[] = {
        {EbayPeerAnswer::Empty, S::Empty, M::Empty},
        {EbayPeerAnswer::Cut, S::Cut, M::Cut},
        {EbayPeerAnswer::Malformed, S::Malformed, M::Malformed},
        {EbayPeerAnswer::TooMany, S::Throttled, M::Throttled},
        {EbayPeerAnswer::ServerError, S::ServerError, M::ServerError},
        {EbayPeerAnswer::Stall, S::Stalled, M::Stalled},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        ebay.SetAnswer("ReviseInventoryStatus", c.ebay);
        // The variant lookup before it still succeeds; only the request that sets the level gets
        // the bad answer.
        shopify.Answer("inventory_levels", c.shopify, 1);
        magento.Answer("catalogInventoryStockItemUpdate", c.magento, 1);
        CRemoteProcess remote(true);
        CString ids = "1";
        const time_t started = time(nullptr);
        // True even though all listings fail, because the run itself was completed.
        EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
        EXPECT_LT(time(nullptr) - started, 20) << n;
        EXPECT_EQ("", ids) << n << LogText();
        // The peers keep counting over the rows, so n requests after n runs means one per run and
        // no second try.
        EXPECT_EQ(n, ebay.Count("ReviseInventoryStatus")) << n;
        // Counts the lookup that starts each Shopify update, so repeating the whole update would
        // show here as well.
        EXPECT_EQ(n, static_cast<int>(shopify.Requests("GET", "variants/5001.json").size())) << n;
        EXPECT_EQ(static_cast<int>(magento.Requests("catalogInventoryStockItemUpdate").size()), n) << n;
    }
    EXPECT_NE(std::string::npos, LogText().find("0 products' stock has been updated. 3 products failed"));
    // Every failure is in the stock log too.
    EXPECT_EQ(3u * std::size(cases), StockLog().size());
}

// Amazon feeds that answer 48 for some polls, then an error for one record.
class ScriptedStockFeeds : public IAmazonFeedSource {
public:
    // What Submit returns: 0 accepts the feed, and the queued case sets -1 to make the submission
    // fail.
    long submitResult = 0;
    // Number of Check calls still to be answered with 48, counted over all feeds together and not
    // per feed.
    int pendingChecks = 0;
    int submissions = 0;
    std::vector<std::string> checkedFeeds;
    long Submit(const CString&, AmazonFeedKind kind, std::vector<CAmazonFeedItem>& items, int& status,
                CString& feedId, CString& message) override {
        EXPECT_EQ(AmazonFeedKind::Stock, kind);
        ++submissions;
        status = 1;
        // Gives the feeds the names F1, F2 and so on, by which checkedFeeds shows the order of
        // polling.
        feedId.Format("F%d", submissions);
        // Set on success too, but the log shows it only when the submission fails.
        message = "Amazon feeds are not available";
        for (const auto& item : items) submitted.push_back(item.Sku + "=" + std::to_string(item.StockQty));
        return submitResult;
    }
    long Check(const CString&, std::vector<CAmazonFeedItem>& items, int, const CString& feedId) override {
        checkedFeeds.push_back(feedId.str());
        // The value is compared before it is lowered. Starting from 1, the first call answers 48
        // and the second goes on to the records.
        if (pendingChecks-- > 0) return 48;
        for (auto& item : items)
            if (item.Sku == "AZ-BAD") {
                // The outcome of a record is written into the caller's item; records left
                // untouched count as updated.
                item.ResultType = "Error";
                item.Result = 8541;
                item.Message = "SKU mismatch";
            }
        return 0;
    }
    // No waiting between checks, so the awaited case runs through its three checks at once.
    DWORD CheckInterval() override { return 0; }
    std::vector<std::string> submitted;
};

class RecordingProductWindow : public IStockProductWindow {
public:
    void ShowBanner(bool bitmap, bool text, const char* banner) override {
        // The two flags become digits ahead of the text, so bitmap false and text true give "01"
        // and then the banner.
        banners.push_back(std::to_string(bitmap) + std::to_string(text) + banner);
    }
    std::vector<std::string> banners;
};

// Queued (the default), every Amazon listing is reported at once; a later run keeps the earlier run's pending
// feed, and the poll reports the errors of both as stock messages. A failed submission fails its listings at once.
TEST_P(RemoteStockTest, QueuedAmazonFeedsAreKeptAcrossRunsAndPolledIntoStockMessages) {
    SKIP_SITE_WITHOUT_MARIADB();
    Product(1, "AMZ", 12, 0);
    Product(2, "AMZ2", 3, 0);
    Listing(1, amazonShop, 3, "B01", "AZ-BAD");
    Listing(2, amazonShop, 3, "B02", "AZ-OK");
    // Shared, so the case can still change the script and read the records after handing the
    // source over.
    auto feeds = std::make_shared<ScriptedStockFeeds>();
    feeds->pendingChecks = 1;
    SetAmazonFeedSource(feeds);
    RecordingProductWindow window;
    CRemoteProcess remote(false);
    CString ids = "1";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, &window, false, true, -1));
    EXPECT_EQ("1", ids);
    // One banner for the run that got a window; the second run passes none.
    EXPECT_EQ(std::vector<std::string>{"01Amazon website is being updated"}, window.banners);
    EXPECT_TRUE(IsAmazonStockFeedPending());
    ids = "2";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
    EXPECT_EQ("2", ids);
    EXPECT_EQ((std::vector<std::string>{"AZ-BAD=12", "AZ-OK=3"}), feeds->submitted);
    EXPECT_NE(std::string::npos,
              LogText().find("AmazonSC: Main Product SKU : AMZ Product Type SKU : AZ-BAD New Stock Qty : 12 - Stock "
                             "Updated"));
    // The first poll asks both feeds. F1 uses up the one pending answer and stays queued, while F2
    // is finished, so the poll returns false.
    EXPECT_FALSE(PollAmazonStockFeeds());
    EXPECT_TRUE(IsAmazonStockFeedPending());
    // Only F1 is asked again. It now delivers its error, the queue is empty and the poll returns
    // true.
    EXPECT_TRUE(PollAmazonStockFeeds());
    EXPECT_FALSE(IsAmazonStockFeedPending());
    EXPECT_EQ((std::vector<std::string>{"F1", "F2", "F1"}), feeds->checkedFeeds);
    // Only the failed record leaves a message; the finished AZ-OK adds none.
    ASSERT_EQ(1, GetStockMessages().GetSize());
    EXPECT_EQ("Amazon Main Product SKU : AMZ (Product Type SKU : AZ-BAD) Error (8541): SKU mismatch",
              GetStockMessages()[0]);
    ShowStockMessages(true);
    // The whole record is compared, so neither of the two earlier runs opened the results window.
    EXPECT_EQ((std::vector<std::string>{"Messages",
                                        "Amazon Main Product SKU : AMZ (Product Type SKU : AZ-BAD) Error (8541): SKU "
                                        "mismatch"}),
              g_results);
    // Showing the messages also empties their list.
    EXPECT_EQ(0, GetStockMessages().GetSize());

    // A failed submission is no update: its listing fails at once and nothing stays queued.
    g_results.clear();
    feeds->submitResult = -1;
    ids = "2";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
    EXPECT_EQ("", ids);
    EXPECT_FALSE(IsAmazonStockFeedPending());
    EXPECT_NE(std::string::npos, LogText().find("AZ-OK New Stock Qty : 3 Error (-1): Amazon feeds are not available"));
    ASSERT_FALSE(g_results.empty());
    EXPECT_EQ("Stock Update results", g_results[0]);
}

// Awaited, the feed's per-record results decide each listing; nothing is queued.
TEST_P(RemoteStockTest, AwaitedAmazonFeedsReportEachRecordsResult) {
    SKIP_SITE_WITHOUT_MARIADB();
    // This switch makes the run wait for the feed itself in place of queueing it.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonWaitForStockUpdate", true);
    Product(1, "AMZ", 12, 0);
    Listing(1, amazonShop, 3, "B01", "AZ-BAD");
    Listing(1, amazonShop, 3, "B02", "AZ-OK");
    auto feeds = std::make_shared<ScriptedStockFeeds>();
    // Two answers of 48 and then the result, which makes the three checks counted below.
    feeds->pendingChecks = 2;
    SetAmazonFeedSource(feeds);
    CRemoteProcess remote(true);
    CString ids = "1";
    EXPECT_TRUE(remote.UpdateWebsiteStockLevels(*conn, ids, nullptr, false, true, -1));
    // Both listings belong to product 1, and the single entry is the one of AZ-OK.
    EXPECT_EQ("1", ids);
    EXPECT_FALSE(IsAmazonStockFeedPending());
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("AZ-BAD New Stock Qty : 12 Error (8541): SKU mismatch")) << log;
    EXPECT_NE(std::string::npos, log.find("AZ-OK New Stock Qty : 12 - Stock Updated")) << log;
    EXPECT_EQ(3u, feeds->checkedFeeds.size());
    const auto rows = StockLog();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("Amazon:B01  Error (8541): SKU mismatch", rows[0][3]);
}

// Without this line the parameterised cases above would not run at all; EngineName makes the
// engine part of each case's name.
INSTANTIATE_TEST_SUITE_P(Engines, RemoteStockTest, ALL_ENGINES, EngineName);

}  // namespace
