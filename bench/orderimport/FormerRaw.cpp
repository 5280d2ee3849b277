// The SQLite baseline of the order import benchmark: the fixture's rows
// through prepared statements in one transaction, and the digest of a site.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchImport.h"
#include "import/NativeOrderFormat.h"

namespace {

// SQLite copies the text, so a caller may pass a value that does not live until the step. The
// length of -1 makes it read up to the terminating zero.
void Text(sqlite3_stmt* s, int i, const CString& v) { sqlite3_bind_text(s, i, v.GetString(), -1, SQLITE_TRANSIENT); }

// Only for statements that return no rows, since SQLITE_ROW counts as a failure too. The reset
// makes the statement ready for new bindings but keeps the old ones, so callers bind every
// parameter again.
void Step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) BenchFail("insert failed");
    sqlite3_reset(s);
}

// FindNativeColumn counts from one, while a line's fields are indexed from zero.
size_t Col(const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); }
}  // namespace

// Ends the process without closing the database. An open transaction is never committed, so SQLite
// drops its rows.
[[noreturn]] void BenchFail(const std::string& what) {
    std::fprintf(stderr, "bench_orderimport: %s\n", what.c_str());
    std::exit(1);
}

double InsertFormerRaw(const std::string& siteFile, const CNativeOrderFixture& fixture) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + siteFile);
    // The columns are found once, outside the timed part, as a hand-written import would.
    const size_t invoice = Col("Invoice Customer"), delivery = Col("Delivery Customer"), notes = Col("Notes");
    const size_t custom1 = Col("Custom:Entered val. 1"), custom2 = Col("Custom:Entered val. 2"),
                 custom50 = Col("Custom:Entered val. 50");
    const size_t title = Col("Item title"), sku = Col("SKU"), quantity = Col("Item quantity"),
                 message = Col("Item Message");
    const auto start = std::chrono::steady_clock::now();
    // SQLite does not let this setting change inside a transaction, so it has to come before
    // BEGIN.
    BenchExec(db, "PRAGMA synchronous = NORMAL");
    BenchExec(db, "BEGIN");
    sqlite3_stmt* order =
        BenchPrepare(db,
                     "INSERT INTO TOrder (nOrderSeq, sSalesNum, mNotes, nInvoiceSeq, nDeliverySeq, nState) "
                     "VALUES (?, ?, ?, ?, ?, 0)");
    sqlite3_stmt* customer =
        BenchPrepare(db, "INSERT INTO TCustomer (nCustSeq, sName, nType, nState) VALUES (?, ?, ?, 0)");
    sqlite3_stmt* custom = BenchPrepare(db, "INSERT INTO TCustomValues (nOrderSeq, C1, C2, C50) VALUES (?, ?, ?, ?)");
    sqlite3_stmt* line =
        BenchPrepare(db,
                     "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sItemTitle, sSKU, nQty, sMessage) "
                     "VALUES (?, ?, ?, ?, ?, ?)");
    // Each counter is raised before use, so the numbers start at 1.
    long orderSeq = 0, custSeq = 0, lineSeq = 0;
    for (const NativeFixtureOrder& o : fixture.orders) {
        // The order's own fields are read from its first line, so every order needs at least one
        // line.
        const NativeOrderLine& first = o.lines[0];
        ++orderSeq;
        // Type 0 is the invoice customer and type 1 the delivery customer. The first order gets
        // customers 1 and 2, the second 3 and 4.
        for (int type = 0; type < 2; ++type) {
            sqlite3_bind_int64(customer, 1, ++custSeq);
            Text(customer, 2, first[type == 0 ? invoice : delivery]);
            sqlite3_bind_int(customer, 3, type);
            Step(customer);
        }
        sqlite3_bind_int64(order, 1, orderSeq);
        Text(order, 2, o.orderId);
        Text(order, 3, first[notes]);
        // After the loop custSeq is the delivery customer, and the invoice customer is the number
        // before it.
        sqlite3_bind_int64(order, 4, custSeq - 1);
        sqlite3_bind_int64(order, 5, custSeq);
        Step(order);
        sqlite3_bind_int64(custom, 1, orderSeq);
        Text(custom, 2, first[custom1]);
        Text(custom, 3, first[custom2]);
        Text(custom, 4, first[custom50]);
        Step(custom);
        for (const NativeOrderLine& l : o.lines) {
            sqlite3_bind_int64(line, 1, ++lineSeq);
            sqlite3_bind_int64(line, 2, orderSeq);
            Text(line, 3, l[title]);
            Text(line, 4, l[sku]);
            sqlite3_bind_int(line, 5, atoi(l[quantity]));
            Text(line, 6, l[message]);
            Step(line);
        }
    }
    for (sqlite3_stmt* s : {order, customer, custom, line}) sqlite3_finalize(s);
    // The commit is inside the timed part because it is what makes the rows permanent.
    BenchExec(db, "COMMIT");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

// Rows are sorted by sales number and the sequence numbers are left out of the sum, so two sites
// that number their orders differently can still agree. The inner joins drop an order that lacks a
// customer or its custom values, which shows in the row count.
RowDigest FormerDigestOf(const std::string& siteFile) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + siteFile);
    RowDigest d;
    for (const char* sql :
         {"SELECT o.sSalesNum, o.mNotes, i.sName, v.sName, c.C1, c.C2, c.C50 FROM TOrder o JOIN TCustomer i ON "
          "i.nCustSeq = o.nInvoiceSeq JOIN TCustomer v ON v.nCustSeq = o.nDeliverySeq JOIN TCustomValues c ON "
          "c.nOrderSeq = o.nOrderSeq ORDER BY o.sSalesNum",
          "SELECT o.sSalesNum, l.sItemTitle, l.sSKU, l.nQty, l.sMessage FROM TOrderLine l JOIN TOrder o ON "
          "o.nOrderSeq = l.nOrderSeq ORDER BY o.sSalesNum, l.nOrderLineSeq"}) {
        sqlite3_stmt* s = BenchPrepare(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++d.rows;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // The text is fetched before its length, so the length is that of the text form,
                // for numbers too. NULL has length 0, so the loop never touches its null pointer.
                const unsigned char* p = sqlite3_column_text(s, i);
                const int n = sqlite3_column_bytes(s, i);
                // This is an FNV-1a step: the byte goes in by XOR, then the sum is multiplied,
                // wrapping at 64 bits.
                for (int k = 0; k < n; ++k) d.sum = (d.sum ^ p[k]) * 1099511628211ULL;
                // A mark after each column keeps "ab", "c" apart from "a", "bc". NULL and empty
                // text still count the same.
                d.sum = (d.sum ^ 0x1F) * 1099511628211ULL;
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return d;
}
