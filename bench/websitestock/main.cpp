// Times the website stock update of 5,000 products with an eBay and a Magento 1.X
// listing each (10,000 listings, fake shops on loopback) through
// UpdateWebsiteStockLevels, against the SQLite C API reading the same product and
// mapping rows and libcurl sending the same requests (Magento's login on one
// connection, then each stock change, eBay's and Magento's, on a fresh connection,
// as the clients send changes). The raw side builds its bodies from the rows; both sides'
// recorded bodies are compared before a ratio is printed.
#include <curl/curl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "EbayPeer.h"
#include "MagentoPeer.h"
#include "bench/support/BenchSite.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/ConnectionIds.h"
#include "platform/net/NetTransfer.h"

namespace {

// Not const because main may replace it from the command line. It must be at least 1: the
// templates are made from the requests for product 1.
int kProducts = 5000;
constexpr int kRuns = 5;
const char kEbayText[] = "#[3][0][x][AgAAbenchtoken]";

void Fail(const std::string& what) {
    std::fprintf(stderr, "websitestock: %s\n", what.c_str());
    std::exit(1);
}
void FailText(const char* what) { Fail(what); }

// Replaces the first match only. A missing value ends the program, so a template that no longer
// fits the client's bodies cannot be sent half filled.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) Fail("a template lacks " + from);
    text.replace(at, from.size(), to);
}

// One listing as the raw side reads it.
struct RawListing {
    // 1 for an eBay listing and 18 for a Magento one, as main seeds them.
    long platform;
    std::string item, sku;
    // The level to send, after the display limit has been applied.
    long qty;
};

// The products' listings on enabled shops, in the order the update sends them: eBay's, then Magento's.
std::vector<RawListing> ReadRows(const std::string& site, const std::string& ids) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(site.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("no raw site");
    // Stock level to send by product id. Products without stock control are not in it, which is
    // how their listings get left out further down.
    std::map<long, long> qty;
    sqlite3_stmt* s = RawPrepare(
        db,
        ("SELECT nID, nCurrentStock, nDisplayStockLevel FROM TProductMain WHERE nID IN (" + ids +
         ") AND bUseStockControl <> 0 ORDER BY nID")
            .c_str(),
        Fail);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const long current = sqlite3_column_int64(s, 1), display = sqlite3_column_int64(s, 2);
        // A display level of 0 means no limit; otherwise the smaller number is sent. Product 1 has
        // stock 100001 and display 0, so 100001 is sent; product 3 has 100003 and 50, so 50 is
        // sent. With stock 20 and display 50 it would be 20.
        qty[sqlite3_column_int64(s, 0)] = display == 0 || current < display ? current : display;
    }
    // The same variable takes the next statement, so this one must be finalized first.
    sqlite3_finalize(s);
    std::vector<RawListing> ebay, magento;
    s = RawPrepare(db,
                   ("SELECT nProductID, nConnectID, nSellingPlatform, sItem, sSKU FROM TProductMap WHERE nProductID "
                    "IN (" +
                    ids + ") ORDER BY nProductID, nID")
                       .c_str(),
                   Fail);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto found = qty.find(sqlite3_column_int64(s, 0));
        if (found == qty.end()) continue;
        // The text pointers are valid only until the next step, so the strings copy them here.
        // Both columns must be non-NULL, as they are in the seeded rows, because a std::string
        // cannot be built from a null pointer.
        RawListing l{sqlite3_column_int64(s, 2), reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                     reinterpret_cast<const char*>(sqlite3_column_text(s, 4)), found->second};
        (l.platform == 1 ? ebay : magento).push_back(l);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Each part keeps the query's order by product and mapping id. The bodies are later compared
    // by position, so this order matters.
    ebay.insert(ebay.end(), magento.begin(), magento.end());
    return ebay;
}

// Sets every option that changes between requests, because the handle is used again and again. It
// fails on transport errors only; an HTTP error page comes back as a normal reply, so callers look
// for a success text in it.
std::string Post(CURL* curl, const std::string& url, const std::string& body, bool fresh) {
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // Must be set both ways, as the option stays on the handle. 0 lets libcurl use an open
    // connection if it has one.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    if (curl_easy_perform(curl) != CURLE_OK) Fail("a raw request failed");
    return reply;
}

