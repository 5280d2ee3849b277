// Tests of eBay listings into product records, the seller's list paged into
// "EbayProducts.csv" (read back by the product file reader on each engine)
// or into web product items, against the fake Trading API.
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"

#include "EbayPeer.h"
#include "EbaySiteTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/net/NetTransfer.h"
#include "products/ProductColumns.h"
#include "products/ProductDataFileReader.h"
#include "products/ProductRecord.h"

namespace {

namespace V = ProductValue;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The prices are zero in several spellings, "0.0", "0" and "0.00", and the current price is a
// word. The first weights are zero too, with real ones further on. This forces the parser past its
// earlier choices for both fields.
const char kListing[] =
    "<ItemID>3001</ItemID><SKU>MUG-1</SKU><Currency>GBP</Currency><Title>Mug &amp; Saucer</Title>"
    "<Description>&lt;b&gt;Fine&lt;/b&gt;</Description><StartPrice currencyID=\"GBP\">0.0</StartPrice>"
    "<BuyItNowPrice>0</BuyItNowPrice><ListingDetails><ConvertedBuyItNowPrice>0.00</ConvertedBuyItNowPrice>"
    "<ConvertedStartPrice>0</ConvertedStartPrice><ViewItemURLForNaturalSearch>https://shop.test/3001"
    "</ViewItemURLForNaturalSearch></ListingDetails><SellingStatus><ConvertedCurrentPrice>0</ConvertedCurrentPrice>"
    "<CurrentPrice currencyID=\"GBP\">free</CurrentPrice><QuantitySold>4</QuantitySold></SellingStatus>"
    "<Quantity>10</Quantity><ShippingDetails><SalesTax><SalesTaxPercent>20</SalesTaxPercent></SalesTax>"
    "<CalculatedShippingRate><WeightMajor>0</WeightMajor><WeightMinor>0</WeightMinor></CalculatedShippingRate>"
    "</ShippingDetails><ShippingPackageDetails><PackageDepth>3.5</PackageDepth><PackageLength>12</PackageLength>"
    "<PackageWidth>8</PackageWidth><WeightMajor>1</WeightMajor><WeightMinor>250</WeightMinor>"
    "</ShippingPackageDetails><ItemSpecifics><NameValueList><Name>Colour</Name><Value>Red</Value></NameValueList>"
    "<NameValueList><Name>Brand</Name><Value>Tarvello</Value></NameValueList><NameValueList><Name>Manufacturer"
    "</Name><Value>Pots Ltd</Value></NameValueList></ItemSpecifics><ListingType>FixedPriceItem</ListingType>"
    "<ConditionDisplayName>New</ConditionDisplayName><PictureDetails><GalleryURL>https://img.test/g</GalleryURL>"
    "<PictureURL>https://img.test/1</PictureURL><PictureURL>https://img.test/2</PictureURL>"
    "<PictureURL>https://img.test/3</PictureURL><PictureURL>https://img.test/4</PictureURL>"
    "<PictureURL>https://img.test/5</PictureURL><PictureURL>https://img.test/6</PictureURL>"
    "<PictureURL>https://img.test/7</PictureURL></PictureDetails><PrimaryCategory><CategoryName>Kitchen"
    "</CategoryName></PrimaryCategory><ListingDuration>GTC</ListingDuration>";

// Builds a listing as the seller's list returns it. Without variations the element is left out
// altogether, not sent empty. The texts go in as they are, so a caller must pass them ready for
// XML.
std::string Listing(const std::string& id, const std::string& sku, const std::string& site,
                    const std::string& variations = std::string()) {
    return "<Item><ItemID>" + id + "</ItemID><SKU>" + sku + "</SKU><Title>Title " + id +
           "</Title><StartPrice>2.50</StartPrice><Quantity>5</Quantity><Site>" + site + "</Site>" +
           (variations.empty() ? "" : "<Variations>" + variations + "</Variations>") + "</Item>";
}

// The results can be joined with + and passed to Listing as its variations. The colour ends up in
// the product title, as the file test below shows.
std::string Variation(const std::string& sku, int quantity, const std::string& colour) {
    return "<Variation><SKU>" + sku + "</SKU><Quantity>" + std::to_string(quantity) +
           "</Quantity><VariationSpecifics><NameValueList><Name>Colour</Name><Value>" + colour +
           "</Value></NameValueList></VariationSpecifics></Variation>";
}

// Stores the peer's host in the settings. The clients here are made from an account text that is
// given no host, so this has to run before they are constructed.
void UsePeer(const CString& host) {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", host);
}

using EbayItemDetailsTest = WebServiceTest;

}  // namespace

