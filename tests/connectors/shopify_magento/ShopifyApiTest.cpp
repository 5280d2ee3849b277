// The Shopify client: its paging link and query texts, the order records read
// from a reply of a fake shop on 127.0.0.1, and the native order file written from them.
#include "connectors/shopify_magento/ShopifyApi.h"

#include <json/json.h>

#include <sstream>

#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/File.h"

namespace {

// The web service fixture plus access to the log. LogText closes the file first so that all lines
// are on disk, and may be called several times in one case.
class ShopifyApiTest : public WebServiceTest {
protected:
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
};

TEST_F(ShopifyApiTest, TheNextPageLinkIsThePathOfTheFirstNextPartOfTheLinkHeader) {
    // Reply headers and the link expected from them. Scheme and host are cut off, so the next
    // request goes to the shop already configured. A link whose path lies outside /admin/, a
    // "previous" link alone or no Link header gives an empty text, which ends the paging.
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
    // The page size of 250 is sent even when the caller sets no limit.
    EXPECT_EQ(CShopifyApi::BuildOrderQuery(query), "?limit=250&status=any");
    query.ids = "1,2,3";
    // Seconds since 1970 in UTC: 86400 is exactly one day and becomes 1970-01-02T00:00:00Z.
    query.created_at_min = 86400;
    EXPECT_EQ(CShopifyApi::BuildOrderQuery(query),
              "?ids=1,2,3&limit=250&created_at_min=1970-01-02T00:00:00Z&status=any");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/products.json"), "/admin/api/2019-10/products.json");
    // Each "/admin/" in the path is replaced, not just the first.
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/x/admin/y"), "/admin/api/2019-10/x/admin/api/2019-10/y");
    // The file's text takes the place of the built-in version path, and it is read at the call, so
    // no restart is needed.
    WriteWholeFile(GetProgramFilePath("QW_ShopifyVersion.ini"), "/admin/api/2024-01/");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/orders.json"), "/admin/api/2024-01/orders.json");
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // The Base64 form of "key:pass".
    EXPECT_EQ(client.GetAuthorizationHeader(), "Authorization: Basic a2V5OnBhc3M=");
    EXPECT_EQ(client.ShopHost(), "shop.myshopify.com");
}

// Three orders for three situations: a cancelled one with tax included, two fulfilments and text
// that needs quoting; a partly fulfilled one; and one without line items. The expected numbers
// further down are worked out from these values, so a change here must be followed there.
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
    // The text is parsed only to split it into orders. FastWriter writes each one back without
    // spaces, which the change list depends on, since it looks for the exact text "quantity":"3".
    Json::Value document;
    std::istringstream(reply) >> document;
    // The peer lives only for this call, while the orders stay in the caller's client and can be
    // read afterwards.
    CShopifyPeer peer;
    peer.pageSize = 0;
    for (const Json::Value& order : document["orders"]) peer.orders.push_back(Json::FastWriter().write(order));
    peer.Start();
    ShopifyOrderQuery query;
    query.status = "any";
    return client.GetOrders(query);
}

TEST_F(ShopifyApiTest, OrdersAreReadAsTheShopSendsThem) {
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    ASSERT_EQ(FetchFrom(client, kOrders), 0);
    ASSERT_EQ(client.Orders().size(), 3u);
    const CShopifyOrder& o = client.Orders()[0];
    // The cancel reason alone marks the order as cancelled; this order has no cancelled_at.
    EXPECT_TRUE(o.cancelled);
    // Double quotes become single ones and the comma becomes a space. With the space already
    // behind it, that leaves two spaces.
    EXPECT_EQ(o.note, "Ring 'twice'  please");
    // All gateway names are joined with a space. The second order names no gateway, so its
    // processing method is used.
    EXPECT_EQ(o.payment, "paypal manual");
    EXPECT_EQ(client.Orders()[1].payment, "direct");
    EXPECT_FALSE(client.Orders()[1].cancelled);
    // A VAT line (any case) with a price takes the tax out of a price that includes it; GST does not.
    EXPECT_DOUBLE_EQ(o.line_items[0].price, 10.0);
    EXPECT_DOUBLE_EQ(o.line_items[1].price, 6.0);
    // The price stays at 12.00: the VAT line has a price of 0.00 and the order does not say that
    // taxes are included.
    EXPECT_DOUBLE_EQ(client.Orders()[1].line_items[0].price, 12.0);
    // A quantity sent as a text is no order.
    std::string bad = kOrders;
    // Twelve is the length of "quantity":3. The first match is the Mug line, as the fulfilments
    // before it have quantities of 1.
    bad.replace(bad.find("\"quantity\":3"), 12, "\"quantity\":\"3\"");
    // One wrongly typed member refuses the whole reply, not just its order.
    EXPECT_EQ(FetchFrom(client, bad), 48);
}

