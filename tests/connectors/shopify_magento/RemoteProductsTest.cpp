// The website product lists on both engines: each shop's list as its product
// file read back by the product file reader, one listing looked up (Amazon from
// its cache), and the checks of SKU mappings for duplicates and listings gone.
#include <gtest/gtest.h>

#include "EbayPeer.h"
#include "MagentoPeer.h"
#include "ShopifyPeer.h"
#include "SiteEngines.h"
#include "connectors/amazon/AmazonReports.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "products/ProductColumns.h"
#include "products/ProductDataFileReader.h"
#include "products/ProductRecord.h"
#include "products/RemoteProcess.h"
#include "products/WebProductItem.h"

namespace {

// An Amazon account's listings; a download of an account it does not know fails.
class ScriptedListings : public IAmazonReportSource {
public:
    // The key is the account's full connection text. A known account with an empty vector still
    // downloads successfully, as an empty list, while an absent key makes the download fail.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> listings;  // connection -> (sku, id)
    // Failed downloads count too, because the increment comes before the account is looked up.
    int downloads = 0;
    // Only the listing download matters to these tests, so the report and order overrides return
    // fixed values and leave their output arguments untouched.
    long GetReports(const AmazonAccountRecord&, std::vector<CString>&, const CString&, time_t, time_t,
                    HANDLE) override {
        return -1;
    }
    bool GetPendingOrders(const AmazonAccountRecord&, CString&) override { return false; }
    bool GetOrdersShippedStatus(const AmazonAccountRecord&, const CString&, CString&, CString&, CString&) override {
        return false;
    }
    // Answers in one of two forms: with `items` set, each listing is appended to that vector and
    // no file is written; with `items` null, the listings are written to `path` as a product file.
    // Both forms go through the same loop, so the import tests and the lookup tests share one set
    // of listings.
    bool DownloadProductDetails(const AmazonAccountRecord& account, const CString& path, bool, int, int,
                                std::vector<CWebProductItem>* items, const std::string& text,
                                const CString&) override {
        ++downloads;
        const auto found = listings.find(account.strConnection.str());
        if (found == listings.end()) return false;
        // No database stands behind this record. It only lends its array of column values, in
        // which FindProductColumn gives the index to fill.
        CProductRecord row(nullptr, nullptr, FALSE, FALSE);
        std::string file = ProductDataFileHeader().str() + "\r\n";
        for (const auto& [sku, id] : found->second) {
            if (items) {
                // The 3 is Amazon's platform number, the same one the tests pass to
                // CRemoteProcess.
                items->emplace_back(sku, id, 3, text);
                continue;
            }
            // The record is reused for each listing, so values of the previous one must not carry
            // over into this row.
            row.ClearValues();
            row.m_astrValues[FindProductColumn("SKU")] = sku.c_str();
            row.m_astrValues[FindProductColumn("EAN")] = id.c_str();
            // Every column is written, empty ones included, so that values stay under their
            // headings. The comma goes before each value except the first, which leaves none at
            // the end of the row.
            for (int i = 0; i < row.m_astrValues.GetSize(); ++i)
                file += std::string(i ? "," : "") + "\"" + row.m_astrValues[i].str() + "\"";
            file += "\r\n";
        }
        // A known account without listings still gets a file holding just the header row.
        if (!items) WriteWholeFile(path, file);
        return true;
    }
};

// The listing is found by its variant id 21, not by the product id 2; the lookups and mappings
// below use "21".
const char kMug[] = R"({"id":2,"title":"Mug","variants":[{"id":21,"title":"White","sku":"MUG-1","price":"3.00"}]})";

class RemoteProductsTest : public SiteEngineTest {
protected:
    // The shops' answers, the connection ids and the Amazon source are all prepared here, so a
    // test only has to change what it wants to differ.
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so this one must return by
        // itself before it touches the site.
        if (Skipped()) return;
        NetSetCaBundle(CWebPeer::CertificateFile());
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // Start() gives the host of the fake eBay, and writing it to the registry sends the eBay
        // client there.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 2);
        ebay.listings = {"<Item><ItemID>11</ItemID><SKU>TEA</SKU><Title>Tea</Title><Quantity>5</Quantity></Item>"};
        shopify.products = {kMug};
        // Single lookups are answered from this map and not from the product list. It has no entry
        // "22", which is why that lookup fails later on.
        shopify.variants["21"] = R"({"id":21,"title":"White","sku":"MUG-1"})";
        shopify.Start();
        CMagentoPeer::Product pot;
        pot.id = "701";
        pot.sku = "POT";
        pot.name = "Pot";
        magento.products = {pot};
        magento.Start();
        ebayText = "#[3][0][x][AgAAtoken]";
        shopifyText = "#[shop][key][pass]";
        // The same normalised text is used for the connection row below and for the import call,
        // so both name one account.
        magentoText = NormaliseConnectionText(magento.Definition(0));
        amazonText = "#[amazon account]";
        // The imports take the connection text, while the mappings and single lookups take these
        // numeric ids.
        ebayShop = GetConnectionId(conn.get(), ebayText);
        shopifyShop = GetConnectionId(conn.get(), shopifyText);
        magentoShop = GetConnectionId(conn.get(), magentoText);
        amazonShop = GetConnectionId(conn.get(), amazonText);
        amazon = std::make_shared<ScriptedListings>();
        amazon->listings[amazonText.str()] = {{"BOX", "B01"}};
        // The fixture keeps its own share of the source, so tests can change the listings and read
        // the download count after it is installed.
        SetAmazonReportSource(amazon);
        theLog.SetLogToFile(1);
    }
    void TearDown() override {
        // The report source is installed globally and would otherwise outlive this test. The
        // connection is released before the base class takes the site down.
        SetAmazonReportSource(nullptr);
        conn.reset();
        NetSetCaBundle("");
        SiteEngineTest::TearDown();
    }
    // Adds one mapping of a product to a shop's listing; `id` is the number that
    // CollectProductStock reports. A failed ASSERT leaves only this helper, not the calling test,
    // though the test is still marked as failed.
    void Listing(long id, long product, long connect, long platform, const CString& item, const CString& sku) {
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                 "sSKU, sName) VALUES (?, ?, ?, ?, ?, ?, '')",
                                 {BoundLong(id), BoundLong(product), BoundLong(connect), BoundLong(platform),
                                  BoundText(item), BoundText(sku)}));
    }
    // The log file is closed before it is read, so that everything written so far is in it. Where
    // this is streamed after an assertion, it runs only if that assertion fails.
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CEbayPeer ebay;
    CShopifyPeer shopify;
    CMagentoPeer magento;
    std::shared_ptr<ScriptedListings> amazon;
    CString ebayText, shopifyText, magentoText, amazonText;
    long ebayShop = 0, shopifyShop = 0, magentoShop = 0, amazonShop = 0;
};

