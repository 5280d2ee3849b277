// Tests of the web-service requests, their logs and masking, against a loopback peer.
#include "core/HttpRequest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/net/NetTransfer.h"

namespace {

using HttpRequestTest = WebServiceTest;

TEST_F(HttpRequestTest, SendsOverTlsAndHandsBackEveryReplyHeader) {
    CWebPeer peer(true);
    std::string seenBody, seenType, seenExtra, seenToken, seenQuery;
    // A reply header of over 3000 characters shows that the header block is not cut to a small
    // buffer.
    const std::string link(3000, 'L');
    peer.Server().Post("/admin/orders.json", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        seenExtra = req.get_header_value("X-Extra");
        seenToken = req.get_header_value("X-Shopify-Access-Token");
        seenQuery = req.get_param_value("limit");
        res.set_header("Link", "<https://next/" + link + ">; rel=\"next\"");
        res.set_header("X-Shopify-Shop-Api-Call-Limit", "39/40");
        res.set_content("{\"orders\":[],\"access_token\":\"tok-in-reply\"}", "application/json");
    });
    CHttpRequest request(HTTP_SERVICE_SHOPIFY);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/admin/orders.json?limit=5";
    request.m_strRequestHeaders = "Content-Type: application/json\r\nX-Shopify-Access-Token: shpat_secret";
    // Send adds the body to what the string already holds, so this prefix must still be in front
    // afterwards.
    std::string reply = "kept:";
    // This string works both ways. Going in, it holds extra request headers; coming back, it holds
    // the reply's whole header block, which is why it must start with the status line.
    std::string headers = "X-Extra: yes";
    const std::string body = "{\"password\":\"hunter2\",\"name\":\"x\"}";
    ASSERT_TRUE(request.Send(body, reply, headers, "POST", true, ""));

    EXPECT_EQ(body, seenBody);
    EXPECT_EQ("application/json", seenType);
    EXPECT_EQ("yes", seenExtra);
    EXPECT_EQ("shpat_secret", seenToken);
    EXPECT_EQ("5", seenQuery);
    EXPECT_EQ("kept:{\"orders\":[],\"access_token\":\"tok-in-reply\"}", reply);
    EXPECT_EQ("39/40", GetHeaderValue(headers, "X-Shopify-Shop-Api-Call-Limit"));
    EXPECT_NE(std::string::npos, headers.find(link));
    EXPECT_EQ(0u, headers.find("HTTP/1.1 200"));

    std::string sent = ProgramFile("ShopifySent.xml");
    // The log has the body followed by the object path. The masking touches the log alone, as the
    // peer received the password unchanged.
    EXPECT_EQ("{\"password\":\"********\",\"name\":\"x\"}/admin/orders.json?limit=5", sent);
    std::string received = ProgramFile("ShopifyReceived.xml");
    EXPECT_EQ(0u, received.find("HTTP/1.1 200"));
    // The token in the reply body is masked in the log, while the caller gets it in clear.
    EXPECT_EQ(std::string::npos, received.find("tok-in-reply"));
    EXPECT_NE(std::string::npos, received.find("\"orders\":[]"));
    CRegistryKey key;
    // The default passed here is false, so a true result has to come from a stored value.
    EXPECT_TRUE(key.ReadBool(REG_PRODUCT_TVLO, "\\Live", "Shopify", false));
}

TEST_F(HttpRequestTest, KeptConnectionsCarryNothingFromTheRequestBeforeAndOutliveAFailure) {
    CWebPeer peer(true);
    struct Seen {
        std::string method, body, cookie;
        int port;
    };
    std::vector<Seen> seen;
    std::mutex seenMutex;
    // The peer runs its handlers on threads of its own, so the shared list is written under a
    // lock. Each reply also sets a new cookie, which no later request may send back.
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(seenMutex);
        seen.push_back({req.method, req.body, req.get_header_value("Cookie"), req.remote_port});
        res.set_header("Set-Cookie", "sid=s" + std::to_string(seen.size()) + "; Path=/");
        res.set_content("ok", "text/plain");
    };
    peer.Server().Post("/x", record);
    peer.Server().Get("/x", record);
    peer.Server().Post("/stall", [](const httplib::Request&, httplib::Response& res) {
        // Longer than the one-second time-out set below, so the client gives up first.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("late", "text/plain");
    });
    CHttpRequest request(HTTP_SERVICE_MAGENTO);
    request.KeepConnections(true);
    request.m_strHost = peer.Start().str();
    request.m_nTimeoutSeconds = 1;
    // Turns a refusal into the word "failed", so each call below can be checked with one
    // comparison. Reply and headers start empty on every call, which leaves the kept connection as
    // the one thing carried over.
    auto send = [&](const char* path, const char* body, const char* verb) {
        request.m_strObjectPath = path;
        std::string reply, headers;
        const bool sent = request.Send(body, reply, headers, verb, true, "");
        return sent ? reply : std::string("failed");
    };
    EXPECT_EQ("ok", send("/x", "first", "POST"));
    // A GET straight after a POST on the same connection must not inherit its method or body.
    EXPECT_EQ("ok", send("/x", "", "GET"));
    EXPECT_EQ("failed", send("/stall", "stalled", "POST"));
    EXPECT_EQ("ok", send("/x", "third", "POST"));
    EXPECT_EQ("ok", send("/x", "fourth", "POST"));
    request.m_bFreshConnection = true;
    EXPECT_EQ("ok", send("/x", "fresh", "POST"));
    // The stalled request went to another handler and is not recorded, so there are five: first,
    // the GET, third, fourth and fresh.
    ASSERT_EQ(5u, seen.size());
    EXPECT_EQ("GET", seen[1].method);
    EXPECT_EQ("", seen[1].body);
    EXPECT_EQ("third", seen[2].body);
    for (const Seen& s : seen) EXPECT_EQ("", s.cookie) << s.body;
    // One connection for the kept requests before the failure, one after it, another for the fresh one.
    EXPECT_EQ(seen[0].port, seen[1].port);
    EXPECT_EQ(seen[2].port, seen[3].port);
    EXPECT_NE(seen[3].port, seen[4].port);
}

