// The Shopify client's products, variants and fulfilments against a fake shop
// on 127.0.0.1 over TLS, and the reading of product records.
#include "connectors/shopify_magento/ShopifyProduct.h"

#include <json/json.h>

#include <sstream>

#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/Log.h"
#include "core/RegistryKey.h"

namespace {

// Apart from the parsing test, the tests fill a fake shop with canned JSON, start it and drive a
// CShopifyApi client against it. They then compare the return code, the filled structures, the
// requests the peer recorded and sometimes the log. A query refers to the caller's list, so
// results land there and a failed call must leave it empty. The peer's data can be changed while
// it runs, and starting another peer redirects a client that already exists.
class ShopifyProductTest : public WebServiceTest {
protected:
    // Closes the log before reading it so that what was written is in the file. Logging goes on
    // afterwards: the fulfilment test calls this several times and finds lines written in between.
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    // Malformed text makes the stream operator of JsonCpp throw, so a typing error in a test's
    // JSON stops that test instead of passing as a null value.
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        std::istringstream(text) >> value;
        return value;
    }
};

const char kProduct[] = R"({"body_html":"<p>Mug</p>","created_at":"2024-01-01T00:00:00Z","handle":"mug","id":500,
 "product_type":"Kitchen","published_scope":"web","tags":"a, b","template_suffix":null,"title":"Zo\u00eb's Mug",
 "vendor":"Acme","published_at":"2024-01-02T00:00:00Z",
 "images":[{"id":9,"position":1,"product_id":500,"src":"https://cdn/m.jpg","variant_ids":[101,102]},
           {"id":10,"variant_ids":null}],
 "variants":[{"id":101,"product_id":500,"title":"Blue","price":"12.50","sku":"MUG-B","grams":250,"weight":null,
   "weight_unit":"g","inventory_quantity":7,"option1":"Blue","option2":"Large","option3":null,"requires_shipping":true,
   "metafields":[{"id":1,"key":"k","meta_namespace":"ns","value":"v","owner_id":101}]},
  {"id":102,"title":"Red","option1":"Red","option2":null,"option3":"Gap",
   "metafields":[{"id":2,"key":"k","namespace":"only"}]}]})";

TEST_F(ShopifyProductTest, AProductWithItsImagesVariantsOptionsAndMetafields) {
    CShopifyProduct product;
    ASSERT_TRUE(CShopifyApi::ParseProduct(Parse(kProduct), product));
    EXPECT_EQ(product.id, 500u);
    EXPECT_EQ(product.title, "Zo\xC3\xAB's Mug");
    EXPECT_EQ(product.template_suffix, "");
    // Times are held in seconds: the product was published one day after it was created, and 24 *
    // 60 * 60 = 86400.
    EXPECT_EQ(product.published_at, product.created_at + 86400);
    ASSERT_EQ(product.images.size(), 2u);
    EXPECT_EQ(product.images[0].variant_ids, (std::vector<uint64_t>{101, 102}));
    EXPECT_EQ(product.images[0].src, "https://cdn/m.jpg");
    EXPECT_TRUE(product.images[1].variant_ids.empty());
    ASSERT_EQ(product.variants.size(), 2u);
    const CShopifyVariant& blue = product.variants[0];
    EXPECT_DOUBLE_EQ(blue.price, 12.5);
    // A null number reads as 0 and does not fail the variant, unlike a number sent as text further
    // down.
    EXPECT_DOUBLE_EQ(blue.weight, 0.0);
    EXPECT_EQ(blue.grams, 250);
    EXPECT_EQ(blue.inventory_quantity, 7);
    EXPECT_TRUE(blue.requires_shipping);
    // Only option1 and option2 are kept, as pairs of member name and value; the null option3 adds
    // no pair.
    ASSERT_EQ(blue.options.size(), 2u);
    EXPECT_EQ(blue.options[1].first, "option2");
    EXPECT_EQ(blue.options[1].second, "Large");
    ASSERT_EQ(blue.metafields.size(), 1u);
    EXPECT_EQ(blue.metafields[0].meta_namespace, "ns");
    EXPECT_EQ(blue.metafields[0].owner_id, 101u);
    // Options stop at the first gap; "namespace" is not the member read.
    EXPECT_EQ(product.variants[1].options.size(), 1u);
    EXPECT_EQ(product.variants[1].metafields[0].meta_namespace, "");
    // Parsing sets the update flags of the product and of its variant, not just the values.
    for (bool flag : product.updateFlags) EXPECT_TRUE(flag);
    for (bool flag : blue.updateFlags) EXPECT_TRUE(flag);
    // No images at all, or null, read as none.
    CShopifyProduct bare;
    EXPECT_TRUE(CShopifyApi::ParseProduct(Parse(R"({"id":1,"images":null})"), bare));
    EXPECT_TRUE(bare.images.empty() && bare.variants.empty());
    // A variant's grams sent as a text fails the variant and so the product.
    std::string bad = kProduct;
    // The 11 is the length of "grams":250 with its quotes, so exactly that member is swapped. The
    // second variant has no grams and was accepted above, so a missing number is allowed where one
    // of the wrong type is not.
    bad.replace(bad.find("\"grams\":250"), 11, "\"grams\":\"250\"");
    CShopifyProduct failed;
    EXPECT_FALSE(CShopifyApi::ParseProduct(Parse(bad), failed));
    CShopifyImage image;
    // One entry of the wrong type in variant_ids fails the image, whereas a null list above gave
    // an empty one.
    EXPECT_FALSE(CShopifyApi::ParseImage(Parse(R"({"variant_ids":["x"]})"), image));
}

