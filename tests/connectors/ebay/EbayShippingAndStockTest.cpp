// Tests of completed sales and stock updates against the fake Trading API,
// checked on the bodies it recorded: results per item, feedback after a
// success only, done items left alone, and no second CompleteSale after a
// time-out once the first had reached eBay.
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/ebay/EbayShippingLookup.h"

#include "EbayPeer.h"
#include "TestSupport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each test its own peer and client. The client is declared after the peer and is therefore
// destroyed first, while the peer still exists.
class EbayShippingAndStockTest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        // Starting the peer yields the host to connect to, and it must be stored before the client
        // is made, as in the line below.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", peer.Start());
        api = std::make_unique<CEbayApi>(CString("#[3][0][x][AgAAtoken][5][0][0][0][0]"), false, 1, false);
    }
    // The order, transaction and tracking values are derived from the item number, so Sale("101")
    // carries "O-101", "T-101" and "TRK101". A recorded body can thus be traced to its item.
    CEbayWorkItem Sale(const std::string& item) {
        CEbayWorkItem w;
        w.OrderId = "O-" + item;
        w.ItemId = item;
        w.TransactionId = "T-" + item;
        w.Carrier = "Royal Mail";
        w.TrackingNumber = "TRK" + item;
        w.BuyerId = "buyer";
        return w;
    }
    CEbayWorkItem Stock(const std::string& item, int quantity) {
        CEbayWorkItem w;
        w.ItemId = item;
        w.Sku = "SKU-" + item;
        w.StockQty = quantity;
        return w;
    }
    CEbayPeer peer;
    std::unique_ptr<CEbayApi> api;
};

}  // namespace

TEST_F(EbayShippingAndStockTest, CompletedSalesGiveEachItemItsResult) {
    // The error is tied to one item number, so the other items in the same list still get the
    // peer's normal answer.
    peer.SetError("CompleteSale", "21919089", "102");
    peer.SetError("CompleteSale", "999", "103");
    std::vector<CEbayWorkItem> items = {Sale("101"), Sale("102"), Sale("103"), Sale("104")};
    items[3].Done = true;
    // The return value is 0 although two of the items are refused, so a caller has to look at each
    // item's Result to find out.
    EXPECT_EQ(0, api->CompleteSales(items, "Great buyer"));
    EXPECT_EQ(0, items[0].Result);
    // Code 21919089 has a result of its own, 101, while 999 ends up as 46.
    EXPECT_EQ(101, items[1].Result);
    EXPECT_EQ("Ebay: Error Refused : Ebay: Error Refused 21919089 : Ebay: Error code 21919089", items[1].Message);
    EXPECT_EQ(46, items[2].Result);
    EXPECT_EQ(0, items[3].Result);
    // Refused items count as done too, which is why passing the same list again below does not
    // retry them.
    EXPECT_TRUE(items[0].Done && items[1].Done && items[2].Done);
    const std::vector<std::string> bodies = peer.Bodies("CompleteSale");
    // Three sales and one feedback call, after the only success.
    ASSERT_EQ(4u, bodies.size());
    // The feedback for 101 comes straight after its sale and before the sale of 102; it is not
    // kept back until the end of the list.
    EXPECT_TRUE(Has(bodies[0], "<ns1:ShipmentTrackingNumber>TRK101</ns1:ShipmentTrackingNumber>"));
    EXPECT_TRUE(Has(bodies[1], "<ns1:CommentText>Great buyer</ns1:CommentText>"));
    EXPECT_TRUE(Has(bodies[1], "<ns1:ItemID>101</ns1:ItemID>"));
    EXPECT_FALSE(Has(bodies[1], "Shipped"));
    EXPECT_TRUE(Has(bodies[2], "<ns1:ItemID>102</ns1:ItemID>"));
    EXPECT_TRUE(Has(bodies[3], "<ns1:ItemID>103</ns1:ItemID>"));
    // Passed again, the done list sends nothing; without a comment one call per item.
    EXPECT_EQ(0, api->CompleteSales(items, ""));
    // The count is still the 4 from the first pass.
    EXPECT_EQ(4, peer.Count("CompleteSale"));
    std::vector<CEbayWorkItem> fresh = {Sale("105")};
    EXPECT_EQ(0, api->CompleteSales(fresh, ""));
    EXPECT_EQ(5, peer.Count("CompleteSale"));
    std::vector<CEbayWorkItem> none;
    EXPECT_EQ(0, api->CompleteSales(none, "x"));
}