TEST_F(HttpRequestTest, RequestsOnConnectionsOfTheirOwnShareNothingAndFollowTheTrustedCertificates) {
    CWebPeer peer(true);
    struct Seen {
        std::string body, cookie;
        int port;
    };
    // Filled on the peer's threads and read by the test after the last call has returned.
    std::vector<Seen> seen;
    std::mutex seenMutex;
    peer.Server().Post("/x", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(seenMutex);
        seen.push_back({req.body, req.get_header_value("Cookie"), req.remote_port});
        res.set_header("Set-Cookie", "sid=s" + std::to_string(seen.size()) + "; Path=/");
        res.set_content("ok", "text/plain");
    });
    peer.Server().Post("/stall", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("late", "text/plain");
    });
    const CString host = peer.Start();
    // Each request made anew, as the shop clients make them: with and without asking for a fresh connection.
    auto send = [&](const char* path, const char* body, bool fresh) {
        CHttpRequest request(HTTP_SERVICE_MAGENTO);
        request.m_strHost = host;
        request.m_strObjectPath = path;
        request.m_nTimeoutSeconds = 1;
        request.m_bFreshConnection = fresh;
        std::string reply, headers;
        return request.Send(body, reply, headers, "POST", true, "") ? reply : std::string("failed");
    };
    EXPECT_EQ("ok", send("/x", "one", true));
    EXPECT_EQ("ok", send("/x", "two", false));
    EXPECT_EQ("failed", send("/stall", "stalled", true));
    EXPECT_EQ("ok", send("/x", "three", true));
    // The certificates trusted are those of the moment, however many requests went before.
    const CString trusted = NetGetCaBundle();
    NetSetCaBundle("");
    // A connection or session reused from the requests that succeeded would let this through. Both
    // settings of the fresh flag are tried, as they might take different paths.
    EXPECT_EQ("failed", send("/x", "untrusted", true));
    EXPECT_EQ("failed", send("/x", "untrusted", false));
    NetSetCaBundle(trusted);
    EXPECT_EQ("ok", send("/x", "four", false));
    // The stalled request and the two untrusted ones did not reach this handler, which leaves one,
    // two, three and four.
    ASSERT_EQ(4u, seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ("", seen[i].cookie) << seen[i].body;
        // The client's port identifies its connection, so each entry is compared with those before
        // it, and two equal ports would mean a shared one.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i].port, seen[j].port) << seen[i].body << seen[j].body;
    }
    EXPECT_EQ("four", seen[3].body);
}

TEST_F(HttpRequestTest, ASwitchTurnedOffReachesALongLivedRequestWithinASecond) {
    CWebPeer peer(false);
    // Counted on a peer thread and read by the test, hence atomic.
    std::atomic<int> hits{0};
    peer.Server().Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("yes", "text/plain");
    });
    CHttpRequest request(HTTP_SERVICE_MAGENTO);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/x";
    std::string reply, headers;
    ASSERT_TRUE(request.Send("", reply, headers, "GET", false, ""));
    EXPECT_EQ(1, hits.load());
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\Live", "Magento", false);
    // The request may go on using the switch value it has read for up to a second, so the test
    // waits slightly longer than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    reply.clear();
    headers.clear();
    // A switched-off service reports success, so callers carry on. That nothing was sent shows in
    // the unchanged count and the empty reply.
    EXPECT_TRUE(request.Send("", reply, headers, "GET", false, ""));
    EXPECT_EQ(1, hits.load());
    EXPECT_EQ("", reply);
}

TEST_F(HttpRequestTest, SwitchedOffServiceSendsNothingButLogs) {
    CWebPeer peer(false);
    std::atomic<int> hits{0};
    peer.Server().Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("no", "text/plain");
    });
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\Live", "Magento", false);
    CHttpRequest request(HTTP_SERVICE_MAGENTO);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/x";
    // Both strings start with text, to show that they come back untouched when nothing is sent.
    std::string reply = "R", headers = "H";
    EXPECT_TRUE(request.Send("B", reply, headers, "GET", false, ""));
    EXPECT_EQ(0, hits.load());
    EXPECT_EQ("R", reply);
    EXPECT_EQ("H", headers);
    // The body "B" is followed by the path "/x". The received log likewise has the headers "H" and
    // then the reply "R", although no reply came.
    EXPECT_EQ("B/x", ProgramFile("MagentoSent.xml"));
    EXPECT_EQ("HR", ProgramFile("MagentoReceived.xml"));
    struct stat st;  // service logs are their owner's only
    ASSERT_EQ(::stat(GetProgramFilePath("MagentoSent.xml"), &st), 0);
    // The mask drops the file type bits and leaves the permissions, here read and write for the
    // owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    DeleteWebServiceLogs();
    // One try without a wait makes this a plain check that the file is gone.
    EXPECT_FALSE(WaitForFile(GetProgramFilePath("MagentoSent.xml"), 1, 0));
}

