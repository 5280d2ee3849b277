// The Shopify client: its paging link and query texts, the order records read
// from a reply of a fake shop on 127.0.0.1, and the native order file written from them.
#include "connectors/shopify_magento/ShopifyApi.h"

#include <json/json.h>

#include "TestSupport.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/File.h"

namespace {

using ShopifyApiTest = WebServiceTest;

TEST_F(ShopifyApiTest, TheNextPageLinkIsThePathOfTheFirstNextPartOfTheLinkHeader) {
    const struct {
        const char* headers;
        const char* link;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nLink: <https://s.example/admin/api/2019-10/orders.json?limit=250&page_info=abc>; "
         "rel=\"next\"\r\n",
         "/admin/api/2019-10/orders.json?limit=250&page_info=abc"},
        {"Link: <https://s.example/admin/o.json?page_info=p>; rel=\"previous\", <https://s.example/admin/o.json?"
         "page_info=n>; rel=\"next\"\r\n",
         "/admin/o.json?page_info=n"},
        {"Link: <https://s.example/admin/o.json?page_info=p>; rel=\"previous\"\r\n", ""},
        // Header names match without case.
        {"link: <https://s.example/admin/o.json?page_info=n>; rel=\"next\"\r\n", "/admin/o.json?page_info=n"},
        // A header that only mentions Link in its value is not the Link header.
        {"X-Note: Link <https://s.example/admin/o.json?page_info=x>; rel=\"next\"\r\n", ""},
        {"Link: <https://s.example/other/o.json?page_info=n>; rel=\"next\"\r\n", ""},
        {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CShopifyApi::GetNextPageLink(c.headers), c.link) << c.headers;
}

TEST_F(ShopifyApiTest, QueriesAndTheApiVersionPath) {
    ShopifyOrderQuery query;
    query.status = "any";
    EXPECT_EQ(CShopifyApi::BuildOrderQuery(query), "?limit=250&status=any");
    query.ids = "1,2,3";
    query.created_at_min = 86400;
    EXPECT_EQ(CShopifyApi::BuildOrderQuery(query),
              "?ids=1,2,3&limit=250&created_at_min=1970-01-02T00:00:00Z&status=any");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/products.json"), "/admin/api/2019-10/products.json");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/x/admin/y"), "/admin/api/2019-10/x/admin/api/2019-10/y");
    WriteWholeFile(GetProgramFilePath("QW_ShopifyVersion.ini"), "/admin/api/2024-01/");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/orders.json"), "/admin/api/2024-01/orders.json");
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    EXPECT_EQ(client.GetAuthorizationHeader(), "Authorization: Basic a2V5OnBhc3M=");
    EXPECT_EQ(client.ShopHost(), "shop.myshopify.com");
}

const char kOrders[] = R"({"orders":[
 {"id":7001,"name":"#1001","email":"a@example.com","created_at":"2024-03-05T14:30:00Z","currency":"GBP",
  "financial_status":"paid","fulfillment_status":"fulfilled","cancel_reason":"customer","taxes_included":true,
  "subtotal_price":"24.00","total_discounts":"1.50","total_price":"27.50","total_tax":"5.00","tags":"gift, wholesale",
  "note":"Ring \"twice\", please","payment_gateway_names":["paypal","manual"],
  "fulfillments":[{"id":1,"updated_at":"2024-03-06T10:00:00Z","line_items":[{"id":11,"quantity":1}]},
                  {"id":2,"updated_at":"2024-03-07T10:00:00Z","line_items":[{"id":11,"quantity":1},{"id":12,"quantity":1}]}],
  "shipping_lines":[{"code":"Royal Mail","price":"2.50"},{"code":"Extra","price":"1.00"}],
  "line_items":[
   {"id":11,"variant_id":111,"sku":"SKU-1","title":"Mug, \"big\"","variant_title":"Blue","vendor":"Acme, Ltd",
    "price":"12.00","quantity":3,"grams":250,"tax_lines":[{"title":"vat","price":"2.00","rate":0.2}],
    "properties":[{"name":"a","value":"1"},{"name":"b","value":"2"},{"name":"c","value":"3"},{"name":"d","value":"4"},
                  {"name":"e","value":"5"},{"name":"f","value":"6"}]},
   {"id":12,"variant_id":122,"sku":"SKU-2","title":"Tea","price":"6.00","quantity":1,"grams":0,
    "tax_lines":[{"title":"GST","price":"1.00","rate":0.1}]}]},
 {"id":7002,"name":"#1002","email":"b@example.com","created_at":"2024-03-05T15:00:00Z","fulfillment_status":"partial",
  "processing_method":"direct","total_tax":"5.00","fulfillments":[{"id":3,"updated_at":"2024-03-06T10:00:00Z"}],
  "line_items":[{"id":21,"variant_id":211,"sku":"SKU-3","title":"Pot","price":"12.00","quantity":1,
                 "tax_lines":[{"title":"VAT","price":"0.00","rate":0.2}]}]},
 {"id":7003,"name":"#1003","line_items":[]}]})";

