// The Magento clients of both generations: request texts, the factory, the
// reply readers, the native order file, and the calls against the fake shop
// (sessions, shipping with tracks, catalogue and stock, the repository calls)
// with the shop answering badly in every way.
#include "connectors/shopify_magento/Magento1Api.h"
#include "connectors/shopify_magento/Magento2Api.h"
#include "connectors/shopify_magento/MagentoFields.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

#include "MagentoPeer.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "products/WebProductItem.h"

namespace {

using MagentoApiTest = WebServiceTest;

// Counts overlapping hits too, since each search resumes one character after the last hit: "aa" in
// "aaa" gives 2.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Builds the settings a client needs to reach the fake shop. Version 0 takes the v1 path and any
// other version the v2 path, so 1 and 2 share one address but keep their own number. The user name
// and key are taken as they stand at the call, so a test that changes them on the peer does it
// first.
CMagentoConnection Connection(const CMagentoPeer& peer, long version) {
    CMagentoConnection c;
    c.Website = peer.Host().c_str();
    c.Folder = version == 0 ? peer.v1Path.c_str() : peer.v2Path.c_str();
    c.UserName = peer.userName.c_str();
    c.ApiKey = peer.apiKey.c_str();
    c.Version = version;
    return c;
}

// The line id is the entity with a 1 behind it, so entity "1" gives line "11", the id the shipping
// tests put in their shipment lines. The order number is the prefix plus the entity: entity "2"
// becomes 100002. The comma in the name shows whether shop text survives whole.
CMagentoPeer::Order SampleOrder(const std::string& entity) {
    CMagentoPeer::Order o = CMagentoPeer::SampleOrder(entity, "10000");
    o.lines = {{entity + "1", "MG-1", "Tea, loose", 2, 5, 2, 0}};
    return o;
}

TEST_F(MagentoApiTest, FilterTimesAndOrderListFiltersOfBothGenerations) {
    EXPECT_EQ(CMagentoApi::FormatFilterTime("2021-03-04T05:06:07Z"), "2021-03-04 05:06:07");
    // The converter wants the full form with T and Z. An empty text, a text already in the shop's
    // form and one with T in place of the dashes each give an empty string, not a half-converted
    // time.
    for (const char* bad : {"", "2021-03-04 05:06:07", "2021T03T04"}) EXPECT_EQ(CMagentoApi::FormatFilterTime(bad), "");
    {
        // A summer time stays UTC: 1 July 2021 10:05 UTC is sent as 10:05 wherever the clock is.
        ScopedEnv zone("TZ", "Europe/London");
        // The C library reads TZ when told to, so the changed variable counts from here on.
        tzset();
        EXPECT_EQ(CMagentoApi::FilterTime(1625133900), "2021-07-01 10:05:00");
        // In winter London and UTC agree, so this holds either way; the July line above is the one
        // that would show 11:05 if local time slipped in.
        EXPECT_EQ(CMagentoApi::FilterTime(1614679500), "2021-03-02 10:05:00");
    }
    // Runs after the scope has closed, so that later tests in this process do not go on with the
    // London zone.
    tzset();
    // Both clients get an empty connection because this test reads request texts and sends
    // nothing.
    CMagento1Api one(CMagentoConnection{}, false);
    CMagento2Api two(CMagentoConnection{}, false);
    CMagentoOrderQuery query;
    // With no filter set the two generations differ: version one still sends an empty filters
    // element, while version two leaves the filter groups out but keeps both paging fields at 0.
    EXPECT_NE(one.BuildOrderListRequest(query).find("<filters xsi:type=\"ns1:filters\"/>"), std::string::npos);
    const std::string none = two.BuildOrderListRequest(query);
    EXPECT_EQ(none.find("filterGroups"), std::string::npos);
    EXPECT_NE(none.find("<def:pageSize>0</def:pageSize>\n<def:currentPage>0</def:currentPage>"), std::string::npos);
    // 86400 seconds is one whole day after the epoch, so the request must say 1970-01-02 00:00:00.
    query.CreatedFrom = 86400;
    query.Status = "pending<&>";
    const std::string two2 = two.BuildOrderListRequest(query);
    // One field per filter in use: the start time and the status make two. The status is also
    // written with its markup characters escaped, as a raw one would break the XML.
    EXPECT_EQ(Count(two2, "<def:field>"), 2u);
    EXPECT_LT(two2.find("<def:field>created_at</def:field>\n<def:value>1970-01-02 00:00:00</def:value>\n"
                        "<def:conditionType>from</def:conditionType>"),
              two2.find("<def:field>status</def:field>\n<def:value>pending&lt;&amp;&gt;</def:value>"));
    // An emptied status drops out of the filters again. What is left is created from, created to,
    // updated from and updated to, which is the 4 in the array size checked below.
    query.Status.Empty();
    query.UpdatedFrom = 86400;
    query.CreatedTo = query.UpdatedTo = 2 * 86400;
    const std::string four = one.BuildOrderListRequest(query);
    EXPECT_NE(four.find("ns1:complexFilter[4]"), std::string::npos);
    EXPECT_NE(four.find("<value xsi:type=\"xsd:string\">1970-01-02 00:00:00</value>"), std::string::npos);
    // An order number overrides the time ranges. CreatedFrom and CreatedTo are still set here, yet
    // neither generation may mention created_at once a number is given.
    query.OrderNumber = "100000042";
    for (const std::string& text : {one.BuildOrderListRequest(query), two.BuildOrderListRequest(query)}) {
        EXPECT_NE(text.find("increment_id"), std::string::npos);
        EXPECT_EQ(text.find("created_at"), std::string::npos);
    }
    // Every header line ends in CR LF, the last one too, and the SOAPAction is the operation name
    // passed in.
    EXPECT_EQ(two.Headers("salesOrderRepositoryV1GetList"),
              "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: salesOrderRepositoryV1GetList\r\n"
              "Authorization: Bearer \r\n");
}

TEST_F(MagentoApiTest, TheFactoryKeepsOneClientPerGenerationAndOnlyForItsOwnShop) {
    GetMagentoApiHolder();
    // The bracketed fields are read by position: website, folder, user name, key, version, then
    // one more number. Version 0 gives the first-generation client and version 1 the second.
    CMagentoApi* one = GetMagentoApiFromSettings("#[one.example][/api/][u][k][0][7]", false);
    ASSERT_NE(dynamic_cast<CMagento1Api*>(one), nullptr);
    EXPECT_EQ(one->m_connection.Folder, "/api/");
    EXPECT_EQ(one->m_connection.ApiKey, "k");
    CMagentoApi* two = GetMagentoApiFromSettings("#[one.example][/api/][u][k][1][7]", false);
    ASSERT_NE(dynamic_cast<CMagento2Api*>(two), nullptr);
    // Version 2 is kept as 2 and not folded into 1.
    EXPECT_EQ(GetMagentoApiFromSettings("#[one.example][/api/][u][k][2][7]", false)->m_connection.Version, 2);
    // The same shop reuses its client; another shop never gets the first shop's client.
    EXPECT_EQ(GetMagentoApiFromSettings("#[one.example][/api/][u][k][0][30]", false), one);
    // Generation and all other fields match the first call, so the website alone must keep the two
    // shops apart. Both the stored connection and the host have to follow the new shop.
    CMagentoApi* other = GetMagentoApiFromSettings("#[two.example][/api/][u][k][0][7]", false);
    EXPECT_EQ(other->m_connection.Website, "two.example");
    EXPECT_EQ(other->m_strHost, "two.example");
    // A definition with only some fields: empty texts and version 0.
    const CMagentoConnection partial = MagentoConnectionFromSettings("#[shop.example][/x/]");
    EXPECT_EQ(partial.UserName, "");
    EXPECT_EQ(partial.Version, 0);
    // The pointers handed out above must not be used after this. The second call finds nothing
    // left to destroy and has to cope with that.
    DestroyMagentoApis();
    DestroyMagentoApis();
}

TEST_F(MagentoApiTest, TheVersionOneReaderKeepsTheOrdersOwnFieldsApartFromItsSections) {
    CMagento1Api client(CMagentoConnection{}, false);
    // The reply repeats field names at several depths: firstname in both addresses, tax_amount in
    // both items, status in both history entries. A reader that took the first match anywhere in
    // the text would mix them up.
    const std::string reply =
        "<ns1:salesOrderInfoResponse><result><order_id>5</order_id><increment_id>1005</increment_id>"
        "<total_qty_ordered>2.5000</total_qty_ordered><base_total_qty_ordered>2.5000</base_total_qty_ordered>"
        "<customer_is_guest>1</customer_is_guest><email_sent>true</email_sent><store_name>A &amp; B</store_name>"
        "<shipping_address><firstname>Ann</firstname><street>One\r\nTwo\nThree</street></shipping_address>"
        "<billing_address><firstname>Bo</firstname><street>Only</street></billing_address>"
        "<items><item><item_id>51</item_id><gift_message>Happy birthday</gift_message><tax_amount>1.25</tax_amount>"
        "<no_discount>true</no_discount></item><item><item_id>52</item_id><tax_amount>0.75</tax_amount></item>"
        "</items><payment><method>checkmo</method><cc_exp_month>07.0</cc_exp_month></payment>"
        "<status_history><item><created_at>2024-03-06 10:00:00</created_at><status>complete</status></item>"
        "<item><created_at>2024-03-05 10:00:00</created_at><status>processing</status></item></status_history>"
        "</result></ns1:salesOrderInfoResponse>";
    CMagentoOrder order;
    ASSERT_EQ(client.ParseOrderInfo(reply, order), MAGENTO_OK);
    // The only gift message sits inside an item, so the order's own must stay empty.
    EXPECT_EQ(order.gift_message, "");
    ASSERT_EQ(order.items.size(), 2u);
    EXPECT_EQ(order.items[0].gift_message, "Happy birthday");
    EXPECT_EQ(order.items[0].no_discount, 1);
    // The two quantities come from the same text, 2.5000, but this field is whole and drops the
    // fraction while the base quantity keeps it.
    EXPECT_EQ(order.total_qty_ordered, 2);
    EXPECT_EQ(order.base_total_qty_ordered, 2.5);
    // A flag is set by the text "true", as email_sent shows; a "1" reads as not set.
    EXPECT_FALSE(order.customer_is_guest);
    EXPECT_TRUE(order.email_sent);
    // Entities are left as the shop sent them at this stage, so the ampersand is still in its
    // escaped form.
    EXPECT_EQ(order.store_name, "A &amp; B");
    // Summed over the item lines: 1.25 + 0.75.
    EXPECT_DOUBLE_EQ(order.line_tax_total, 2.0);
    EXPECT_EQ(order.payment.cc_exp_month, 7);
    // Three street lines: the first, then the rest joined; one line leaves the second empty.
    EXPECT_EQ(order.shipping_address.street1, "One");
    EXPECT_EQ(order.shipping_address.street2, "Two, Three");
    EXPECT_EQ(order.billing_address.street1, "Only");
    EXPECT_EQ(order.billing_address.street2, "");
    ASSERT_EQ(order.status_history.size(), 2u);
    // The reply lists the newest entry first, and the parsed history runs the other way: entry 0
    // is the one of 5 March.
    EXPECT_EQ(order.status_history[0].status, "processing");
    // Without a history: 47, with what came before it read.
    std::string cut = reply;
    // Cuts from the opening of the history up to the end of the result, leaving the rest of the
    // reply well formed.
    cut.erase(cut.find("<status_history>"), cut.find("</result>") - cut.find("<status_history>"));
    CMagentoOrder partial;
    EXPECT_EQ(client.ParseOrderInfo(cut, partial), MAGENTO_MISSING);
    EXPECT_EQ(partial.payment.method, "checkmo");
    EXPECT_EQ(partial.items.size(), 2u);
    // An empty result gives the same code as a reply that lacks only its history.
    EXPECT_EQ(client.ParseOrderInfo("<result></result>", partial), MAGENTO_MISSING);
}

// Reads the same fields through the plain text reader and through the indexed CFieldText and
// expects no difference, neither in the value returned nor in the text left behind.
TEST(MagentoFields, ReadsThroughTheNameSketchGiveWhatThePlainReadsGive) {
    using namespace magento_fields;
    // Openings with attributes, empty elements, nested same names, names that start
    // another's, a "<" inside a name and an opening cut at the end.
    const std::string text =
        "<sku xsi:type=\"xsd:string\">A-1</sku><name>Mug</name><name_x>other</name_x><qty/>"
        "<price >4.50</price><item><item><tax>1</tax></item></item><a<b>x</b><created_at>2024-03-05 10:00:00"
        "</created_at><flag>true</flag><weight\t>9</weight\t><cut";
    const CFieldName tags[] = {"sku", "name", "name_x", "qty",    "price",      "item", "tax", "b",
                               "a<b", "a",    "flag",   "weight", "created_at", "cut",  "nam", "missing"};
    // A read takes its element out of the text, so each reader works on its own copy.
    std::string plain = text, sketched = text;
    CFieldText fields(sketched);
    // The second round asks for every name again after the first has changed the text. It reaches
    // what the first uncovered, such as a nested element of the same name, and shows whether the
    // sketch still matches the shortened text.
    for (int round = 0; round < 2; ++round) {
        for (const CFieldName& tag : tags) {
            EXPECT_EQ(Text(plain, tag.name), Text(fields, tag)) << tag.name;
            // Compares the remaining text after each single read. An element removed wrongly would
            // otherwise surface only at some later name.
            EXPECT_EQ(sketched, plain) << tag.name;
        }
    }
    std::string numbers = "<n>12.5</n><t>2024-03-05 10:00:00</t><f>true</f>", copy = numbers;
    CFieldText read(copy);
    EXPECT_EQ(Amount(read, "n"), 12.5);
    // No element has this name: the result is 0 and the text stays as it was.
    EXPECT_EQ(Whole(read, "m"), 0);
    EXPECT_EQ(Time(read, "t"), ParseIsoTimestamp("2024-03-05 10:00:00"));
    EXPECT_TRUE(Flag(read, "f"));
    // The first read removed the flag, so the same question now finds nothing and gives false.
    EXPECT_FALSE(Flag(read, "f"));
    // The three fields found are gone, and the missing one left nothing behind.
    EXPECT_EQ(copy, "");
}

TEST_F(MagentoApiTest, TheRepositoryReaderTakesCamelCaseFirstAndTheOrdersOwnId) {
    CMagento2Api client(CMagentoConnection{}, false);
    // The text is not const because the reader works on it directly. It places the address and
    // payment ids ahead of the order's own, and mixes camel case with underscore names.
    std::string order =
        "<baseTotalQtyOrdered>4.5</baseTotalQtyOrdered><base_total_qty_ordered>9</base_total_qty_ordered>"
        "<tax_amount>9.99</tax_amount><taxAmount>3.10</taxAmount><email_sent>true</email_sent>"
        "<billingAddress><entityId>77</entityId><firstname>Zo</firstname><lastname>M</lastname>"
        "<regionCode>CA</regionCode><street><item>1 Main St</item><item>Unit 2</item><item>Rear</item></street>"
        "</billingAddress><payment><entityId>55</entityId><method>free</method></payment>"
        "<entityId>12</entityId><incrementId>000012</incrementId><customerIsGuest>TRUE</customerIsGuest>"
        "<totalQtyOrdered>3.5</totalQtyOrdered>"
        "<extensionAttributes><shippingAssignments><item><shipping><address><firstname>Ann</firstname>"
        "<lastname>Lee</lastname><customerAddressId>8</customerAddressId></address><method>flat</method></shipping>"
        "<items><item><itemId>1</itemId><sku>A</sku><taxAmount>1.5</taxAmount></item><item><itemId>2</itemId>"
        "<tax_amount>0.5</tax_amount></item></items></item></shippingAssignments></extensionAttributes>";
    CMagentoOrder o;
    EXPECT_EQ(client.ParseOrder(order, o), MAGENTO_OK);
    // Ids 77 and 55 come earlier in the text but belong to the billing address and the payment.
    // Those sections have to be kept apart before the order's own entityId, 12, is read.
    EXPECT_EQ(o.order_id, "12");
    EXPECT_EQ(o.payment.payment_id, "55");
    // The address's entityId is not taken over as its address id.
    EXPECT_EQ(o.billing_address.address_id, "");
    // Camel case wins by name, not by position: tax_amount with 9.99 stands first in the text, but
    // 3.10 is taken. The underscore name serves when it is the only one, as with email_sent on the
    // next line.
    EXPECT_DOUBLE_EQ(o.tax_amount, 3.10);
    EXPECT_TRUE(o.email_sent);
    EXPECT_DOUBLE_EQ(o.base_total_qty_ordered, 4.5);
    EXPECT_EQ(o.total_qty_ordered, 3);
    // The comparison minds case: "TRUE" does not set the flag, while "true" does.
    EXPECT_FALSE(o.customer_is_guest);
    EXPECT_EQ(o.billing_address.region_id, "CA");
    // The first street item goes to street1 and the others are joined with a comma, as the version
    // one reader does with line breaks.
    EXPECT_EQ(o.billing_address.street2, "Unit 2, Rear");
    EXPECT_EQ(o.billing_name, "Zo M");
    EXPECT_EQ(o.shipping_name, "Ann Lee");
    // The shipping side is read from the address inside the shipping assignment, and its id from
    // customerAddressId.
    EXPECT_EQ(o.shipping_address_id, "8");
    EXPECT_EQ(o.shipping_method, "flat");
    ASSERT_EQ(o.items.size(), 2u);
    // One item names its tax in camel case and the other with an underscore, and both count: 1.5 +
    // 0.5.
    EXPECT_DOUBLE_EQ(o.line_tax_total, 2.0);
    std::string bare = "<orderId>4</orderId><entityId>3</entityId>";
    CMagentoOrder b;
    client.ParseOrder(bare, b);
    // An orderId goes ahead of an entityId, so 4 is taken and not 3. The full order above has no
    // orderId and falls back to its entityId.
    EXPECT_EQ(b.order_id, "4");
    EXPECT_TRUE(b.items.empty());
    // The name is first name, space, last name, so two empty parts still leave the space.
    EXPECT_EQ(b.shipping_name, " ");
}

TEST_F(MagentoApiTest, TheNativeFileKeepsShopTextWholeAndTakesItsDatesFromTheHistory) {
    CMagentoOrder paid;
    paid.increment_id = "100001";
    // Equal amounts mean paid in full, which is what lets a payment date appear for this order.
    paid.grand_total = paid.total_paid = 15.5;
    paid.store_name = "Main\nStore,\nUK";
    paid.billing_address.firstname = "Smith, Jr";
    paid.billing_address.lastname = "Jones, A";
    paid.shipping_address.street1 = "1 \"The\" Lane\r\nBack";
    // The times are plain seconds. Processing at 2000 gives the payment date, 00:33, and complete
    // at 3000 the dispatch date, 00:50. The pending entry at 1000 shows up in neither.
    paid.status_history = {
        {"", 1000, false, "pending", ""}, {"", 2000, false, "processing", ""}, {"", 3000, false, "complete", ""}};
    paid.track_number = "RM1, GB";
    CMagentoOrderItem item;
    item.item_id = "7";
    item.name = "Mug, \"big\"";
    // Each item becomes a row of its own that repeats the order number, so three items give the
    // three rows counted below.
    paid.items = {item, item, item};
    CMagentoOrder unpaid = paid;
    unpaid.increment_id = "100002";
    // 5 paid out of 15.5, so the processing entry, though present, must not give a payment date.
    unpaid.total_paid = 5;
    unpaid.status_history = {{"", 2000, false, "processing", ""}};
    unpaid.items = {item};
    const CString path = GetProgramFilePath("MagentoOrders.csv");
    ASSERT_TRUE(CMagentoApi::WriteOrderFile(path, {paid, unpaid}));
    const std::string text = ReadWholeFile(path);
    // Searching backwards from position 0 can match only at the start, so this checks what the
    // file begins with.
    EXPECT_EQ(text.rfind("Order ID,Invoice Email,Order date,Payment date,Dispatch date,", 0), 0u);
    EXPECT_NE(text.find(",Transaction ID, Item Trans,Payment method,Courier,Tracking Info.,Tracking ID\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n100001,,,1970/01/01 00:33,1970/01/01 00:50,"), std::string::npos);
    EXPECT_EQ(Count(text, "\r\n100001,"), 3u);
    // Usual CSV quoting: a field with a comma or quote is wrapped in quotes and the quotes inside
    // it are doubled.
    EXPECT_NE(text.find(",\"Mug, \"\"big\"\"\","), std::string::npos);
    // Line breaks in the store name become spaces, whereas the street checked next keeps its line
    // break inside the quotes.
    EXPECT_NE(text.find(",\"Main Store, UK\",,\"Smith, Jr Jones, A\","), std::string::npos);
    EXPECT_NE(text.find(",\"1 \"\"The\"\" Lane\r\nBack\","), std::string::npos);
    EXPECT_NE(text.find(",\"RM1, GB\",\r\n"), std::string::npos);
    // Not paid in full: no payment date; nothing shipped and no "complete" entry: no dispatch date.
    EXPECT_NE(text.find("\r\n100002,,,,,"), std::string::npos);
    // The folder does not exist, so the file cannot be opened and the call reports failure, even
    // with no orders to write.
    EXPECT_FALSE(CMagentoApi::WriteOrderFile(GetProgramFilePath("no folder/MagentoOrders.csv"), {}));
}

TEST_F(MagentoApiTest, AnExpiredSessionIsRenewedOnceAndEveryFailureKeepsItsOwnCode) {
    CMagentoPeer peer;
    peer.orders = {SampleOrder("1")};
    // Set before the connection is built, because that takes a copy. The markup characters check
    // that the login request escapes its values.
    peer.userName = "api<&>user";
    peer.Start();
    {
        CMagento1Api client(Connection(peer, 0), false);
        peer.sessionCalls = 1;
        CMagentoOrderQuery query;
        query.OrderNumber = "a<b";
        // The first session ends after the order list: the shipment list renews it once.
        EXPECT_EQ(client.ListOrders(query), MAGENTO_OK);
        EXPECT_EQ(client.ListShipments(query), MAGENTO_OK);
        // One login for the order list, and one more when the shipment list meets the ended
        // session.
        EXPECT_EQ(peer.Logins(), 2);
        EXPECT_NE(peer.Requests("login")[0].body.find("api&lt;&amp;&gt;user"), std::string::npos);
        EXPECT_NE(peer.Requests("salesOrderList")[0].body.find(">a&lt;b<"), std::string::npos);
        // An expired session after the renewal too is a fault, not success, and is not renewed again.
        peer.sessionCalls = 0;
        peer.Answer("salesOrderShipmentGetCarriers", CMagentoPeer::Mode::Expired);
        std::vector<std::pair<CString, CString>> carriers;
        // The sequence is call, expired, login, call, expired, stop. That makes the third login of
        // this test and two carrier requests; a client that kept renewing would never come back.
        EXPECT_EQ(client.GetCarriers("100001", carriers), MAGENTO_FAULT);
        EXPECT_EQ(peer.Logins(), 3);
        EXPECT_EQ(peer.Requests("salesOrderShipmentGetCarriers").size(), 2u);
    }
    {
        // A renewal whose login fails returns the login's code.
        CMagento1Api client(Connection(peer, 0), false);
        // A preset session lets the client go straight to the carrier call, which still answers as
        // expired. The renewal is then the first login, and that login is refused.
        client.m_sSessionId = "old";
        peer.Answer("login", CMagentoPeer::Mode::Fault);
        std::vector<std::pair<CString, CString>> carriers;
        EXPECT_EQ(client.GetCarriers("100001", carriers), MAGENTO_FAULT);
        EXPECT_EQ(client.m_sFaultString, "Access denied.");
    }
    for (const char* name : {"MagentoSent.xml", "MagentoReceived.xml"}) {
        const std::string log = ReadWholeFile(GetProgramFilePath(name));
        // Requests carry the key at login and the session id afterwards, so both have to be kept
        // out of the logs in either direction.
        EXPECT_EQ(log.find(peer.apiKey), std::string::npos) << name;
        EXPECT_EQ(log.find("sess-1"), std::string::npos) << name;
    }
}

// A reader that fails part-way through an order.
template <class Client>
class ThrowingReader : public Client {
public:
    using Client::Client;
    // Overrides the reader of whichever client it is built on, so the requests run as usual and
    // the error starts only once a reply is being read.
    long ParseOrder(std::string&, CMagentoOrder&) override { throw std::runtime_error("reader failed"); }
};

TEST_F(MagentoApiTest, AnErrorInsideADownloadFailsItWithNoOrderKept) {
    CMagentoPeer peer;
    peer.orders = {SampleOrder("1")};
    peer.Start();
    ThrowingReader<CMagento1Api> one(Connection(peer, 0), false);
    // The exception must not leave GetOrders. It becomes MAGENTO_FAILED, a different code from the
    // one for a fault sent by the shop, and the order list is left empty.
    EXPECT_EQ(one.GetOrders(CMagentoOrderQuery{}), MAGENTO_FAILED);
    EXPECT_TRUE(one.m_orders.empty());
    ThrowingReader<CMagento2Api> two(Connection(peer, 1), false);
    EXPECT_EQ(two.GetOrders(CMagentoOrderQuery{}), MAGENTO_FAILED);
    EXPECT_TRUE(two.m_orders.empty());
}

TEST_F(MagentoApiTest, ShippingCreatesOneShipmentWithItsTrackAndReportsAMissingTrack) {
    CMagentoPeer peer;
    peer.Start();
    CMagento1Api client(Connection(peer, 0), false);
    std::vector<CMagentoShipRequest> requests(3);
    for (size_t i = 0; i < requests.size(); ++i) {
        requests[i].OrderNumber = ("10000" + std::to_string(i + 1)).c_str();
        requests[i].TransactionId = static_cast<long>(i + 1);
        requests[i].TrackNumber = "TN<1>";
        requests[i].TrackingInfo = "Tracked & signed";
    }
    requests[0].Carrier = "Royal Mail";
    // Only the first request names its lines. One without lines leaves the quantity block out of
    // the create call, as the third create shows.
    requests[0].Lines = {CMagentoShipment("11", 2, "", "", "")};
    requests[1].Carrier = "Parcel Force";
    // The second order's create is refused; the others still go.
    peer.Answer("salesOrderShipmentCreate", CMagentoPeer::Mode::Fault, 2);
    peer.Answer("salesOrderShipmentCreate", CMagentoPeer::Mode::Normal, 3);
    // The return value speaks for the run as a whole and is OK although one order was refused. The
    // outcome of each order is in its own Result and ErrorText.
    EXPECT_EQ(client.MarkShipped(requests), MAGENTO_OK);
    const auto creates = peer.Requests("salesOrderShipmentCreate");
    ASSERT_EQ(creates.size(), 3u);
    EXPECT_NE(creates[0].body.find("ns1:orderItemIdQty[1]"), std::string::npos);
    EXPECT_NE(creates[0].body.find("<qty xsi:type=\"xsd:double\">2.00</qty>"), std::string::npos);
    EXPECT_EQ(creates[2].body.find("itemsQty"), std::string::npos);
    EXPECT_NE(creates[0].body.find("Tracked &amp; signed"), std::string::npos);
    EXPECT_NE(creates[0].body.find("<includeComment xsi:nil=\"TRUE\"/>"), std::string::npos);
    const auto tracks = peer.Requests("salesOrderShipmentAddTrack");
    // Three creates but two tracks, because the refused order has no shipment to attach one to.
    // The second track therefore belongs to the third order, which names no carrier.
    ASSERT_EQ(tracks.size(), 2u);
    // A carrier title gives its code; one the shop does not know gives the first carrier's code.
    EXPECT_EQ(CMagentoPeer::ValueOf(tracks[0].body, "carrier"), "royalmail");
    EXPECT_EQ(CMagentoPeer::ValueOf(tracks[0].body, "trackNumber"), "TN<1>");
    EXPECT_EQ(CMagentoPeer::ValueOf(tracks[1].body, "carrier"), "custom");
    // A refused request counts as done as well, so calling again does not retry it.
    EXPECT_TRUE(requests[1].Done);
    EXPECT_EQ(requests[1].Result, MAGENTO_FAULT);
    EXPECT_EQ(requests[1].ErrorText, "Magento: Error Access denied. : ");
    EXPECT_EQ(requests[2].Result, MAGENTO_OK);
    // Done requests are not sent again, and count as 0.
    EXPECT_EQ(client.MarkShipped(requests), MAGENTO_OK);
    EXPECT_EQ(peer.Requests("salesOrderShipmentCreate").size(), 3u);

    // A refused track keeps the shipment and says so.
    peer.addTrackFault = true;
    std::vector<CMagentoShipRequest> one(1, requests[0]);
    // The copy took over Done from the first run and would be skipped without this.
    one[0].Done = false;
    theLog.SetLogToFile(1);
    EXPECT_EQ(client.MarkShipped(one), MAGENTO_OK);
    EXPECT_NE(one[0].ErrorText.Find("tracking not added"), -1) << one[0].ErrorText;
    EXPECT_NE(one[0].ErrorText.Find("Invalid carrier specified."), -1);
    // Closed before reading, so that the message is in the file.
    theLog.CloseFile();
    EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find("tracking not added"), std::string::npos);