// Reads one listing through the call, then parses a short text directly with the SKU flag on, and
// last meets an error reply and a stopped peer.
TEST_F(EbayItemDetailsTest, AListingFillsTheProductFieldsByTheirNames) {
    CEbayPeer peer;
    UsePeer(peer.Start());
    peer.items["3001"] = kListing;
    CEbayApi api(CString("#[3][0][x][t][5][0][0][0][0]"), false, 1, false);
    CProductRecord product(nullptr, nullptr, FALSE, FALSE);
    product.ClearValues();
    ASSERT_TRUE(api.GetItemDetails("3001", product));
    const CStringArray& v = product.m_astrValues;
    EXPECT_EQ("", v[V::SKU]);  // the SKU flag is off for a single item
    EXPECT_EQ("Mug & Saucer", v[V::Title]);
    EXPECT_EQ("<b>Fine</b>", v[V::Description]);
    // Each zero price is passed over, however it is written, until the current price is reached.
    // Its text is taken as it stands, although it is not a number.
    EXPECT_EQ("free", v[V::Price]);
    EXPECT_EQ("20", v[V::VATRate]);
    // The stock is what remains for sale: quantity 10 less 4 sold.
    EXPECT_EQ("6", v[V::CurrentStock]);
    EXPECT_EQ("Tarvello", v[V::Brand]);
    EXPECT_EQ("Pots Ltd", v[V::Manufacturer]);
    // The listing type fills two fields, this one and the selling format.
    EXPECT_EQ("FixedPriceItem", v[V::ProductType]);
    EXPECT_EQ("FixedPriceItem", v[V::SellingFormat]);
    EXPECT_EQ("New", v[V::Condition]);
    // The gallery picture takes the first image field and the other pictures follow in their
    // order, so the first PictureURL lands in the second field.
    EXPECT_EQ("https://img.test/g", v[V::Image1]);
    EXPECT_EQ("https://img.test/1", v[V::Image1 + 1]);
    EXPECT_EQ("https://img.test/4", v[V::Image1 + 4]);
    EXPECT_EQ("https://shop.test/3001", v[V::WebPage]);
    EXPECT_EQ("Kitchen", v[V::Category]);
    EXPECT_EQ("GTC", v[V::Duration]);
    // Major and minor weight are joined as 1 + 250 / 1000 and written with six decimals. They come
    // from the package details, because the calculated rate holds zeros.
    EXPECT_EQ("1.250000", v[V::Weight]);
    EXPECT_EQ("8.000000", v[V::Width]);
    EXPECT_EQ("3.500000", v[V::Depth]);
    EXPECT_TRUE(Has(peer.Bodies("GetItem")[0], "<ns1:ItemID>3001</ns1:ItemID>"));

    // With the SKU flag the listing's own SKU, id and currency come first; a real price wins.
    product.ClearValues();
    // Parses the text without a call. The SKU also goes into the sEbay column and the item id into
    // EAN. The price is 7.5, since a buy-it-now price that is not zero comes before the current
    // price of 1.
    api.ParseItemDetails(
        "<SKU>S&amp;1</SKU><ItemID>9</ItemID><Currency>EUR</Currency><BuyItNowPrice>7.5"
        "</BuyItNowPrice><CurrentPrice>1</CurrentPrice>",
        product, true);
    EXPECT_EQ("S&1", v[V::SKU]);
    EXPECT_EQ("S&1", v[FindProductColumn("sEbay")]);
    EXPECT_EQ("9", v[V::EAN]);
    EXPECT_EQ("EUR", v[V::Currency]);
    EXPECT_EQ("7.5", v[V::Price]);
    // The text names no weight, so the field stays as ClearValues left it and does not become a
    // zero.
    EXPECT_EQ("", v[V::Weight]);

    // An error reply and no reply are false.
    EXPECT_FALSE(api.GetItemDetails("404", product));
    peer.Stop();
    EXPECT_FALSE(api.GetItemDetails("3001", product));
    theLog.CloseFile();
    EXPECT_TRUE(Has(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")),
                    "There is a problem contacting Ebay to get item details."));
}