TEST_F(ShopifyApiTest, TheChangeListMendsRepliesUpToItsFirstEmptyEntry) {
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::string bad = kOrders;
    // The same reply that OrdersAreReadAsTheShopSendsThem sees refused with 48.
    bad.replace(bad.find("\"quantity\":3"), 12, "\"quantity\":\"3\"");
    // Change1 mends the quantity and Change2 renames a note; Change4 comes after the empty Change3.
    WriteWholeFile(GetProgramFilePath("QW_ShopifyChanges.ini"),
                   "[Replace]\r\nChange1=[\"quantity\":\"3\"][\"quantity\":3]\r\nChange2=[Ring][Knock]\r\n"
                   "Change3=\r\nChange4=[Tea][Coffee]\r\n");
    // The replacements work on the reply's text before it is read; afterwards the wrong type would
    // already have refused it.
    ASSERT_EQ(FetchFrom(client, bad), 0);
    ASSERT_EQ(client.Orders().size(), 3u);
    EXPECT_EQ(client.Orders()[0].line_items[0].quantity, 3);
    EXPECT_EQ(client.Orders()[0].note, "Knock 'twice'  please");
    // An empty entry ends the list, so Change4 is never reached and the title is unchanged.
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
    // Splits the file at each CR LF. The assertion also catches a last line without a line end,
    // and at then moves past the two characters.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // The header, two rows of the first order, one of the second, none of the third.
    ASSERT_EQ(lines.size(), 4u);
    // Searching backwards from position 0 is a test for "starts with".
    EXPECT_EQ(lines[0].rfind("Order ID,Invoice Email,Payment Status,Order date,", 0), 0u);
    EXPECT_NE(lines[0].find(",Notes,Item Field1,Item Field2,Item Field3,Item Field4,Item Field5"), std::string::npos);
    // The header ends without a comma, while the data rows end with one, as checked further down.
    EXPECT_NE(lines[0].back(), ',');
    // CANCEL replaces the payment status "paid", and the dispatch date is that of the later
    // fulfilment. The 3.50 adds the shipping prices 2.50 and 1.00. For the Mug, 10.00 is the price
    // without tax, 30.00 is three of them, 0.75KG is three times 250 grams, and the 2 adds the one
    // piece in each fulfilment.
    EXPECT_EQ(lines[1].rfind("#1001,a@example.com,CANCEL,2024-03-05T14:30:00Z,,2024-03-07T10:00:00Z,GBP,24.00,1.50,"
                             "27.50,3.50,2.00,3.00,5.00,\"Royal Mail,Extra\",111,SKU-1,\"Mug, \"\"big\"\"\",\"Blue\","
                             "10.00,3,30.00,2.00,0.75KG,2,Acme  Ltd,20.00%,",
                             0),
              0u)
        << lines[1];
    // Five columns exist for item properties, so the sixth, "f", is left out. The tags keep their
    // comma because the field is quoted.
    EXPECT_NE(lines[1].find("\"[gift, wholesale]\",\"a : 1\",\"b : 2\",\"c : 3\",\"d : 4\",\"e : 5\","),
              std::string::npos);
    EXPECT_EQ(lines[1].back(), ',');
    // The Tea line has only a GST tax, so the price stays at 6.00 and the VAT rate is 0.00%.
    // Weight 0 is written as 0.00KG, and the missing vendor leaves its field empty.
    EXPECT_NE(lines[2].find(",122,SKU-2,\"Tea\",\"\",6.00,1,6.00,1.00,0.00KG,1,,0.00%,"), std::string::npos)
        << lines[2];
    // Missing properties still fill their five columns with empty quotes, so the columns behind
    // them stay in place.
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

// Every member an order object can carry.
const char kFullOrder[] = R"({"browser_ip":"10.0.0.1","buyer_accepts_marketing":true,"cart_token":"ct",
 "created_at":"2024-03-05T14:30:00Z","updated_at":"2024-03-05T15:30:00Z","processed_at":"2024-03-05T14:31:00Z",
 "closed_at":null,"cancelled_at":"","cancel_reason":null,"currency":"EUR","email":"z@example.com",
 "financial_status":"paid","fulfillment_status":null,"tags":"t","id":18446744073709551000,"landing_site":"/",
 "name":"#9","note":"n","number":8,"order_number":1008,"payment_gateway_names":[],"processing_method":"direct",
 "referring_site":"r","source_name":"web","subtotal_price":"10.00","taxes_included":false,"token":"tok",
 "total_discounts":"0.50","total_line_items_price":"10.50","total_price":null,"total_tax":"2.00","total_weight":null,
 "billing_address":{"address1":"Stra\u00dfe 5","address2":"Hof","city":"K\u00f6ln","company":"Co","country":"Germany",
  "country_code":"DE","first_name":"Zo\u00eb","last_name":"M\u00fcller","latitude":"50.9","longitude":6.95,
  "name":"Zo\u00eb M\u00fcller","phone":"+49","province":"NRW","province_code":"NW","zip":"50667"},
 "client_details":{"accept_language":"de","browser_height":800,"browser_width":1200,"browser_ip":"10.0.0.2",
  "session_hash":"sh","user_agent":"ua"},
 "customer":{"buyer_accepts_marketing":false,"created_at":"2020-01-01T00:00:00Z","email":"c@example.com",
  "first_name":"Zo\u00eb","last_name":"M\u00fcller","id":55,"note":null,"orders_count":3,"state":"enabled",
  "total_spent":"99.90","updated_at":"2024-01-01T00:00:00Z","tags":"vip"},
 "discount_codes":[{"amount":"0.50","code":"TEN","type":"fixed_amount"}],
 "fulfillments":[{"id":4,"order_id":18446744073709551000,"created_at":"2024-03-06T10:00:00Z","status":"success",
  "receipt":{"testcase":true,"authorization":"auth"},"tracking_company":"DHL","tracking_number":"T2",
  "tracking_numbers":["T1","T2"],"tracking_urls":["https://t/1"],"variant_inventory_management":"shopify",
  "line_items":[{"id":1,"quantity":1}]}],
 "line_items":[{"fulfillable_quantity":1,"fulfillment_service":"manual","fulfillment_status":null,"grams":100,"id":1,
  "price":"10.50","product_id":77,"quantity":1,"requires_shipping":true,"sku":"S","title":"T","variant_id":78,
  "variant_title":"V","vendor":"Ve","name":"T - V","variant_inventory_management":"shopify","properties":[],
  "product_exists":true,"gift_card":false,"taxable":true,"total_discount":"0.50",
  "tax_lines":[{"title":"MwSt","price":"2.00","rate":0.19}]}],
 "shipping_lines":[{"code":"std","price":"4.90","source":"shopify","title":"Standard",
  "tax_lines":[{"title":"VAT","price":"0.78","rate":0.19}]}],
 "tax_lines":[{"title":"MwSt","price":"2.00","rate":0.19}],
 "note_attributes":[{"name":"gift","value":"yes"}]})";

