// Times the website update after shipping of 2,000 two-line orders (1,000 eBay
// orders, one CompleteSale per line; 1,000 Shopify orders, one fulfilment flow per
// order) to fake shops on loopback through UpdateWebsitesAfterShipping, against the
// SQLite C API reading the same order lines and libcurl sending the requests the
// client's first run recorded, each on a fresh connection as the clients send
// them. Both sides' recorded
// requests are compared before a ratio is printed.
#include <curl/curl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "EbayPeer.h"
#include "ShopifyPeer.h"
#include "bench/support/BenchSite.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/RegistryKey.h"
#include "database/ConnectionIds.h"
#include "platform/net/NetTransfer.h"

namespace {

// Not const because main may replace it from the command line before anything is seeded. It has to
// stay even, since half the orders go to each shop, and the checks on lines and requests are
// computed from it.
int kOrders = 2000;
// The report's labels spell this count out as 5, so the two change together.
constexpr int kRuns = 5;
const char kEbayText[] = "#[3][0][x][AgAAbenchtoken]";
const char kShopifyText[] = "#[benchshop][key][secret]";

// std::exit does not unwind the stack, so the clean-up at the end of main is not reached and the
// remove_all there does not run after a failure.
void Fail(const std::string& what) {
    std::fprintf(stderr, "websiteship: %s\n", what.c_str());
    std::exit(1);
}
// MakeBenchSite gets a callback that takes a C string; Fail takes a std::string, and a pointer to
// it would not convert.
void FailText(const char* what) { Fail(what); }

// The lines the update reads, as the raw side reads them.
size_t ReadLines(const std::string& site, const std::string& ids) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(site.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Fail("no raw site " + site + ": " + sqlite3_errmsg(db));
    // The joined SQL text is a temporary that lives until the end of this full expression, so its
    // c_str() is valid during the call. The LEFT JOIN keeps lines of orders with no customer row.
    // Orders must still be unshipped in every run: a status of 1 would drop their lines and the
    // count in RawShip would no longer fit.
    sqlite3_stmt* s = RawPrepare(
        db,
        ("SELECT TOrder.nOrderSeq, TOrder.nConnectID, TOrderLine.nConnectID2, TOrder.sOrderID, TOrderLine.sItemID, "
         "TOrderLine.nOrderType2, TOrder.sSalesSource, TOrder.sCourier, TOrder.sTrackingInfo, TOrder.sTrackingID, "
         "TOrder.nCourier, TOrderLine.sOrigOrderID, TOrder.sTransactionID, TOrderLine.sTransID, TOrderLine.nOrigQty, "
         "Invoice.sBuyerID FROM (TOrder INNER JOIN TOrderLine ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN "
         "TCustomer AS Invoice ON Invoice.nCustSeq = TOrder.nInvoiceSeq WHERE TOrder.nOrderSeq IN (" +
         ids +
         ") AND TOrder.nShippedStatus <> 1 AND TOrder.nState = 0 AND TOrderLine.nLineType = 0 ORDER BY "
         "TOrder.nOrderSeq, TOrderLine.nOrderLineSeq")
            .c_str(),
        Fail);
    // Stepping makes SQLite produce the rows, but no column values are fetched. Any result other
    // than a row ends the loop, an error included; the caller notices that through the count.
    size_t lines = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++lines;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return lines;
}

// What the fake shops received during one run, in order of arrival for each shop. The order
// between the two shops is not kept.
struct Recorded {
    std::vector<std::string> ebay;                // CompleteSale bodies
    std::vector<CShopifyPeer::Request> shopify;  // method, target and body
    // The sizes are compared first, so the loop can index both lists. Order counts: the same
    // requests in another sequence are unequal. Headers are not compared.
    bool operator==(const Recorded& o) const {
        if (ebay != o.ebay || shopify.size() != o.shopify.size()) return false;
        for (size_t i = 0; i < shopify.size(); ++i)
            if (shopify[i].method != o.shopify[i].method || shopify[i].target != o.shopify[i].target ||
                shopify[i].body != o.shopify[i].body)
                return false;
        return true;
    }
};

// Moves one run's requests out of the peers. eBay's list is cleared, but Shopify's keeps growing,
// so shopifyFrom remembers where the next run starts: after a first run of 4,000 requests it is
// 4,000, and the second run is taken from there. It has to be called once after every run, or two
// runs end up in one record.
Recorded Take(CEbayPeer& ebay, CShopifyPeer& shopify, size_t& shopifyFrom) {
    Recorded r;
    r.ebay = ebay.Bodies("CompleteSale");
    ebay.ClearCalls();
    const std::vector<CShopifyPeer::Request> all = shopify.Requests();
    r.shopify.assign(all.begin() + static_cast<long>(shopifyFrom), all.end());
    shopifyFrom = all.size();
    return r;
}

// Replays the requests in first, all of eBay's and then all of Shopify's. The rows it reads are
// counted but do not shape the requests; the read is there so that its cost is timed too.
void RawShip(const std::string& site, const std::string& ids, const Recorded& first, const std::string& ebayUrl,
             const std::string& shopifyHost, const std::string& authorization, const std::string& caFile) {
    // Two lines per order: 2,000 orders must give 4,000 rows.
    if (ReadLines(site, ids) != 2u * static_cast<size_t>(kOrders)) Fail("the raw side read other lines");
    // libcurl does not copy header lists, so they stay alive until both handles are cleaned up and
    // are freed after that.
    curl_slist* ebayHeaders = curl_slist_append(nullptr, "SOAPAction: \"\"");
    curl_slist* shopifyHeaders = curl_slist_append(nullptr, "Content-Type: application/json");
    shopifyHeaders = curl_slist_append(shopifyHeaders, authorization.c_str());
    CURL* ebay = curl_easy_init();
    CURL* shop = curl_easy_init();
    for (CURL* c : {ebay, shop}) {
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
        // Both handles are used for many requests. Without this libcurl would keep using the open
        // connection and skip the handshake that the client side pays for.
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    }
    curl_easy_setopt(ebay, CURLOPT_HTTPHEADER, ebayHeaders);
    curl_easy_setopt(ebay, CURLOPT_URL, ebayUrl.c_str());
    curl_easy_setopt(shop, CURLOPT_HTTPHEADER, shopifyHeaders);
    for (const std::string& body : first.ebay) {
        std::string reply;
        // libcurl keeps this pointer and does not copy the text. The body belongs to first, which
        // outlives the transfer. Setting it also makes the request a POST.
        curl_easy_setopt(ebay, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(ebay, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(ebay, CURLOPT_WRITEDATA, &reply);
        // An HTTP error status still counts as CURLE_OK here, so the reply text is what shows
        // whether the call succeeded.
        if (curl_easy_perform(ebay) != CURLE_OK || reply.find("Success") == std::string::npos)
            Fail("a raw CompleteSale failed");
    }
    for (const CShopifyPeer::Request& r : first.shopify) {
        std::string reply;
        const std::string url = CShopifyPeer::Url(shopifyHost, r.target);
        curl_easy_setopt(shop, CURLOPT_URL, url.c_str());
        if (r.method == "GET") {
            // The handle still carries the options of the request before it. HTTPGET turns a POST
            // back into a GET, and the null below removes a method name that an earlier request
            // set.
            curl_easy_setopt(shop, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(shop, CURLOPT_CUSTOMREQUEST, nullptr);
        } else {
            curl_easy_setopt(shop, CURLOPT_POSTFIELDS, r.body.c_str());
            curl_easy_setopt(shop, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
            // POST is already the method once POSTFIELDS is set, so null is enough. Another
            // method, such as PUT, goes out with the same body under its own name.
            curl_easy_setopt(shop, CURLOPT_CUSTOMREQUEST, r.method == "POST" ? nullptr : r.method.c_str());
        }
        // The reply string is new in each pass, so its address must be set again; the old one
        // would point to a destroyed string.
        curl_easy_setopt(shop, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(shop) != CURLE_OK || reply.empty()) Fail("a raw Shopify request failed");
    }
    curl_easy_cleanup(ebay);
    curl_easy_cleanup(shop);
    curl_slist_free_all(ebayHeaders);
    curl_slist_free_all(shopifyHeaders);
}

// The update rewrites the list it is given. 2,000 order ids go in, and 4,000 entries, one per
// order line, must come back, which is 3,999 commas. Fewer would mean that some lines were not
// updated.
void ClientShip(CDatabaseConnection& connection, const std::string& ids) {
    CRemoteProcess remote(true);
    CString list = ids.c_str();
    remote.UpdateWebsitesAfterShipping(connection, list, 1700000000, {}, true, false, true, false, true);
    if (std::count(list.str().begin(), list.str().end(), ',') != 2 * kOrders - 1) Fail("the client kept back orders");
}

}  // namespace

// The order count may be given (a quick look); 2,000 otherwise.
int main(int argc, char** argv) {
    // Rounds down to an even number with a minimum of 2: 7 gives 6, while 1 or text that is not a
    // number gives 0 and so 2.
    if (argc > 1) kOrders = std::max(2, std::atoi(argv[1]) / 2 * 2);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CEbayPeer ebay;
    CShopifyPeer shopify;
    const BenchSite site = MakeBenchSite("websiteship", [](const std::string&) {}, FailText);
    // The client side gets the same certificate file that RawShip sets through CURLOPT_CAINFO.
    NetSetCaBundle(CWebPeer::CertificateFile());
    // The keys 5000 + n must equal the sTransID that the Shopify lines get below. With 2,000
    // orders they run from 5000 to 5999, one for each Shopify order.
    for (int n = 0; n < kOrders / 2; ++n)
        shopify.fulfillmentOrders[std::to_string(5000 + n)] =
            "[{\"id\":" + std::to_string(90000 + n) +
            ",\"request_status\":\"unsubmitted\",\"line_items\":[{\"id\":1,\"fulfillment_order_id\":" +
            std::to_string(90000 + n) + "}]}]";
    const CString ebayHost = ebay.Start(), shopifyHost = shopify.Start();
    if (ebayHost.IsEmpty() || shopifyHost.IsEmpty()) Fail("the fake shops did not start");
    // Has to be written before the first client run, so that the eBay calls go to the loopback
    // peer.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebayHost);
    long ebayId = 0, shopifyId = 0;
    {
        // The connection lives only in this block, so it is gone before the raw handle below
        // starts writing to the same site.
        CDatabaseConnection connection;
        ebayId = GetConnectionId(&connection, kEbayText);
        shopifyId = GetConnectionId(&connection, kShopifyText);
    }
    if (ebayId <= 0 || shopifyId <= 0) Fail("no shop accounts");
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(site.site.c_str(), &db) != SQLITE_OK) Fail("no site");
        // One transaction for all rows. Otherwise each of the 8,000 inserts (2,000 orders, 2,000
        // customers, 4,000 lines) would be committed separately.
        RawExec(db, "BEGIN", Fail);
        sqlite3_stmt* order = RawPrepare(db,
                                         "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sOrderID, nState, "
                                         "nShippedStatus, nConnectID, sSalesSource, sCourier, sTrackingID, nCourier) "
                                         "VALUES (?, ?, ?, ?, 0, 0, ?, ?, 'Royal Mail', ?, 0)",
                                         Fail);
        sqlite3_stmt* customer =
            RawPrepare(db, "INSERT INTO TCustomer (nCustSeq, sName, sBuyerID) VALUES (?, 'Ann', ?)", Fail);
        sqlite3_stmt* line = RawPrepare(db,
                                        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sTransID, nOrigQty, "
                                        "nOrderType2, nLineType, nQty) VALUES (?, ?, ?, ?, 1, ?, 0, 1)",
                                        Fail);
        for (int n = 1; n <= kOrders; ++n) {
            const bool isEbay = n % 2 == 1;
            // Numbers each shop's orders from 0: orders 1 and 2 get 0, orders 3 and 4 get 1.
            const int half = (n - 1) / 2;
            const std::string orderId = (isEbay ? "E-" : "#") + std::to_string(1000 + n);
            const std::string tracking = "TRK" + std::to_string(n);
            const std::string buyer = "buyer" + std::to_string(n);
            sqlite3_bind_int(order, 1, n);
            // The invoice number equals the order number, and the customer row below gets it too,
            // so the join in ReadLines finds the buyer.
            sqlite3_bind_int(order, 2, n);
            sqlite3_bind_int(order, 3, n);
            // SQLITE_TRANSIENT makes SQLite copy the text, as these strings end with the pass. The
            // shop names are literals and can be bound as SQLITE_STATIC.
            sqlite3_bind_text(order, 4, orderId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(order, 5, isEbay ? ebayId : shopifyId);
            sqlite3_bind_text(order, 6, isEbay ? "Ebay" : "Shopify", -1, SQLITE_STATIC);
            sqlite3_bind_text(order, 7, tracking.c_str(), -1, SQLITE_TRANSIENT);
            RawStep(db, order, Fail);
            sqlite3_bind_int(customer, 1, n);
            sqlite3_bind_text(customer, 2, buyer.c_str(), -1, SQLITE_TRANSIENT);
            RawStep(db, customer, Fail);
            for (int l = 1; l <= 2; ++l) {
                const std::string item = std::to_string(110000000 + 10 * n + l);
                // Each eBay line has its own transaction, hence one CompleteSale per line. Both
                // lines of a Shopify order share one id, the key of its entry in
                // fulfillmentOrders: order 4 has half 1 and gets 5001.
                const std::string trans = isEbay ? "T" + std::to_string(10 * n + l) : std::to_string(5000 + half);
                sqlite3_bind_int(line, 1, n);
                sqlite3_bind_int(line, 2, 10 * n + l);
                sqlite3_bind_text(line, 3, item.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 4, trans.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(line, 5, isEbay ? 1 : 21);
                RawStep(db, line, Fail);
            }
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(order);
        sqlite3_finalize(customer);
        sqlite3_finalize(line);
        RawExec(db, "COMMIT", Fail);
        sqlite3_close(db);
    }
    std::string ids;
    for (int n = 1; n <= kOrders; ++n) ids += (n > 1 ? "," : "") + std::to_string(n);

    // Held by pointer so that main can destroy the connection before the site folder is removed.
    auto owned = std::make_unique<CDatabaseConnection>();
    CDatabaseConnection& connection = *owned;
    // A first run gives the requests the raw side sends.
    size_t shopifyFrom = 0;
    ClientShip(connection, ids);
    const Recorded first = Take(ebay, shopify, shopifyFrom);
    // 1,000 eBay orders of two lines make 2,000 calls, which equals kOrders. The 1,000 Shopify
    // orders must make 4,000 requests, so four for each order on average.
    if (first.ebay.size() != static_cast<size_t>(kOrders) || first.shopify.size() != 2u * kOrders)
        Fail("the first run sent " + std::to_string(first.ebay.size()) + " and " +
             std::to_string(first.shopify.size()));
    const std::string ebayUrl =
        "https://" + ebayHost.str() + CEbayApi(CString(kEbayText), false, 1, false).CallPath("CompleteSale");
    // RawShip appends this to the header list unchanged, so it has to be a complete header line,
    // name included.
    const std::string authorization =
        CShopifyApi(CShopifySite("benchshop", "key", "secret"), false).GetAuthorizationHeader();
    const std::string caFile = CWebPeer::CertificateFile().str();

    std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        double cpu = ThreadCpu();
        ClientShip(connection, ids);
        // Both client clocks are read before Take, so copying the recorded requests is not part of
        // the time.
        clientCpu.push_back(ThreadCpu() - cpu);
        clientWall.push_back(Seconds(start));
        const Recorded client = Take(ebay, shopify, shopifyFrom);
        start = std::chrono::steady_clock::now();
        cpu = ThreadCpu();
        RawShip(site.site, ids, first, ebayUrl, shopify.Host(), authorization, caFile);
        rawCpu.push_back(ThreadCpu() - cpu);
        rawWall.push_back(Seconds(start));
        const Recorded raw = Take(ebay, shopify, shopifyFrom);
        // Checked before the two sides are compared. The raw side replays the first run, so a
        // client that changed its requests between runs would otherwise look like a fault of the
        // raw side.
        if (!(client == first)) {
            for (size_t i = 0; i < std::min(client.ebay.size(), first.ebay.size()); ++i)
                if (client.ebay[i] != first.ebay[i]) Fail("runs differ: " + client.ebay[i] + "\n" + first.ebay[i]);
            Fail("the client's runs sent different requests");
        }
        if (!(raw == client)) {
            // The counts are printed as raw/client, eBay first and then Shopify, followed by the
            // first Shopify request that differs.
            std::string why = std::to_string(raw.ebay.size()) + "/" + std::to_string(client.ebay.size()) + " " +
                              std::to_string(raw.shopify.size()) + "/" + std::to_string(client.shopify.size());
            for (size_t i = 0; i < std::min(raw.shopify.size(), client.shopify.size()); ++i)
                if (raw.shopify[i].target != client.shopify[i].target || raw.shopify[i].body != client.shopify[i].body ||
                    raw.shopify[i].method != client.shopify[i].method) {
                    why += " " + raw.shopify[i].method + raw.shopify[i].target + raw.shopify[i].body + " vs " +
                           client.shopify[i].method + client.shopify[i].target + client.shopify[i].body;
                    break;
                }
            Fail("the two sides sent different requests " + why);
        }
    }
    std::printf(
        "%d two-line orders (%d eBay CompleteSale calls, %d Shopify fulfilment requests a run) to loopback shops; "
        "both sides sent the same requests in the same order\n",
        kOrders, static_cast<int>(first.ebay.size()), static_cast<int>(first.shopify.size()));
    const Spread cw = SpreadOf(clientWall), rw = SpreadOf(rawWall), cc = SpreadOf(clientCpu), rc = SpreadOf(rawCpu);
    std::printf("%-50s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n",
                "raw SQLite + libcurl, median of 5", rw.median, rw.min, rw.max, rc.median, rc.min, rc.max);
    std::printf("%-50s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n",
                "UpdateWebsitesAfterShipping, median of 5", cw.median, cw.min, cw.max, cc.median, cc.min, cc.max);
    // The goals are judged on the unrounded ratios, so 2.004 prints as 2.00 and still reads
    // "missed". A missed goal does not change the exit code.
    const double wall = cw.median / rw.median, cpuRatio = cc.median / rc.median;
    std::printf("%-50s %.2f wall, %.2f thread CPU (goal 2 or less: wall %s, thread CPU %s)\n", "ratio", wall,
                cpuRatio, wall <= 2 ? "met" : "missed", cpuRatio <= 2 ? "met" : "missed");
    // The connection has to go first, while libcurl is still initialised and the database folder
    // still exists.
    owned.reset();
    curl_global_cleanup();
    std::filesystem::remove_all(site.folder);
    return 0;
}