TEST_F(EbayItemDetailsTest, TheSellerListPagesIntoWebProductItems) {
    CEbayPeer peer;
    UsePeer(peer.Start());
    // Two pages of two listings give four items. Listing 2 has no SKU and is left out, listing 3
    // is replaced by its two variations, and its own SKU B does not appear.
    peer.listings = {Listing("1", "A", "UK"), Listing("2", "", "UK"),
                     Listing("3", "B", "UK", Variation("B-RED", 2, "Red") + Variation("B-BLUE", 3, "Blue")),
                     Listing("4", "C", "US")};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 2);
    CEbayApi api(CString("#[3][0][x][t][5][0][0][0][0]"), false, 1, false);
    std::vector<CWebProductItem> items;
    CEbayProductPagesRequest request;
    request.m_sFilePath = GetProgramFilePath("EbayProducts.csv");
    request.m_pItems = &items;
    request.m_sText = "account 5";
    request.m_bStockOnly = true;
    // The SKUs are given in brackets, one after another, and go into the request as separate
    // elements. C comes back although it is not named here, so the client does not filter the
    // answer by this list.
    request.m_sSkuList = "[A][B-RED]";
    ASSERT_TRUE(api.ImportProductPages(request));
    EXPECT_EQ(2, peer.Count("GetSellerList"));
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("A", items[0].Sku);
    EXPECT_EQ("1", items[0].ListingId);
    EXPECT_EQ(1, items[0].SiteType);
    EXPECT_EQ("account 5", items[0].Text);
    EXPECT_EQ("B-RED", items[1].Sku);
    EXPECT_EQ("3", items[1].ListingId);
    EXPECT_EQ("B-BLUE", items[2].Sku);
    EXPECT_EQ("C", items[3].Sku);
    EXPECT_TRUE(Has(peer.Bodies("GetSellerList")[0], "<ns1:SKU>B-RED</ns1:SKU>"));
    EXPECT_EQ("2", CEbayPeer::FirstValue(peer.Bodies("GetSellerList")[1], "PageNumber"));
    // Only the seller's own site when so set.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", true);
    items.clear();
    ASSERT_TRUE(api.ImportProductPages(request));
    EXPECT_EQ(3u, items.size());

    // The support file gives one page; endless pages end at the cap; a bad page fails.
    WriteWholeFile(GetProgramFilePath("EbayReceivedProductSupport.xml"),
                   "<GetSellerListResponse><Ack>Success</Ack><ItemArray>" + Listing("9", "Z", "UK") +
                       "</ItemArray><HasMoreItems>true</HasMoreItems></GetSellerListResponse>");
    peer.ClearCalls();
    items.clear();
    // The file says that more items follow, yet one call is made and its single listing is all
    // that arrives.
    ASSERT_TRUE(api.ImportProductPages(request));
    EXPECT_EQ(1, peer.Count("GetSellerList"));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("Z", items[0].Sku);
    // Left in place, the file would stand in for the peer's answers and the bad ones below would
    // not be seen.
    DeleteFile(GetProgramFilePath("EbayReceivedProductSupport.xml"));
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxProductPages", 3);
    // The endless list fails too: reaching the cap of 3 pages counts as an error and not as a
    // shorter list. The count below holds the other answers to the same limit.
    for (EbayPeerAnswer answer : {EbayPeerAnswer::Endless, EbayPeerAnswer::Empty, EbayPeerAnswer::Cut,
                                  EbayPeerAnswer::Malformed, EbayPeerAnswer::TooMany, EbayPeerAnswer::ServerError}) {
        peer.SetAnswer("GetSellerList", answer);
        peer.ClearCalls();
        EXPECT_FALSE(api.ImportProductPages(request)) << static_cast<int>(answer);
        EXPECT_LE(peer.Count("GetSellerList"), 3);
    }
}

