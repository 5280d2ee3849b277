// The shipping and stock updates of the Shopify client against a fake shop on
// 127.0.0.1 over TLS.
#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/Log.h"

namespace {

// The client works through a list of items and writes the outcome back into each one it handles:
// done, a result code and an error text. An item that is done when the call starts is passed over,
// so a list can be handed in twice without sending anything twice. The tests check these fields
// together with the peer's recorded requests and the log, and the call itself returns the first
// failure.
class ShopifyUpdatesTest : public WebServiceTest {
protected:
    // The tests look for the line logged for an item and for the absence of lines for skipped
    // ones, so logging to the file is switched on for each test.
    void SetUp() override {
        WebServiceTest::SetUp();
        theLog.SetLogToFile(1);
    }
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
};

CShopifyFulfillment ShipItem(uint64_t orderId, const char* reference, const char* tracking) {
    CShopifyFulfillment item;
    item.order_id = orderId;
    item.orderReference = reference;
    item.tracking_number = tracking;
    return item;
}

// Sets SKU, the member the stock update logs, which is separate from the sku read from the shop's
// JSON.
CShopifyVariant StockItem(uint64_t id, const char* sku, int level) {
    CShopifyVariant item;
    item.id = id;
    item.SKU = sku;
    item.inventory_quantity = level;
    return item;
}

TEST_F(ShopifyUpdatesTest, ShippingFulfilsEachOrderOnceAndReturnsTheFirstFailure) {
    CShopifyPeer peer;
    // A format string: %s takes the fulfilment order id, so the three orders differ in that alone.
    const char* one = R"([{"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":%s}]}])";
    CString text;
    text.Format(one, "1001");
    peer.fulfillmentOrders["77"] = text.str();
    text.Format(one, "1002");
    peer.fulfillmentOrders["5000000000"] = text.str();
    text.Format(one, "1003");
    peer.fulfillmentOrders["99"] = text.str();
    // Only the accept step of 1001 fails, which hits order 77 and leaves the others alone.
    peer.Answer("1001/fulfillment_request/accept", CShopifyPeer::Mode::Errors);
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // Order 77 appears three times and must be sent once. The id 5000000000 is above 4294967295,
    // the largest 32-bit value, so a narrowed id would ask for the wrong order.
    std::vector<CShopifyFulfillment> items = {ShipItem(77, "A-1", "T1"), ShipItem(5000000000ull, "B-1", "T2"),
                                              ShipItem(77, "A-2", "T1"), ShipItem(77, "A-3", "T1"),
                                              ShipItem(99, "C-1", "T3")};
    items.back().done = true;
    // The failure of the first order shows although the last item was done already.
    EXPECT_EQ(client.SendShipping(items), SHOPIFY_REPLY_ERRORS);
    // The three items of order 77 share one outcome: all are done with the same code, but the
    // repeated item checked below has no message of its own, so the error is not reported again.
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_TRUE(items[i].done);
        EXPECT_EQ(items[i].result, SHOPIFY_REPLY_ERRORS);
    }
    EXPECT_NE(items[0].message.Find("Shopify: Error "), -1) << items[0].message.str();
    EXPECT_NE(items[0].message.Find("Something went wrong"), -1) << items[0].message.str();
    EXPECT_EQ(items[2].message, "");
    EXPECT_EQ(items[1].result, 0);
    EXPECT_EQ(items[1].message, "");
    // One list request each for 77 and 5000000000; the repeats add none.
    EXPECT_EQ(peer.Requests("GET", "fulfillment_orders.json").size(), 2u);
    EXPECT_TRUE(peer.Requests("GET", "orders/99/").empty());
    const auto posts = peer.Requests("POST", "fulfillments.json");
    // Order 77 failed at its accept step, before any POST, so the only one belongs to B-1.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find("\"number\":\"T2\""), std::string::npos) << posts[0].body;
    const std::string log = LogText();
    EXPECT_NE(log.find("Shopify: Updating Shopify Shipping for order B-1 for Item 5000000000"), std::string::npos);
    EXPECT_EQ(log.find("for order A-2"), std::string::npos);
    // A second pass over the same list sends nothing.
    const size_t before = peer.Requests().size();
    // Failed items were marked done as well, so the second pass does not retry them and returns 0,
    // though their old result codes remain.
    EXPECT_EQ(client.SendShipping(items), 0);
    EXPECT_EQ(peer.Requests().size(), before);
}