    // A create that reached a silent shop is not sent again.
    peer.Answer("salesOrderShipmentCreate", CMagentoPeer::Mode::Stalled, 1);
    CString id;
    // Called directly, without the Done mark that protects MarkShipped, so the call itself must
    // refrain from a second try.
    EXPECT_EQ(client.ShipOrder(id, "100009", "9", requests[0]), MAGENTO_NOT_SENT);
    // Three creates from the first run, one with the refused track and this one make 5; a repeat
    // would make 6.
    EXPECT_EQ(peer.Requests("salesOrderShipmentCreate").size(), 5u);
    peer.Release();
}

TEST_F(MagentoApiTest, CatalogueAndStockCalls) {
    CMagentoPeer peer;
    peer.products = {{"1234", "A100", "Mug", "simple", "7.0000", "A mug", "0.5", "mug.html", "4.50"},
                     {"1235", "B200", "Cup", "simple", "0.0000", "A cup", "0.2", "cup.html", "2.00"}};
    peer.Start();
    {
        CMagento1Api client(Connection(peer, 0), false);
        // Two SKUs are named around an empty bracket, yet the stock request holds a single entry
        // and one product is kept. The id list does not add to it.
        EXPECT_EQ(client.ListProducts(true, "[A100][][B200]", "[9]"), MAGENTO_OK);
        ASSERT_EQ(client.m_products.size(), 1u);
        EXPECT_EQ(client.m_products[0].stock, 7);
        EXPECT_EQ(client.m_products[0].product_id, "1234");
        EXPECT_NE(peer.Requests("catalogInventoryStockItemList")[0].body.find("ns1:string[1]"), std::string::npos);
        // This kind of listing gets by on stock data and asks for no product details.
        EXPECT_TRUE(peer.Requests("catalogProductInfo").empty());
    }
    {
        CMagento1Api client(Connection(peer, 0), false);
        // An id the shop does not have gives 1, not an empty success.
        EXPECT_EQ(client.ListProducts(false, "", "[999]"), 1);
    }
    {
        // The whole catalogue: list, one stock request, then each product's details.
        CMagento1Api client(Connection(peer, 0), false);
        std::vector<CWebProductItem> items;
        EXPECT_TRUE(
            client.ImportProducts(GetProgramFilePath("MagentoProducts.csv"), true, 1, 3, &items, "site", "", ""));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].Sku, "B200");
        EXPECT_EQ(items[1].ListingId, "1235");
        EXPECT_EQ(items[1].SiteType, 18);
        EXPECT_EQ(client.m_products[0].url_path, "mug.html");
        EXPECT_DOUBLE_EQ(client.m_products[0].price, 4.5);
        // Counted over the peer's whole life: one detail call for each of the two products, and
        // none from the listings before.
        EXPECT_EQ(peer.Requests("catalogProductInfo").size(), 2u);
        const CString file = GetProgramFilePath("MagentoProducts.csv");
        CMagento1Api writer(Connection(peer, 0), false);
        // No item list is passed this time, so the result is looked for in the file.
        ASSERT_TRUE(writer.ImportProducts(file, true, 65527, 3, nullptr, "", "", ""));
        const std::string text = ReadWholeFile(file);
        EXPECT_NE(text.find("A100"), std::string::npos);
        EXPECT_NE(text.find("Mug"), std::string::npos);
    }
    {
        // Stock: in stock only with a quantity above 0.
        CMagento1Api client(Connection(peer, 0), false);
        std::vector<CMagentoProduct> stock(2);
        stock[0].sku = "A&1";
        stock[0].stock = 0;
        stock[1].sku = "B200";
        stock[1].stock = 5;
        EXPECT_EQ(client.UpdateStock(stock), MAGENTO_OK);
        const auto updates = peer.Requests("catalogInventoryStockItemUpdate");
        ASSERT_EQ(updates.size(), 2u);
        EXPECT_NE(updates[0].body.find("<is_in_stock  xsi:type=\"xsd:int\">0</is_in_stock>"), std::string::npos);
        // The SKU identifies the product in this call, and its ampersand has to be escaped.
        EXPECT_NE(updates[0].body.find(">A&amp;1</product>"), std::string::npos);
        EXPECT_NE(updates[1].body.find("<is_in_stock  xsi:type=\"xsd:int\">1</is_in_stock>"), std::string::npos);
        EXPECT_NE(updates[1].body.find("<qty xsi:type=\"xsd:string\">5</qty>"), std::string::npos);
        EXPECT_TRUE(stock[0].done && stock[1].done);
    }
    {
        // A failed list is no product file and no success.
        const CString file = GetProgramFilePath("MagentoProducts.csv");
        peer.Answer("catalogProductList", CMagentoPeer::Mode::ServerError);
        CMagento1Api client(Connection(peer, 0), false);
        EXPECT_FALSE(client.ImportProducts(file, true, 1, 3, nullptr, "", "", ""));
        // The import further up wrote this very file, so its absence shows that a failed import
        // also clears away an older result.
        EXPECT_FALSE(PathFileExists(file));
        // The product list still answers with an error here. Fetching one product works all the
        // same, because it asks for the stock by product id.
        EXPECT_TRUE(client.FetchProduct("1234"));
        EXPECT_NE(peer.Requests("catalogInventoryStockItemList").back().body.find(">1234</product_id>"),
                  std::string::npos);
    }
}

