// Times the removal of customers without orders over 200,000 customers and
// 150,000 orders on an SQLite site, against the SQLite C API doing the same
// (the orders' customers read into a set, the customers read once, DELETEs of
// 1000 numbers). Both sides start from copies of one file; the customers left
// are compared equal before a ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "core/ProductGeneration.h"
#include "database/CustomerPurge.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SqlDialect.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace {

// Seed and the closing printout both use these two counts, so changing them changes the work for
// both sides alike. The invoice formula in Seed relies on orders being three quarters of
// customers.
const int kCustomers = 200000;
const int kOrders = 150000;
const int kRuns = 5;

// Also handed to the Raw helpers as their error callback. It ends the process at once, so after a
// failure the temporary folder stays on disk.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "customerpurge: %s\n", what.c_str());
    std::exit(1);
}

// Customers: one in 20 a supplier, one in 50 marked deleted. Orders name
// three customers in four as invoice customer, some others only as delivery customer.
void Seed(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the seed");
    // One transaction around both insert loops; otherwise each of the 350,000 rows would be
    // committed on its own.
    RawExec(db, "BEGIN", Fail);
    sqlite3_stmt* c =
        RawPrepare(db, "INSERT INTO TCustomer (nCustSeq, sName, nType, nState) VALUES (?, ?, ?, ?)", Fail);
    for (int i = 1; i <= kCustomers; ++i) {
        const std::string name = "Customer " + std::to_string(i);
        sqlite3_bind_int(c, 1, i);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since name is gone at the end of the
        // iteration.
        sqlite3_bind_text(c, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // The test for 20 comes first, so customer 140 gets type 2 although 7 divides it too;
        // customer 7 gets 1 and customer 8 gets 0. Types 0 and 1 can be removed, type 2 only when
        // the state is 1.
        sqlite3_bind_int(c, 3, i % 20 == 0 ? 2 : i % 7 == 0 ? 1 : 0);
        // Customer 100 is type 2 and also state 1, so it can be removed; customer 20 is type 2
        // with state 0 and stays.
        sqlite3_bind_int(c, 4, i % 50 == 0 ? 1 : 0);
        RawStep(db, c, Fail);
    }
    // A statement still open would make sqlite3_close refuse to close the database.
    sqlite3_finalize(c);
    sqlite3_stmt* o = RawPrepare(
        db, "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (?, ?, ?, ?)", Fail);
    for (int k = 1; k <= kOrders; ++k) {
        // Multiplying before dividing skips every fourth number: k = 1, 2, 3, 4 give customers 2,
        // 3, 5, 6. The last k, 150,000, wraps round to customer 1. No multiple of 4 is ever an
        // invoice customer.
        const int invoice = (k * 4 / 3) % kCustomers + 1;
        const int delivery = k % 10 == 0 ? (invoice + 7) % kCustomers + 1 : invoice;
        const std::string sales = "S" + std::to_string(k);
        sqlite3_bind_int(o, 1, k);
        sqlite3_bind_text(o, 2, sales.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(o, 3, invoice);
        sqlite3_bind_int(o, 4, delivery);
        RawStep(db, o, Fail);
    }
    sqlite3_finalize(o);
    RawExec(db, "COMMIT", Fail);
    sqlite3_close(db);
}

// The same removal through the SQLite C API.
void RawPurge(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the raw copy");
    sqlite3_busy_timeout(db, 5000);
    // The site connection's own settings.
    RawExec(db, "PRAGMA journal_mode=WAL", Fail);
    RawExec(db, "PRAGMA synchronous=NORMAL", Fail);
    RawExec(db, "PRAGMA temp_store=MEMORY", Fail);
    // Numbers in this set are never deleted. Both order columns go in, and duplicates collapse.
    std::unordered_set<long> used;
    sqlite3_stmt* s = RawPrepare(db, "SELECT nInvoiceSeq, nDeliverySeq FROM TOrder", Fail);
    while (sqlite3_step(s) == SQLITE_ROW) {
        used.insert(sqlite3_column_int(s, 0));
        used.insert(sqlite3_column_int(s, 1));
    }
    sqlite3_finalize(s);
    // Only candidates are read: any type when the state is 1, otherwise types below 2. The list is
    // read to its end before the first DELETE, so no SELECT is open on the table while its rows
    // go.
    s = RawPrepare(db, "SELECT nCustSeq FROM TCustomer WHERE nState = 1 OR nType < 2", Fail);
    std::vector<long> customers;
    while (sqlite3_step(s) == SQLITE_ROW) customers.push_back(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    std::string list;
    int listed = 0;
    // Sends the collected numbers as one DELETE and empties the list for the next batch. With
    // nothing collected it returns early, so no statement with an empty list is sent.
    auto flush = [&] {
        if (listed == 0) return;
        // No transaction surrounds the batches, so each DELETE commits by itself.
        RawExec(db, "DELETE FROM TCustomer WHERE nCustSeq in (" + list + ")", Fail);
        list.clear();
        listed = 0;
    };
    for (long number : customers) {
        if (used.count(number)) continue;
        // The comma goes in front of every number but the first of a batch, which is why flush
        // must set listed back to 0.
        list += (listed ? "," : "") + std::to_string(number);
        if (++listed >= 1000) flush();
    }
    // Sends the last, partly filled batch. With the seeded data 42,000 customers go (50,000
    // multiples of 4, less 10,000 of type 2, plus 2,000 of those with state 1), which is 42 full
    // batches, so here this call finds nothing left.
    flush();
    sqlite3_close(db);
}

// The fixed order lets main compare two files row by row, whatever order the rows are stored in.
std::vector<std::string> Left(const std::string& file) {
    return RawRows(file, {"SELECT nCustSeq, nType, nState FROM TCustomer ORDER BY nCustSeq"}, Fail);
}

void CopyOver(const std::string& from, const std::string& to) {
    // A write-ahead log left from the previous run belongs to the old database and must not sit
    // beside the new copy. Removing a file that isn't there is no error. No connection to the
    // target may be open here.
    for (const char* tail : {"-wal", "-shm"}) std::filesystem::remove(to + tail);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

int main() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-cp-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder + "websites/Website1");
    setenv("TVLO_HOME", folder.c_str(), 1);
    // Set before the data source is created, so that it is written to this folder's odbc.ini and
    // not to the user's own.
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string seed = folder + "seed.mdb", raw = folder + "raw.mdb";
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", seed.c_str(), FALSE)) Fail("no master site");
    Seed(seed);
    CopyOver(seed, site);
    if (!CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb")) Fail("no data source");
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    std::vector<double> ours, theirs;
    size_t left = 0;
    long statements = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Both removals change their file, so each run needs two new copies of the seed.
        CopyOver(seed, site);
        CopyOver(seed, raw);
        auto start = std::chrono::steady_clock::now();
        RawPurge(raw);
        theirs.push_back(Seconds(start));
        {
            // The block closes the connection before Left reads the file and before the next run
            // copies over it.
            CDatabaseConnection conn;
            if (!conn.IsOpen()) Fail("cannot open the site");
            start = std::chrono::steady_clock::now();
            if (!RemoveCustomersWithoutOrders(conn, &statements)) Fail("the removal failed");
            ours.push_back(Seconds(start));
        }
        // Compared in every run, outside both timed spans, so no ratio is printed for unequal
        // work.
        const std::vector<std::string> a = Left(site), b = Left(raw);
        if (a != b)
            Fail("the sides left different customers: " + std::to_string(a.size()) + " / " + std::to_string(b.size()));
        left = a.size();
    }
    const Spread a = SpreadOf(ours), b = SpreadOf(theirs);
    std::printf("SQLite: %d customers, %d orders; both sides left the same %zu customers (%ld DELETE statements)\n",
                kCustomers, kOrders, left, statements);
    std::printf("  %-40s median %.3f s (min %.3f, max %.3f)\n", "SQLite C API", b.median, b.min, b.max);
    std::printf("  %-40s median %.3f s (min %.3f, max %.3f)\n", "RemoveCustomersWithoutOrders", a.median, a.min, a.max);
    // Medians are divided, so one slow run hardly moves the result: 0.30 s against 0.20 s gives
    // 1.50 and the goal is met.
    std::printf("  ratio %.2f (goal 2 or less: %s)\n", a.median / b.median,
                a.median / b.median <= 2 ? "met" : "missed");
    CloseRegistryStore();
    std::filesystem::remove_all(folder);
    return 0;
}