// The product file on a site of each engine.
using EbayProductFileTest = EbaySiteTest;

// Follows the listings all the way: from the peer into the file, through the product reader and
// into the product tables of the engine under test.
TEST_P(EbayProductFileTest, TheSellerListWritesAProductFileTheReaderImports) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB server";
    CEbayPeer peer;
    UsePeer(peer.Start());
    peer.listings = {Listing("11", "TEA'1;]", "UK"),
                     Listing("12", "JUG", "UK", Variation("JUG-RED", 2, "Red") + Variation("JUG-BLUE", 3, "Blue"))};
    CEbayApi api(CString("#[3][0][x][t][5][0][0][0][0]"), false, 1, false);
    CEbayProductPagesRequest request;
    request.m_sFilePath = GetProgramFilePath("EbayProducts.csv");
    // Old content at the same path must be replaced and not added to, which the header at position
    // 0 confirms below.
    WriteWholeFile(request.m_sFilePath, "old");
    ASSERT_TRUE(api.ImportProductPages(request));
    const std::string file = ReadWholeFile(request.m_sFilePath);
    EXPECT_EQ(0u, file.find(ProductDataFileHeader().str()));
    // A variation has no title of its own. It takes the listing's title with its specifics added
    // in brackets, which keeps the red and blue rows apart.
    EXPECT_TRUE(Has(file, "Title 12[Colour:Red]"));
    CProductDataFileReader reader(request.m_sFilePath, 1, FALSE, "", "");
    CString ids;
    // One row for the plain listing and two for the variations; the parent JUG gets no row.
    EXPECT_EQ(3, reader.Import(ids, -1, "eBay"));
    CDatabaseConnection db;
    CStringArray rows;
    // Sorting by nID gives the rows in the order they were imported, which the indexes below rely
    // on.
    ASSERT_TRUE(db.QueryStringList("SELECT TProductMain.sSKU FROM TProductMain ORDER BY TProductMain.nID", rows));
    ASSERT_EQ(3, rows.GetSize());
    EXPECT_EQ("TEA1;]", rows[0]);  // the product import's SKU rule drops the apostrophe
    EXPECT_EQ("JUG-RED", rows[1]);
    EXPECT_EQ("JUG-BLUE", rows[2]);
    CString title;
    // Product 3 is the last row imported, JUG-BLUE. This counts on the product tables being empty
    // before the import.
    ASSERT_TRUE(db.QueryString("SELECT sTitle FROM TProductMinor WHERE nID = 3", title));
    EXPECT_EQ("Title 12[Colour:Blue]", title);
    // A failed list leaves no half file behind.
    peer.SetAnswer("GetSellerList", EbayPeerAnswer::ServerError);
    EXPECT_FALSE(api.ImportProductPages(request));
    EXPECT_FALSE(WaitForFile(request.m_sFilePath, 1, 0));
    EXPECT_FALSE(WaitForFile(request.m_sFilePath + ".tmp", 1, 0));
}

// Runs the suite once for each engine, with EngineName giving the name shown for the run.
INSTANTIATE_TEST_SUITE_P(Engines, EbayProductFileTest, ALL_ENGINES, EngineName);