TEST_F(ShopifyApiTest, EveryMemberOfAnOrderIsRead) {
    // ParseOrder is static and works on a parsed value, so neither a peer nor a client is needed.
    Json::Value value;
    std::istringstream(kFullOrder) >> value;
    CShopifyOrder o;
    ASSERT_TRUE(CShopifyApi::ParseOrder(value, o));
    EXPECT_EQ(o.browser_ip, "10.0.0.1");
    EXPECT_TRUE(o.buyer_accepts_marketing);
    EXPECT_EQ(o.cart_token, "ct");
    // Times are kept as seconds: 15:30:00 is 3600 after 14:30:00, and 14:31:00 is 60 after it.
    EXPECT_EQ(o.updated_at, o.created_at + 3600);
    EXPECT_EQ(o.processed_at, o.created_at + 60);
    // Both null and an empty text mean no time and are read as 0.
    EXPECT_EQ(o.closed_at, 0);
    EXPECT_EQ(o.cancelled_at, 0);
    EXPECT_FALSE(o.cancelled);
    // The id is larger than a signed 64-bit number can hold, so reading it as signed would fail or
    // change it.
    EXPECT_EQ(o.id, 18446744073709551000ull);
    EXPECT_EQ(o.landing_site, "/");
    EXPECT_EQ(o.number, 8u);
    EXPECT_EQ(o.order_number, 1008u);
    // The list of gateways is there but empty, which leads to the processing method just as a
    // missing list does.
    EXPECT_EQ(o.payment, "direct");
    EXPECT_EQ(o.referring_site, "r");
    EXPECT_EQ(o.source_name, "web");
    EXPECT_EQ(o.token, "tok");
    EXPECT_DOUBLE_EQ(o.total_line_items_price, 10.5);
    // A null price or weight reads as 0 and does not refuse the order.
    EXPECT_DOUBLE_EQ(o.total_price, 0.0);
    EXPECT_EQ(o.total_weight, 0u);
    // The literal is split because "e" is a hexadecimal digit and would otherwise be taken into
    // the \x9F escape.
    EXPECT_EQ(o.billing_address.address1,
              "Stra\xC3\x9F"
              "e 5");
    EXPECT_EQ(o.billing_address.name, "Zo\xC3\xAB M\xC3\xBCller");
    EXPECT_EQ(o.billing_address.country_code, "DE");
    EXPECT_EQ(o.billing_address.province_code, "NW");
    // The latitude comes as text and the longitude as a number; both forms are accepted for a
    // coordinate.
    EXPECT_DOUBLE_EQ(o.billing_address.latitude, 50.9);
    EXPECT_DOUBLE_EQ(o.billing_address.longitude, 6.95);
    // No shipping address: every text empty, coordinates 0.
    EXPECT_TRUE(o.shipping_address.name.IsEmpty());
    EXPECT_DOUBLE_EQ(o.shipping_address.latitude, 0.0);
    EXPECT_EQ(o.client_details.browser_width, 1200);
    EXPECT_EQ(o.client_details.user_agent, "ua");
    EXPECT_EQ(o.customer.id, 55u);
    EXPECT_EQ(o.customer.orders_count, 3);
    EXPECT_DOUBLE_EQ(o.customer.total_spent, 99.9);
    EXPECT_EQ(o.customer.tags, "vip");
    ASSERT_EQ(o.discount_codes.size(), 1u);
    EXPECT_EQ(o.discount_codes[0].code, "TEN");
    EXPECT_DOUBLE_EQ(o.discount_codes[0].amount, 0.5);
    ASSERT_EQ(o.fulfillments.size(), 1u);
    const CShopifyFulfillment& f = o.fulfillments[0];
    // The large id has to survive here too, or the fulfilment could no longer be matched to its
    // order.
    EXPECT_EQ(f.order_id, o.id);
    // Taken from testcase inside the receipt object, as is the authorization next to it.
    EXPECT_TRUE(f.test);
    EXPECT_EQ(f.authorization, "auth");
    EXPECT_EQ(f.tracking_numbers, (std::vector<CString>{"T1", "T2"}));
    EXPECT_EQ(f.tracking_urls.size(), 1u);
    EXPECT_EQ(f.line_items.size(), 1u);
    ASSERT_EQ(o.line_items.size(), 1u);
    const CShopifyLineItem& item = o.line_items[0];
    EXPECT_EQ(item.product_id, 77u);
    EXPECT_TRUE(item.requires_shipping);
    EXPECT_TRUE(item.product_exists);
    EXPECT_TRUE(item.taxable);
    EXPECT_FALSE(item.gift_card);
    EXPECT_EQ(item.name, "T - V");
    EXPECT_DOUBLE_EQ(item.total_discount, 0.5);
    // No tax is taken out, as this order's prices do not include it.
    EXPECT_DOUBLE_EQ(item.price, 10.5);
    ASSERT_EQ(o.shipping_lines.size(), 1u);
    EXPECT_EQ(o.shipping_lines[0].title, "Standard");
    EXPECT_EQ(o.shipping_lines[0].tax_lines.size(), 1u);
    ASSERT_EQ(o.tax_lines.size(), 1u);
    EXPECT_DOUBLE_EQ(o.tax_lines[0].rate, 0.19);
    ASSERT_EQ(o.note_attributes.size(), 1u);
    EXPECT_EQ(o.note_attributes[0].value, "yes");
    // An object where a text belongs, or a text where a flag belongs, is no order.
    for (const char* member : {"email", "taxes_included"}) {
        // A fresh copy for each pass, so the fault of the first member cannot be what refuses the
        // second.
        Json::Value bad = value;
        bad[member] = Json::Value(Json::objectValue);
        // For the flag, the object is replaced by a text, which must not be read as true.
        if (std::string(member) == "taxes_included") bad[member] = "yes";
        CShopifyOrder order;
        EXPECT_FALSE(CShopifyApi::ParseOrder(bad, order)) << member;
    }
}