TEST_F(HttpRequestTest, AServiceLogDeletedRenamedOrReplacedMidRunIsWrittenAgainAtItsPath) {
    // The test changes the file behind the writer's back, so each append has to end up in whatever
    // file the path names at that moment.
    const CString path = GetProgramFilePath("MagentoSent.xml");
    const std::string secret = "<apiKey xsi:type=\"xsd:string\">k3y</apiKey>";
    const std::string masked = "<apiKey xsi:type=\"xsd:string\">********</apiKey>";
    AppendServiceLog("MagentoSent.xml", "one;");
    AppendServiceLog("MagentoSent.xml", secret);
    EXPECT_EQ("one;" + masked, ProgramFile("MagentoSent.xml"));

    // Deleted by another program: the next text starts a new log of the owner's only.
    ASSERT_EQ(0, ::unlink(path));
    AppendServiceLog("MagentoSent.xml", "two;");
    EXPECT_EQ("two;", ProgramFile("MagentoSent.xml"));
    struct stat st;
    ASSERT_EQ(0, ::stat(path, &st));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Rotated: the old file keeps what it had, the path gets what follows.
    const CString rotated = path + ".1";
    // A rename leaves an open descriptor on the same file, so a writer that kept one would go on
    // filling the ".1" file.
    ASSERT_EQ(0, ::rename(path, rotated));
    AppendServiceLog("MagentoSent.xml", secret);
    EXPECT_EQ("two;", ReadWholeFile(rotated));
    EXPECT_EQ(masked, ProgramFile("MagentoSent.xml"));

    // Replaced by a new file at the path: appended to it.
    ASSERT_EQ(0, ::unlink(path));
    // The text already in the new file has to stay, so the log is opened for appending and not
    // emptied.
    WriteWholeFile(path, "new;");
    AppendServiceLog("MagentoSent.xml", "three;");
    EXPECT_EQ("new;three;", ProgramFile("MagentoSent.xml"));

    // Deleted here, between the texts of one run.
    DeleteWebServiceLogs();
    EXPECT_FALSE(WaitForFile(path, 1, 0));
    AppendServiceLog("MagentoSent.xml", "four;");
    EXPECT_EQ("four;", ProgramFile("MagentoSent.xml"));
}

TEST_F(HttpRequestTest, UntrustedCertificateIsRefused) {
    CWebPeer peer(true);
    std::atomic<int> hits{0};
    peer.Server().Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    // With this bundle the peer's own certificate is not trusted. The handshake then fails before
    // any request is sent, which is why the handler's count stays 0.
    NetSetCaBundle("");
    CHttpRequest request(HTTP_SERVICE_PARCELHUB);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/x";
    std::string reply, headers = "Authorization: Basic dXNlcjpwYXNz";
    EXPECT_FALSE(request.Send("", reply, headers, "GET", true, ""));
    EXPECT_EQ(0, hits.load());
    EXPECT_EQ("", reply);
    // Closed so that the log's text is in the file before it is read back.
    theLog.CloseFile();
    std::string log = ProgramFile("VantorelLog.txt");
    // The failure line quotes the request headers, so they must be masked there as well as in the
    // service logs.
    EXPECT_NE(std::string::npos, log.find("HttpSendRequest:12175 [Authorization: ********]")) << log;
    EXPECT_EQ(std::string::npos, log.find("dXNlcjpwYXNz"));
}

TEST_F(HttpRequestTest, TimeOutAfterTheRequestWentOutIsNotRepeated) {
    CWebPeer peer(false);
    std::atomic<int> hits{0};
    peer.Server().Post("/book", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        // The peer has counted the request by now, but its answer comes after the client's limit
        // of one second.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("late", "text/plain");
    });
    CHttpRequest request(HTTP_SERVICE_MYHERMES);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/book";
    request.m_nTimeoutSeconds = 1;
    std::string reply, headers;
    EXPECT_FALSE(request.Send("parcel", reply, headers, "POST", false, ""));
    // A second hit would mean that the request was sent again. The peer has already acted on the
    // first, so a repeat could book the parcel twice.
    EXPECT_EQ(1, hits.load());
    theLog.CloseFile();
    EXPECT_NE(std::string::npos, ProgramFile("VantorelLog.txt").find("HttpSendRequest:12002 []"));
}

TEST_F(HttpRequestTest, TheTimeOutIsAStallLimitNotALimitOnTheWholeReply) {
    CWebPeer peer(false);
    const std::string large(300000, 'r');
    peer.Server().Get("/slow",
                      [&](const httplib::Request&, httplib::Response& res) { TrickleReply(res, large, 10, 300); });
    CHttpRequest request(HTTP_SERVICE_MAGENTO);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/slow";
    // The one second applies to a time without data and starts again with each portion, so the
    // whole text of 300000 characters arrives.
    request.m_nTimeoutSeconds = 1;
    std::string reply, headers;
    ASSERT_TRUE(request.Send("", reply, headers, "GET", false, ""));
    EXPECT_EQ(large, reply);
}

