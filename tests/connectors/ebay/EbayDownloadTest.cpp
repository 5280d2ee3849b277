// Tests of the eBay order download against the fake Trading API: paging,
// notes, the unshipped listing against the site's orders on each engine,
// Selling Manager records, the support file, and every bad answer.
#include <memory>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/ebay/EbayShippingLookup.h"

#include "EbayPeer.h"
#include "EbaySiteTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "platform/net/NetTransfer.h"

namespace {

// An empty part counts as found, since find returns position 0 for it.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search resumes one character after the last hit, not after its end, so overlapping hits
// count too: "aa" in "aaa" gives 2. The parts searched for here are whole tags or phrases that
// cannot overlap themselves.
int CountOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// ReturnSummary marks the requests that merely list orders. The unshipped mode sends those first
// and then asks for the full orders by id, so this count tells the two kinds of GetOrders apart.
int CountSummaryCalls(CEbayPeer& peer) {
    int count = 0;
    for (const std::string& body : peer.Bodies("GetOrders")) count += Has(body, "ReturnSummary") ? 1 : 0;
    return count;
}

// Closes the log before reading it, so the text is taken from a finished file. The loops below
// delete the file and expect the next download to write it anew, so the log has to open itself
// again after this call.
std::string LogFile() {
    theLog.CloseFile();
    return ReadWholeFile(GetProgramFilePath("VantorelLog.txt"));
}

class EbayDownloadTest : public WebServiceTest {
protected:
    // The base fixture is set up first, then the peer is started. The host it returns is what
    // EbayPeerSite needs to point a client at the peer. GoogleTest builds a new fixture for each
    // test, so answers, errors and call counts set on the peer do not carry over.
    void SetUp() override {
        WebServiceTest::SetUp();
        host = peer.Start();
    }
    CEbayPeer peer;
    CString host;
};

}  // namespace

// A bucket of 2 splits the three orders into two pages, 1-1 with 1-2 and then 1-3, which is why
// two GetOrders calls are expected further down.
TEST_F(EbayDownloadTest, PagesNotesAndDecodedValuesBecomeOrderRecords) {
    peer.services = {{"Royal Mail 2nd", "UK_RoyalMailSecondClassStandard"}};
    for (const char* id : {"1-1", "1-2", "1-3"}) peer.orders.push_back({id, "", ""});
    // Swaps the name in the peer's standard order for one holding named, decimal and hexadecimal
    // character references. The searched name must be in that XML: a find without a hit would hand
    // npos to replace, which throws.
    peer.orders[1].xml =
        CEbayPeer::OrderXml("1-2").replace(CEbayPeer::OrderXml("1-2").find("Zoë Müller"), strlen("Zoë Müller"),
                                           "O&apos;Brien &amp; Co &#246;&#x20AC; &lt;b&gt;");
    // Notes are matched by the id of an order line: L1-1 is the line of order 1-1. L9-9 belongs to
    // no order, and its note must not upset the others.
    peer.notes = {{"L1-1", "Fragile &amp; urgent", "a@b.test"}, {"L9-9", "nobody's", ""}};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 2);
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    ASSERT_EQ(0, api.DownloadOrders(0));
    ASSERT_EQ(3u, api.m_orders.size());
    EXPECT_EQ(2, peer.Count("GetOrders"));
    // The shipping services are asked for before anything else in a download, so their names are
    // known when the orders arrive.
    EXPECT_EQ("GeteBayDetails", peer.Calls()[0].name);
    EXPECT_EQ("Royal Mail 2nd", EbayShippingServiceDescription("UK_RoyalMailSecondClassStandard"));
    EXPECT_EQ("1-3", api.m_orders[2].m_sOrderID);
    // &#246; becomes ö, &#x20AC; becomes €, and the escaped tag stays as the text <b> instead of
    // being read as markup. Order 1-1 below keeps the plain UTF-8 name.
    EXPECT_EQ("O'Brien & Co ö€ <b>", api.m_orders[1].m_shippingAddress.m_sName);
    EXPECT_EQ("Zoë Müller", api.m_orders[0].m_shippingAddress.m_sName);
    EXPECT_EQ("Straße 5", api.m_orders[0].m_shippingAddress.m_sStreet1);
    EXPECT_EQ("Fragile & urgent", api.m_orders[0].m_lines[0].m_sPrivateNotes);
    EXPECT_EQ("a@b.test", api.m_orders[0].m_lines[0].m_sBuyerEmail);
    EXPECT_EQ("seller1", api.m_orders[2].m_sSellerUserID);
    EXPECT_EQ(7, api.m_orders[0].m_nSalesRecordNumber);
}

