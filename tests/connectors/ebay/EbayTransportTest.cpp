// Tests of the eBay call transport against a loopback peer.
#include "connectors/ebay/EbayTransport.h"

#include "TestSupport.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/net/NetTransfer.h"

namespace {

using EbayTransportTest = WebServiceTest;

// Sends calls through the transport and checks the return value, the reply text, the sent and
// received files and the log. Where a peer is used, the test sets its handler, starts it and gives
// its address to the transport before sending, while registry values steer the time-outs, the
// number of attempts and whether calls go out at all. The peers differ in behaviour: slow,
// trickling, stopped, redirecting or answering with a zero byte. The last test needs no peer and
// checks the helpers that pick elements, attributes and names out of text.
TEST_F(EbayTransportTest, TimeOutsAreRepeatedAndTheReplyHoldsOnlyTheAnswer) {
    CWebPeer peer(true);
    // Atomic because the handler counts on the server's threads, where a request the client has
    // already given up on may still be running.
    std::atomic<int> hits{0};
    std::string seenCall;
    peer.Server().Post("/ws/api.dll", [&](const httplib::Request& req, httplib::Response& res) {
        // A sleep of 1.8 seconds outlasts the wait allowed by the EbayTimeouts value of 1 set
        // below. Hits 1 to 3 sleep and hit 4 answers at once.
        if (++hits <= 3) std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        seenCall = req.get_header_value("X-EBAY-API-CALL-NAME");
        res.set_content("<GetOrdersResponse><Ack>Success</Ack></GetOrdersResponse>", "text/xml");
    });
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    CEbayTransport transport(false);
    transport.m_strHost = peer.Start().str();
    std::string reply;
    const std::string body =
        "<GetOrdersRequest><RequesterCredentials><eBayAuthToken>AgAAtoken</eBayAuthToken>"
        "</RequesterCredentials></GetOrdersRequest>";
    ASSERT_TRUE(transport.SendRequest(body, reply, "X-EBAY-API-CALL-NAME: GetOrders", "/ws/api.dll"));
    // Three attempts that timed out and one that got through, all within a single SendRequest.
    EXPECT_EQ(4, hits.load());
    EXPECT_EQ("GetOrders", seenCall);
    // The three time-outs before the answer must leave no error text in the reply, because the
    // caller reads it as XML.
    EXPECT_EQ("<GetOrdersResponse><Ack>Success</Ack></GetOrdersResponse>", reply);
    // The token's text is replaced by eight asterisks in the sent file; the rest of the body is
    // there word for word.
    EXPECT_EQ(
        "<GetOrdersRequest><RequesterCredentials><eBayAuthToken>********</eBayAuthToken>"
        "</RequesterCredentials></GetOrdersRequest>",
        ProgramFile("EbaySent.xml"));
    EXPECT_EQ(reply, ProgramFile("EbayReceived.xml"));
    // The test never wrote this value, so 10 instead of the fallback -1 shows that sending a call
    // stores the default.
    EXPECT_EQ(10, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", -1));
    theLog.CloseFile();
    std::string log = ProgramFile("VantorelLog.txt");
    EXPECT_NE(std::string::npos, log.find("Ebay: HttpSendRequest Error 12002:" + transport.m_strHost));
}

TEST_F(EbayTransportTest, TheTimeOutIsAReceiveTimeOutNotALimitOnTheWholeCall) {
    CWebPeer peer(true);
    std::atomic<int> hits{0};
    const std::string answer = "<GetOrdersResponse><Ack>Success</Ack></GetOrdersResponse>";
    peer.Server().Post("/ws/api.dll", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        TrickleReply(res, answer, 8, 400);  // over 3 seconds, never a second without a byte
    });
    // The trickled reply takes about 3.2 seconds (8 times 400 ms). A limit of 2 on the whole call
    // would cut it off, while a limit on each wait for data is never reached.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 2);
    CEbayTransport transport(false);
    transport.m_strHost = peer.Start().str();
    std::string reply;
    ASSERT_TRUE(transport.SendRequest("<R/>", reply, "", "/ws/api.dll"));
    // The count matters as much as the text: a call that timed out and was repeated could still
    // have ended with the right answer.
    EXPECT_EQ(1, hits.load());
    EXPECT_EQ(answer, reply);
}

TEST_F(EbayTransportTest, NoAttemptsAllowedOrARefusedConnectionFail) {
    CWebPeer peer(true);
    std::atomic<int> hits{0};
    peer.Server().Post("/ws/api.dll", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("<Ack>Success</Ack>", "text/xml");
    });
    CEbayTransport transport(false);
    transport.m_strHost = peer.Start().str();
    // The peer is up and would answer, so a hit count of 0 shows that the limit is tested before
    // the first attempt and not after it.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 0);
    std::string reply = "old";
    EXPECT_FALSE(transport.SendRequest("<R/>", reply, "", "/ws/api.dll"));
    EXPECT_EQ(0, hits.load());
    // With no attempt made, the caller's old reply text is left as it was and still ends up in the
    // received file.
    EXPECT_EQ("old", ProgramFile("EbayReceived.xml"));