TEST_F(HttpRequestTest, ARepliesSizeIsCappedAndTheLogsKeepABoundedHead) {
    CWebPeer peer(false);
    peer.Server().Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string piece(65536, 'e');
            // Writes until the client closes the connection, which makes write return false.
            // Nothing on the peer's side ends this reply.
            while (sink.write(piece.data(), piece.size())) {}
            return false;
        });
    });
    const std::string big(3 * 1024 * 1024, 'b');
    peer.Server().Get("/big",
                      [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    // The cap is given in megabytes and is below the 3 MB body of "/big".
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxWebReplyMB", 2);
    CHttpRequest request(HTTP_SERVICE_SHOPIFY);
    request.m_strHost = peer.Start().str();
    request.m_nTimeoutSeconds = 4;

    // An endless fast reply stops at the cap; the failed call hands back no body.
    request.m_strObjectPath = "/endless";
    std::string reply = "kept:", headers;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(request.Send("", reply, headers, "GET", false, ""));
    // The time-out is 4 seconds, so ending in under 3 shows that the size stopped the reply and
    // not the clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ("kept:", reply);
    // The body received before the stop must not end up in the log either.
    EXPECT_LT(ProgramFile("ShopifyReceived.xml").size(), 1000u);

    // A reply over the cap fails too, whatever its speed.
    request.m_strObjectPath = "/big";
    reply.clear();
    EXPECT_FALSE(request.Send("", reply, headers, "GET", false, ""));
    EXPECT_EQ("", reply);

    // Under the cap the whole reply comes back; the log keeps its head.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxWebReplyMB", 4);
    DeleteWebServiceLogs();
    // Send takes this string as extra request headers, so what the failed calls may have left in
    // it is removed first.
    headers.clear();
    ASSERT_TRUE(request.Send("", reply, headers, "GET", false, ""));
    EXPECT_EQ(big, reply);
    std::string logged = ProgramFile("ShopifyReceived.xml");
    // 300 KB is 307200 bytes, about a tenth of the 3145728 that came back to the caller.
    EXPECT_LT(logged.size(), 300u * 1024);
    EXPECT_NE(std::string::npos, logged.find("more bytes not logged"));
    EXPECT_EQ("123", ServiceLogHead("123"));
    // A secret across the cut is still masked.
    std::string cut =
        ServiceLogHead(std::string(256 * 1024 - 20, ' ') + "{\"token\":\"" + std::string(3000, 't') + "\"}");
    EXPECT_EQ(std::string::npos, cut.find("ttt"));
}

TEST_F(HttpRequestTest, RedirectsStayOnHttpsAndKeepCredentialsAtHome) {
    CWebPeer home(true), other(true), plain(false);
    std::atomic<int> loops{0}, plainHits{0};
    std::map<std::string, std::string> seen;
    std::mutex seenMutex;
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(seenMutex);
        // Headers from an earlier landing are dropped, so each check sees the last request alone.
        seen.clear();
        for (const char* name : {"X-Shopify-Access-Token", "Authorization", "Cookie", "X-Api-Key", "X-Extra"})
            seen[name] = req.get_header_value(name);
        res.set_content("landed", "text/plain");
    };
    CString otherHost = other.Start(), plainHost = plain.Start();
    // A redirect within the same server, so the credentials may go along.
    home.Server().Get("/same", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final"); });
    home.Server().Get("/final", record);
    home.Server().Get("/away", [&](const httplib::Request&, httplib::Response& res) {
        // Another port on the same machine is another origin, so here the credentials must stay
        // behind.
        res.set_redirect(("https://" + otherHost + "/final").str(), 307);
    });
    other.Server().Get("/final", record);
    home.Server().Get("/down", [&](const httplib::Request&, httplib::Response& res) {
        // Leads from HTTPS to plain HTTP, which would put the headers on the wire unencrypted.
        res.set_redirect(("http://" + plainHost + "/final").str());
    });
    plain.Server().Get("/final", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("plain", "text/plain");
    });
    home.Server().Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
        ++loops;
        res.set_redirect("/loop");
    });
    CHttpRequest request(HTTP_SERVICE_SHOPIFY);
    request.m_strHost = home.Start().str();
    // Four headers that carry credentials. X-Extra, passed through the other parameter, carries
    // none and must follow to both servers.
    request.m_strRequestHeaders =
        "X-Shopify-Access-Token: shpat_secret\r\nAuthorization: Bearer b\r\nCookie: c=1\r\nX-Api-Key: k";
    auto send = [&](const char* path, std::string& reply) {
        request.m_strObjectPath = path;
        std::string headers = "X-Extra: yes";
        reply.clear();
        return request.Send("", reply, headers, "GET", true, "");
    };
    std::string reply;
    ASSERT_TRUE(send("/same", reply));
    EXPECT_EQ("landed", reply);
    EXPECT_EQ("shpat_secret", seen["X-Shopify-Access-Token"]);
    EXPECT_EQ("yes", seen["X-Extra"]);

    ASSERT_TRUE(send("/away", reply));
    EXPECT_EQ("landed", reply);
    for (const char* name : {"X-Shopify-Access-Token", "Authorization", "Cookie", "X-Api-Key"})
        EXPECT_EQ("", seen[name]) << name;
    EXPECT_EQ("yes", seen["X-Extra"]);

    EXPECT_FALSE(send("/down", reply));
    EXPECT_EQ(0, plainHits.load());
    EXPECT_FALSE(send("/loop", reply));
    // The first request and five followed redirects make six hits, after which Send gives up.
    EXPECT_EQ(6, loops.load());
}