TEST_F(MagentoApiTest, TheRepositoryClientListsOrdersAndSavesShipmentsWithTheBearerKey) {
    CMagentoPeer peer;
    peer.orders = {SampleOrder("1"), SampleOrder("2")};
    peer.Start();
    CMagento2Api client(Connection(peer, 2), false);
    ASSERT_EQ(client.GetOrders(CMagentoOrderQuery{}), MAGENTO_OK);
    ASSERT_EQ(client.m_orders.size(), 2u);
    EXPECT_EQ(client.m_orders[1].increment_id, "100002");
    EXPECT_EQ(client.m_orders[1].order_id, "2");
    // The street arrives as UTF-8 bytes. The literal is split because the letter e is also a hex
    // digit and would be read as part of the escape before it.
    EXPECT_EQ(client.m_orders[0].shipping_address.street1,
              "Stra\xC3\x9F"
              "e 5");
    EXPECT_EQ(client.m_orders[0].items.at(0).name, "Tea, loose");
    const auto list = peer.Requests("salesOrderRepositoryV1GetList");
    // One list call delivers both orders complete, with no further request per order.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].target, peer.v2Path + "?services=salesOrderRepositoryV1");
    EXPECT_EQ(list[0].authorization, "Bearer " + peer.apiKey);

    CMagentoShipRequest request;
    request.OrderNumber = "100001";
    request.TransactionId = 1;
    request.Carrier = "ups";
    request.TrackNumber = "1Z<9>";
    request.Lines = {CMagentoShipment("11", 2, "", "", "")};
    std::vector<CMagentoShipRequest> requests = {request};
    EXPECT_EQ(client.MarkShipped(requests), MAGENTO_OK);
    const auto saves = peer.Requests("salesShipmentRepositoryV1Save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find("<def:qty>2.00</def:qty>"), std::string::npos);
    EXPECT_NE(saves[0].body.find("<def:trackNumber>1Z&lt;9&gt;</def:trackNumber>"), std::string::npos);
    EXPECT_NE(saves[0].body.find("<def:parentId>1</def:parentId>"), std::string::npos);
    // No tracking text was given, so the description is left out instead of being sent empty.
    EXPECT_EQ(saves[0].body.find("def:description"), std::string::npos);
    CString id;
    // The carrier is still set. Without a track number it is not enough to make a track block, and
    // without lines there is no item block either.
    request.TrackNumber.Empty();
    request.Lines.clear();
    EXPECT_EQ(client.ShipOrder(id, "100001", "1", request), MAGENTO_OK);
    EXPECT_EQ(id, "502");
    EXPECT_EQ(peer.Requests("salesShipmentRepositoryV1Save")[1].body.find("def:tracks"), std::string::npos);
    EXPECT_EQ(peer.Requests("salesShipmentRepositoryV1Save")[1].body.find("def:items"), std::string::npos);

    // What Magento 2 does not take is a failure of its own, with nothing sent.
    const size_t sent = peer.Requests().size();
    std::vector<CMagentoProduct> stock(1);
    EXPECT_EQ(client.UpdateStock(stock), MAGENTO_NOT_OFFERED);
    EXPECT_EQ(stock[0].error_text, "Magento: Error Magento 2 does not take stock updates : ");
    // Here a track travels inside the shipment save, as checked above, and cannot be added on its
    // own.
    EXPECT_EQ(client.AddTrackNumber("5", request), MAGENTO_NOT_OFFERED);
    EXPECT_FALSE(client.FetchProduct("5"));
    EXPECT_EQ(peer.Requests().size(), sent);

    // A wrong key is the shop's fault reply.
    CMagentoConnection wrong = Connection(peer, 1);
    wrong.ApiKey = "nope";
    CMagento2Api refused(wrong, false);
    EXPECT_EQ(refused.GetOrders(CMagentoOrderQuery{}), MAGENTO_FAULT);
    // The placeholder in the shop's message is kept as it came, not filled in.
    EXPECT_EQ(refused.m_sFaultString, "The consumer isn't authorized to access %resources.");
    EXPECT_TRUE(refused.m_orders.empty());
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("MagentoSent.xml")).find(peer.apiKey), std::string::npos);
}