TEST_F(ShopifyApiTest, NetPricesAndVatRates) {
    // The members are price, rate and title. GST is passed over, and "uk vat" counts because the
    // title only has to contain VAT in either case, so its 0.2 wins over the later 0.5.
    const std::vector<CShopifyTaxLine> vat = {{0.0, 0.1, "GST"}, {2.0, 0.2, "uk vat"}, {1.0, 0.5, "VAT"}};
    EXPECT_DOUBLE_EQ(GetVatRate(vat), 0.2);
    // The first VAT line decides. Its price is 0, so the rate is 0 and the second VAT line is not
    // used.
    EXPECT_DOUBLE_EQ(GetVatRate({{0.0, 0.2, "VAT"}, {1.0, 0.5, "VAT"}}), 0.0);
    EXPECT_DOUBLE_EQ(GetVatRate({{1.0, 0.1, "GST"}}), 0.0);
    // A price of 12.00 that includes 20% is divided by 1.2 and gives 10.00. Without included tax
    // the rate is ignored.
    EXPECT_DOUBLE_EQ(NetPrice(true, 12.0, 0.2), 10.0);
    EXPECT_DOUBLE_EQ(NetPrice(false, 12.0, 0.2), 12.0);
}

TEST_F(ShopifyApiTest, QueryValuesArePercentEncodedKeepingCommasAndColons) {
    ShopifyOrderQuery query;
    // Were "&" and "=" sent as they are, this status would add a second fields parameter to the
    // query.
    query.status = "any&fields=x";
    query.ids = "1,2,3";
    query.fields = "id,name";
    EXPECT_EQ(CShopifyApi::BuildOrderQuery(query), "?ids=1,2,3&limit=250&status=any%26fields%3Dx&fields=id,name");
    std::vector<CShopifyProduct> list;
    CShopifyProductQuery products(list);
    // A limit of 0 is left out, and a query with nothing in it gives an empty text, without even
    // the "?".
    products.limit = 0;
    EXPECT_EQ(CShopifyApi::BuildProductQuery(products), "");
    products.vendor = "Acme";
    // Product queries end each parameter with "&", also the last one, unlike order queries.
    EXPECT_EQ(CShopifyApi::BuildProductQuery(products), "?vendor=Acme&");
    products.limit = 50;
    products.vendor = "A & B";
    products.collection_id = 12;
    products.published_at_min = 86400;
    // Spaces are sent as %20 and not as a plus sign, while the colons of the time stay readable.
    EXPECT_EQ(CShopifyApi::BuildProductQuery(products),
              "?limit=50&published_at_min=1970-01-02T00:00:00Z&vendor=A%20%26%20B&collection_id=12&");
}