// Statuses 307 and 308 ask the client to repeat the method and the body. Leaving out credential
// headers is therefore not enough, since the body can hold secrets itself, and the whole redirect
// is refused.
TEST_F(HttpRequestTest, ABodyNeverFollowsARedirectToAnotherOrigin) {
    CWebPeer home(true), other(true);
    std::atomic<int> otherHits{0};
    std::string homeBody;
    other.Server().Post("/final", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("landed", "text/plain");
    });
    home.Server().Post("/final", [&](const httplib::Request& req, httplib::Response& res) {
        homeBody = req.body;
        res.set_content("home", "text/plain");
    });
    const CString otherHost = other.Start();
    for (int status : {307, 308}) {
        // The status is captured by value because the handler runs long after this loop's variable
        // is gone.
        home.Server().Post("/away" + std::to_string(status),
                           [&, status](const httplib::Request&, httplib::Response& res) {
                               res.set_redirect(("https://" + otherHost + "/final").str(), status);
                           });
    }
    home.Server().Post("/here",
                       [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final", 308); });
    CHttpRequest request(HTTP_SERVICE_MYHERMES);
    const CString homeHost = home.Start();
    request.m_strHost = homeHost.str();
    const std::string body = "user=shop&password=hunter2&token=tok-secret";
    for (const char* path : {"/away307", "/away308"}) {
        SCOPED_TRACE(path);
        request.m_strObjectPath = path;
        std::string reply, headers;
        EXPECT_FALSE(request.Send(body, reply, headers, "POST", true, ""));
        EXPECT_EQ("", reply);
    }
    // The other server must not even see an empty request.
    EXPECT_EQ(0, otherHits.load());
    theLog.CloseFile();
    const std::string log = ProgramFile("VantorelLog.txt");
    // The log names both origins, so the refusal can be traced, but it must not contain the body.
    const std::string refused = "redirect from https://" + homeHost.str() + " to https://" + otherHost.str();
    EXPECT_NE(std::string::npos, log.find(refused)) << log;
    EXPECT_EQ(std::string::npos, log.find("hunter2"));
    // The same server gets the body again.
    request.m_strObjectPath = "/here";
    // New strings, so that nothing from the refused calls is sent or added to.
    std::string reply, headers;
    ASSERT_TRUE(request.Send(body, reply, headers, "POST", true, ""));
    EXPECT_EQ("home", reply);
    EXPECT_EQ(body, homeBody);
}

TEST_F(HttpRequestTest, ATextReplyWithAZeroByteIsRefusedWhole) {
    CWebPeer peer(false);
    // The length of 13 is 8 characters of "<a>1</a>", the zero and 4 of "<b>2". Without it the
    // string would end at the zero.
    const std::string pieces[] = {std::string("<a>1</a>\0<b>2", 13), "</b><c>3</c>"};
    peer.Server().Get("/reply", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/xml", [&](size_t, httplib::DataSink& sink) {
            for (const std::string& piece : pieces) {
                if (!sink.write(piece.data(), piece.size())) return false;
                // The pause makes the second piece likely to arrive in a read of its own, after
                // the zero has been seen.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // Marks the end of the chunked reply, so the client knows that it is complete.
            sink.done();
            return true;
        });
    });
    CHttpRequest request(HTTP_SERVICE_MAGENTO);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/reply";
    std::string reply, headers;
    EXPECT_FALSE(request.Send("", reply, headers, "GET", false, ""));
    // Not even the part before the zero is handed back, since a caller could take a cut XML text
    // for a whole one.
    EXPECT_EQ("", reply);
    theLog.CloseFile();
    EXPECT_NE(std::string::npos, ProgramFile("VantorelLog.txt").find("holds a zero byte"));
    // Saved to a file, every byte is kept and the text stops at the first zero of the whole reply.
    CString save = Home() + "reply.bin";
    reply.clear();
    headers.clear();
    ASSERT_TRUE(request.Send("", reply, headers, "GET", false, save));
    // The second piece has no zero in it, and still nothing of it may be added to the text once
    // the first has ended it.
    EXPECT_EQ("<a>1</a>", reply);
    EXPECT_EQ(pieces[0] + pieces[1], ReadWholeFile(save));
}

TEST_F(HttpRequestTest, SaveFileGetsEveryByteWhileTheTextStopsAtZero) {
    CWebPeer peer(false);
    peer.Server().Get("/label", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("ab\0cd", 5), "application/octet-stream");
    });
    CString save = Home() + "label.bin";
    // The old file is longer than the new reply, so leftover bytes would show if it were
    // overwritten in place without being cut.
    WriteWholeFile(save, std::string(100, 'o'));
    CHttpRequest request(HTTP_SERVICE_PARCELHUB);
    request.m_strHost = peer.Start().str();
    request.m_strObjectPath = "/label";
    std::string reply, headers;
    // A link planted at the old temporary name is not written through.
    CString victim = Home() + "victim.txt";
    WriteWholeFile(victim, "untouched");
    ASSERT_EQ(0, symlink(victim, save + ".part"));
    ASSERT_TRUE(request.Send("", reply, headers, "GET", false, save));
    EXPECT_EQ("ab", reply);
    EXPECT_EQ(std::string("ab\0cd", 5), ReadWholeFile(save));
    EXPECT_EQ("untouched", ReadWholeFile(victim));
}