// Each page's orders are read while the next page is asked for: long pages, a
// text that is not plain elements, notes on later pages, and a later page that
// fails after the earlier ones were read.
TEST_F(EbayDownloadTest, PagesReadBesideTheNextCallKeepTheirOrderNotesAndFailures) {
    // 150 orders at 70 a page make three pages: 0 to 69, 70 to 139 and a short last one of 140 to
    // 149. The order numbers picked below follow from these limits, so they have to change
    // together.
    constexpr int kPerPage = 70, kOrders = 150;
    std::vector<std::string> xml;
    // Order 100 lies on the second page and carries a self-closing element. It must still come out
    // whole and in its place.
    for (int n = 0; n < kOrders; ++n)
        xml.push_back(CEbayPeer::OrderXml("9-" + std::to_string(n), n == 100 ? "<Empty/>" : ""));
    // Shared with the reply function, which the peer keeps, so the test can choose the failing
    // page later without setting a new reply. Page numbers start at 1, so 0 lets all pages
    // succeed.
    auto failPage = std::make_shared<int>(0);
    peer.SetReply("GetOrders", [xml, failPage](const std::string& body) {
        // A request without a page number gives atoi an empty text and so 0, which max lifts to
        // the first page.
        const int page = std::max(1, atoi(CEbayPeer::FirstValue(body, "PageNumber").c_str()));
        if (page == *failPage)
            return std::string("<GetOrdersResponse><Ack>Failure</Ack></GetOrdersResponse>");
        std::string reply = "<GetOrdersResponse><Ack>Success</Ack><OrderArray>";
        // For page 3 this starts at 140 and stops at 149, because the number of orders ends the
        // loop before the page size does. The flag after it compares 210 with 150 and says
        // "false"; on page 2 it compares 140 with 150 and says "true".
        for (int n = (page - 1) * kPerPage; n < kOrders && n < page * kPerPage; ++n) reply += xml[n];
        return reply + "</OrderArray><HasMoreOrders>" + (page * kPerPage < kOrders ? "true" : "false") +
               "</HasMoreOrders></GetOrdersResponse>";
    });
    // The notes belong to orders on pages two, three and two, and are not listed in the order of
    // the orders. They are therefore found by line id and not by position.
    peer.notes = {{"L9-75", "second page", "n@b.test"}, {"L9-149", "last page", ""}, {"L9-100", "odd one", ""}};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", kPerPage);
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    ASSERT_EQ(0, api.DownloadOrders(0));
    EXPECT_EQ(3, peer.Count("GetOrders"));
    ASSERT_EQ(static_cast<size_t>(kOrders), api.m_orders.size());
    // Index and order number must agree for the whole list. A page added out of turn, lost or
    // added twice would shift the numbers from there on.
    for (int n = 0; n < kOrders; ++n) {
        const CEbayOrder& o = api.m_orders[n];
        EXPECT_EQ("9-" + std::to_string(n), o.m_sOrderID.str());
        ASSERT_EQ(1u, o.m_lines.size()) << n;
        EXPECT_EQ("buyer-9-" + std::to_string(n), o.m_sBuyerUserID.str());
        EXPECT_EQ("Straße 5", o.m_shippingAddress.m_sStreet1);
        EXPECT_EQ(n == 75 ? "second page" : n == 149 ? "last page" : n == 100 ? "odd one" : "",
                  o.m_lines[0].m_sPrivateNotes.str());
    }
    EXPECT_EQ("n@b.test", api.m_orders[75].m_lines[0].m_sBuyerEmail);
    // The replies are logged whole, once each, in their order.
    auto logged = [] { return ReadWholeFile(GetProgramFilePath("EbayReceived.xml")); };
    std::string received = logged();
    // The opening tag is counted with its closing bracket, so the end tags do not add to the three
    // replies.
    EXPECT_EQ(3, CountOccurrences(received, "<GetOrdersResponse>"));
    // The notes are fetched before the first page of orders. Orders 0, 70 and 140 are the first of
    // their pages, so their positions in the file give the order in which the pages were logged.
    EXPECT_LT(received.find("GetMyeBaySellingResponse"), received.find("<OrderID>9-0<"));
    EXPECT_LT(received.find("<OrderID>9-0<"), received.find("<OrderID>9-70<"));
    EXPECT_LT(received.find("<OrderID>9-70<"), received.find("<OrderID>9-140<"));
    EXPECT_EQ(1, CountOccurrences(received, "<OrderID>9-149<"));
    // So are the requests, the token masked.
    const std::string sent = ReadWholeFile(GetProgramFilePath("EbaySent.xml"));
    EXPECT_EQ(3, CountOccurrences(sent, "<ns1:GetOrdersRequest"));
    EXPECT_LT(sent.find("<ns1:PageNumber>1<"), sent.find("<ns1:PageNumber>2<"));
    EXPECT_LT(sent.find("<ns1:PageNumber>2<"), sent.find("<ns1:PageNumber>3<"));
    EXPECT_FALSE(Has(sent, "AgAAtoken"));
    // A failed later page leaves nothing, whichever page before it was being read, and its reply is logged last.
    for (int page : {2, 3}) {
        *failPage = page;
        CEbayApi failing(EbayPeerSite(host), false, 0, false);
        EXPECT_EQ(46, failing.DownloadOrders(0)) << page;
        EXPECT_TRUE(failing.m_orders.empty()) << page;
        received = logged();
        // With page 2 failing, two order replies are expected, the failure included. The three of
        // the earlier download are not among them, so the file was started afresh for this client.
        EXPECT_EQ(page, CountOccurrences(received, "<GetOrdersResponse>")) << page;
        // Orders 69 and 139 are the last of the page before the failing one. That page must be
        // logged to its end before the failure is, even though the failing reply was asked for
        // while the page was being read.
        EXPECT_LT(received.find(page == 2 ? "<OrderID>9-69<" : "<OrderID>9-139<"), received.find("<Ack>Failure"));
        // The client's later calls log their own replies again.
        const int notesLogged = CountOccurrences(received, "</GetMyeBaySellingResponse>");
        std::string reply;
        // A call sent directly, outside a download. The count taken just before includes the
        // download's own notes reply, so exactly one more must appear.
        ASSERT_TRUE(failing.SendCall("GetMyeBaySelling", failing.BuildGetMyeBaySellingRequest(1), reply));
        EXPECT_EQ(notesLogged + 1, CountOccurrences(logged(), "</GetMyeBaySellingResponse>"));
    }
}