TEST_F(ShopifyApiTest, TheVersionFileIsTrimmedAndTheConnectionTextNamesTheShop) {
    WriteWholeFile(GetProgramFilePath("QW_ShopifyVersion.ini"), "  /admin/api/2024-01/\r\n");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/orders.json"), "/admin/api/2024-01/orders.json");
    // A file holding nothing but blanks counts as no file, and the built-in version is used.
    WriteWholeFile(GetProgramFilePath("QW_ShopifyVersion.ini"), " \r\n");
    EXPECT_EQ(CShopifyApi::ApplyApiVersion("/admin/orders.json"), "/admin/api/2019-10/orders.json");
    // A single "]" ends the field here too, so the password is read as "pa" and the rest is
    // ignored.
    CShopifyApi client(CString("[myshop][key][pa]ss][7]"), false);
    EXPECT_EQ(client.Site().m_strShopName, "myshop");
    EXPECT_EQ(client.Site().m_strApiKey, "key");
    EXPECT_EQ(client.Site().m_strPassword, "pa");
    EXPECT_EQ(client.ShopHost(), "myshop.myshopify.com");
    // ShopHost reads the setting at each call, so a client that already exists follows the change.
    // This is how the fake shop gets the requests.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", "127.0.0.1:9");
    EXPECT_EQ(client.ShopHost(), "127.0.0.1:9");
}