TEST(HttpTextHelpers, XmlHeadersAndBase64) {
    std::string xml = "<a><a>x</a></a>";
    // The value is taken out of the text together with its element, which leaves the text empty. A
    // caller can therefore repeat the call to walk through a list.
    EXPECT_EQ("<a>x</a>", GetXmlValue(xml, "a", 0));
    EXPECT_EQ("", xml);
    EXPECT_EQ("", GetXmlValue(xml, "a", 0));

    // OrderID begins with the name searched for and must not be taken for an Order.
    xml = "<OrderID>5</OrderID><Order id=\"7\" kind=\"x\">seven</Order><Order>eight</Order>";
    std::vector<std::string> attributes;
    // The last argument counts matches from zero, so 1 takes the second Order and leaves the first
    // for the next call.
    EXPECT_EQ("eight", GetXmlValue(xml, "Order", 1));
    EXPECT_EQ("seven", GetXmlElement(xml, "Order", attributes, 0));
    // Each attribute comes back as written, with its name and quotes.
    EXPECT_EQ((std::vector<std::string>{"id=\"7\"", "kind=\"x\""}), attributes);
    EXPECT_EQ("<OrderID>5</OrderID>", xml);
    // Same-named elements inside: the end is the closing that pairs with the opening.
    xml = "<a>1<a k=\"v\">2</a>3<a>4</a></a><ab>x</ab><a>5</a>";
    EXPECT_EQ("1<a k=\"v\">2</a>3<a>4</a>", GetXmlValue(xml, "a", 0));
    EXPECT_EQ("<ab>x</ab><a>5</a>", xml);
    // Two openings and one closing: the outer element has no end, so nothing is returned and the
    // text stays as it was.
    xml = "<a>1<a>2</a>";
    EXPECT_EQ("", TakeXmlValue(xml, "a"));
    EXPECT_EQ("<a>1<a>2</a>", xml);
    // A name this long shows that names are not held to a short fixed length.
    const std::string longName(200, 'n');
    xml = "<" + longName + ">v</" + longName + ">";
    EXPECT_EQ("v", TakeXmlValue(xml, longName));

    const std::string block =
        "HTTP/1.1 200 OK\r\nDate: Fri, 01 Mar 2024 10:15:00 GMT\r\n"
        "X-Shopify-Shop-Api-Call-Limit: 39/40\r\n\r\n";
    EXPECT_EQ("", GetHeaderValue(block, "Date"));
    EXPECT_EQ("39/40", GetHeaderValue(block, "X-Shopify-Shop-Api-Call-Limit"));
    EXPECT_EQ("", GetHeaderValue(block, "Missing"));
    // Each character of the second argument separates by itself, and empty pieces are dropped,
    // also at the start and the end.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), SplitString(",,a;;b,", ",;"));
    EXPECT_EQ((std::vector<std::string>{"currencyID=\"GBP\"", "x"}), SplitString(" currencyID=\"GBP\"  x", " "));
    // With no separators the whole text is one piece.
    EXPECT_EQ((std::vector<std::string>{"ab"}), SplitString("ab", ""));
    EXPECT_EQ((std::vector<std::string>{std::string("a\0b", 3)}), SplitString(std::string("a\0b ", 4), " "));
    EXPECT_TRUE(SplitString("", ",").empty());
    EXPECT_TRUE(SplitString(",;,", ",;").empty());
    EXPECT_EQ("a b", TrimSpaces("  a b  "));
    // Blanks are trimmed but tabs are not.
    EXPECT_EQ("\ta", TrimSpaces(" \ta "));

    const unsigned char bytes[] = {'M', 'a', 'n', 0, 0xFF};
    // The first three bytes give "TWFu". The two left over give "AP8" and one "=" to fill the
    // group of four.
    EXPECT_EQ("TWFuAP8=", Base64Encode(bytes, 5));
    EXPECT_EQ(std::string("Man\0\xFF", 5), Base64Decode("TWFuAP8="));
    // Decoding ends at the first "=" and, in the next check, at the line end, so the second "TWFu"
    // is ignored.
    EXPECT_EQ("Ma", Base64Decode("TWE=TWFu"));
    EXPECT_EQ("Man", Base64Decode("TWFu\nTWFu"));
    EXPECT_EQ("TRUE", BoolToText(true));
    EXPECT_TRUE(IsTrueText("true"));
    // The check depends on case: the "TRUE" that BoolToText writes is not read back as true here.
    EXPECT_FALSE(IsTrueText("TRUE"));
}