// Upper case, an empty flag and "1" all end the list after one page. The peer would give the same
// order again for a second request, so a wrong reading of the flag shows in both counts.
TEST_F(EbayDownloadTest, OnlyAPlainTrueAsksForAnotherPage) {
    for (const char* more : {"TRUE", "", "1"}) {
        peer.ClearCalls();
        const std::string flag = more;
        peer.SetReply("GetOrders", [flag](const std::string&) {
            return "<GetOrdersResponse><Ack>Success</Ack><OrderArray>" + CEbayPeer::OrderXml("5") +
                   "</OrderArray><HasMoreOrders>" + flag + "</HasMoreOrders></GetOrdersResponse>";
        });
        CEbayApi api(EbayPeerSite(host), false, 0, false);
        EXPECT_EQ(0, api.DownloadOrders(0)) << more;
        EXPECT_EQ(1, peer.Count("GetOrders")) << more;
        EXPECT_EQ(1u, api.m_orders.size());
    }
    // "true" on a page without orders ends the list too.
    peer.ClearCalls();
    peer.SetReply("GetOrders", [](const std::string&) {
        return std::string(
            "<GetOrdersResponse><Ack>Success</Ack><OrderArray></OrderArray>"
            "<HasMoreOrders>true</HasMoreOrders></GetOrdersResponse>");
    });
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    // An empty page counts as success with no orders, not as a failure, so the result is 0.
    EXPECT_EQ(0, api.DownloadOrders(0));
    EXPECT_EQ(1, peer.Count("GetOrders"));
}

