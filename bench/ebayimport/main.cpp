// Times the eBay order download of 5,000 orders of 1 to 5 lines in 50 pages
// from the fake Trading API on loopback, written as "EbayOrders.csv", against
// libcurl fetching the same pages on one connection and reading them with
// pugixml. Both sides' order ids and line counts are checked equal before the
// ratio is printed.
#include <curl/curl.h>
#include <pugixml.hpp>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EbayBench.h"
#include "EbayPeer.h"
#include "bench/support/RunSpread.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/net/NetTransfer.h"

namespace {

// kOrders has to be a multiple of kPerPage, because the page count is their whole-number quotient:
// 5,000 / 100 gives 50 pages, while 5,050 orders would still give 50 and leave the last 50 unasked
// for.
constexpr int kOrders = 5000;
constexpr int kPerPage = 100;
constexpr int kRuns = 5;

void Fail(const std::string& what) {
    std::fprintf(stderr, "ebayimport: %s\n", what.c_str());
    std::exit(1);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// (order id, line count) of each order, in reply order.
using Seen = std::vector<std::pair<std::string, size_t>>;

// The measured client work is the download, the writing of the CSV file and the gathering of ids
// and line counts. The file is also the input of the import benchmark, so it must have been
// written before MeasureFileImport runs.
Seen DownloadWithClient(const CEbaySite& site) {
    CEbayApi api(site, false, 0, false);
    if (api.DownloadOrders(0) != 0) Fail("the client's download failed");
    if (api.WriteSalesRecordFile(GetProgramFilePath("EbayOrders.csv").str()) != 0) Fail("no EbayOrders.csv");
    Seen seen;
    for (const CEbayOrder& o : api.m_orders) seen.emplace_back(o.m_sOrderID.str(), o.m_lines.size());
    return seen;
}

// libcurl hands a reply over in pieces of any size, so each is appended to the string set as
// CURLOPT_WRITEDATA. Returning anything but the number of bytes received would make libcurl abort
// the transfer.
size_t Collect(char* data, size_t size, size_t count, void* to) {
    static_cast<std::string*>(to)->append(data, size * count);
    return size * count;
}

// One handle serves all pages, which lets libcurl keep the connection open, so the TLS handshake
// is paid once per run and not once per page.
Seen DownloadRaw(const std::string& url, const std::vector<std::string>& bodies, const std::string& caFile) {
    Seen seen;
    CURL* curl = curl_easy_init();
    // libcurl keeps a pointer to this list and not a copy, so it is freed after the last request.
    curl_slist* headers = curl_slist_append(nullptr, "SOAPAction: \"\"");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The peer shows its own certificate, which the system's authorities do not vouch for; without
    // this file the check would fail.
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    for (const std::string& body : bodies) {
        std::string reply;
        // Setting the fields turns the request into a POST. libcurl does not copy the body, which
        // is why it is a reference into bodies and not a temporary.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        // The reply string is new for each page, so its address has to be set again each time.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK) Fail("a raw page failed");
        pugi::xml_document doc;
        if (!doc.load_buffer(reply.data(), reply.size())) Fail("a raw page does not parse");
        // Matching on local-name() finds the orders at any depth and whatever namespace prefix
        // they carry; a plain "//Order" would miss prefixed names.
        for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='Order']")) {
            const pugi::xml_node order = n.node();
            size_t lines = 0;
            for (pugi::xml_node t = order.child("TransactionArray").child("Transaction"); t;
                 t = t.next_sibling("Transaction"))
                ++lines;
            seen.emplace_back(order.child_value("OrderID"), lines);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    // "download [copy]" times only the download, for profiling it, and copies its file to copy.
    const bool downloadOnly = argc > 1 && std::string(argv[1]) == "download";
    const std::string copyTo = downloadOnly && argc > 2 ? argv[2] : "";
    // The process id keeps two runs at the same time apart. The closing slash is required, since
    // MeasureFileImport joins file names straight onto this path.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-ebay-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    bool ok = true;
    {
        // The peer lives in this inner block, so it is gone before curl_global_cleanup and the
        // removal of the folder.
        CEbayPeer peer;
        // The orders come from the same generator functions that InsertRaw calls, which is how the
        // raw import can work out its rows without reading the CSV file.
        for (int n = 0; n < kOrders; ++n) peer.orders.push_back({OrderIdOf(n), "", OrderXml(n)});
        const CString host = peer.Start();
        if (host.IsEmpty()) Fail("the fake Trading API did not start");
        const CString ca = CWebPeer::CertificateFile();
        // The client is given the same certificate file that DownloadRaw passes as CURLOPT_CAINFO.
        NetSetCaBundle(ca);
        const CEbaySite site = EbayPeerSite(host);
        // The page size is stored before any CEbayApi object is made, and so before the builder
        // below forms its requests.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", kPerPage);
        // The raw side posts the client's own page requests.
        std::vector<std::string> bodies;
        {
            CEbayApi builder(site, false, 0, false);
            for (int page = 1; page <= kOrders / kPerPage; ++page)
                bodies.push_back(builder.BuildGetOrdersRequest(page, false, CString()));
        }
        CEbayApi pathOf(site, false, 0, false);
        const std::string url = "https://" + host.str() + pathOf.CallPath("GetOrders");

        std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
        for (int run = 0; run < kRuns; ++run) {
            // The two sides take turns within each round, so a slow spell of the machine is
            // likelier to touch both than one alone.
            auto start = std::chrono::steady_clock::now();
            double cpu = ThreadCpu();
            const Seen client = DownloadWithClient(site);
            clientCpu.push_back(ThreadCpu() - cpu);
            clientWall.push_back(Seconds(start));
            start = std::chrono::steady_clock::now();
            cpu = ThreadCpu();
            const Seen raw = DownloadRaw(url, bodies, ca.str());
            rawCpu.push_back(ThreadCpu() - cpu);
            rawWall.push_back(Seconds(start));
            // The comparison covers ids, line counts and their sequence. The size check is needed
            // as well, since two sides that both lost the same orders would still be equal.
            if (client.size() != kOrders || raw != client) Fail("the two sides read different orders or lines");
        }
        const Spread cw = SpreadOf(clientWall), rw = SpreadOf(rawWall), cc = SpreadOf(clientCpu), rc = SpreadOf(rawCpu);
        std::printf(
            "%d eBay orders of 1 to 5 lines in %d pages from a loopback peer; both sides read the same ids "
            "and line counts\n",
            kOrders, kOrders / kPerPage);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "raw libcurl + pugixml, median of 5",
                    rw.median, rw.min, rw.max, rc.median);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n",
                    "CEbayApi download + EbayOrders.csv, median of 5", cw.median, cw.min, cw.max, cc.median);
        std::printf("%-52s %.2f wall, %.2f thread CPU (goal 1.5 or less: %s)\n", "ratio", cw.median / rw.median,
                    cc.median / rc.median, cw.median / rw.median <= 1.5 ? "met" : "missed");
        // Part (b): the last run's file imported into an SQLite site.
        if (!copyTo.empty())
            std::filesystem::copy_file(GetProgramFilePath("EbayOrders.csv").str(), copyTo,
                                       std::filesystem::copy_options::overwrite_existing);
        if (!downloadOnly && !MeasureFileImport(folder, GetProgramFilePath("EbayOrders.csv").str(), kOrders)) ok = false;
    }
    curl_global_cleanup();
    // After a mismatch the program leaves here, before the folder is removed, so the differing
    // site files can still be opened.
    if (!ok) return 1;
    std::filesystem::remove_all(folder);
    return 0;
}