TEST(HttpTextHelpers, TimestampsAreTrueUtcAndHonourTheirZone) {
    const char* oldTz = std::getenv("TZ");
    // Copied because a later setenv may change or free the text that getenv pointed to.
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the changed TZ; it is called again after the old value is back,
    // as the setting belongs to the whole process.
    tzset();
    const time_t summer = 1719828000;  // 2024-07-01 10:00:00 UTC
    EXPECT_EQ("2024-07-01T10:00:00Z", FormatTimestamp(summer, 1, true));
    // Berlin is two hours ahead of UTC in summer, so 10:00 UTC is 12:00 there. A Z on the line
    // above must mean real UTC whatever the zone.
    EXPECT_EQ("2024/07/01 12:00", FormatTimestamp(summer, 2, false));
    EXPECT_EQ(FormatTimestamp(summer, 2, true), FormatTimestamp(summer, 36, true));
    EXPECT_EQ("01-07-2024 10:00", FormatTimestamp(summer, 5, true));
    // A time of zero stands for no time and gives an empty text, not a date in 1970.
    for (int kind : {1, 2, 36, 7}) EXPECT_EQ("", FormatTimestamp(0, kind, true));
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    // Each text below except the empty one names this same instant: 11:15 at +01:00 and 05:15 at
    // -05:00 are both 10:15 UTC. Without a zone the text is taken as UTC, and fractions of a
    // second are dropped.
    const time_t expected = 1709288100;  // 2024-03-01 10:15:00 UTC
    struct Case {
        const char* text;
        time_t value;
    } cases[] = {
        {"2024-03-01T10:15:00Z", expected},
        {"2024-03-01 10:15:00", expected},
        {"2024-03-01T11:15:00+01:00", expected},
        {"2024-03-01T11:15:00+0100", expected},
        {"2024-03-01T11:15:00+01", expected},
        {"2024-03-01T05:15:00-05:00", expected},
        {"2024-03-01T11:15:00.000+01:00", expected},
        {"2024-03-01T10:15:00.123Z", expected},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, ParseIsoTimestamp(c.text)) << c.text;
}

TEST(HttpTextHelpers, CredentialsAreMasked) {
    // A header is masked to the end of its line, a JSON value to its closing quote, a form value
    // to the next "&" and an element up to its closing tag. The text around the value has to stay
    // exactly as it was.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Authorization: Bearer abc\r\nX-Other: 1", "Authorization: ********\r\nX-Other: 1"},
        {"{\"access_token\": \"abc\", \"n\": 1}", "{\"access_token\": \"********\", \"n\": 1}"},
        {"<RequesterCredentials><eBayAuthToken>AgAAA</eBayAuthToken></RequesterCredentials>",
         "<RequesterCredentials><eBayAuthToken>********</eBayAuthToken></RequesterCredentials>"},
        {"user=bob&password=pw1&x=2", "user=bob&password=********&x=2"},
        {"<Password>p</Password>", "<Password>********</Password>"},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; Path=/\r\nset-cookie: b=2\r\n",
         "HTTP/1.1 200 OK\r\nSet-Cookie: ********\r\nset-cookie: ********\r\n"},
        {"nothing secret", "nothing secret"},
        // The words are found in any case, also at the text's very end.
        {"<ns1:AppId>app-1</ns1:AppId><DEVID>d</DEVID>", "<ns1:AppId>********</ns1:AppId><DEVID>********</DEVID>"},
        {"x\nX-API-KEY: k1", "x\nX-API-KEY: ********"},
        // Element names after a namespace prefix of up to 64 letters, digits, "_", "." or "-",
        // with attributes; a longer prefix, two prefixes or a longer name are other elements.
        {"<ns1:login><sessionId xsi:type=\"xsd:string\">s-1</sessionId></ns1:login>",
         "<ns1:login><sessionId xsi:type=\"xsd:string\">********</sessionId></ns1:login>"},
        {"<m-2.x_y:LOGINRETURN>s-2</m-2.x_y:LOGINRETURN>", "<m-2.x_y:LOGINRETURN>********</m-2.x_y:LOGINRETURN>"},
        {"<pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp:Token>t</x>",
         "<pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp:Token>********</x>"},
        {"<ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp:Token>t</x>",
         "<ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp:Token>t</x>"},
        {"<Tokenizer>t</Tokenizer><a:b:Token>t</a:b:Token><:Token>t</x>",
         "<Tokenizer>t</Tokenizer><a:b:Token>t</a:b:Token><:Token>t</x>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, MaskCredentials(c.in)) << c.in;
    // An opening's attributes may run to 1024 characters after the blank that ends its name.
    for (const char* blank : {" ", "\t", "\n"}) {
        // The blank after the name is not counted, so 1024 more characters are just within the
        // limit.
        const std::string near = std::string("<ApiKey") + blank + std::string(1024, 'a') + ">";
        EXPECT_EQ(near + "********</ApiKey>", MaskCredentials(near + "k</ApiKey>"));
    }
    // One character more and the opening no longer matches, so the text comes back unchanged.
    const std::string far = "<ApiKey " + std::string(1025, 'a') + ">k</ApiKey>";
    EXPECT_EQ(far, MaskCredentials(far));
    // An element closed in its own tag has no value to mask, and an opening cut off at the end of
    // the text has no end to find.
    EXPECT_EQ("<Token/>t</x><Token", MaskCredentials("<Token/>t</x><Token"));
    // A secret is found at every place of a longer text, in any case, also across
    // sixteen- and thirty-two-byte steps and at the very end.
    const struct {
        std::string in, out;
    } secrets[] = {{"<SESSIONID>s</SESSIONID>", "<SESSIONID>********</SESSIONID>"},
                   {"<loginReturn>s</loginReturn>", "<loginReturn>********</loginReturn>"},
                   {"\nAuthorization: Basic x\r\n", "\nAuthorization: ********\r\n"},
                   {"&PassWord=p&", "&PassWord=********&"},
                   {"<ns1:apiKey>k</ns1:apiKey>", "<ns1:apiKey>********</ns1:apiKey>"}};
    for (const auto& secret : secrets)
        for (size_t at = 0; at < 72; ++at) {
            // Moves the secret along one byte at a time, past two steps of 32. The filler is
            // chosen to be mistaken: "pa" and "to" begin words that are searched for, and "@" and
            // "`" come just before "A" and "a" in ASCII.
            const std::string before = std::string(at, '@') + "<pa>to</pa>`";
            EXPECT_EQ(before + secret.out, MaskCredentials(before + secret.in)) << at << secret.in;
            // With text after the secret, the end of the match no longer coincides with the end of
            // the text.
            EXPECT_EQ(before + secret.out + before, MaskCredentials(before + secret.in + before)) << at;
        }
    // Long values and long runs of blanks are masked without exhausting the stack.
    const std::string blanks(300000, ' ');
    EXPECT_EQ(blanks + "{\"token\":\"********\"}",
              MaskCredentials(blanks + "{\"token\":\"" + std::string(300000, 't') + "\"}"));
    EXPECT_EQ("<Token>********</Token>", MaskCredentials("<Token>" + std::string(300000, 't') + "</Token>"));
}

