// The NetDespatch HTTP client against a fake service on 127.0.0.1 over TLS:
// the exchange and its logs, the label download, broken and endless replies,
// and a peer whose certificate is not trusted.
#include "couriers/netdespatch/NetDespatchHttp.h"

#include <gtest/gtest.h>

#include <chrono>

#include "FakeNetDespatch.h"
#include "platform/File.h"

namespace {

// The password holds an escaped ampersand, a semicolon, a bracket, a backslash and a quote, so a
// mask that stopped at one of these characters would leave part of the value in the log.
const std::string kRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndxml version=\"2.0\">\n<credentials>\n<identity>me</identity>\n"
    "<password>s3cr&amp;t;]\\\"</password>\n<language name=\"\" modifier=\"en\"/>\n</credentials>\n"
    "<request id=\"1001\" function=\"createNewJob\" >\n<job jobType=\"HT\">\n<reference>S-1</reference>\n"
    "</job>\n</request>\n</ndxml>";

const char kHeaders[] =
    "User-Agent: NDHttp/1.1 (compatible; MSIE 5.5; Linux)\r\nCache-Control: no-cache\r\nAccept: */*\r\n"
    "Content-Type: text/xml; charset=utf-8\r\nPragma: no-cache\r\nReferer: Vantorel;TarvelloOrder\r\n";

class NetDespatchHttpTest : public WebServiceTest {
protected:
    // headers works both ways: it is overwritten with the request headers here and comes back
    // holding the response's status line and headers. reply is passed on as it stands, so a test
    // that reuses one string keeps its old content. The host settings are loaded on every call,
    // which is why a test must Save a changed host before calling this.
    bool Exchange(CFakeNetDespatch& fake, std::string& reply, std::string& headers) {
        CNetDespatchHttp http;
        NetDespatchHostSettings hosts;
        hosts.Load();
        http.m_strHost = hosts.Origin(true).str();
        http.m_strPath = "/NDServe/XAServer";
        http.m_nConnectTimeoutSeconds = hosts.connectTimeoutSeconds;
        http.m_nExchangeTimeoutSeconds = hosts.exchangeTimeoutSeconds;
        headers = kHeaders;
        (void)fake;
        bool ok = http.LogExchange(kRequest, reply, headers, "POST", false);
        // The client is destroyed on return, so its flag is copied to the fixture for the test to
        // read.
        m_requestSent = http.m_bRequestSent;
        return ok;
    }
    bool m_requestSent = false;
};

TEST_F(NetDespatchHttpTest, ExchangeSendsTheBytesAndLogsWithThePasswordMasked) {
    CFakeNetDespatch fake;
    fake.Start();
    fake.jobReply = JobReply("U1", "<consignment number=\"T1\"/>", fake.LabelUrl("U1"));
    // Text already in reply must survive in front of the received body: the exchange appends and
    // does not replace.
    std::string reply = "kept:", headers;
    ASSERT_TRUE(Exchange(fake, reply, headers));
    EXPECT_EQ("kept:" + fake.jobReply, reply);
    EXPECT_EQ(0u, headers.find("HTTP/1.1 200")) << headers;
    ASSERT_EQ(1, fake.Posts());
    // The service must receive the real password. Masking belongs to the log copy and must not
    // touch the bytes sent.
    EXPECT_EQ(kRequest, fake.Post(0));
    EXPECT_EQ("text/xml; charset=utf-8", fake.PostHeader(0, "Content-Type"));
    EXPECT_EQ("NDHttp/1.1 (compatible; MSIE 5.5; Linux)", fake.PostHeader(0, "User-Agent"));
    EXPECT_EQ("Vantorel;TarvelloOrder", fake.PostHeader(0, "Referer"));
    const std::string sent = ProgramFile("NetDespatchSent.log");
    // Searching for the first letters of the password also catches a mask that covers just its
    // tail.
    EXPECT_EQ(std::string::npos, sent.find("s3cr")) << sent;
    EXPECT_NE(std::string::npos, sent.find("<password>********</password>")) << sent;
    EXPECT_NE(std::string::npos, sent.find("<reference>S-1</reference>"));
    EXPECT_NE(std::string::npos, ProgramFile("NetDespatchReceived.log").find("uniqueRef=\"U1\""));
}

TEST_F(NetDespatchHttpTest, BrokenRepliesEndTheExchangeInTime) {
    CFakeNetDespatch fake;
    fake.Start(2);
    fake.jobReply = JobReply("U1", "<consignment number=\"T1\"/>", "");
    for (FakeFault fault : kBrokenReplies) {
        fake.jobFault = fault;
        std::string reply, headers;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Exchange(fake, reply, headers);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        // The cast drops fractions, so 5.9 seconds counts as 5 and passes, while 6.0 fails. The
        // default exchange limit of 120 seconds would be far too long for the endless reply.
        EXPECT_LT(seconds.count(), 6) << FakeFaultName(fault);
        // Whatever the status, a reply that arrived whole completes the exchange.
        EXPECT_EQ(fault != FakeFault::NeverEnding, ok) << FakeFaultName(fault);
        // The flag stays true even when the exchange fails, because the request had already gone
        // out. It separates "sent, but no usable answer" from "never sent".
        EXPECT_TRUE(m_requestSent) << FakeFaultName(fault);
    }
    // The total runs over the whole loop, so a silent resend after a fault would raise it and show
    // up here.
    EXPECT_EQ(6, fake.Posts());
    const std::string log = ReadWholeFile(GetProgramFilePath("VantorelLog.txt"));
    EXPECT_NE(std::string::npos, log.find("NetDespatch: the exchange with https://127.0.0.1")) << log;
}

TEST_F(NetDespatchHttpTest, UntrustedCertificateAndClosedPortFail) {
    CFakeNetDespatch fake;
    fake.Start();
    NetSetCaBundle("");
    std::string reply, headers;
    EXPECT_FALSE(Exchange(fake, reply, headers));
    // The TLS handshake fails before any HTTP is spoken, so the service counts no post and reply
    // stays empty.
    EXPECT_EQ(0, fake.Posts());
    EXPECT_EQ("", reply);
    // The sent log gets the request even though the service never received it, so an entry there
    // is no proof of delivery.
    EXPECT_NE(std::string::npos, ProgramFile("NetDespatchSent.log").find("createNewJob"));

    NetDespatchHostSettings hosts;
    hosts.Load();
    hosts.liveHost = "127.0.0.1";
    hosts.livePort = 9;  // nothing listens
    hosts.Save();
    EXPECT_FALSE(Exchange(fake, reply, headers));
    // With the connection refused no request left the machine, unlike the broken replies above,
    // where the flag is true.
    EXPECT_FALSE(m_requestSent);
}

TEST_F(NetDespatchHttpTest, PlainHttpHostIsRefused) {
    CFakeNetDespatch fake;
    fake.Start();
    NetDespatchHostSettings hosts;
    hosts.Load();
    // Just the scheme changes. Host and port keep their loaded values, so the failure comes from
    // the scheme.
    hosts.liveScheme = "http";
    hosts.Save();
    std::string reply, headers;
    EXPECT_FALSE(Exchange(fake, reply, headers));
    EXPECT_EQ(0, fake.Posts());
}

TEST_F(NetDespatchHttpTest, HostSettingsDefaultToHttps) {
    NetDespatchHostSettings hosts;
    hosts.Load();
    EXPECT_EQ(0, hosts.Origin(true).Find("https://"));
    EXPECT_EQ(0, hosts.Origin(false).Find("https://"));
    EXPECT_NE(hosts.Origin(true), hosts.Origin(false));
    EXPECT_EQ(30, hosts.connectTimeoutSeconds);
    EXPECT_EQ(120, hosts.exchangeTimeoutSeconds);
}

TEST_F(NetDespatchHttpTest, DownloadWritesTheFileAndItsFirstBlock) {
    CFakeNetDespatch fake;
    fake.Start();
    // 20000 bytes is more than two blocks of 8192, so the file check covers data past the block
    // handed back in first. START marks the beginning, so a later block, all z, could not pass for
    // the first one.
    fake.labelBody = std::string(20000, 'z');
    fake.labelBody.replace(0, 5, "START");
    CString path = GetProgramFilePath("label.zip");
    std::string first;
    const std::string url = fake.Origin() + "/label?job=A&kind=zip";
    ASSERT_TRUE(DownloadUrlToFile(url.c_str(), path, first, ".pdf"));
    EXPECT_EQ(fake.labelBody, ReadWholeFile(path));
    EXPECT_EQ(fake.labelBody.substr(0, 8192), first);
    ASSERT_EQ(1u, fake.LabelQueries().size());
    EXPECT_EQ("/label?job=A&kind=zip", fake.LabelQueries()[0]);

    CString temporary;
    // With no path given, the function picks a name itself and writes it back: LBL in front and
    // the last argument as extension. With a path given, as above, that path is used and .pdf
    // plays no part.
    ASSERT_TRUE(DownloadUrlToFile(url.c_str(), temporary, first, ".pdf"));
    EXPECT_EQ(".pdf", temporary.Right(4));
    EXPECT_EQ(0, GetFileNameFromPath(temporary).Find("LBL"));
    EXPECT_EQ(fake.labelBody, ReadWholeFile(temporary));
    DeleteFile(temporary);

    // An error status still gives its body; a reply that never ends gives no file.
    fake.FailLabels(FakeFault::ServerError, 1);
    CString failed = GetProgramFilePath("failed.zip");
    // A true result means that a body arrived and was saved, not that it is a label. The caller
    // has to look at first to tell.
    EXPECT_TRUE(DownloadUrlToFile(url.c_str(), failed, first, ".pdf"));
    EXPECT_NE(std::string::npos, first.find("500"));
    fake.FailLabels(FakeFault::NeverEnding, 1);
    CString endless = GetProgramFilePath("endless.zip");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DownloadUrlToFile(url.c_str(), endless, first, ".pdf"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_FALSE(PathFileExists(endless));
}

}  // namespace
