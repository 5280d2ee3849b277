// The SQLite baseline of the product benchmark: each line's product found by
// SKU, its stock (and its components') moved and logged through prepared statements.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BenchStock.h"
#include "bench/support/RawSqlite.h"

namespace {
// Hands BenchFail to the helper as its error handler, so failed SQL ends the program with this
// benchmark's own message.
void Exec(sqlite3* db, const char* sql) { RawExec(db, sql, BenchFail); }

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) { return RawPrepare(db, sql, BenchFail); }

// The first column of the first row as a number, or -1.
long One(sqlite3_stmt* s) {
    // A miss and a step error both give -1, so either one sends the caller on to the next look-up
    // or to BenchFail.
    long v = sqlite3_step(s) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(s, 0)) : -1;
    // A statement that has returned a row must be reset before a new value can be bound to it.
    sqlite3_reset(s);
    return v;
}

}  // namespace

// Ends the process at once without unwinding the caller, so an open transaction is never committed
// and temporary files stay on disk.
[[noreturn]] void BenchFail(const std::string& what) {
    std::fprintf(stderr, "bench_products: %s\n", what.c_str());
    std::exit(1);
}

double MoveStockRaw(const std::string& siteFile, const std::vector<BenchOrder>& orders) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + siteFile);
    Exec(db, "PRAGMA journal_mode=WAL");
    // In WAL mode this setting syncs the log at checkpoints and not at each commit, so the 2,000
    // commits do not each wait for the disk.
    Exec(db, "PRAGMA synchronous=NORMAL");
    sqlite3_stmt* byMap = Prepare(db, "SELECT nProductID FROM TProductMap WHERE sSKU = ? AND nSellingPlatform = 1");
    sqlite3_stmt* bySku = Prepare(db, "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0");
    sqlite3_stmt* read =
        Prepare(db, "SELECT nCurrentStock, sComponentID, sComponentQty, sSKU FROM TProductMain WHERE nID = ?");
    sqlite3_stmt* update = Prepare(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?");
    sqlite3_stmt* log = Prepare(db,
                                "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, "
                                "dtDateTime) VALUES (?, ?, 4, 'Order', ?, ?, datetime('now'))");
    const auto start = std::chrono::steady_clock::now();
    for (const BenchOrder& order : orders) {
        // Takes the write lock at once, so the stock read below cannot be changed by another
        // writer before it is updated.
        Exec(db, "BEGIN IMMEDIATE");
        for (const BenchLine& line : order.lines) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 lets it measure
            // the length up to the terminator.
            sqlite3_bind_text(byMap, 1, line.sku.c_str(), -1, SQLITE_TRANSIENT);
            long id = One(byMap);
            if (id == -1) {
                sqlite3_bind_text(bySku, 1, line.sku.c_str(), -1, SQLITE_TRANSIENT);
                id = One(bySku);
            }
            if (id == -1) BenchFail("no product for " + line.sku);
            struct Move {
                long id, qty;
            };
            std::vector<Move> moves = {{id, line.qty}};
            // Components are appended to the list being walked, hence the index. One of product
            // 100 with "[99][98]" and "[2][1]" gives the moves (100, 1), (99, 2) and (98, 1).
            for (size_t m = 0; m < moves.size(); ++m) {
                sqlite3_bind_int64(read, 1, moves[m].id);
                if (sqlite3_step(read) != SQLITE_ROW) BenchFail("product gone");
                long stock = static_cast<long>(sqlite3_column_int64(read, 0)) - moves[m].qty;
                // The text pointers from SQLite are valid only until the statement is stepped or
                // reset, so the lists and the SKU are copied before the reset. A plain product has
                // an empty list and adds no moves.
                std::vector<long> ids = BenchNumbers(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
                std::vector<long> qtys = BenchNumbers(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)));
                std::string sku = reinterpret_cast<const char*>(sqlite3_column_text(read, 3));
                sqlite3_reset(read);
                // Writes the finished stock instead of a difference, and the log row below repeats
                // the same number.
                sqlite3_bind_int64(update, 1, stock);
                sqlite3_bind_int64(update, 2, moves[m].id);
                if (sqlite3_step(update) != SQLITE_DONE) BenchFail("update failed");
                sqlite3_reset(update);
                sqlite3_bind_text(log, 1, sku.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(log, 2, moves[m].id);
                sqlite3_bind_int64(log, 3, stock);
                sqlite3_bind_int64(log, 4, moves[m].qty);
                if (sqlite3_step(log) != SQLITE_DONE) BenchFail("log failed");
                sqlite3_reset(log);
                // Multiplies the quantity per kit by the number of kits moved. Both lists need the
                // same length, as one index reads them.
                for (size_t c = 0; c < ids.size(); ++c) moves.push_back({ids[c], moves[m].qty * qtys[c]});
            }
        }
        Exec(db, "COMMIT");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // All statements must be finalized first, because sqlite3_close refuses to close a connection
    // that still has some.
    for (sqlite3_stmt* s : {byMap, bySku, read, update, log}) sqlite3_finalize(s);
    sqlite3_close(db);
    return seconds;
}

// Runs the same two queries and the same arithmetic as the digest read through the layer, so
// either digest can be compared with the other. Change both together.
StockDigest DigestOf(const std::string& siteFile) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + siteFile);
    StockDigest d;
    for (const char* sql : {"SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID",
                            "SELECT nID, nChangeCode, nStockChange, nCurrentStock FROM TStockLog ORDER BY nAutoID"}) {
        sqlite3_stmt* s = Prepare(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++d.rows;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The values are mixed in one after another, so their order counts as well as
                // their size; the unsigned product wraps on overflow.
                d.sum = (d.sum ^ static_cast<unsigned long long>(sqlite3_column_int64(s, c))) * 1099511628211ULL;
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return d;
}