TEST_F(ShopifyApiTest, SendRequestReadsHeadersAndTurnsErrorRepliesIntoCodes) {
    CShopifyPeer peer;
    peer.locations = {{"1", "Main"}};
    peer.callLimit = "39/40";
    peer.status = "200 OK";
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::string reply;
    ASSERT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/locations.json"), reply, "GET", ""), 0);
    // The "39/40" of the call-limit header is split into calls used and calls allowed.
    EXPECT_EQ(client.m_nCallsUsed, 39);
    EXPECT_EQ(client.m_nCallLimit, 40);
    EXPECT_EQ(client.LastStatus(), "200 OK");
    // A call-limit value without "/" keeps the numbers.
    peer.callLimit = "40";
    reply.clear();
    ASSERT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/locations.json"), reply, "GET", ""), 0);
    EXPECT_EQ(client.m_nCallsUsed, 39);
    // Not Found: 46 and the text as the styled writer writes it.
    reply.clear();
    // The peer has no variant 5. Any reply that carries errors gives 46, and LastError holds their
    // JSON text.
    EXPECT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/variants/5.json"), reply, "GET", ""), 46);
    EXPECT_EQ(client.LastError(), "\"Not Found\"\n");
    // An errors object after other text counts too.
    peer.variants["6"] = "{\"title\":\"x\"},\"more\":{\"errors\":{\"base\":\"late\"}}";
    reply.clear();
    EXPECT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/variants/6.json"), reply, "GET", ""), 46);
    EXPECT_NE(client.LastError().Find("late"), -1);
    // An HTML page: 58 with an excerpt of the reply near the failing column.
    peer.Answer("locations", CShopifyPeer::Mode::Malformed);
    reply.clear();
    // A reply that is not JSON has its own code, 58, to tell it from a refusal the shop put into
    // words.
    EXPECT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/locations.json"), reply, "GET", ""), 58);
    EXPECT_NE(LogText().find("[<html><body>Bad gateway</body></html>]"), std::string::npos);
    // Throttled: 47 and one line saying so.
    peer.Answer("locations", CShopifyPeer::Mode::Throttled);
    reply.clear();
    EXPECT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/locations.json"), reply, "GET", ""), 47);
    EXPECT_NE(LogText().find("Shopify: The shop refused the request: too many requests (429), retry after 2.0"),
              std::string::npos);
    // A shop name that is not one DNS label sends nothing.
    const size_t sent = peer.Requests().size();
    // A full domain, a host with a path, a name with a space and an empty name. All are refused
    // with 45 before a connection is made, so the credentials cannot go to another host.
    for (const char* name : {"shop.myshopify.com", "evil.com/x?", "a b", ""}) {
        CShopifyApi other(CShopifySite(name, "key", "pass"), false);
        reply.clear();
        EXPECT_EQ(other.SendRequest(CShopifyApi::ApplyApiVersion("/admin/locations.json"), reply, "GET", ""), 45)
            << name;
    }
    EXPECT_EQ(peer.Requests().size(), sent);
    EXPECT_NE(LogText().find("is not a bare shop name"), std::string::npos);
}

TEST_F(ShopifyApiTest, AHeaderBlockOfManyKilobytesIsReadWhole) {
    CShopifyPeer peer;
    peer.orders = {"{\"id\":1}", "{\"id\":2}"};
    // One order per page, so the second order arrives only if the Link header is found among the
    // padded headers.
    peer.pageSize = 1;
    peer.linkHeaderName = "link";
    // 6000 characters in a single header, so the client cannot rely on a small fixed buffer for
    // the header block.
    peer.extraHeaders["X-Padding"] = std::string(6000, 'p');
    peer.callLimit = "7/40";
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    ASSERT_EQ(client.GetOrders(ShopifyOrderQuery()), 0);
    EXPECT_EQ(client.Orders().size(), 2u);
    // The call limit comes after the padding.
    EXPECT_EQ(client.m_nCallsUsed, 7);
}

