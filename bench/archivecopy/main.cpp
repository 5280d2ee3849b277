// The archive copy benchmark: 10,000 orders of three lines each copied by the
// native importer's copy mode into an archive site that has products, against
// SQLite's C API reading the same joined rows and inserting them, with product
// links, weights and paid totals, in one transaction, in the same run; whole
// rows of every table are checked equal before the ratio is printed, beside
// the ratio against the former baseline of a few columns.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/ArchiveCopySides.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "import/NativeOrderImport.h"

namespace fs = std::filesystem;
using namespace archivesides;

namespace {

// The former check: rows and a sum of the hashes of the 12 columns both former sides wrote.
struct Checksum {
    // Joined rows read, one for each order line, so a missing or doubled row shows here even
    // before the hashes are looked at.
    long long rows = 0;
    // An unsigned sum wraps without harm and does not depend on the order of the rows, so the
    // query needs no ORDER BY. Two equal rows both add to it; with XOR they would cancel out.
    unsigned long long sum = 0;
    bool operator==(const Checksum& o) const { return rows == o.rows && sum == o.sum; }
};

// Record numbers take part in the joins but not in the hashed columns, so two sites that numbered
// their records differently can still give the same checksum. The inner joins drop an order that
// lacks a customer or has no lines, which then shows as a lower row count.
Checksum FormerChecksumOf(const std::string& file) {
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(file.c_str(), &db), "open");
    sqlite3_stmt* st = nullptr;
    Check(
        db,
        sqlite3_prepare_v2(db,
                           "SELECT o.sSalesNum, o.mNotes, o.dGrandTotal, i.sName, d.sName, v.C1, l.sSKU, l.sItemTitle, "
                           "l.nQty, l.dTotal, l.dPCostPrice, l.sTransID FROM TOrder o JOIN TCustomer i ON i.nCustSeq = "
                           "o.nInvoiceSeq JOIN TCustomer d ON d.nCustSeq = o.nDeliverySeq LEFT JOIN TCustomValues v ON "
                           "v.nOrderSeq = o.nOrderSeq JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq",
                           -1, &st, nullptr),
        "checksum");
    Checksum c;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < 12; ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            // NULL reads as an empty text, so the two count as equal here. The bar after each
            // value keeps neighbouring columns apart: "ab" and "c" give "ab|c|", while "a" and
            // "bc" give "a|bc|".
            row += (t ? reinterpret_cast<const char*>(t) : "") + std::string("|");
        }
        ++c.rows;
        // std::hash promises equal results for equal texts within one run of the program, so these
        // sums are for comparing here and not for storing.
        c.sum += std::hash<std::string>()(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return c;
}