TEST_P(RemoteProductsTest, EachShopsListBecomesItsProductFileThatTheReaderImports) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The order of the cases matters at the end of the test: with eBay first and silent, the
    // message boxes arrive as Amazon, Shopify, Magento.
    const struct {
        int platform;
        const CString* text;
        const char* file;
        const char* sku;
    } cases[] = {{1, &ebayText, "EbayProducts.csv", "TEA"},
                 {3, &amazonText, "AmazonProducts.csv", "BOX"},
                 {21, &shopifyText, "ShopifyProducts.csv", "MUG-1"},
                 {18, &magentoText, "MagentoProducts.csv", "POT"}};
    for (const auto& c : cases) {
        CRemoteProcess remote(false);
        const CString path =
            remote.ImportWebsiteProducts(conn.get(), c.platform, *c.text, false, 0, 0, nullptr, false, "", "");
        ASSERT_EQ(GetProgramFilePath(c.file), path) << c.platform << LogText();
        // Each shop offers exactly one product, so one import is expected. The count by SKU then
        // shows that the row reached TProductMain under the shop's own SKU.
        CProductDataFileReader reader(path, 1, FALSE, "", "");
        CString ids;
        EXPECT_EQ(1, reader.Import(ids, -1, "Shop")) << c.platform;
        EXPECT_EQ(1, QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain WHERE sSKU = ?", {BoundText(c.sku)}))
            << c.platform;
    }
    EXPECT_TRUE(boxes.empty());
    // Another platform: no path, nothing shown.
    CRemoteProcess remote(false);
    EXPECT_EQ("", remote.ImportWebsiteProducts(conn.get(), 5, ebayText, false, 0, 0, nullptr, false, "", ""));
    // A null connection is turned down in the same quiet way, even for a platform that is
    // otherwise supported.
    EXPECT_EQ("", remote.ImportWebsiteProducts(nullptr, 1, ebayText, false, 0, 0, nullptr, false, "", ""));
    EXPECT_TRUE(boxes.empty());
    // Failed lists: eBay's in the log, the others in a message box, each an empty path.
    ebay.SetAnswer("GetSellerList", EbayPeerAnswer::ServerError);
    shopify.Answer("products.json", CShopifyPeer::Mode::ServerError);
    magento.Answer("catalogProductList", CMagentoPeer::Mode::Malformed);
    // With its account gone from the map, the scripted download returns false.
    amazon->listings.clear();
    for (const auto& c : cases)
        EXPECT_EQ("", remote.ImportWebsiteProducts(conn.get(), c.platform, *c.text, false, 0, 0, nullptr, false, "",
                                                   ""))
            << c.platform;
    EXPECT_NE(std::string::npos, LogText().find("There was a problem importing the Ebay products"));
    // Four lists fail but only three boxes appear, as eBay's failure goes to the log alone.
    ASSERT_EQ(3u, boxes.size());
    EXPECT_NE(-1, boxes[0].Find("There was a problem importing the Amazon products"));
    EXPECT_NE(-1, boxes[1].Find("There was a problem importing the Shopify products"));
    EXPECT_NE(-1, boxes[2].Find("There was a problem importing the Magento products"));
}