// Sets the order id alone, which leaves the tracking fields empty; the tests rely on this to get a
// body without tracking_info.
CShopifyFulfillment ForOrder(uint64_t orderId) {
    CShopifyFulfillment fulfilment;
    fulfilment.order_id = orderId;
    return fulfilment;
}

// The variant's id is ten times the product's, so product 5 carries variant 50 and a mixed-up page
// or variant would show.
std::string ProductJson(int id) {
    return "{\"id\":" + std::to_string(id) + ",\"title\":\"P" + std::to_string(id) +
           "\",\"variants\":[{\"id\":" + std::to_string(id * 10) + ",\"title\":\"V\"}]}";
}

TEST_F(ShopifyProductTest, ProductsArePagedAndAnUnreadableOneEmptiesTheList) {
    CShopifyPeer peer;
    for (int id = 1; id <= 5; ++id) peer.products.push_back(ProductJson(id));
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::vector<CShopifyProduct> list;
    // The query keeps hold of list, so each GetProducts call below works on the same vector and
    // the test clears it between calls where an old result could remain.
    CShopifyProductQuery query(list);
    query.vendor = "Acme";
    ASSERT_EQ(client.GetProducts(query), 0);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4].variants[0].id, 50u);
    const auto requests = peer.Requests("GET", "products.json");
    // The five products need three requests although the client asks for 100 at a time, so it has
    // to follow the shop's page_info and cannot rely on its own limit.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/admin/api/2019-10/products.json?limit=100&vendor=Acme&");
    EXPECT_NE(requests[1].target.find("page_info=1"), std::string::npos);
    // A product that cannot be read on the last page empties the whole list.
    peer.products[4] = "{\"id\":\"five\"}";
    list.clear();
    EXPECT_EQ(client.GetProducts(query), 50);
    EXPECT_TRUE(list.empty());
    // A list without end gives 59 and adds nothing.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "MaxOrderPages", 4);
    // Product 5 is made readable again, so the 59 below comes from the missing end of the list and
    // not from the parse, which gave 50.
    peer.products[4] = ProductJson(5);
    peer.Answer("products.json", CShopifyPeer::Mode::Endless);
    EXPECT_EQ(client.GetProducts(query), 59);
    EXPECT_TRUE(list.empty());
}