// The header list is not copied: the caller keeps it until the handle is cleaned up, then frees
// it.
CURL* Handle(const std::string& caFile, curl_slist* headers) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    return curl;
}

// The bodies of the first run, with the first listing's values as the places to fill.
struct Templates {
    std::string ebay, magentoLogin, magento, session;
    // The values to search for in the templates. They must be exactly what main seeds for product
    // 1, or Replace ends the program.
    RawListing first, firstMagento;
};

// Reads the rows, then turns each into a request by filling a copy of the matching template. The
// reading and the filling are part of the timed work.
void RawUpdate(const std::string& site, const std::string& ids, const Templates& t, const std::string& ebayUrl,
               const std::string& magentoUrl, const std::string& caFile) {
    const std::vector<RawListing> rows = ReadRows(site, ids);
    curl_slist* ebayHeaders = curl_slist_append(nullptr, "SOAPAction: \"\"");
    curl_slist* magentoHeaders = curl_slist_append(nullptr, "SOAPAction: \"urn:Action\"");
    CURL* ebay = Handle(caFile, ebayHeaders);
    CURL* magento = Handle(caFile, magentoHeaders);
    // Empty at the start of every run, so each run logs in once, when it reaches its first Magento
    // listing.
    std::string session;
    for (const RawListing& l : rows) {
        if (l.platform == 1) {
            std::string body = t.ebay;
            // The > and < tie the match to the whole text of an element. A bare E-1 could also
            // match inside a longer value.
            Replace(body, ">" + t.first.item + "<", ">" + l.item + "<");
            Replace(body, ">" + std::to_string(t.first.qty) + "<", ">" + std::to_string(l.qty) + "<");
            Replace(body, ">" + t.first.sku + "<", ">" + l.sku + "<");
            if (Post(ebay, ebayUrl, body, true).find("Success") == std::string::npos) Fail("eBay refused raw");
            continue;
        }
        if (session.empty()) {
            const std::string reply = Post(magento, magentoUrl, t.magentoLogin, false);
            // The id runs from "sess-" up to the next tag: a reply with >sess-7< gives sess-7.
            const size_t at = reply.find("sess-");
            if (at == std::string::npos) Fail("no raw session");
            session = reply.substr(at, reply.find('<', at) - at);
        }
        std::string body = t.magento;
        // The template still holds the session of the client's first run, which has to give way to
        // the one this run logged in with.
        Replace(body, t.session, session);
        // The listing's item is not filled in for Magento. If the client's bodies carried it, the
        // comparison in main would fail from the second product on.
        Replace(body, ">" + t.firstMagento.sku + "<", ">" + l.sku + "<");
        Replace(body, ">" + std::to_string(t.firstMagento.qty) + "<", ">" + std::to_string(l.qty) + "<");
        // The closing tag of the normal response is the proof of success; a SOAP fault does not
        // contain it.
        if (Post(magento, magentoUrl, body, true).find("</ns1:catalogInventoryStockItemUpdateResponse>") ==
            std::string::npos)
            Fail("Magento refused raw");
    }
    curl_easy_cleanup(ebay);
    curl_easy_cleanup(magento);
    curl_slist_free_all(ebayHeaders);
    curl_slist_free_all(magentoHeaders);
}

// The update rewrites the list it is given. 5,000 product ids go in, and 10,000 entries, one per
// listing, must come back, which is 9,999 commas.
void ClientUpdate(CDatabaseConnection& connection, const std::string& ids) {
    CRemoteProcess remote(true);
    CString list = ids.c_str();
    remote.UpdateWebsiteStockLevels(connection, list, nullptr, false, false, -1);
    if (std::count(list.str().begin(), list.str().end(), ',') != 2 * kProducts - 1) Fail("the client missed listings");
}

// A run's bodies: eBay's stock calls, then Magento's changes with the session made neutral.
std::vector<std::string> Recorded(CEbayPeer& ebay, CMagentoPeer& magento, size_t& magentoFrom) {
    std::vector<std::string> bodies = ebay.Bodies("ReviseInventoryStatus");
    ebay.ClearCalls();
    const std::vector<CMagentoPeer::Request> requests = magento.Requests();
    for (size_t i = magentoFrom; i < requests.size(); ++i) {
        // Logins and other calls are left out, so they are not part of the comparison.
        if (requests[i].call != "catalogInventoryStockItemUpdate") continue;
        std::string body = requests[i].body;
        const size_t at = body.find("sess-");
        // The two sides log in separately and may get different ids. With the same word in place
        // of both, equal changes compare as equal.
        if (at != std::string::npos) body.replace(at, body.find('<', at) - at, "SESSION");
        bodies.push_back(body);
    }
    // Moves past the skipped calls as well, so that the next run does not look at them again.
    magentoFrom = requests.size();
    return bodies;
}

}  // namespace