// The former baseline: 28 columns of the joined rows read, and only those inserted.
double FormerRawCopy(const std::string& archive, const std::string& source) {
    // The clock covers opening, attaching, preparing, the commit and the close, not just the
    // inserts.
    auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(archive.c_str(), &db), "open");
    Exec(db, "ATTACH DATABASE '" + source + "' AS src");
    // Without a transaction around the loop SQLite would commit each INSERT by itself, and the
    // time would mostly measure those commits.
    Exec(db, "BEGIN");
    sqlite3_stmt *read = nullptr, *customer = nullptr, *order = nullptr, *values = nullptr, *line = nullptr;
    // The src prefix is needed because a bare table name is looked up in the main database first,
    // which is the archive being filled. The LEFT JOINs keep orders without lines, customers or
    // custom values. The ORDER BY keeps the rows of one order together, which the test on
    // lastSource below relies on. The later binds use the column positions, so a column added in
    // the middle shifts them.
    Check(db,
          sqlite3_prepare_v2(
              db,
              "SELECT o.nOrderSeq, o.sSalesNum, o.sSalesSource, o.mNotes, o.dGrandTotal, o.dSubTotal, "
              "o.dTotalTax, o.nPaymentStatus, o.sOrderDate, i.sName, i.sAddress1, i.sPostCode, i.sBuyerID, "
              "d.sName, d.sAddress1, d.sPostCode, d.sBuyerID, v.C1, l.nOrderLineSeq, l.sItemID, l.sSKU, "
              "l.sItemTitle, l.nQty, l.dPrice, l.dTax, l.dTotal, l.dPCostPrice, l.sTransID FROM src.TOrder o "
              "LEFT JOIN src.TOrderLine l ON l.nOrderSeq = o.nOrderSeq LEFT JOIN src.TCustomer i ON "
              "i.nCustSeq = o.nInvoiceSeq LEFT JOIN src.TCustomer d ON d.nCustSeq = o.nDeliverySeq LEFT "
              "JOIN src.TCustomValues v ON v.nOrderSeq = o.nOrderSeq ORDER BY o.nOrderSeq, l.nOrderLineSeq",
              -1, &read, nullptr),
          "read");
    Check(db,
          sqlite3_prepare_v2(db,
                             "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sPostCode, sBuyerID, nType, nState, "
                             "sArchive) VALUES (?, ?, ?, ?, ?, ?, 0, '')",
                             -1, &customer, nullptr),
          "customer");
    Check(
        db,
        sqlite3_prepare_v2(db,
                           "INSERT INTO TOrder (nOrderSeq, sSalesNum, sSalesSource, mNotes, dGrandTotal, dSubTotal, "
                           "dTotalTax, nPaymentStatus, sOrderDate, nInvoiceSeq, nDeliverySeq, nState, sArchive) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')",
                           -1, &order, nullptr),
        "order");
    Check(db, sqlite3_prepare_v2(db, "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (?, ?)", -1, &values, nullptr),
          "values");
    Check(
        db,
        sqlite3_prepare_v2(db,
                           "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, "
                           "dTax, dTotal, dPCostPrice, sTransID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &line, nullptr),
        "line");
    // New record numbers start at 1 in each table, so the target must hold no orders yet; main
    // gives it a new copy of the template first. The -1 makes the first row count as a new order.
    long long lastSource = -1, newOrder = 0, newCustomer = 0, newLine = 0;
    // SQLITE_TRANSIENT makes SQLite take its own copy, as the column's text is gone once the read
    // statement steps on. A NULL column gives a null pointer, which is bound as NULL, so NULL
    // stays NULL.
    auto copyText = [](sqlite3_stmt* to, int at, sqlite3_stmt* from, int column) {
        sqlite3_bind_text(to, at, reinterpret_cast<const char*>(sqlite3_column_text(from, column)), -1,
                          SQLITE_TRANSIENT);
    };
    // The reset makes the statement ready for its next row but keeps the bound values, so each use
    // has to bind every parameter again or the previous row's value is written.
    auto run = [db](sqlite3_stmt* st) {
        Check(db, sqlite3_step(st), "insert");
        sqlite3_reset(st);
    };
    while (sqlite3_step(read) == SQLITE_ROW) {
        const long long sourceOrder = sqlite3_column_int64(read, 0);
        // The join repeats the order's columns on every line. An order of three lines gives three
        // rows: the first writes two customers, the order, its custom values and a line, the other
        // two a line each.
        if (sourceOrder != lastSource) {
            lastSource = sourceOrder;
            long long ids[2];
            // 0 is the invoice customer and 1 the delivery customer. Both are written before the
            // order, which stores their new numbers, and the same index goes into nType.
            for (int k = 0; k < 2; ++k) {
                ids[k] = ++newCustomer;
                sqlite3_bind_int64(customer, 1, ids[k]);
                // The four customer columns start at 9 for the invoice and at 13 for the delivery:
                // with k = 1 and c = 2, column 15, d.sPostCode, goes to parameter 4.
                for (int c = 0; c < 4; ++c) copyText(customer, 2 + c, read, 9 + 4 * k + c);
                sqlite3_bind_int(customer, 6, k);
                run(customer);
            }
            ++newOrder;
            sqlite3_bind_int64(order, 1, newOrder);
            for (int c = 0; c < 3; ++c) copyText(order, 2 + c, read, 1 + c);
            // Unlike the texts, a NULL amount is read as 0 and written as 0.
            for (int c = 0; c < 3; ++c) sqlite3_bind_double(order, 5 + c, sqlite3_column_double(read, 4 + c));
            sqlite3_bind_int(order, 8, sqlite3_column_int(read, 7));
            copyText(order, 9, read, 8);
            sqlite3_bind_int64(order, 10, ids[0]);
            sqlite3_bind_int64(order, 11, ids[1]);
            run(order);
            // A row is written even if the source order had no custom values; C1 is then NULL,
            // which the checksum reads like a missing row.
            sqlite3_bind_int64(values, 1, newOrder);
            copyText(values, 2, read, 17);
            run(values);
        }
        // An order without lines comes as one row with NULL line columns. Its order records are
        // already written above, so just the line is skipped.
        if (sqlite3_column_type(read, 18) == SQLITE_NULL) continue;
        sqlite3_bind_int64(line, 1, ++newLine);
        sqlite3_bind_int64(line, 2, newOrder);
        for (int c = 0; c < 3; ++c) copyText(line, 3 + c, read, 19 + c);
        sqlite3_bind_int(line, 6, sqlite3_column_int(read, 22));
        for (int c = 0; c < 4; ++c) sqlite3_bind_double(line, 7 + c, sqlite3_column_double(read, 23 + c));
        copyText(line, 11, read, 27);
        run(line);
    }
    // Statements still open would make sqlite3_close refuse with SQLITE_BUSY and leave the
    // connection open.
    for (sqlite3_stmt* st : {read, customer, order, values, line}) sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int orders = argc > 1 ? atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    // The process number keeps two benchmarks running at the same time out of each other's files.
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-archive-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home);
    // Both variables are set before any site or data source is made, so the data sources are
    // looked up in the temporary folder's odbc.ini and not in the user's own.
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", source = folder + "/source site.mdb",
                      archive = folder + "/archive site.mdb", raw = folder + "/raw.mdb";
    MakeSchemaSiteFile(templ, "bench_archive_template", Fail);
    FillCatalogue(templ);
    // The source starts from the same template as both targets, so all of them share one schema
    // and one product catalogue.
    ReplaceSiteFile(templ, source);
    FillSource(source, orders);
    if (!CreateAccessDsn("bench_archive_source", source.c_str(), "bench")) Fail("no source data source");
    // The archive file does not exist yet. The data source holds its path, so it serves the new
    // copy put there in each run.
    if (!CreateAccessDsn("bench_archive", archive.c_str(), "bench")) Fail("no archive data source");
    std::vector<double> layer, baseline, former;
    std::set<std::string> leftOut = {"TOrder.sImportDate"};
    long long rowsCompared = 0, valuesCompared = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run starts from archives without orders; rows left by the run before would break
        // the comparison.
        ReplaceSiteFile(templ, archive);
        ReplaceSiteFile(templ, raw);
        double seconds = 0;
        {
            // The connections live in this block so that they are closed before the site files are
            // read below. They are declared before the converter, which uses them through pointers
            // and so must be destroyed first. Opening them is not timed.
            CDatabaseConnection archiveConn(FALSE, "ODBC;DSN=bench_archive");
            CDatabaseConnection sourceConn(FALSE, "ODBC;DSN=bench_archive_source");
            if (!archiveConn.IsOpen() || !sourceConn.IsOpen()) Fail("cannot open the sites");
            CImportSettingsRecord settings;
            settings.pConnection = &archiveConn;
            auto start = std::chrono::steady_clock::now();
            CNativeOrderImport converter("!", settings, false);
            converter.m_pSourceConnection = &sourceConn;
            converter.ProcessFile();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // A copy that skipped orders would look fast, so the count is checked before the time
            // is kept.
            if (converter.GetOrderCount() != orders)
                Fail("the copy mode copied " + std::to_string(converter.GetOrderCount()));
        }
        layer.push_back(seconds);
        baseline.push_back(RawCopy(raw, source));
        wholerows::Site a = wholerows::ReadSite(archive, leftOut, Fail), b = wholerows::ReadSite(raw, leftOut, Fail);
        // Set back in each run, so the printed counts are those of the last run and not a total.
        rowsCompared = valuesCompared = 0;
        const std::string differences = wholerows::Compare(a, b, &rowsCompared, &valuesCompared);
        if (!differences.empty()) Fail("the copy mode and the raw copy wrote different rows:\n" + differences);
        // RawCopy has just filled this file, and the former baseline numbers its records from 1
        // again, so it needs a fresh copy.
        ReplaceSiteFile(templ, raw);
        former.push_back(FormerRawCopy(raw, source));
        // The archive still holds the importer's rows from this run. The row count is tested as
        // well, since two equally incomplete sides would have equal checksums: 10,000 orders must
        // give 30,000 joined rows.
        const Checksum x = FormerChecksumOf(archive), y = FormerChecksumOf(raw);
        if (!(x == y) || x.rows != 3LL * orders) Fail("the former raw copy wrote different rows");
    }
    const Spread l = SpreadOf(layer), r = SpreadOf(baseline), f = SpreadOf(former);
    std::printf("archive copy of %d orders of three lines, %d runs, both sides wrote the same rows\n", orders, runs);
    std::printf(
        "  whole rows compared: %lld rows, %lld values, every table of the site (all but record numbers,\n"
        "  compared through the rows they link, and the import time TOrder.sImportDate)\n",
        rowsCompared, valuesCompared);
    // A ratio above 1 means the copy mode is slower: medians of 0.30 s and 0.20 s print 1.50. The
    // goal is printed but not enforced, so missing it does not change the exit code.
    std::printf(
        "  copy mode median %.3f s (min %.3f, max %.3f); SQLite C API median %.3f s (min %.3f, max %.3f); "
        "ratio %.2f\n",
        l.median, l.min, l.max, r.median, r.min, r.max, l.median / r.median);
    std::printf(
        "  former baseline (28 columns read, 12 compared): raw median %.3f s (min %.3f, max %.3f); ratio %.2f\n",
        f.median, f.min, f.max, l.median / f.median);
    std::printf("  goal: within 2 times\n");
    fs::remove_all(folder);
    return 0;
}