TEST_F(ShopifyProductTest, ProductsByVariantIdSkipOnlyVariantsTheShopNoLongerHas) {
    CShopifyPeer peer;
    peer.variants["11"] = R"({"id":11,"title":"Blue","sku":"B","inventory_quantity":3})";
    // An empty title makes a variant count as gone: 12 is left out of the list and VariantExists
    // denies it, just as for 404, which the shop does not hold.
    peer.variants["12"] = R"({"id":12,"title":""})";
    peer.variants["13"] = R"({"id":13,"title":"Red"})";
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::vector<CShopifyProduct> list;
    CShopifyProductQuery query(list);
    // Ids are packed in brackets and each costs one request, so these four give four GETs but only
    // two products, each holding its single variant.
    query.variantIds = "[11][404][12][13]";
    ASSERT_EQ(client.GetProducts(query), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].variants.size(), 1u);
    EXPECT_EQ(list[0].variants[0].sku, "B");
    EXPECT_EQ(list[1].variants[0].title, "Red");
    EXPECT_EQ(peer.Requests("GET", "variants/").size(), 4u);
    EXPECT_TRUE(client.VariantExists("11"));
    EXPECT_FALSE(client.VariantExists("12"));
    EXPECT_FALSE(client.VariantExists("404"));
    EXPECT_FALSE(client.VariantExists("abc"));
    // Text that is not a number becomes id 0, and the shop is still asked for it.
    EXPECT_EQ(peer.Requests().back().path, "/admin/api/2019-10/variants/0.json");
    CShopifyVariant variant;
    ASSERT_EQ(client.GetVariant(13, variant), 0);
    EXPECT_EQ(variant.title, "Red");
    // An outage, a cut or throttled reply or an unreadable variant fails the list: nothing is added.
    const struct {
        CShopifyPeer::Mode mode;
        long code;
    } failures[] = {{CShopifyPeer::Mode::ServerError, 58},
                    {CShopifyPeer::Mode::Cut, 58},
                    {CShopifyPeer::Mode::Throttled, 47},
                    {CShopifyPeer::Mode::Errors, 46},
                    {CShopifyPeer::Mode::Empty, 58}};
    for (const auto& f : failures) {
        // The client made above is used again; starting this peer is what sends its requests here.
        CShopifyPeer failing;
        failing.variants = peer.variants;
        // Only the last id fails. Variant 11 has been read by then, so the empty list shows that a
        // partial result is thrown away.
        failing.Answer("variants/13", f.mode);
        failing.Start();
        list.clear();
        EXPECT_EQ(client.GetProducts(query), f.code) << static_cast<int>(f.mode);
        EXPECT_TRUE(list.empty()) << static_cast<int>(f.mode);
    }
    EXPECT_NE(LogText().find("Shopify: The variant 13 could not be read"), std::string::npos);
    CShopifyPeer badVariant;
    badVariant.variants["13"] = R"({"id":13,"title":"Red","grams":"heavy"})";
    badVariant.Start();
    list.clear();
    // This shop has no variant 11, which is skipped as gone. Variant 13 exists but its grams are
    // text, so the call fails with 51 and does not skip it.
    EXPECT_EQ(client.GetProducts(query), 51);
    EXPECT_TRUE(list.empty());
}

TEST_F(ShopifyProductTest, FulfilmentPostsOneBodyPerUnsubmittedFulfilmentOrder) {
    CShopifyPeer peer;
    // Entries 1 and 3 are to be posted. Entry 2 is not unsubmitted, entry 4 has no line items and
    // entry 5 has an id that is not a number; the last two are logged and skipped without failing
    // the call.
    peer.fulfillmentOrders["77"] = R"([
        {"id":1,"request_status":"unsubmitted","line_items":[{"id":5,"fulfillment_order_id":1001}]},
        {"id":2,"request_status":"accepted","line_items":[{"id":6,"fulfillment_order_id":1002}]},
        {"id":3,"request_status":"unsubmitted","line_items":[{"id":7,"fulfillment_order_id":1003}]},
        {"id":4,"request_status":"unsubmitted","line_items":[]},
        {"id":5,"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":"1/../../orders/9"}]}])";
    peer.fulfillmentOrders["78"] = R"([{"id":9,"request_status":"closed","line_items":[]}])";
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    CShopifyFulfillment fulfilment;
    fulfilment.order_id = 77;
    fulfilment.tracking_numbers = {"T1", "T2"};
    fulfilment.tracking_urls = {"https://t/1", "https://t/2"};
    fulfilment.tracking_company = "Royal \"Mail\"";
    ASSERT_EQ(client.FulfilOrder(fulfilment), 0);
    const auto posts = peer.Requests("POST", "fulfillments.json");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body,
              "{\"fulfillment\":{\"line_items_by_fulfillment_order\":[{\"fulfillment_order_id\":\"1001\"}],"
              "\"tracking_info\":{\"company\":\"Royal \\\"Mail\\\"\",\"number\":\"T2\",\"url\":\"https://t/2\"}}}\n");
    EXPECT_NE(posts[1].body.find("[{\"fulfillment_order_id\":\"1003\"}]"), std::string::npos) << posts[1].body;
    EXPECT_EQ(posts[1].body.find("1001"), std::string::npos);
    const auto puts = peer.Requests("PUT", "fulfillment_orders/");
    // Two PUTs go out for each of the two posted entries, the request and then its acceptance.
    // Their paths use the line item's fulfillment_order_id, 1001, and not the entry's own id, 1.
    ASSERT_EQ(puts.size(), 4u);
    EXPECT_EQ(puts[0].path, "/admin/api/2019-10/fulfillment_orders/1001/fulfillment_request.json");
    EXPECT_EQ(puts[1].path, "/admin/api/2019-10/fulfillment_orders/1001/fulfillment_request/accept.json");
    EXPECT_NE(LogText().find("has no line items, so it was skipped"), std::string::npos);
    EXPECT_NE(LogText().find("The fulfilment order id \"1/../../orders/9\" of order 77 is not a number"),
              std::string::npos);
    // A tracking number of its own wins over the list; no tracking data sends no tracking_info.
    peer.fulfillmentOrders["79"] = R"([{"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":5}]}])";
    fulfilment.order_id = 79;
    fulfilment.tracking_number = "OWN";
    ASSERT_EQ(client.FulfilOrder(fulfilment), 0);
    EXPECT_NE(peer.Requests("POST", "fulfillments.json").back().body.find("\"number\":\"OWN\""), std::string::npos);
    ASSERT_EQ(client.FulfilOrder(ForOrder(79)), 0);
    EXPECT_EQ(peer.Requests("POST", "fulfillments.json").back().body,
              "{\"fulfillment\":{\"line_items_by_fulfillment_order\":[{\"fulfillment_order_id\":\"5\"}]}}\n");
    // Nothing unsubmitted: only the list is asked for, 0, and a line says so.
    const size_t before = peer.Requests().size();
    ASSERT_EQ(client.FulfilOrder(ForOrder(78)), 0);
    // One more request is the GET of the list; a PUT or POST would raise the count further.
    EXPECT_EQ(peer.Requests().size(), before + 1);
    EXPECT_NE(LogText().find("Shopify: Order 78 has no unsubmitted fulfilment order, so nothing was fulfilled"),
              std::string::npos);
}