// The result tells the kinds of failure apart: 45 when no answer comes in time, 47 for HTTP status
// 429 and 46 for the rest. In each case the order list must be empty, so that nothing half read
// can be imported.
TEST_F(EbayDownloadTest, EveryBadAnswerOfTheOrdersEndsWithNothingAndOneLogLine) {
    // The cap of 4 pages is what stops the endless answer, and the log line expected for it names
    // the same number.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxOrderPages", 4);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 2);
    // The stall has to last longer than the client's timeout set above. Otherwise the late answer
    // would still be read and the result would not be 45.
    peer.SetStallMs(2500);
    peer.orders = {{"1-1", "", ""}};
    const struct {
        EbayPeerAnswer answer;
        int result;
        const char* line;
    } cases[] = {
        {EbayPeerAnswer::Empty, 46, "Ebay: Failed to get order details"},
        {EbayPeerAnswer::Cut, 46, "from Ebay is incomplete. No orders were retrieved"},
        {EbayPeerAnswer::Malformed, 46, "Ebay: Failed to get order details"},
        {EbayPeerAnswer::TooMany, 47, "HTTP status 429"},
        {EbayPeerAnswer::ServerError, 46, "HTTP status 500"},
        {EbayPeerAnswer::Endless, 46, "did not end after 4 pages"},
        {EbayPeerAnswer::Stall, 45, "Can't connect to Ebay"},
    };
    for (const auto& c : cases) {
        for (int unshipped : {0, 1}) {
            peer.SetAnswer("GetOrders", c.answer);
            // Removes the log of the case before, so a line found below can come from this run
            // alone.
            DeleteFile(GetProgramFilePath("VantorelLog.txt"));
            CEbayApi api(EbayPeerSite(host), false, 0, false);
            const time_t started = time(nullptr);
            // The listing of the unshipped mode meets the bad answer first; it reads no site.
            EXPECT_EQ(c.result, api.DownloadOrders(unshipped)) << static_cast<int>(c.answer) << " " << unshipped;
            EXPECT_TRUE(api.m_orders.empty());
            // Bounds the whole download with its retries and pages, so a client that waits without
            // end or goes on paging fails here. time counts whole seconds, which is exact enough
            // for this limit.
            EXPECT_LE(time(nullptr) - started, 10);
            const std::string log = LogFile();
            // A reply cut before its Ack reads as a failure.
            const bool cutEarly = c.answer == EbayPeerAnswer::Cut && Has(log, "Ebay: Failed to get order details");
            EXPECT_TRUE(Has(log, c.line) || cutEarly) << static_cast<int>(c.answer) << " " << unshipped << log;
        }
    }
}

// One GetOrders call means the listing was fetched and then the site's orders could not be read.
// Without them the shipped orders cannot be told from the others, so the download gives up with 46
// and asks for no order by id.
TEST_F(EbayDownloadTest, TheUnshippedModeWithoutASiteRetrievesNothing) {
    peer.orders = {{"1-1", "", ""}};
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    EXPECT_EQ(46, api.DownloadOrders(1));
    EXPECT_TRUE(api.m_orders.empty());
    EXPECT_EQ(1, peer.Count("GetOrders"));
    EXPECT_TRUE(Has(LogFile(), "could not be read to leave out the shipped ones"));
}

