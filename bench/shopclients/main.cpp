// Times the Magento 1.X order download of 500 orders (order list, then each
// order's details and carriers) from the fake shop on loopback against libcurl
// posting the same requests on one connection and reading the replies with
// pugixml. Both sides' order ids, line counts and carrier counts are checked
// equal before the ratio is printed.
#include <curl/curl.h>
#include <pugixml.hpp>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "MagentoPeer.h"
#include "bench/support/RunSpread.h"
#include "connectors/shopify_magento/Magento1Api.h"
#include "core/FileHelpers.h"
#include "platform/net/NetTransfer.h"

namespace {

constexpr int kOrders = 500;
constexpr int kRuns = 5;

void Fail(const std::string& what) {
    std::fprintf(stderr, "shopclients: %s\n", what.c_str());
    std::exit(1);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// (increment id, line count, carrier count) of each order, in list order.
using Seen = std::vector<std::tuple<std::string, size_t, size_t>>;

CMagentoPeer::Order BenchOrder(int n) {
    CMagentoPeer::Order o;
    o.entityId = std::to_string(1 + n);
    o.incrementId = std::to_string(100000001 + n);
    o.email = "buyer" + std::to_string(n) + "@example.com";
    o.firstname = "Zo\xC3\xAB";
    o.lastname = "M\xC3\xBCller";
    o.street = {
        "Stra\xC3\x9F"
        "e 5",
        "Flat " + std::to_string(n)};
    o.city = "K\xC3\xB6ln";
    o.postcode = "50667";
    o.subtotal = 10;
    o.grandTotal = o.paid = 12.5;
    for (int l = 0; l <= n % 5; ++l)
        o.lines.push_back(
            {o.entityId + std::to_string(l), "MUG-" + std::to_string(l), "Mug & saucer, blue", 1.0 + l, 4.5, 0.75, 0});
    o.history = {{"processing", "2026-12-01 10:05:00"}};
    return o;
}

Seen DownloadWithClient(const CMagentoConnection& connection) {
    CMagento1Api api(connection, false);
    if (api.GetOrders(CMagentoOrderQuery{}) != 0) Fail("the client's download failed");
    Seen seen;
    for (const CMagentoOrder& o : api.m_orders)
        seen.emplace_back(o.increment_id.str(), o.items.size(), o.carriers.size());
    return seen;
}

size_t Collect(char* data, size_t size, size_t count, void* to) {
    static_cast<std::string*>(to)->append(data, size * count);
    return size * count;
}

pugi::xml_node Response(const pugi::xml_document& doc, const char* name) {
    return doc.select_node((std::string("//*[local-name()='") + name + "']").c_str()).node();
}

// Posts the login, then every other recorded request with the new session.
Seen DownloadRaw(const std::string& url, const std::vector<CMagentoPeer::Request>& requests, const std::string& caFile,
                 const std::string& oldSession) {
    Seen seen;
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "SOAPAction: \"urn:Action\"");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    std::string session;
    for (const CMagentoPeer::Request& request : requests) {
        std::string body = request.body;
        if (request.call != "login")
            for (size_t at = body.find(oldSession); at != std::string::npos; at = body.find(oldSession, at + 1))
                body.replace(at, oldSession.size(), session);
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK) Fail("a raw request failed");
        pugi::xml_document doc;
        if (!doc.load_buffer(reply.data(), reply.size())) Fail("a raw reply does not parse");
        if (request.call == "login") {
            session = Response(doc, "loginReturn").child_value();
        } else if (request.call == "salesOrderInfo") {
            const pugi::xml_node result = Response(doc, "result");
            size_t lines = 0;
            for (pugi::xml_node item = result.child("items").child("item"); item; item = item.next_sibling("item"))
                ++lines;
            seen.emplace_back(result.child_value("increment_id"), lines, 0);
        } else if (request.call == "salesOrderShipmentGetCarriers") {
            size_t carriers = 0;
            for (pugi::xml_node item = Response(doc, "result").child("item"); item; item = item.next_sibling("item"))
                ++carriers;
            if (seen.empty()) Fail("carriers before an order");
            std::get<2>(seen.back()) = carriers;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return seen;
}

}  // namespace

int main() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-shop-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    {
        CMagentoPeer peer;
        for (int n = 0; n < kOrders; ++n) peer.orders.push_back(BenchOrder(n));
        const CString host = peer.Start();
        if (host.IsEmpty()) Fail("the fake shop did not start");
        // The shop's real time limits, not the tests' short ones.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 120);
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Magento", "ExchangeTimeoutSeconds", 900);
        const CString ca = CWebPeer::CertificateFile();
        NetSetCaBundle(ca);
        CMagentoConnection connection;
        connection.Website = host;
        connection.Folder = peer.v1Path.c_str();
        connection.UserName = peer.userName.c_str();
        connection.ApiKey = peer.apiKey.c_str();
        // The raw side posts the client's own requests.
        const Seen first = DownloadWithClient(connection);
        const std::vector<CMagentoPeer::Request> requests = peer.Requests();
        const std::string url = "https://" + host.str() + peer.v1Path;
        std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
        for (int run = 0; run < kRuns; ++run) {
            auto start = std::chrono::steady_clock::now();
            double cpu = ThreadCpu();
            const Seen client = DownloadWithClient(connection);
            clientCpu.push_back(ThreadCpu() - cpu);
            clientWall.push_back(Seconds(start));
            start = std::chrono::steady_clock::now();
            cpu = ThreadCpu();
            const Seen raw = DownloadRaw(url, requests, ca.str(), "sess-1");
            rawCpu.push_back(ThreadCpu() - cpu);
            rawWall.push_back(Seconds(start));
            if (client.size() != static_cast<size_t>(kOrders) || raw != client || client != first)
                Fail("the two sides read different orders, lines or carriers");
        }
        const Spread cw = SpreadOf(clientWall), rw = SpreadOf(rawWall), cc = SpreadOf(clientCpu), rc = SpreadOf(rawCpu);
        std::printf(
            "%d Magento 1.X orders of 1 to 5 lines (list, info and carriers each) from a loopback peer; both "
            "sides read the same ids, lines and carriers\n",
            kOrders);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "raw libcurl + pugixml, median of 5",
                    rw.median, rw.min, rw.max, rc.median);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "CMagento1Api GetOrders, median of 5",
                    cw.median, cw.min, cw.max, cc.median);
        std::printf("%-52s %.2f wall, %.2f thread CPU (goal 1.5 or less: %s)\n", "ratio", cw.median / rw.median,
                    cc.median / rc.median, cw.median / rw.median <= 1.5 ? "met" : "missed");
    }
    curl_global_cleanup();
    std::filesystem::remove_all(folder);
    return 0;
}