TEST_F(ShopifyProductTest, AFailedStepOfAFulfilmentIsReportedAndAPostIsNeverRepeated) {
    CShopifyPeer peer;
    peer.fulfillmentOrders["77"] = R"([
        {"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":1001}]},
        {"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":1003}]}])";
    // The first fulfilment order's accept fails; the second one goes on.
    peer.Answer("1001/fulfillment_request/accept", CShopifyPeer::Mode::ServerError);
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // The first entry's error is returned even though the second one succeeded, so a failure code
    // does not mean that nothing was fulfilled.
    EXPECT_EQ(client.FulfilOrder(ForOrder(77)), 58);
    const auto posts = peer.Requests("POST", "fulfillments.json");
    // A failed accept stops that entry before its POST, which leaves only the POST for 1003.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find("1003"), std::string::npos);
    // A POST that reached a silent shop is not sent again.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
    CShopifyPeer silent;
    silent.fulfillmentOrders["77"] = R"([{"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":1}]}])";
    silent.Answer("fulfillments.json", CShopifyPeer::Mode::Stalled);
    silent.Start();
    CShopifyApi other(CShopifySite("shop", "key", "pass"), false);
    EXPECT_EQ(other.FulfilOrder(ForOrder(77)), 45);
    EXPECT_EQ(silent.Requests("POST", "fulfillments.json").size(), 1u);
    // The list asked for fails the call at once.
    CShopifyPeer throttled;
    throttled.Answer("fulfillment_orders.json", CShopifyPeer::Mode::Throttled);
    throttled.Start();
    EXPECT_EQ(other.FulfilOrder(ForOrder(77)), 47);
    // A throttled list is neither asked for again nor followed by another step.
    EXPECT_EQ(throttled.Requests().size(), 1u);
}

TEST_F(ShopifyProductTest, TheProductLocationIsTheStoredOneElseTheShopsFirst) {
    CShopifyPeer peer;
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // A shop without locations: empty, nothing stored.
    EXPECT_EQ(client.GetProductLocation(), "");
    EXPECT_EQ(ReadShopifyProductLocation("shop"), "");
    // The first id is larger than 32 bits can hold, and it has to come back digit for digit as
    // text.
    peer.locations = {{"71234567890123", "Warehouse"}, {"8", "Shop"}};
    EXPECT_EQ(client.GetProductLocation(), "71234567890123");
    EXPECT_EQ(ReadShopifyProductLocation("shop"), "71234567890123");
    // Stored: no request.
    const size_t before = peer.Requests().size();
    // Stores the second location on purpose: if the shop were asked, its first one would be
    // returned instead.
    WriteShopifyProductLocation("shop", "8");
    EXPECT_EQ(client.GetProductLocation(), "8");
    EXPECT_EQ(peer.Requests().size(), before);
}

}  // namespace