TEST_F(EbayShippingAndStockTest, AStalledCompleteSaleThatArrivedIsNotSentAgain) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    // The stall has to outlast the client's time-out, or the call would simply succeed late.
    peer.SetStallMs(2500);
    peer.SetAnswer("CompleteSale", EbayPeerAnswer::Stall);
    std::vector<CEbayWorkItem> items = {Sale("201")};
    EXPECT_EQ(105, api->CompleteSales(items, "thanks"));
    // The peer recorded the request before it stalled, so the sale may have taken effect and must
    // not be repeated. The single call also shows that no feedback followed.
    EXPECT_EQ(1, peer.Count("CompleteSale"));
    EXPECT_EQ(105, items[0].Result);
    EXPECT_EQ("Communication error with Ebay", items[0].Message);
    // Reads are still tried again after a time-out.
    peer.SetAnswer("GetItem", EbayPeerAnswer::Stall);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 2);
    std::string reply;
    EXPECT_FALSE(api->SendCall("GetItem", api->BuildGetItemRequest("1"), reply));
    // The limit counts attempts in total: 2 means two requests, not one request and two repeats.
    EXPECT_EQ(2, peer.Count("GetItem"));
    // Unreachable: 105 for each, and the loop goes on.
    peer.Stop();
    std::vector<CEbayWorkItem> two = {Sale("202"), Sale("203")};
    EXPECT_EQ(105, api->CompleteSales(two, ""));
    EXPECT_EQ(105, two[0].Result);
    // The second item is handled although the first could not be sent, so one lost connection does
    // not end the loop.
    EXPECT_TRUE(two[1].Done);
    theLog.CloseFile();
    EXPECT_TRUE(Has(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")),
                    "There is a problem contacting Ebay to set items as shipped."));
}

TEST_F(EbayShippingAndStockTest, StockUpdatesGiveTheirCodesAndASuccessClearsTheMessage) {
    peer.SetError("ReviseInventoryStatus", "21917092", "2");
    peer.SetError("ReviseInventoryStatus", "21919189", "3");
    peer.SetError("ReviseInventoryStatus", "17", "4");
    peer.SetError("ReviseInventoryStatus", "555", "6");
    peer.SetReply("ReviseInventoryStatus", [](const std::string& body) {
        if (CEbayPeer::FirstValue(body, "ItemID") != "5") return std::string();
        return std::string(
            "<ReviseInventoryStatusResponse xmlns=\"urn:ebay:apis:eBLBaseComponents\">"
            "<Timestamp>2026-12-28T10:00:00.000Z</Timestamp><Ack>Failure</Ack>\r\n"
            "<Note>no  code  given</Note></ReviseInventoryStatusResponse>");
    });
    // The custom reply gives way to the peer's own for the other items.
    peer.SetReply("ReviseInventoryStatus", nullptr);
    std::vector<CEbayWorkItem> items = {Stock("1", 5), Stock("2", 0), Stock("3", 1),
                                        Stock("4", 2), Stock("6", 4), Stock("7", 9)};
    // Six items go in, but this one is skipped and keeps Result 0, so only five bodies are
    // recorded.
    items[5].Done = true;
    // Stands for the text left by an earlier failed try. The success must empty it, or the item
    // would show an error beside Result 0.
    items[0].Message = "Communication error with Ebay";
    EXPECT_EQ(105, api->ReviseInventoryStatus(items, true, true));
    EXPECT_EQ(0, items[0].Result);
    EXPECT_EQ("", items[0].Message);
    EXPECT_EQ(100, items[1].Result);
    EXPECT_EQ(103, items[2].Result);
    EXPECT_EQ(104, items[3].Result);
    // A code without a result of its own gives 105 here, whereas CompleteSales gave 46 for its
    // code 999.
    EXPECT_EQ(105, items[4].Result);
    EXPECT_TRUE(Has(items[4].Message, "Ebay: Error code 555"));
    EXPECT_EQ(0, items[5].Result);
    const std::vector<std::string> bodies = peer.Bodies("ReviseInventoryStatus");
    ASSERT_EQ(5u, bodies.size());
    EXPECT_TRUE(Has(bodies[0],
                    "<ns1:ItemID>1</ns1:ItemID>\n<ns1:Quantity>5</ns1:Quantity>\n"
                    "<ns1:SKU>SKU-1</ns1:SKU>\n"));
    // Zero is a real quantity, for an item that has sold out, and must be sent like any other
    // number.
    EXPECT_TRUE(Has(bodies[1], "<ns1:Quantity>0</ns1:Quantity>"));
    // An error without a code: 46 and the reply's text.
    peer.SetReply("ReviseInventoryStatus", [](const std::string&) {
        // The line break and the double blanks are there for the checks below: the reply's text
        // ends up in the message, with line breaks removed and runs of blanks reduced to one.
        return std::string(
            "<ReviseInventoryStatusResponse xmlns=\"urn:ebay:apis:eBLBaseComponents\">"
            "<Timestamp>2026-12-28T10:00:00.000Z</Timestamp><Ack>Failure</Ack>\r\n"
            "<Note>no  code  given</Note></ReviseInventoryStatusResponse>");
    });
    std::vector<CEbayWorkItem> uncoded = {Stock("8", 1)};
    EXPECT_EQ(46, api->ReviseInventoryStatus(uncoded, true, false));
    EXPECT_TRUE(Has(uncoded[0].Message, "Communication error with Ebay")) << uncoded[0].Message;
    EXPECT_FALSE(Has(uncoded[0].Message, "\n"));
    EXPECT_FALSE(Has(uncoded[0].Message, "  "));
    // The item does have a SKU; it is missing from the body because the last argument was false.
    EXPECT_FALSE(Has(peer.Bodies("ReviseInventoryStatus").back(), "<ns1:SKU>"));
    std::vector<CEbayWorkItem> none;
    EXPECT_EQ(0, api->ReviseInventoryStatus(none, true, true));
    peer.Stop();
    std::vector<CEbayWorkItem> lost = {Stock("9", 1)};
    EXPECT_EQ(105, api->ReviseInventoryStatus(lost, true, true));
    EXPECT_EQ("Communication error with Ebay", lost[0].Message);
}