TEST_F(ShopifyApiTest, OrdersOverThreePagesAndFailuresOnTheWay) {
    CShopifyPeer peer;
    // Five orders arrive in pages of two, two and one.
    for (int n = 1; n <= 5; ++n) peer.orders.push_back("{\"id\":" + std::to_string(n) + "}");
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    ASSERT_EQ(client.GetOrders(ShopifyOrderQuery()), 0);
    ASSERT_EQ(client.Orders().size(), 5u);
    EXPECT_EQ(client.Orders()[4].id, 5u);
    const auto pages = peer.Requests("GET", "orders.json");
    ASSERT_EQ(pages.size(), 3u);
    // The pages share one connection; a change to the shop after the list takes a new one.
    EXPECT_EQ(pages[1].port, pages[0].port);
    EXPECT_EQ(pages[2].port, pages[0].port);
    // The open fulfilment order the client has to look up before it can post the fulfilment for
    // order 5.
    peer.fulfillmentOrders["5"] = R"([{"request_status":"unsubmitted","line_items":[{"fulfillment_order_id":9}]}])";
    CShopifyFulfillment fulfilment;
    fulfilment.order_id = 5;
    ASSERT_EQ(client.FulfilOrder(fulfilment), 0);
    const auto posts = peer.Requests("POST", "fulfillments.json");
    ASSERT_EQ(posts.size(), 1u);
    // A different local port shows that the post used a new connection and not the one the list
    // had kept open.
    EXPECT_NE(posts[0].port, pages[0].port);
    // A failing third page keeps the first two; a second call starts afresh.
    peer.Answer("orders.json", CShopifyPeer::Mode::ServerError, 3);
    EXPECT_EQ(client.GetOrders(ShopifyOrderQuery()), 58);
    // Two pages of two orders. The five from the first call are gone, so the list is emptied at
    // the start of each call.
    EXPECT_EQ(client.Orders().size(), 4u);
    client.ClearOrders();
    EXPECT_TRUE(client.Orders().empty());
    // A refusal whose JSON has no "errors" member is no answer either.
    peer.Answer("orders.json", CShopifyPeer::Mode::RefusedJson, 1);
    // The body is readable JSON without errors, so only the HTTP status shows the refusal, and
    // LastError is made from it.
    EXPECT_EQ(client.GetOrders(ShopifyOrderQuery()), 46);
    EXPECT_EQ(client.LastError(), "The shop answered with HTTP status 503");
    client.ClearOrders();
    // A list without end: 59, nothing kept.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "MaxOrderPages", 5);
    peer.Answer("orders.json", CShopifyPeer::Mode::Endless);
    EXPECT_EQ(client.GetOrders(ShopifyOrderQuery()), 59);
    EXPECT_TRUE(client.Orders().empty());
    // A shop that stops answering ends the call.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
    // A new client, made after the shorter timeout has been written.
    CShopifyApi silent(CShopifySite("shop", "key", "pass"), false);
    peer.Answer("orders.json", CShopifyPeer::Mode::Stalled);
    // No answer in time gives the same 45 as a request that was not sent.
    EXPECT_EQ(silent.GetOrders(ShopifyOrderQuery()), 45);
    EXPECT_TRUE(silent.Orders().empty());
}
TEST_F(ShopifyApiTest, AnExtraHeaderTakesThePlaceOfTheBasicAuthorisation) {
    CShopifyPeer peer;
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    std::string reply;
    // The path goes out as given, because the version is added only by ApplyApiVersion. Any extra
    // header suppresses the basic authorisation, even one that has nothing to do with access.
    ASSERT_EQ(client.SendRequest("/admin/oauth/access_token", reply, "POST", "{\"code\":\"c\"}", "X-Trace: 1"), 0);
    EXPECT_EQ(client.Reply()["access_token"].asString(), "shpat_token");
    reply.clear();
    ASSERT_EQ(client.SendRequest(CShopifyApi::ApplyApiVersion("/admin/inventory_levels/set.json"), reply, "POST",
                                 "{\"location_id\":1,\"inventory_item_id\":2,\"available\":3}",
                                 "X-Shopify-Access-Token: shpat_token"),
              0);
    // Reply holds the parsed answer of the last request, so it has to be read before the next one
    // is sent.
    EXPECT_EQ(client.Reply()["inventory_level"]["available"].asInt(), 3);
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Neither the key nor the password may go out beside the extra header.
    EXPECT_EQ(requests[0].authorization, "");
    EXPECT_EQ(requests[0].body, "{\"code\":\"c\"}");
    EXPECT_EQ(requests[1].accessToken, "shpat_token");
}

}  // namespace