// The product count may be given (a quick look); 5,000 otherwise.
int main(int argc, char** argv) {
    // 0, a negative number or text that is not a number gives 1.
    if (argc > 1) kProducts = std::max(1, std::atoi(argv[1]));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CEbayPeer ebay;
    CMagentoPeer magento;
    const BenchSite site = MakeBenchSite("websitestock", [](const std::string&) {}, FailText);
    NetSetCaBundle(CWebPeer::CertificateFile());
    const CString ebayHost = ebay.Start(), magentoHost = magento.Start();
    if (ebayHost.IsEmpty() || magentoHost.IsEmpty()) Fail("the fake shops did not start");
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebayHost);
    // Both settings are written before the first update, which has to reach the listings of both
    // shops to pass the count in ClientUpdate.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockEbay", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockMagento", true);
    long ebayId = 0, magentoId = 0;
    {
        // The connection ends with this block, before the raw handle below writes to the same
        // site.
        CDatabaseConnection connection;
        ebayId = GetConnectionId(&connection, kEbayText);
        magentoId = GetConnectionId(&connection, magento.Definition(0));
    }
    if (ebayId <= 0 || magentoId <= 0) Fail("no shop accounts");
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(site.site.c_str(), &db) != SQLITE_OK) Fail("no site");
        // One transaction for 5,000 products and 10,000 mappings, in place of a commit for each
        // insert.
        RawExec(db, "BEGIN", Fail);
        // bUseStockControl is -1, which passes the <> 0 test in ReadRows.
        sqlite3_stmt* product = RawPrepare(db,
                                           "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, "
                                           "nCurrentStock, nDisplayStockLevel, bLogStock) VALUES (?, ?, 0, -1, ?, ?, 0)",
                                           Fail);
        sqlite3_stmt* map = RawPrepare(db,
                                       "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                       "sSKU, sName) VALUES (?, ?, ?, ?, ?, ?, '')",
                                       Fail);
        for (int n = 1; n <= kProducts; ++n) {
            const std::string sku = "SKU-" + std::to_string(n);
            sqlite3_bind_int(product, 1, n);
            sqlite3_bind_text(product, 2, sku.c_str(), -1, SQLITE_TRANSIENT);
            // Gives each product a different stock, so that a level sent for the wrong product
            // shows up in the comparison.
            sqlite3_bind_int(product, 3, 100000 + n);
            // Every third product has a display limit, so both outcomes of the rule in ReadRows
            // occur. Product 1 has none, and its template therefore holds 100001.
            sqlite3_bind_int(product, 4, n % 3 == 0 ? 50 : 0);
            RawStep(db, product, Fail);
            for (int shop = 0; shop < 2; ++shop) {
                const std::string item = std::to_string(shop == 0 ? 11000000 + n : 70000 + n);
                const std::string mapSku = (shop == 0 ? "E-" : "M-") + std::to_string(n);
                // Unique over all products, with eBay before Magento: product 1 gets 2 and 3,
                // product 2 gets 4 and 5.
                sqlite3_bind_int(map, 1, 2 * n + shop);
                sqlite3_bind_int(map, 2, n);
                sqlite3_bind_int(map, 3, shop == 0 ? ebayId : magentoId);
                sqlite3_bind_int(map, 4, shop == 0 ? 1 : 18);
                sqlite3_bind_text(map, 5, item.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(map, 6, mapSku.c_str(), -1, SQLITE_TRANSIENT);
                RawStep(db, map, Fail);
            }
        }
        // Statements must be finalized before sqlite3_close, which otherwise refuses to close the
        // connection.
        sqlite3_finalize(product);
        sqlite3_finalize(map);
        RawExec(db, "COMMIT", Fail);
        sqlite3_close(db);
    }
    std::string ids;
    for (int n = 1; n <= kProducts; ++n) ids += (n > 1 ? "," : "") + std::to_string(n);

    auto owned = std::make_unique<CDatabaseConnection>();
    CDatabaseConnection& connection = *owned;
    // A first run gives the bodies the raw side fills.
    size_t magentoFrom = 0;
    ClientUpdate(connection, ids);
    // The requests are read directly because the templates need the login body and the real
    // session id, and Recorded leaves out the first and overwrites the second.
    const std::vector<CMagentoPeer::Request> first = magento.Requests();
    Templates t;
    // Product 1 as seeded above. Its listing is the first one sent for each shop, so these values
    // stand in the first bodies.
    t.first = {1, "11000001", "E-1", 100001};
    t.firstMagento = {18, "70001", "M-1", 100001};
    for (const CMagentoPeer::Request& r : first) {
        // The empty() tests keep the first body of each kind and ignore the later ones.
        if (r.call == "login" && t.magentoLogin.empty()) t.magentoLogin = r.body;
        if (r.call == "catalogInventoryStockItemUpdate" && t.magento.empty()) t.magento = r.body;
    }
    const size_t at = t.magento.find("sess-");
    if (at == std::string::npos) Fail("no session in the Magento bodies");
    t.session = t.magento.substr(at, t.magento.find('<', at) - at);
    // This also clears or passes the first run's requests, so the first timed run starts with a
    // clean record.
    const std::vector<std::string> firstBodies = Recorded(ebay, magento, magentoFrom);
    if (firstBodies.size() != 2u * kProducts) Fail("the first run sent " + std::to_string(firstBodies.size()));
    // Recorded puts eBay's bodies first, so the front one is the eBay change for product 1.
    t.ebay = firstBodies.front();
    const std::string ebayUrl = "https://" + ebayHost.str() + CEbayApi(CString(kEbayText), false, 1, false).CallPath(
                                                                   "ReviseInventoryStatus");
    const std::string magentoUrl = "https://" + magentoHost.str() + magento.v1Path;
    const std::string caFile = CWebPeer::CertificateFile().str();

    std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        double cpu = ThreadCpu();
        ClientUpdate(connection, ids);
        // The clocks are read before Recorded, which keeps the copying and rewriting of the bodies
        // out of the time.
        clientCpu.push_back(ThreadCpu() - cpu);
        clientWall.push_back(Seconds(start));
        const std::vector<std::string> client = Recorded(ebay, magento, magentoFrom);
        start = std::chrono::steady_clock::now();
        cpu = ThreadCpu();
        RawUpdate(site.site, ids, t, ebayUrl, magentoUrl, caFile);
        rawCpu.push_back(ThreadCpu() - cpu);
        rawWall.push_back(Seconds(start));
        const std::vector<std::string> raw = Recorded(ebay, magento, magentoFrom);
        // Compares the client with the first run and the raw side with the client, so all three
        // must agree in every round before a ratio is printed.
        if (client != firstBodies || raw != client) Fail("the two sides sent different requests");
    }
    std::printf(
        "%d products with an eBay and a Magento 1.X listing each (%d requests a run) to loopback shops; both sides "
        "sent the same bodies in the same order\n",
        kProducts, 2 * kProducts);
    const Spread cw = SpreadOf(clientWall), rw = SpreadOf(rawWall), cc = SpreadOf(clientCpu), rc = SpreadOf(rawCpu);
    std::printf("%-50s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n",
                "raw SQLite + libcurl, median of 5", rw.median, rw.min, rw.max, rc.median, rc.min, rc.max);
    std::printf("%-50s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n",
                "UpdateWebsiteStockLevels, median of 5", cw.median, cw.min, cw.max, cc.median, cc.min, cc.max);
    // For example, medians of 3 s for the client and 2 s for the raw side give 1.50, which meets
    // the goal. The exit code is 0 either way.
    const double wall = cw.median / rw.median, cpuRatio = cc.median / rc.median;
    std::printf("%-50s %.2f wall, %.2f thread CPU (goal 2 or less: wall %s, thread CPU %s)\n", "ratio", wall,
                cpuRatio, wall <= 2 ? "met" : "missed", cpuRatio <= 2 ? "met" : "missed");
    // The connection is destroyed before libcurl is shut down and the folder with its database is
    // deleted.
    owned.reset();
    curl_global_cleanup();
    std::filesystem::remove_all(site.folder);
    return 0;
}