// Amazon listings are downloaded once per account and then answered from the caller's cache; the others ask
// their shop each time.
TEST_P(RemoteProductsTest, OneListingIsLookedUpAndAmazonsListOnlyOncePerAccount) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRemoteProcess remote(false);
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    CAmazonListingCache cache;
    // Without a cache an Amazon lookup is refused outright, and the count of 0 shows that no
    // download was tried.
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 3, amazonShop, "B01", product, nullptr));
    EXPECT_EQ(0, amazon->downloads);
    EXPECT_TRUE(remote.ImportProductDetails(*conn, 3, amazonShop, "B01", product, &cache));
    // B02 is added after the list was cached. Finding it would mean the shop had been asked again,
    // so the miss below proves that the cache answers.
    amazon->listings[amazonText.str()].push_back({"NEW", "B02"});
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 3, amazonShop, "B02", product, &cache));
    EXPECT_TRUE(remote.ImportProductDetails(*conn, 3, amazonShop, "B01", product, &cache));
    EXPECT_EQ(1, amazon->downloads);
    // One entry holds the whole account, marked with its connection id; a miss adds no second
    // entry.
    ASSERT_EQ(1u, cache.size());
    EXPECT_EQ(amazonShop, cache[0].ConnectionId);
    EXPECT_TRUE(remote.ImportProductDetails(*conn, 21, shopifyShop, "21", product, nullptr));
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 21, shopifyShop, "22", product, nullptr));
    EXPECT_TRUE(remote.ImportProductDetails(*conn, 18, magentoShop, "701", product, nullptr));
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 18, magentoShop, "702", product, nullptr));
    // Three refusals follow: no account, a platform that has no lookup, and an empty item id.
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 21, 0, "21", product, nullptr));
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 7, shopifyShop, "21", product, nullptr));
    EXPECT_FALSE(remote.ImportProductDetails(*conn, 21, shopifyShop, "", product, nullptr));
}

// Installed, the product code's website requests are answered by the website updates; the caller's known items
// stand in for the Amazon cache.
TEST_P(RemoteProductsTest, TheProductCodesRequestsReachTheShopsOnceInstalled) {
    SKIP_SITE_WITHOUT_MARIADB();
    InstallRemoteProcessHandlers();
    CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
    // The copy gives the values array one slot per product column before the request fills it.
    CStringArray values;
    values.Copy(product.m_astrValues);
    EXPECT_TRUE(GetWebsiteProductDetails(conn.get(), 21, shopifyShop, "21", values, nullptr));
    EXPECT_FALSE(GetWebsiteProductDetails(conn.get(), 21, shopifyShop, "22", values, nullptr));
    KnownWebsiteItems known;
    // The first request downloads the list and records its items under (connection id, item id).
    // B02 is then answered from that record, so the download count stays at 1.
    EXPECT_TRUE(GetWebsiteProductDetails(conn.get(), 3, amazonShop, "B01", values, nullptr, &known));
    EXPECT_EQ(1u, known.count({amazonShop, "B01"}));
    EXPECT_FALSE(GetWebsiteProductDetails(conn.get(), 3, amazonShop, "B02", values, nullptr, &known));
    EXPECT_EQ(1, amazon->downloads);
    // This test adds no mappings, so the update succeeds with a count of zero.
    EXPECT_TRUE(UpdateWebsiteStockLevels(conn.get(), "1", nullptr, FALSE, TRUE, -1));
    EXPECT_NE(std::string::npos, LogText().find("0 products' stock has been updated"));
}