// Fetches kOrders (or the reply given) from a fake shop; the client's result.
long FetchFrom(CShopifyApi& client, const std::string& reply) {
    CWebPeer peer(true);
    peer.Server().Get(R"(/admin/api/2019-10/orders\.json)", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "application/json");
    });
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", peer.Start());
    ShopifyOrderQuery query;
    query.status = "any";
    return client.GetOrders(query);
}

TEST_F(ShopifyApiTest, OrdersAreReadAsTheShopSendsThem) {
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    ASSERT_EQ(FetchFrom(client, kOrders), 0);
    ASSERT_EQ(client.Orders().size(), 3u);
    const CShopifyOrder& o = client.Orders()[0];
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(o.note, "Ring 'twice'  please");
    EXPECT_EQ(o.payment, "paypal manual");
    EXPECT_EQ(client.Orders()[1].payment, "direct");
    EXPECT_FALSE(client.Orders()[1].cancelled);
    // A VAT line (any case) with a price takes the tax out of a price that includes it; GST does not.
    EXPECT_DOUBLE_EQ(o.line_items[0].price, 10.0);
    EXPECT_DOUBLE_EQ(o.line_items[1].price, 6.0);
    EXPECT_DOUBLE_EQ(client.Orders()[1].line_items[0].price, 12.0);
    // A quantity sent as a text is no order.
    std::string bad = kOrders;
    bad.replace(bad.find("\"quantity\":3"), 12, "\"quantity\":\"3\"");
    EXPECT_EQ(FetchFrom(client, bad), 48);
}

TEST_F(ShopifyApiTest, TheChangeListMendsRepliesUpToItsFirstEmptyEntry) {
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::string bad = kOrders;
    bad.replace(bad.find("\"quantity\":3"), 12, "\"quantity\":\"3\"");
    // Change1 mends the quantity and Change2 renames a note; Change4 comes after the empty Change3.
    WriteWholeFile(GetProgramFilePath("QW_ShopifyChanges.ini"),
                   "[Replace]\r\nChange1=[\"quantity\":\"3\"][\"quantity\":3]\r\nChange2=[Ring][Knock]\r\n"
                   "Change3=\r\nChange4=[Tea][Coffee]\r\n");
    ASSERT_EQ(FetchFrom(client, bad), 0);
    ASSERT_EQ(client.Orders().size(), 3u);
    EXPECT_EQ(client.Orders()[0].line_items[0].quantity, 3);
    EXPECT_EQ(client.Orders()[0].note, "Knock 'twice'  please");
    EXPECT_EQ(client.Orders()[0].line_items[1].title, "Tea");
    // The list is read for every reply: without it the same reply is refused again.
    DeleteFile(GetProgramFilePath("QW_ShopifyChanges.ini"));
    EXPECT_EQ(FetchFrom(client, bad), 48);
}

TEST_F(ShopifyApiTest, TheNativeFileHasOneRowPerLineItemWithTheOrderFieldsRepeated) {
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    ASSERT_EQ(FetchFrom(client, kOrders), 0);
    const CString path = GetProgramFilePath("ShopifyOrders.csv");
    ASSERT_TRUE(client.ImportOrders(path));
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // The header, two rows of the first order, one of the second, none of the third.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Order ID,Invoice Email,Payment Status,Order date,", 0), 0u);
    EXPECT_NE(lines[0].find(",Notes,Item Field1,Item Field2,Item Field3,Item Field4,Item Field5"), std::string::npos);
    EXPECT_NE(lines[0].back(), ',');
    EXPECT_EQ(lines[1].rfind("#1001,a@example.com,CANCEL,2024-03-05T14:30:00Z,,2024-03-07T10:00:00Z,GBP,24.00,1.50,"
                             "27.50,3.50,2.00,3.00,5.00,\"Royal Mail,Extra\",111,SKU-1,\"Mug, \"\"big\"\"\",\"Blue\","
                             "10.00,3,30.00,2.00,0.75KG,2,Acme  Ltd,20.00%,",
                             0),
              0u)
        << lines[1];
    EXPECT_NE(lines[1].find("\"[gift, wholesale]\",\"a : 1\",\"b : 2\",\"c : 3\",\"d : 4\",\"e : 5\","),
              std::string::npos);
    EXPECT_EQ(lines[1].back(), ',');
    EXPECT_NE(lines[2].find(",122,SKU-2,\"Tea\",\"\",6.00,1,6.00,1.00,0.00KG,1,,0.00%,"), std::string::npos)
        << lines[2];
    EXPECT_NE(lines[2].find(",\"\",\"\",\"\",\"\",\"\","), std::string::npos);
    // A partial fulfilment has no dispatch date.
    EXPECT_EQ(lines[3].rfind("#1002,b@example.com,,2024-03-05T15:00:00Z,,,", 0), 0u) << lines[3];
    // The tags go to a custom value when the options say so.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "ShopifyTagType", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "ShopifyCustomValue", 7);
    ASSERT_TRUE(client.ImportOrders(path));
    EXPECT_NE(ReadWholeFile(path).find(",Custom:Entered val. 7,Item Field1"), std::string::npos);
    // A path that cannot be written gives false and leaves no file.
    EXPECT_FALSE(client.ImportOrders(GetProgramFilePath("no such folder/ShopifyOrders.csv")));
}

}  // namespace
