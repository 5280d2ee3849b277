// A fake NetDespatch XML service on 127.0.0.1 over TLS: it answers
// createNewJob and cancelJob posts with the reply a test sets (or a broken one),
// serves label files, and counts what it was asked.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "WebPeer.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ZipArchive.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/netdespatch/NetDespatchHttp.h"
#include "platform/File.h"
#include "platform/ui/ImageObject.h"

// How a reply goes wrong.
enum class FakeFault { None, Empty, Truncated, Malformed, TooMany, ServerError, NeverEnding };

// Every way a reply goes wrong.
inline constexpr FakeFault kBrokenReplies[] = {FakeFault::Empty,   FakeFault::Truncated,   FakeFault::Malformed,
                                               FakeFault::TooMany, FakeFault::ServerError, FakeFault::NeverEnding};

// Names the fault in failure messages of the loops over kBrokenReplies. There is no default case,
// so a compiler can warn when a new enumerator lacks a name; "?" is left for values outside the
// enum.
inline const char* FakeFaultName(FakeFault fault) {
    switch (fault) {
    case FakeFault::None: return "None";
    case FakeFault::Empty: return "Empty";
    case FakeFault::Truncated: return "Truncated";
    case FakeFault::Malformed: return "Malformed";
    case FakeFault::TooMany: return "TooMany";
    case FakeFault::ServerError: return "ServerError";
    case FakeFault::NeverEnding: return "NeverEnding";
    }
    return "?";
}

// The ndxml envelope of a reply around its body.
inline std::string NdxmlReply(const std::string& body) {
    // The body is pasted in as it is, so the caller must pass well-formed markup with its special
    // characters already escaped.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE ndxml PUBLIC \"-//NETDESPATCH//ENTITIES/Latin\" \"ndentity.ent\">\n"
           "<ndxml version=\"2.0\">\n" +
           body + "</ndxml>\n";
}

// A successful createNewJob reply; tracking is the consignment or jobNumber element.
inline std::string JobReply(const std::string& uniqueRef, const std::string& tracking, const std::string& labelUrl,
                            const std::string& reference = "S-1") {
    // Without an address the labelData element is still sent, but empty. This gives a job that was
    // booked and has a tracking number but no label to fetch.
    std::string labelData =
        labelUrl.empty() ? "<labelData></labelData>\n" : "<labelData>\n<url>" + labelUrl + "</url>\n</labelData>\n";
    // The reply has two levels of status: the message's own "OK" and the response's "SUCCESS". A
    // test that replaces the text code="OK" therefore changes the message level alone.
    return NdxmlReply(
        "<status code=\"OK\">Request processed</status>\n"
        "<response id=\"1001\" function=\"createNewJob\">\n"
        "<status code=\"SUCCESS\">Job created</status>\n"
        "<job uniqueRef=\"" +
        uniqueRef + "\" jobRef=\"JR-" + uniqueRef + "\">\n" + tracking + "<reference>" + reference + "</reference>\n" +
        labelData + "</job>\n</response>\n");
}

inline std::string CancelReply() {
    return NdxmlReply(
        "<status code=\"OK\">Request processed</status>\n"
        "<response id=\"1002\" function=\"cancelJob\">\n"
        "<status code=\"SUCCESS\">Cancelled</status>\n</response>\n");
}

// A zip of the named entries made in the folder; an empty text stands for a
// white 600-dpi label picture (4 x 6 inches).
inline std::string MakeLabelZip(const CString& folder,
                                const std::vector<std::pair<std::string, std::string>>& entries) {
    MakeFolders(folder);
    const CString zip = folder + "/labels.zip";
    // Tests call this several times with the same folder, so the archive of an earlier call is
    // removed first. Entry files left from earlier calls do no harm, as just the named entries are
    // zipped.
    DeleteFile(zip);
    // False for the first entry, which starts the archive, and true from then on, so that later
    // entries join it and do not replace it.
    bool append = false;
    for (const auto& entry : entries) {
        CString path = folder + "/" + entry.first.c_str();
        if (entry.second.empty()) {
            CImageObject image;
            // 4 x 600 = 2400 pixels wide and 6 x 600 = 3600 high.
            image.CreateBlank(2400, 3600, RGB(255, 255, 255));
            image.Save(path, IMAGE_FORMAT_PNG);
        } else {
            WriteWholeFile(path, entry.second);
        }
        // One failed entry gives up the whole archive and returns an empty string, so a test does
        // not go on with a zip that lacks entries.
        if (ZipFile(path, zip, false, false, entry.first.c_str(), append, false, nullptr) != 0) return std::string();
        append = true;
    }
    return ReadWholeFile(zip);
}