TEST_F(ShopifyUpdatesTest, StockLevelsSendTheParsedInventoryItemAsTextAtTheProductLocation) {
    CShopifyPeer peer;
    // The id last in its object, a string id and a number id followed by a further member.
    peer.variants["101"] = R"({"id":101,"sku":"A","inventory_item_id":12345,"title":"x"})";
    peer.variants["102"] = R"({"id":102,"sku":"B","inventory_item_id":678})";
    // The comma is part of the text id, so the id must be read as a whole value and not cut at the
    // first comma.
    peer.variants["103"] = R"({"id":103,"inventory_item_id":"90,1"})";
    peer.locations = {{"71234567890123", "Warehouse"}};
    // With the 5, four level updates succeed and the fifth gets the error reply.
    peer.Answer("inventory_levels/set", CShopifyPeer::Mode::Errors, 5);
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // Variant 101 is listed twice with different levels. Unlike shipping, stock items are not
    // merged by id, so the five open items give five updates.
    std::vector<CShopifyVariant> items = {StockItem(101, "A", 0),    StockItem(102, "B", 4), StockItem(103, "C", 5),
                                          StockItem(404, "GONE", 3), StockItem(101, "A", 9), StockItem(102, "DONE", 1)};
    items.back().done = true;
    EXPECT_EQ(client.UpdateStockLevels(items), SHOPIFY_REPLY_ERRORS);
    const auto sets = peer.Requests("POST", "inventory_levels/set.json");
    ASSERT_EQ(sets.size(), 5u);
    const char* location = ",\"location_id\":\"71234567890123\"}\n";
    // A level of 0 is a real value and is sent, and both ids go out as text although the shop gave
    // this one as a number.
    EXPECT_EQ(sets[0].body, std::string("{\"available\":0,\"inventory_item_id\":\"12345\"") + location);
    EXPECT_EQ(sets[1].body, std::string("{\"available\":4,\"inventory_item_id\":\"678\"") + location);
    EXPECT_EQ(sets[2].body, std::string("{\"available\":5,\"inventory_item_id\":\"90,1\"") + location);
    // A variant the shop does not know still sends the level, with no inventory item.
    EXPECT_EQ(sets[3].body, std::string("{\"available\":3,\"inventory_item_id\":\"\"") + location);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(items[i].done);
        EXPECT_EQ(items[i].result, 0) << i;
        EXPECT_EQ(items[i].errorText, "") << i;
    }
    EXPECT_EQ(items[4].result, SHOPIFY_REPLY_ERRORS);
    EXPECT_NE(items[4].errorText.Find("Shopify: Error "), -1);
    // The first location was stored and asked for once.
    EXPECT_EQ(peer.Requests("GET", "locations.json").size(), 1u);
    const std::string log = LogText();
    EXPECT_NE(log.find("Shopify: Updating Stock Level for product with SKU GONE with a stock of 3"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("SKU DONE"), std::string::npos);
    // Done items are not sent again.
    EXPECT_EQ(client.UpdateStockLevels(items), 0);
    EXPECT_EQ(peer.Requests("POST", "inventory_levels/set.json").size(), 5u);
}

TEST_F(ShopifyUpdatesTest, StockUpdatesPauseASecondAfterEachFromTheSixtiethOn) {
    CShopifyPeer peer;
    peer.variants["101"] = R"({"id":101,"inventory_item_id":1})";
    peer.Start();
    // The location is stored beforehand because this shop lists none.
    WriteShopifyProductLocation("shop", "5");
    std::vector<unsigned long> pauses;
    // The hook receives each pause in place of a real wait, so the test can count them.
    SetShopifyPauseHook([&pauses](unsigned long milliseconds) { pauses.push_back(milliseconds); });
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // With 59 items there is no pause; with 61 there are two, after the 60th and the 61st. The
    // count starts afresh with each call: carried over from the first list, it would give 61
    // pauses.
    for (size_t count : {59u, 61u}) {
        pauses.clear();
        std::vector<CShopifyVariant> items(count, StockItem(101, "A", 1));
        EXPECT_EQ(client.UpdateStockLevels(items), 0);
        const std::vector<unsigned long> expected =
            count == 59 ? std::vector<unsigned long>() : std::vector<unsigned long>(2, 1000);
        EXPECT_EQ(pauses, expected);
    }
}

}  // namespace