    // A failure that is not a time-out ends the call after one attempt.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxEbayTimeoutRetries", 10);
    peer.Stop();
    // Emptied so that the comparison of the whole error text below cannot be affected by the
    // earlier "old".
    reply.clear();
    EXPECT_FALSE(transport.SendRequest("<R/>", reply, "", "/ws/api.dll"));
    // On failure the reply carries an error text instead of an answer, so a caller must look at
    // the return value before reading it. 12029 is the WinINet code for a connection that could
    // not be made.
    EXPECT_EQ("Ebay: HttpSendRequest Error 12029:" + transport.m_strHost, reply);
    theLog.CloseFile();
    std::string log = ProgramFile("VantorelLog.txt");
    EXPECT_NE(std::string::npos, log.find("Ebay: Can't connect to Ebay."));
}

TEST_F(EbayTransportTest, TheCallStaysWithItsServerAndAZeroByteFailsIt) {
    // The call is addressed to the first peer; the second is the target of its redirect and would
    // report success if the transport went there.
    CWebPeer peer(true), other(true);
    std::atomic<int> otherHits{0};
    other.Server().Post("/ws/api.dll", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("<Ack>Success</Ack>", "text/xml");
    });
    const CString otherHost = other.Start();
    peer.Server().Post("/ws/api.dll", [&](const httplib::Request&, httplib::Response& res) {
        // A 308 redirect keeps the method and the body, so following it would hand the token in
        // the body to another server.
        res.set_redirect(("https://" + otherHost + "/ws/api.dll").str(), 308);
    });
    peer.Server().Post("/zero", [&](const httplib::Request&, httplib::Response& res) {
        // The length is given because the text would otherwise end at the zero byte: 18 characters
        // before it, the zero itself and 16 after it make 35.
        res.set_content(std::string("<Ack>Success</Ack>\0<Order>1</Order>", 35), "text/xml");
    });
    CEbayTransport transport(false);
    transport.m_strHost = peer.Start().str();
    const std::string body = "<R><eBayAuthToken>AgAAtoken</eBayAuthToken></R>";
    std::string reply;
    EXPECT_FALSE(transport.SendRequest(body, reply, "", "/ws/api.dll"));
    EXPECT_EQ(0, otherHits.load());
    reply.clear();
    EXPECT_FALSE(transport.SendRequest(body, reply, "", "/zero"));
    // What came after the zero byte must not reach the caller, even in a failed call's reply.
    EXPECT_EQ(std::string::npos, reply.find("Order>"));
    theLog.CloseFile();
    const std::string log = ProgramFile("VantorelLog.txt");
    EXPECT_NE(std::string::npos,
              log.find("redirect from https://" + transport.m_strHost + " to https://" + otherHost.str()))
        << log;
    EXPECT_NE(std::string::npos, log.find("holds a zero byte")) << log;
}

TEST_F(EbayTransportTest, SwitchedOffSendsNothing) {
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\Live", "Ebay", false);
    CEbayTransport transport(false);
    transport.m_strHost = "127.0.0.1:1";
    std::string reply = "same";
    // Being switched off is not an error: the call returns true and leaves the reply alone, so the
    // return value does not tell a caller that nothing went out. The sent file is written all the
    // same.
    EXPECT_TRUE(transport.SendRequest("<R/>", reply, "", "/ws/api.dll"));
    EXPECT_EQ("same", reply);
    EXPECT_EQ("<R/>", ProgramFile("EbaySent.xml"));
}

TEST(EbayTextHelpers, ElementsNameValuesAndEnumerations) {
    CEbayTransport t(false);
    std::vector<std::string> attributes;
    std::string xml = "<OrderArray><Order>1</Order></OrderArray>";
    // A prefix match opens OrderArray and closes at the first </Order>.
    EXPECT_EQ("<Order>1", t.GetXmlElements(xml, "Order", attributes, 0, true));
    // The call uses up its input: everything through the closing tag it stopped at is gone from
    // the text, and only the rest remains, so repeated calls can walk through a list.
    EXPECT_EQ("</OrderArray>", xml);
    xml = "<a x=\"1\"><a>in</a>tail</a>";
    // Nesting is not counted. The outer element opens the match and the first closing tag, which
    // belongs to the inner one, ends it.
    EXPECT_EQ("<a>in", t.GetXmlElements(xml, "a", attributes, 0, false));
    EXPECT_EQ((std::vector<std::string>{"x=\"1\""}), attributes);
    EXPECT_EQ("tail</a>", xml);

    // The last of two equal names wins. With true the quotes are taken off the value, with false
    // they stay.
    EXPECT_EQ("second",
              t.FindNameValue({"currencyID=\"first\"", "other=1", "currencyID=\"second\""}, "currencyID", true));
    EXPECT_EQ("\"second\"", t.FindNameValue({"currencyID=\"second\""}, "currencyID", false));
    EXPECT_EQ("", t.FindNameValue({"nothing"}, "currencyID", true));

    const std::string codes = "Status__Active = 10, Status__Completed = 1, Status__Other = 3 ";
    // Code 1 must not stop at the 10 that comes first, so the number is compared as a whole. The
    // name is the part after the double underscore.
    EXPECT_EQ("Completed", t.EnumNameFromCode(codes, 1));
    EXPECT_EQ("Active", t.EnumNameFromCode(codes, 10));
    // 10 is the only code here, so a match on its first digit would show up as "Active".
    EXPECT_EQ("", t.EnumNameFromCode("Status__Active = 10, ", 1));
    EXPECT_EQ("", t.EnumNameFromCode(codes, 7));
}

}  // namespace