// Runs the bad answers against the two calls beside the orders. A broken or missing answer fails
// the whole download, while a proper eBay error merely leaves the extra data out.
TEST_F(EbayDownloadTest, BadNotesAndSaleRecordsRetrieveNothingWhileEbaysRefusalsPassThem) {
    // This cap holds for the notes as well as for the orders: the endless sold list is expected to
    // stop after 3 pages.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxOrderPages", 3);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 1);
    peer.SetStallMs(2000);
    peer.orders = {{"1-1", "", ""}};
    peer.notes = {{"L1-1", "Fragile", ""}};
    const struct {
        EbayPeerAnswer answer;
        int result;
        const char* line;
    } cases[] = {
        {EbayPeerAnswer::Empty, 46, "Failed to get"},
        {EbayPeerAnswer::Cut, 46, "incomplete"},
        {EbayPeerAnswer::Malformed, 46, "Failed to get"},
        {EbayPeerAnswer::TooMany, 47, "HTTP status 429"},
        {EbayPeerAnswer::ServerError, 46, "HTTP status 500"},
        {EbayPeerAnswer::Endless, 46, "did not end after 3 pages"},
        {EbayPeerAnswer::Stall, 45, "Can't connect to Ebay"},
    };
    for (const char* call : {"GetMyeBaySelling", "GetSellingManagerSaleRecord"}) {
        for (const auto& c : cases) {
            const bool notesCall = std::string(call) == "GetMyeBaySelling";
            // The sale records are asked once an order, so they cannot page endlessly.
            if (!notesCall && c.answer == EbayPeerAnswer::Endless) continue;
            peer.ClearCalls();
            peer.SetAnswer(call, c.answer);
            DeleteFile(GetProgramFilePath("VantorelLog.txt"));
            CEbaySite site = EbayPeerSite(host);
            // Without this flag the sale records would not be asked for, and the second half of
            // the loop would have nothing to fail on.
            site.m_bSellingManagerUpdates = true;
            CEbayApi api(site, false, 0, false);
            const time_t started = time(nullptr);
            const int result = api.DownloadOrders(0);
            EXPECT_EQ(c.result, result) << call << " " << static_cast<int>(c.answer);
            EXPECT_LE(time(nullptr) - started, 10);
            // The caller imports nothing on a failed download; the notes' failure asks for no orders.
            if (notesCall) {
                EXPECT_EQ(0, peer.Count("GetOrders")) << static_cast<int>(c.answer);
            }
            EXPECT_TRUE(Has(LogFile(), c.line)) << call << " " << static_cast<int>(c.answer);
            // Puts the call back to normal before the next round. The notes are fetched before the
            // sale records, so a bad answer left on them would end the download before the second
            // call was reached.
            peer.SetAnswer(call, EbayPeerAnswer::Normal);
        }
    }
    // eBay's own refusal of the sold list or of a sale record is logged and the orders come without them.
    peer.ClearCalls();
    peer.SetError("GetMyeBaySelling", "518");
    peer.SetError("GetSellingManagerSaleRecord", "21919");
    DeleteFile(GetProgramFilePath("VantorelLog.txt"));
    CEbaySite site = EbayPeerSite(host);
    site.m_bSellingManagerUpdates = true;
    CEbayApi refused(site, false, 0, false);
    EXPECT_EQ(0, refused.DownloadOrders(0));
    ASSERT_EQ(1u, refused.m_orders.size());
    // One request for the one order: a refusal is not tried again.
    EXPECT_EQ(1, peer.Count("GetSellingManagerSaleRecord"));
    // The peer does hold a note for this line, but the refused sold list never delivered it, so
    // the field stays empty.
    EXPECT_EQ("", refused.m_orders[0].m_lines[0].m_sPrivateNotes);
    EXPECT_TRUE(Has(LogFile(), "Ebay: Failed to get order notes"));
}

// Code 931 has a result of its own, 102, where a failure without a code gives 46. The log tells
// the user which button to press.
TEST_F(EbayDownloadTest, ErrorCode931OfTheOrdersAsksForTheSetUp) {
    peer.orders = {{"1-1", "", ""}};
    peer.SetError("GetOrders", "931");
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    EXPECT_EQ(102, api.DownloadOrders(0));
    EXPECT_TRUE(api.m_orders.empty());
    EXPECT_TRUE(Has(LogFile(), "click on the 'Setup Tarvello Order Processing with Ebay'"));
}

// The bucket of 1 would spread the two orders over two pages, and the file itself claims that more
// orders follow. One call of each kind and the single order S-9 show that the file takes the place
// of the peer's answer and ends the paging.
TEST_F(EbayDownloadTest, TheSupportFileReplacesOneNotesAndOneOrdersPage) {
    peer.orders = {{"1-1", "", ""}, {"1-2", "", ""}};
    WriteWholeFile(GetProgramFilePath("EbayReceivedSupport.xml"),
                   "<GetOrdersResponse><Ack>Success</Ack><OrderArray>" + CEbayPeer::OrderXml("S-9") +
                       "</OrderArray><HasMoreOrders>true</HasMoreOrders></GetOrdersResponse>");
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 1);
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    EXPECT_EQ(0, api.DownloadOrders(0));
    EXPECT_EQ(1, peer.Count("GetMyeBaySelling"));
    EXPECT_EQ(1, peer.Count("GetOrders"));
    ASSERT_EQ(1u, api.m_orders.size());
    EXPECT_EQ("S-9", api.m_orders[0].m_sOrderID);
    EXPECT_TRUE(Has(LogFile(), "EbayReceivedSupport.xml"));
}

