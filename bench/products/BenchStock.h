// The two sides of the product benchmark: the order lines both import, the
// SQLite C API's look-ups and stock moves, and the digest of the stock and log rows.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct BenchLine {
    std::string sku, title;
    long qty;
};
struct BenchOrder {
    std::vector<BenchLine> lines;
};

[[noreturn]] void BenchFail(const std::string& what);
// Numbers of a "[a][b]" list (a kit's component ids or quantities); none for a null list.
inline std::vector<long> BenchNumbers(const char* list) {
    std::vector<long> out;
    for (const char* p = list ? std::strchr(list, '[') : nullptr; p; p = std::strchr(p + 1, '['))
        out.push_back(std::atol(p + 1));
    return out;
}
// Finds each line's product by its eBay map SKU or main SKU, moves its stock
// (and a kit's components) and logs each move, a transaction per order; the seconds taken.
double MoveStockRaw(const std::string& siteFile, const std::vector<BenchOrder>& orders);
// Rows and a checksum of the products' stock and of the stock log.
struct StockDigest {
    long long rows = 0;
    unsigned long long sum = 1469598103934665603ULL;
    bool operator==(const StockDigest& o) const { return rows == o.rows && sum == o.sum; }
};
StockDigest DigestOf(const std::string& siteFile);
// The same digest read through the layer from any site connection.
class CDatabaseConnection;
StockDigest DigestOf(CDatabaseConnection& conn);

// The product record's moves on the given connection (the current site when
// connect is empty); the seconds taken.
double MoveThroughRecord(const std::vector<BenchOrder>& orders, const char* connect = "");
// The products of the benchmark written into a site.
void MakeProducts(CDatabaseConnection& conn);
// The same moves on a MariaDB test server (TVLO_MARIADB_*), the record against
// raw ODBC prepared statements; prints the medians and the ratio, or why there are none.
void RunMariaDb(const std::vector<BenchOrder>& orders, int runs);