// Runs each of five call families against each of eight bad answers, 40 runs in all, with the same
// demands on every one: a failure code, nothing kept, a quick end and no repeated create.
TEST_F(MagentoApiTest, EveryCallFamilyAnsweredBadlyFailsBrieflyWithNothingKeptOrSentTwice) {
    using Mode = CMagentoPeer::Mode;
    const Mode modes[] = {Mode::Empty,       Mode::Cut,   Mode::Malformed, Mode::Throttled,
                          Mode::ServerError, Mode::Fault, Mode::Endless,   Mode::Stalled};
    struct Family {
        // Handed to the peer to choose which calls go bad. "salesOrder" and "catalog" are only the
        // beginnings of call names, such as salesOrderList and catalogProductList.
        const char* call;
        // Chooses the client class: 0 for the first generation, otherwise the second.
        long version;
        // The call's result; orders or products it kept.
        std::function<long(CMagentoApi&, size_t&)> run;
    };
    const Family families[] = {
        {"salesOrder", 0,
         [](CMagentoApi& c, size_t& kept) {
             const long r = c.GetOrders(CMagentoOrderQuery{});
             kept = c.m_orders.size();
             return r;
         }},
        {"catalog", 0,
         [](CMagentoApi& c, size_t& kept) {
             // Folds two calls into one code, 0 only if both succeed. When the listing fails, the
             // import is not tried.
             const long r =
                 c.ListProducts(false, "", "") == MAGENTO_OK &&
                         c.ImportProducts(GetProgramFilePath("MagentoProducts.csv"), true, 1, 3, nullptr, "", "", "")
                     ? 0
                     : 1;
             // For this family "kept" means a product file left on disk.
             kept = PathFileExists(GetProgramFilePath("MagentoProducts.csv")) ? 1 : 0;
             return r;
         }},
        {"salesOrderShipmentCreate", 0,
         [](CMagentoApi& c, size_t& kept) {
             CString id;
             CMagentoShipRequest request;
             request.OrderNumber = "100001";
             // Creating a shipment fills no list, so there is nothing to count; the number of
             // requests is checked further down.
             kept = 0;
             return c.ShipOrder(id, "100001", "1", request);
         }},
        {"salesOrderRepositoryV1", 1,
         [](CMagentoApi& c, size_t& kept) {
             const long r = c.GetOrders(CMagentoOrderQuery{});
             kept = c.m_orders.size();
             return r;
         }},
        {"salesShipmentRepositoryV1", 1,
         [](CMagentoApi& c, size_t& kept) {
             CString id;
             kept = 0;
             return c.ShipOrder(id, "100001", "1", CMagentoShipRequest{});
         }},
    };
    for (const Family& family : families) {
        for (const Mode mode : modes) {
            const std::string name = std::string(family.call) + " mode " + std::to_string(static_cast<int>(mode));
            // A new peer for each run, so request counts and bad answers do not carry over to the
            // next.
            CMagentoPeer peer;
            peer.orders = {SampleOrder("1")};
            peer.shipments = {{"200001", "1", "royalmail", "First", "RM1"}};
            peer.products = {{"1234", "A100", "Mug", "simple", "1.0000", "", "0", "", "0"}};
            peer.Start();
            peer.Answer(family.call, mode);
            std::unique_ptr<CMagentoApi> client;
            if (family.version == 0) client = std::make_unique<CMagento1Api>(Connection(peer, 0), false);
            else client = std::make_unique<CMagento2Api>(Connection(peer, 1), false);
            // Started once peer and client are ready, so only the call itself is timed.
            const auto start = std::chrono::steady_clock::now();
            // A value no run should produce, so a family that forgot to set it would fail the
            // check for 0.
            size_t kept = 99;
            EXPECT_NE(family.run(*client, kept), MAGENTO_OK) << name;
            EXPECT_EQ(kept, 0u) << name;
            // The endless and the silent answer never finish by themselves. The client has to give
            // up on its own, well inside this limit.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << name;
            // One create can count twice, as the request and as the shipment the shop recorded,
            // hence 2. The loop below then holds each create call to a single request.
            EXPECT_LE(peer.Created().size() + peer.Requests("salesOrderShipmentCreate").size() +
                          peer.Requests("salesShipmentRepositoryV1Save").size(),
                      2u)
                << name;
            for (const char* call : {"salesOrderShipmentCreate", "salesShipmentRepositoryV1Save"})
                EXPECT_LE(peer.Requests(call).size(), 1u) << name;
            // Ends the stalled answer before the peer goes out of scope at the end of the run.
            peer.Release();
        }
    }
}

}  // namespace