// Live accounts of the five couriers (user "seller", account "ACC1", a password
// with markup characters), each weighing by its order's own weight.
inline void WriteNetDespatchAccounts() {
    CRegistryKey key;
    CString password;
    // The markup characters matter because the password travels inside an XML request. It is
    // stored scrambled, the form in which the settings are read.
    ScrambleTextReversed("pa<ss>&'\"", password);
    for (const char* section : {"\\RMDMO", "\\RMDMOINT"}) {
        key.WriteString(REG_PRODUCT_TVLO, section, "DMOUserID", "seller");
        key.WriteString(REG_PRODUCT_TVLO, section, "DMOPassword", password);
        key.WriteString(REG_PRODUCT_TVLO, section, "DMOAccountID", "ACC1");
    }
    for (const char* section : {"\\UKMAIL", "\\YODEL"}) {
        key.WriteString(REG_PRODUCT_TVLO, section, "UserID", "seller");
        key.WriteString(REG_PRODUCT_TVLO, section, "Password", password);
        key.WriteString(REG_PRODUCT_TVLO, section, "AccountID", "ACC1");
    }
    key.WriteString(REG_PRODUCT_TVLO, "\\YODELINT", "YODELUserID", "seller");
    key.WriteString(REG_PRODUCT_TVLO, "\\YODELINT", "YODELPassword", password);
    for (int id : {1, 2, 3, 4, 13}) key.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(id), "WeightOption", 9);
}

// The handlers run on the server's threads while the test runs on its own. What they record is
// reached through the methods here, which take m_mutex; the public reply fields have no such guard
// for the test's writes, so set them while no request is under way.
class CFakeNetDespatch {
public:
    CFakeNetDespatch() : m_peer(true) {
        httplib::Server& server = m_peer.Server();
        // One request per connection, so a broken reply cannot affect a later request through a
        // reused connection.
        server.set_keep_alive_max_count(1);
        server.Post("/NDServe/XAServer", [this](const httplib::Request& req, httplib::Response& res) {
            // Bookings and cancellations come to the same path; the function attribute in the body
            // tells them apart.
            const bool cancel = req.body.find("function=\"cancelJob\"") != std::string::npos;
            FakeFault fault;
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_posts.push_back(req.body);
                m_postHeaders.push_back(req.headers);
                const std::string reference = ReferenceOf(req.body);
                // Counted before the reply is chosen, so a booking answered with a fault counts
                // too. That is what lets a test notice an order posted again after a broken reply.
                if (!cancel) ++m_bookings[reference];
                fault = cancel ? cancelFault : jobFault;
                reply = cancel ? cancelReply : jobReply;
                // With reference S-7 the job becomes "J-S-7" and the consignment "RMS-7",
                // replacing jobReply for bookings. A fault set in jobFault still applies.
                if (!cancel && numberedJobs)
                    reply = JobReply("J-" + reference, "<consignment number=\"RM" + reference + "\"/>",
                                     LabelUrl("J-" + reference));
            }
            // Called after the lock is released, on copies, so sending a reply does not hold up a
            // test that reads the counts.
            Answer(res, fault, reply, "text/xml");
        });
        server.Get("/label", [this](const httplib::Request& req, httplib::Response& res) {
            FakeFault fault;
            std::string body;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The target is the path with its query as it came over the wire, so tests can
                // compare the parameters and their order exactly.
                m_labelQueries.push_back(req.target);
                // Any count but 0 uses labelFault. After FailLabels(fault, 1) the first request is
                // broken and brings the count to 0, and the second gets labelBody. A count of -1
                // is not lowered and so never runs out.
                fault = m_labelFaultsLeft > 0 || m_labelFaultsLeft < 0 ? labelFault : FakeFault::None;
                if (m_labelFaultsLeft > 0) --m_labelFaultsLeft;
                body = labelBody;
            }
            Answer(res, fault, body, "application/zip");
        });
    }
    ~CFakeNetDespatch() {
        // Set before the server is stopped, so that a NeverEnding reply leaves its loop at the
        // next 100 ms step and does not run on for up to a minute.
        m_stopping = true;
        m_peer.Stop();
    }

    // Starts listening and points the NetDespatch host settings (live and
    // test) at the fake, with short time limits.
    CString Start(long exchangeSeconds = 3) {
        // The port is known once the peer has started, so this comes before the settings are
        // written. Origin and LabelUrl need it as well: m_host is empty until now.
        m_host = m_peer.Start();
        NetDespatchHostSettings hosts;
        hosts.liveHost = hosts.testHost = "127.0.0.1";
        hosts.livePort = hosts.testPort = m_peer.Port();
        hosts.connectTimeoutSeconds = 2;
        hosts.exchangeTimeoutSeconds = exchangeSeconds;
        hosts.Save();
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LabelRetryPauseMs", 1);
        return m_host;
    }
    std::string Origin() const { return std::string("https://") + m_host.GetString(); }
    // A label address of the fake as a reply carries it ("&" as "&amp;").
    std::string LabelUrl(const std::string& job) const { return Origin() + "/label?job=" + job + "&amp;kind=zip"; }
    // The label route fails with labelFault this many times, then answers (-1: always).
    void FailLabels(FakeFault fault, int times) {
        std::lock_guard<std::mutex> lock(m_mutex);
        labelFault = fault;
        m_labelFaultsLeft = times;
    }

    int Posts() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_posts.size());
    }
    std::string Post(size_t i) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An index past the end gives an empty string, so a request that never came shows as a
        // failed comparison and not as a crash.
        return i < m_posts.size() ? m_posts[i] : std::string();
    }
    std::string PostHeader(size_t i, const char* name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (i >= m_postHeaders.size()) return std::string();
        auto found = m_postHeaders[i].find(name);
        return found == m_postHeaders[i].end() ? std::string() : found->second;
    }
    int MostBookingsOfOneOrder() {
        std::lock_guard<std::mutex> lock(m_mutex);
        int most = 0;
        // A result of 1 means that no order was booked twice, and 0 that no booking came at all.
        for (const auto& entry : m_bookings) most = std::max(most, entry.second);
        return most;
    }
    std::vector<std::string> LabelQueries() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_labelQueries;
    }

    // Set before the requests come.
    std::string jobReply;
    std::string cancelReply = CancelReply();
    FakeFault jobFault = FakeFault::None;
    FakeFault cancelFault = FakeFault::None;
    std::string labelBody;
    FakeFault labelFault = FakeFault::None;
    // Each booking answered with its own job ("J-" reference) and consignment ("RM" reference).
    bool numberedJobs = false;