TEST_F(EbayDownloadTest, SellingManagerRecordsUpdateAddressesAndNotes) {
    peer.orders = {{"1-1", "", ""}, {"1-2", "", ""}};
    peer.notes = {{"L1-1", "first", ""}};
    // The record is stored under E1-1, the id by which the client asks for it, and not under the
    // order id 1-1. Order 1-2 has no record, and the download must still succeed.
    peer.saleRecords["E1-1"] =
        "<SellingManagerSoldOrder><ShippingAddress><Name>New &amp; Name</Name><Street1>New St</Street1>"
        "<Country>GB</Country></ShippingAddress><NotesToSeller>seller note</NotesToSeller>"
        "<NotesToBuyer>to buyer</NotesToBuyer><NotesFromBuyer>from buyer</NotesFromBuyer></SellingManagerSoldOrder>";
    peer.SetError("GetSellingManagerSaleRecord", "1", "");
    peer.SetReply("GetSellingManagerSaleRecord", nullptr);
    CEbaySite site = EbayPeerSite(host);
    site.m_bSellingManagerUpdates = true;
    {
        // Refused records are passed over without a result.
        CEbayApi api(site, false, 0, false);
        EXPECT_EQ(0, api.DownloadOrders(0));
        EXPECT_EQ(2, peer.Count("GetSellingManagerSaleRecord"));
        EXPECT_EQ("Zoë Müller", api.m_orders[0].m_shippingAddress.m_sName);
    }
    // Takes over the orders, notes and records but not the error set on the first peer. Its call
    // count starts at none, so the two requests below belong to this download.
    CEbayPeer fresh;
    fresh.orders = peer.orders;
    fresh.notes = peer.notes;
    fresh.saleRecords = peer.saleRecords;
    CEbayApi api(EbayPeerSite(fresh.Start()), false, 0, false);
    // Here the flag is set on the client after it was made, instead of on the site, and must take
    // effect all the same.
    api.m_bSellingManagerUpdates = true;
    EXPECT_EQ(0, api.DownloadOrders(0));
    const std::vector<std::string> asked = fresh.Bodies("GetSellingManagerSaleRecord");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("E1-1", CEbayPeer::FirstValue(asked[0], "OrderID"));
    const CEbayOrder& o = api.m_orders[0];
    EXPECT_EQ("New & Name", o.m_shippingAddress.m_sName);
    EXPECT_EQ("A1-1", o.m_shippingAddress.m_sAddressID);  // kept in sale-record mode
    // The note of the sold list comes first and the record's NotesToSeller is added after " : ".
    // The buyer's message below is joined in the same way from NotesToBuyer and NotesFromBuyer.
    EXPECT_EQ("first : seller note", o.m_lines[0].m_sPrivateNotes);
    EXPECT_EQ("to buyer : from buyer", o.m_sBuyerCheckoutMessage);
    // A failed call of the sale records ends the download with 45.
    fresh.SetAnswer("GetSellingManagerSaleRecord", EbayPeerAnswer::Stall);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 1);
    fresh.SetStallMs(2000);
    CEbayApi stalled(EbayPeerSite(host), false, 0, false);
    // The client was made for the first peer's host, and this moves it to the second, which is the
    // one that stalls.
    stalled.m_strHost = api.m_strHost;
    stalled.m_bSellingManagerUpdates = true;
    EXPECT_EQ(45, stalled.DownloadOrders(0));
    // Both orders stay in the list here, unlike after a failed GetOrders. A caller must therefore
    // go by the result and not by whether the list is empty.
    EXPECT_EQ(2u, stalled.m_orders.size());
}