// A mapping that repeats the one before it is a duplicate; one whose listing its shop's list lacks is not for sale
// (only when asked); an account whose list fails, eBay's too, leaves its mappings unjudged.
TEST_P(RemoteProductsTest, MappingChecksFindDuplicatesAndListingsNoLongerForSale) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Rows 1 and 2 are the duplicate pair. Rows 3, 5 and 8 name listings their shops do not have,
    // row 6 has no account to ask and so is never reported, and rows 4, 7 and 9 are still listed.
    Listing(1, 1, ebayShop, 1, "11", "TEA");
    Listing(2, 1, ebayShop, 1, "11", "TEA");
    Listing(3, 1, ebayShop, 1, "99", "GONE");
    Listing(4, 2, shopifyShop, 21, "21", "MUG-1");
    Listing(5, 2, shopifyShop, 21, "77", "OLD");
    Listing(6, 2, 0, 21, "78", "NOACCOUNT");
    Listing(7, 3, amazonShop, 3, "B01", "BOX");
    Listing(8, 3, amazonShop, 3, "B09", "BOX9");
    Listing(9, 3, magentoShop, 18, "701", "POT");
    CRemoteProcess remote(false);
    CString duplicates;
    // Starts as true to show that the call itself resets it.
    bool failed = true;
    // Duplicates only: nothing is fetched.
    EXPECT_EQ("", remote.CollectProductStock(*conn, "1,2,3", duplicates, failed, false));
    // Only the later row of the pair is reported; row 1 counts as the one to keep.
    EXPECT_EQ("2", duplicates);
    EXPECT_FALSE(failed);
    EXPECT_EQ(0, ebay.Count("GetSellerList"));
    EXPECT_TRUE(shopify.Requests().empty());
    EXPECT_EQ(0, amazon->downloads);
    // Not for sale: the shops' lists are read once per account.
    EXPECT_EQ("3,8,5", remote.CollectProductStock(*conn, "1,2,3", duplicates, failed, true)) << LogText();
    // The ids above come out by platform number and not by mapping id: 3 is on platform 1, 8 on
    // platform 3 and 5 on platform 21.
    EXPECT_EQ("2", duplicates);
    EXPECT_FALSE(failed);
    EXPECT_EQ(1, ebay.Count("GetSellerList"));
    EXPECT_EQ(1, amazon->downloads);
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("Product GONE (")) << log;
    EXPECT_NE(std::string::npos, log.find(") is currently not for sale"));
    EXPECT_NE(std::string::npos, log.find("Product TEA (")) << log;
    EXPECT_NE(std::string::npos, log.find(") is duplicated"));
    // Failed lists: those accounts' mappings are judged neither way, eBay's included.
    ebay.SetAnswer("GetSellerList", EbayPeerAnswer::ServerError);
    magento.Answer("catalogProductList", CMagentoPeer::Mode::ServerError);
    amazon->listings.clear();
    // Shopify still answers, so 5 is found as before, while 3 and 8 drop out because their lists
    // could not be read.
    EXPECT_EQ("5", remote.CollectProductStock(*conn, "1,2,3", duplicates, failed, true));
    // Rows 1 and 2 are still identical, yet 2 is no longer reported, since a failed list also
    // holds back the duplicate verdict for its account.
    EXPECT_EQ("", duplicates);
    // The flag tells the caller that the result is incomplete, which the returned ids alone do not
    // show.
    EXPECT_TRUE(failed);
}

// Without this the TEST_P bodies would not run; it repeats each of them for every engine in
// ALL_ENGINES.
INSTANTIATE_TEST_SUITE_P(Engines, RemoteProductsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