TEST_F(EbayShippingAndStockTest, BadAnswersOfEveryListingCallFailWithoutAHang) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 2);
    peer.SetStallMs(2500);
    // The peer knows item 1 and its title, so an empty title further down is due to the bad answer
    // and not to an unknown item.
    peer.items["1"] = "<Title>T</Title>";
    // Pairs each kind of bad answer with the results expected from a sale and a stock update, and
    // with a part of the message. A reply that is unreadable or has an HTTP error status gives 46;
    // only the time-out gives 105.
    const struct {
        EbayPeerAnswer answer;
        int sale;
        int stock;
        const char* message;
    } cases[] = {
        {EbayPeerAnswer::Empty, 46, 46, "could not be read"},
        {EbayPeerAnswer::Cut, 46, 46, "could not be read"},
        {EbayPeerAnswer::Malformed, 46, 46, "could not be read"},
        {EbayPeerAnswer::TooMany, 46, 46, "HTTP status 429"},
        {EbayPeerAnswer::ServerError, 46, 46, "HTTP status 500"},
        {EbayPeerAnswer::Stall, 105, 105, "Communication error with Ebay"},
    };
    for (const auto& c : cases) {
        for (const char* call : {"CompleteSale", "ReviseInventoryStatus", "GetItem", "GeteBayDetails"})
            peer.SetAnswer(call, c.answer);
        const time_t started = time(nullptr);
        std::vector<CEbayWorkItem> sales = {Sale("1")};
        // A feedback comment is passed every time, so a sale wrongly taken for a success would
        // send a FeedbackInfo body, which the check after the loop would find.
        EXPECT_EQ(c.sale, api->CompleteSales(sales, "thanks")) << static_cast<int>(c.answer);
        EXPECT_TRUE(Has(sales[0].Message, c.message)) << sales[0].Message;
        std::vector<CEbayWorkItem> stock = {Stock("1", 3)};
        EXPECT_EQ(c.stock, api->ReviseInventoryStatus(stock, true, true)) << static_cast<int>(c.answer);
        EXPECT_TRUE(Has(stock[0].Message, c.message)) << stock[0].Message;
        CProductRecord product(nullptr, nullptr, FALSE, FALSE);
        // The record starts out empty, so the title check shows that a failed read has filled
        // nothing in.
        product.ClearValues();
        EXPECT_FALSE(api->GetItemDetails("1", product));
        EXPECT_TRUE(product.m_astrValues[ProductValue::Title].IsEmpty());
        // The shipping services fall back on the built-in list.
        api->m_nSiteId = 100 + static_cast<int>(c.answer);
        // The site number is 100 plus the number of the answer, so the cases do not refresh the
        // services for one and the same site.
        api->RefreshShippingServices(0);
        EXPECT_EQ(336u, EbayShippingServices().size());
        // The limit covers all four calls of one case, including any repeats after a time-out.
        EXPECT_LE(time(nullptr) - started, 20);
    }
    // Feedback is never sent after a failed sale.
    for (const std::string& body : peer.Bodies("CompleteSale")) EXPECT_FALSE(Has(body, "FeedbackInfo"));
}
