// The product benchmark: the look-ups and stock moves of an import of 10,000
// order lines (2,000 orders, 5,000 products, a third mapped, some kits) through
// FindOrCreateLineProduct and UpdateStockForOrder on an SQLite site, against
// SQLite's C API finding each line's product by SKU, moving its stock and
// logging it, a transaction per order on both sides; both are checked to leave
// the same stock and log rows before the ratio is printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchStock.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "products/ProductRecord.h"

namespace fs = std::filesystem;

namespace {
// The numbers belong together: 10,000 lines dealt over 2,000 orders make exactly five lines each.
constexpr int kProducts = 5000, kOrders = 2000, kLines = 10000;

// Pads to five digits, so 7 becomes "P00007". MakeProducts and MakeOrders both build their SKUs
// here, which is why each line finds its product.
CString Sku(int n) {
    CString s;
    s.Format("P%05d", n);
    return s;
}

}  // namespace

// The products: every 3rd mapped for eBay as "M-" + its SKU, every 50th a kit of the two before it.
void MakeProducts(CDatabaseConnection& conn) {
    // One transaction for all the inserts, since a commit for each of them would make the set-up
    // much slower.
    conn.m_database.BeginTrans();
    for (int n = 1; n <= kProducts; ++n) {
        CString ids, qtys;
        // Product 50 gets "[49][48]" with "[2][1]", so selling one takes two of 49 and one of 48.
        // The components are never multiples of 50 themselves, so kits do not nest.
        if (n % 50 == 0) {
            ids.Format("[%d][%d]", n - 1, n - 2);
            qtys = "[2][1]";
        }
        ExecuteBound(conn,
                     "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
                     "nSellPackSize, bLogStock, sComponentID, sComponentQty, bUpdateFromComponents, sEbay) VALUES "
                     "(?, ?, 0, 1, 1000000, 0, 1, 1, ?, ?, 0, '')",
                     {BoundLong(n), BoundText(Sku(n)), BoundText(ids), BoundText(qtys)});
        ExecuteBound(conn,
                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES "
                     "(?, ?, ?, 0, 0, 0)",
                     {BoundLong(n), BoundLong(n), BoundText("Product " + Sku(n))});
        // Product 3 is mapped as "M-P00003". Product 150 is both mapped and a kit, so that
        // combination is covered too.
        if (n % 3 == 0)
            ExecuteBound(conn,
                         "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) "
                         "VALUES (?, ?, ?, 1, '', -1, '')",
                         {BoundLong(n), BoundLong(n), BoundText("M-" + Sku(n))});
    }
    conn.m_database.CommitTrans();
}

namespace {
std::vector<BenchOrder> MakeOrders() {
    std::vector<BenchOrder> orders(kOrders);
    // A fixed seed gives the same orders in each run and on both sides, without which times and
    // digests could not be compared.
    unsigned seed = 3;
    for (int l = 0; l < kLines; ++l) {
        // The unsigned arithmetic wraps by definition. The shifts below drop the lowest bits,
        // which repeat in short cycles in this kind of generator. The first seed becomes
        // 3310558080, which gives product 1868 and quantity 1, so the first line asks for
        // "P01868".
        seed = seed * 1103515245u + 12345u;
        const int n = 1 + static_cast<int>((seed >> 8) % kProducts);
        BenchLine line{(n % 3 == 0 ? "M-" + std::string(Sku(n).GetString()) : std::string(Sku(n).GetString())),
                       "Product " + std::string(Sku(n).GetString()), 1 + static_cast<long>((seed >> 4) % 3)};
        orders[static_cast<size_t>(l % kOrders)].lines.push_back(line);
    }
    return orders;
}

}  // namespace

double MoveThroughRecord(const std::vector<BenchOrder>& orders, const char* connect) {
    CDatabaseConnection conn(FALSE, connect);
    if (!conn.IsOpen()) BenchFail("cannot open the site");
    const auto start = std::chrono::steady_clock::now();
    CStringArray line;
    // The call below takes the whole line as an array of columns; only the title in 1 and the SKU
    // in 2 are filled here.
    line.SetSize(24);
    for (const BenchOrder& order : orders) {
        if (!conn.m_database.BeginTrans()) BenchFail("no transaction");
        // Each order gets a new record inside its own transaction, so making the record is part of
        // the measured time.
        CProductRecord product(nullptr, &conn, FALSE, FALSE);
        for (const BenchLine& l : order.lines) {
            line[1] = l.title.c_str();
            line[2] = l.sku.c_str();
            BOOL added = FALSE;
            long id = -1;
            CString sku =
                product.FindOrCreateLineProduct(&added, line, "GBP", "", &id, 0, FALSE, -1, "", -1, "bench", -1);
            // Each ordered SKU belongs to an existing product. If one were created instead, the
            // run would measure inserts and the raw side would have no matching row.
            if (id == -1 || added) BenchFail("no product for " + l.sku);
            product.UpdateStockForOrder(-1, sku, line[1], 1, 0, 1, l.qty, "", "Order");
        }
        // Asked once per order before the commit, so an order with a failed stock write is not
        // committed.
        if (product.StockWriteFailed()) BenchFail("a stock write failed");
        conn.m_database.CommitTrans();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    // The process id in the folder name keeps benchmarks running at the same time apart.
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-products-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    // Both variables are set before the first call into the layer, so that what it looks up
    // through them lies in the temporary folder.
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", site = home + "websites/Bench/QW_Orders.mdb";
    const std::string raw = folder + "/raw.mdb";
    {
        // Creates an empty file, which SQLite accepts as a database without tables.
        std::FILE* f = std::fopen(site.c_str(), "w");
        if (f) std::fclose(f);
    }
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) BenchFail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    {
        // The block closes the connection before the file is copied as the template.
        CDatabaseConnection conn;
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) BenchFail("cannot make the site");
        MakeProducts(conn);
    }
    ReplaceSiteFile(site, templ);
    const std::vector<BenchOrder> orders = MakeOrders();
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        // Both sides start each run from the same untouched copy, with full stock and no log rows
        // of an earlier run.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        engine.push_back(MoveThroughRecord(orders));
        baseline.push_back(MoveStockRaw(raw, orders));
        const StockDigest a = DigestOf(site), b = DigestOf(raw);
        // The 5,000 product rows alone are part of the digest, so a count no higher than that
        // means that nothing was logged. Two empty logs would be equal too and prove nothing.
        if (!(a == b) || a.rows <= kProducts)
            BenchFail("the two sides left different stock or log rows: " + std::to_string(a.rows) + " and " +
                      std::to_string(b.rows));
    }
    const Spread e = SpreadOf(engine), r = SpreadOf(baseline);
    std::printf("product look-ups and stock moves of %d order lines (%d orders, %d products) on SQLite, %d runs\n",
                kLines, kOrders, kProducts, runs);
    std::printf("  record median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f\n",
                e.median, e.min, e.max, r.median, r.min, r.max, e.median / r.median);
    std::printf("  every run: both sides left the same stock and log rows; goal: record within 2 times raw\n");
    // Passes on the same orders, so the MariaDB figures come from the same lines as the SQLite
    // ones.
    RunMariaDb(orders, runs);
    fs::remove_all(folder);
    return 0;
}
