// The FastPick benchmark: 1,000 scans against an SQLite site of 100,000 orders, each found by its order number and
// given a comment in C7 (every other order already has its custom-value row), through FastPick's look-up and comment
// store, against SQLite's C API doing the same look-ups and writes with prepared statements; the TCustomValues rows
// of both sides are compared before the ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/LocalBenchSite.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "commands/FastPickOrders.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

namespace fs = std::filesystem;

namespace {
// kScans must not exceed kOrders. ScannedOrder steps by 7919, which shares no factor with 100,000,
// so within that limit no order comes up twice; scan 0 takes order 1 and scan 13 takes 1 + 102,947
// % 100,000 = 2,948. The row count that main expects relies on this.
constexpr long kOrders = 100000, kScans = 1000;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_fastpick: %s\n", what.c_str());
    std::exit(1);
}

// Order 1 becomes "SO700001". Each sequence number gives a different text, so a look-up by order
// number has one answer.
std::string NumberOf(long seq) { return "SO" + std::to_string(700000 + seq); }
// Scan i: an order spread over the whole site.
long ScannedOrder(long i) { return 1 + (i * 7919) % kOrders; }
std::string CommentOf(long i) { return "Picked by bench " + std::to_string(i); }

// Fills the site in one transaction, as committing each of some 150,000 inserts by itself would
// take far longer.
void MakeRows(CDatabaseConnection& conn) {
    conn.m_database.BeginTrans();
    for (long o = 1; o <= kOrders; ++o) {
        ExecuteBound(conn, "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, nState) VALUES (?, ?, ?, 0)",
                     {BoundLong(o), BoundText(NumberOf(o).c_str()), BoundText(("INV" + std::to_string(o)).c_str())});
        // Even orders get their row now and odd ones do not. The scans alternate between the two,
        // since an odd step keeps i and the order number of opposite parity: 500 scans must create
        // a row and 500 find one there.
        if (o % 2 == 0) ExecuteBound(conn, "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (?, 'x')", {BoundLong(o)});
    }
    conn.m_database.CommitTrans();
}

// The connection is opened before the clock starts, as on the raw side. Both checks stay inside
// the loop, so a wrong sequence number stops the run before a comment lands on the wrong order.
double ThroughFastPick() {
    CDatabaseConnection conn;
    if (!conn.IsOpen()) Fail("cannot open the site");
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kScans; ++i) {
        const long seq = FindFastPickOrder(conn, NumberOf(ScannedOrder(i)).c_str(), false);
        if (seq != ScannedOrder(i)) Fail("order not found: " + NumberOf(ScannedOrder(i)));
        if (!StoreFastPickComment(conn, seq, CommentOf(i).c_str(), false, 7)) Fail("comment not stored");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each scan its look-up, the row made when missing and the column set, each statement committed by itself.
double ThroughSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open " + file);
    // WAL mode is recorded in the database file, whereas the synchronous level holds for this
    // connection alone and has to be set on each one. No BEGIN follows, so SQLite commits after
    // each statement.
    RawExec(db, "PRAGMA journal_mode=WAL", Fail);
    RawExec(db, "PRAGMA synchronous=NORMAL", Fail);
    sqlite3_stmt* find = RawPrepare(db, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", Fail);
    // Both placeholders take the same order number. If the order has a row already, the SELECT
    // yields nothing and no row is inserted, which is not an error; order 1 gets a new row, order
    // 2 keeps its own.
    sqlite3_stmt* row = RawPrepare(db,
                                   "INSERT INTO TCustomValues (nOrderSeq) SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = "
                                   "? AND NOT EXISTS (SELECT 1 FROM TCustomValues WHERE nOrderSeq = ?)",
                                   Fail);
    sqlite3_stmt* set = RawPrepare(db, "UPDATE TCustomValues SET C7 = ? WHERE nOrderSeq = ?", Fail);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kScans; ++i) {
        const std::string number = NumberOf(ScannedOrder(i)), comment = CommentOf(i);
        sqlite3_bind_text(find, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        // Stays -1 when the step gives no row, which no scanned order can equal, so the check
        // below catches it.
        long seq = -1;
        if (sqlite3_step(find) == SQLITE_ROW) seq = static_cast<long>(sqlite3_column_int64(find, 0));
        // The value has been read out by now, as a column is valid no longer than until the reset.
        // The statement must be reset before the next scan can bind to it, and this also ends its
        // read before the writes begin.
        sqlite3_reset(find);
        if (seq != ScannedOrder(i)) Fail("raw: order not found: " + number);
        sqlite3_bind_int64(row, 1, seq);
        sqlite3_bind_int64(row, 2, seq);
        RawStep(db, row, Fail);
        // This has to follow the insert: an UPDATE that meets no row succeeds without storing
        // anything.
        sqlite3_bind_text(set, 1, comment.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(set, 2, seq);
        RawStep(db, set, Fail);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (sqlite3_stmt* s : {find, row, set}) sqlite3_finalize(s);
    sqlite3_close(db);
    return took;
}

// C1 is read along with C7 to show that the rows present from the start kept their old value.
std::vector<std::string> RowsOf(const std::string& file) {
    return RawRows(file, {"SELECT nOrderSeq, C1, C7 FROM TCustomValues ORDER BY nOrderSeq"}, Fail);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-fastpick-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", raw = folder + "/raw.mdb";
    const std::string site = MakeLocalBenchSite(home, Fail);
    {
        // The block closes the connection before the file is copied as the template; a copy taken
        // while it was open could miss rows still held in a write-ahead log.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        MakeRows(conn);
    }
    ReplaceSiteFile(site, templ);
    std::vector<double> ours, baseline;
    for (int run = 0; run < runs; ++run) {
        // Fresh copies give each run its 500 missing rows again. On a used file all scans would
        // find a row, and the insert would go unmeasured.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        ours.push_back(ThroughFastPick());
        baseline.push_back(ThroughSqlite(raw));
        const std::vector<std::string> a = RowsOf(site), b = RowsOf(raw);
        if (a != b) Fail("the two sides left different TCustomValues rows");
        // Equal sides could still both be wrong, so the count is worked out separately: 50,000
        // rows from MakeRows plus one for each odd order scanned, 50,500 in all.
        size_t expected = kOrders / 2;
        for (long i = 0; i < kScans; ++i) expected += ScannedOrder(i) % 2;
        if (a.size() != expected) Fail("unexpected row count " + std::to_string(a.size()));
    }
    const Spread c = SpreadOf(ours), r = SpreadOf(baseline);
    std::printf("%ld scans against %ld orders on SQLite, each found by its order number with a comment in C7, %d runs\n",
                kScans, kOrders, runs);
    std::printf("  FastPick median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f\n",
                c.median, c.min, c.max, r.median, r.min, r.max, c.median / r.median);
    std::printf("  every run: TCustomValues rows the same on both sides; goal: within 3 times raw\n");
    // Reached when all runs agreed; Fail exits earlier and leaves the folder with both site files.
    fs::remove_all(folder);
    return 0;
}