// The list is kept per site id: the second refresh for the same site makes no call, and a changed
// m_nSiteId makes the next one ask again.
TEST_F(EbayDownloadTest, ShippingServicesAreAskedOncePerSiteAndFallBackToTheBuiltInList) {
    peer.services = {{"Desc A", "UK_A"}, {"Desc B", "UK_B"}};
    CEbayApi first(EbayPeerSite(host), false, 0, false);
    first.RefreshShippingServices(0);
    first.RefreshShippingServices(0);
    EXPECT_EQ(1, peer.Count("GeteBayDetails"));
    EXPECT_EQ(2u, EbayShippingServices().size());
    first.m_nSiteId = 77;
    peer.SetError("GeteBayDetails", "10");
    first.RefreshShippingServices(0);
    EXPECT_EQ(2, peer.Count("GeteBayDetails"));
    // The error reply brings in the built-in list in place of the two services read before, so
    // nothing of the former site remains.
    ASSERT_EQ(336u, EbayShippingServices().size());
    EXPECT_EQ("Collect+ Economy Tracked", EbayShippingServices()[0].first);
    EXPECT_EQ("Standard delivery", EbayShippingServiceDescription("AU_StandardDelivery"));
    // Here the code itself is expected back as the description.
    EXPECT_EQ("UK_RoyalMail24", EbayShippingServiceDescription("UK_RoyalMail24"));
    // An error reply's list is kept for the site; no reply asks again next time.
    first.RefreshShippingServices(0);
    EXPECT_EQ(2, peer.Count("GeteBayDetails"));
    peer.Stop();
    first.m_nSiteId = 15;
    first.RefreshShippingServices(0);
    EXPECT_EQ(336u, EbayShippingServices().size());
    first.RefreshShippingServices(0);
    EXPECT_EQ(336u, EbayShippingServices().size());
    theLog.CloseFile();
    // One line for each of the two refreshes after Stop. The second one tried the connection
    // again, so the fallback list was not kept as that site's answer.
    EXPECT_EQ(2, CountOccurrences(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")), "Can't connect to Ebay"));
}

// The unshipped mode against the site's own orders.
using EbayUnshippedDownloadTest = EbaySiteTest;

// The 248 plain orders and the three below make 251, which the listing reads in three summary
// pages. Leaving out X1 gives 250 orders to ask for by id, in requests of 100, 100 and 50.
TEST_P(EbayUnshippedDownloadTest, OrdersShippedOnBothSidesAreLeftOutAndEachIdIsAskedOnce) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB server";
    CEbayPeer peer;
    const CString host = peer.Start();
    for (int i = 0; i < 248; ++i) peer.orders.push_back({"N-" + std::to_string(i), "", ""});
    // An apostrophe, a semicolon, a bracket and a backslash in one id, to be carried unchanged
    // through the site's database, the comparison and the XML request.
    const std::string quoted = "O'3;]\\x";
    peer.orders.push_back({"X1", "2026-12-01T10:00:00.000Z", ""});  // shipped on both sides
    peer.orders.push_back({"X2", "2026-12-01T10:00:00.000Z", ""});  // shipped on eBay only
    peer.orders.push_back({quoted, "", ""});                        // in the site, not shipped
    {
        // The block closes this connection before the download reads the same table.
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen());
        const struct {
            long seq;
            std::string id;
            int shipped;
        } rows[] = {{1, "X1", 1}, {2, "X2", 0}, {3, quoted, 8}};
        for (const auto& r : rows) {
            CString sql;
            sql.Format("INSERT INTO TOrder (nOrderSeq, sOrderID, nShippedStatus, nState) VALUES (%ld, ?, %d, 0)", r.seq,
                       r.shipped);
            // The id is bound as a parameter, so its apostrophe needs no quoting on either engine.
            db.m_database.ExecuteSQL(sql, {CDBValue::FromText(r.id)});
        }
    }
    CEbayApi api(EbayPeerSite(host), false, 0, false);
    ASSERT_EQ(0, api.DownloadOrders(1));
    EXPECT_EQ(3, CountSummaryCalls(peer));
    std::vector<size_t> buckets;
    std::vector<std::string> asked;
    for (const std::string& body : peer.Bodies("GetOrders")) {
        if (Has(body, "ReturnSummary")) continue;
        // A request by id names its orders itself, so it starts at page 1 each time and does not
        // continue the paging of the listing.
        EXPECT_EQ("1", CEbayPeer::FirstValue(body, "PageNumber"));
        const std::vector<std::string> ids = CEbayPeer::Values(body, "OrderID");
        buckets.push_back(ids.size());
        asked.insert(asked.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ((std::vector<size_t>{100, 100, 50}), buckets);
    // adjacent_find compares neighbours alone. Sorting brings an id asked in two different
    // requests side by side, so the check covers all requests together.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked.end(), std::adjacent_find(asked.begin(), asked.end()));
    EXPECT_EQ(0, std::count(asked.begin(), asked.end(), "X1"));
    EXPECT_EQ(1, std::count(asked.begin(), asked.end(), "X2"));
    // Values returns the text as it was sent, so the apostrophe appears in its escaped form while
    // the backslash and bracket are unchanged.
    EXPECT_EQ(1, std::count(asked.begin(), asked.end(), "O&apos;3;]\\x"));
    EXPECT_EQ(250u, api.m_orders.size());
}

INSTANTIATE_TEST_SUITE_P(Engines, EbayUnshippedDownloadTest, ALL_ENGINES,
                         EngineName);