// The masking looks for its patterns only in texts that hold their words; with
// every word in a head that no pattern matches, every pattern is tried. Both
// must mask alike, wherever the secrets stand and in any case.
TEST(HttpTextHelpers, MaskingWithoutTheWordTestMasksAlike) {
    // Holds the words without the characters a match needs around them. The line end puts the text
    // that follows at the start of a line, just as when it stands alone.
    const std::string head =
        "authorization -token api-key cookie passw api_key apikey secret password sessionkey sessionid "
        "loginreturn authcert appid devid token xtoken\" xtoken=\n";
    auto everyPattern = [&](const std::string& text) {
        const std::string masked = MaskCredentials(head + text);
        // The head has to come through unchanged, or cutting it off by its length would remove the
        // wrong part.
        EXPECT_EQ(head, masked.substr(0, head.size()));
        return masked.substr(head.size());
    };
    // Whole secrets are mixed with fragments such as "token=" and a lone quote, so that joined
    // pieces can form a match by chance, spoil one or run into the next.
    const char* const pieces[] = {
        "<ns1:eBayAuthToken>AgAA+x/y=</ns1:eBayAuthToken>\n", "<ns1:AppId>app</ns1:AppId>", "<DevId>d</DevId>",
        "<AuthCert a=\"1\">c</AuthCert>", "<Token><x>t</x></Token>", "<OrderID>26-1</OrderID>",
        "Authorization: Bearer abc\r\n", "\nX-Auth-Token: t1\n", " x-ebay-api-iaf-token:v\r\n",
        "Set-Cookie: a=b\r\n", "{\"token\": \"t\\\"q\"}", "{\"eBayAuthToken\":\"e\"}", "\"Secret\":\"s\",",
        "&token=t&", "?password=p ", " api_key=k\t", "passwd=x", "TOKEN=", "\"access_token\"", "-token",
        "token\"", "token=", "<Title>Zo\xC3\xAB's mug &amp; saucer</Title>", "\r\n", " ", "<", ">", "\"", "=",
        ":"};
    constexpr size_t kPieces = sizeof pieces / sizeof pieces[0];
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // The product wraps around at 32 bits, as unsigned numbers may. The shift drops the low bits,
    // which repeat after few steps in a generator of this kind.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int round = 0; round < 3000; ++round) {
        // Up to 39 letters in front vary where the first piece starts.
        std::string text(next() % 40, 'a');
        const size_t count = 1 + next() % 6;
        for (size_t n = 0; n < count; ++n) {
            // A copy, since about one piece in three is turned to capitals below.
            std::string piece = pieces[next() % kPieces];
            if (next() % 3 == 0)
                for (char& c : piece) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
            text += piece;
            // Blanks can separate or end a value, while the letter b runs on into it, so both
            // kinds of filler are used.
            text += std::string(next() % 20, next() % 2 ? ' ' : 'b');
        }
        // Stops at the first difference and prints its text, as one fault would probably fail many
        // of the 3000 rounds.
        ASSERT_EQ(everyPattern(text), MaskCredentials(text)) << text;
    }
    // The request a client sends, its token at every place of two thirty-two-byte steps.
    for (size_t at = 0; at < 64; ++at) {
        const std::string body = std::string(at, ' ') +
                                 "<ns1:RequesterCredentials>\n<ns1:eBayAuthToken>AgAA</ns1:eBayAuthToken>\n"
                                 "<ns1:Credentials>\n<ns1:AppId>a</ns1:AppId>\n</ns1:Credentials>";
        EXPECT_EQ(everyPattern(body), MaskCredentials(body)) << at;
        // The comparison above would also hold if both ways left the token in, so its absence is
        // checked separately.
        EXPECT_EQ(std::string::npos, MaskCredentials(body).find("AgAA")) << at;
    }
}

}  // namespace