private:
    static std::string ReferenceOf(const std::string& body) {
        const size_t open = body.find("<reference>");
        if (open == std::string::npos) return std::string();
        const size_t close = body.find("</reference>", open);
        // 11 is the length of "<reference>". For "<reference>S-1</reference>" open is 0 and close
        // is 14, so 14 - 0 - 11 = 3 characters remain: "S-1". Without a closing tag the rest of
        // the body is taken.
        return body.substr(open + 11, close == std::string::npos ? std::string::npos : close - open - 11);
    }

    void Answer(httplib::Response& res, FakeFault fault, const std::string& body, const char* type) {
        switch (fault) {
        case FakeFault::None: res.set_content(body, type); return;
        case FakeFault::Empty: res.set_content("", type); return;
        // The length sent with the reply is that of the half, so the HTTP exchange itself is
        // complete and the client can notice the cut just from the content.
        case FakeFault::Truncated: res.set_content(body.substr(0, body.size() / 2), type); return;
        case FakeFault::Malformed: res.set_content("<ndxml><<status code=\"OK\"\x01>>><response", type); return;
        case FakeFault::TooMany:
            res.status = 429;
            res.set_header("Retry-After", "1");
            res.set_content("Too many requests", "text/plain");
            return;
        case FakeFault::ServerError:
            res.status = 500;
            res.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
            return;
        case FakeFault::NeverEnding:
            // A byte now and then, for ever: never silent, never done.
            res.set_chunked_content_provider(type, [this](size_t, httplib::DataSink& sink) {
                // The steady trickle keeps a limit on silence from ending the exchange, so a limit
                // on its total time has to. 600 steps of 100 ms bound the loop to about a minute
                // for a client that has none.
                for (int i = 0; i < 600 && !m_stopping; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    if (!sink.write("<", 1)) return false;
                }
                return false;
            });
            return;
        }
    }

    CWebPeer m_peer;
    CString m_host;
    // Atomic because the reply loop reads it on a server thread without taking m_mutex.
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::vector<std::string> m_posts;
    std::vector<httplib::Headers> m_postHeaders;
    std::map<std::string, int> m_bookings;
    std::vector<std::string> m_labelQueries;
    // Starts at -1, so setting labelFault directly makes the label requests fail without a call to
    // FailLabels.
    int m_labelFaultsLeft = -1;
};
