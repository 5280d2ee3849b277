// The order status benchmark: 5,000 two-line orders marked paid with their stock taken (a transaction per order)
// and then shipped line by line, through the status commands on an SQLite site, against SQLite's C API making the
// same updates, stock moves and stock-log rows; both sides are checked to leave the same TOrder, TOrderLine,
// TProductMain and TStockLog rows before the ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "bench/support/ThreadCpu.h"
#include "commands/OrderStatusCommands.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/Recordset.h"

namespace fs = std::filesystem;

namespace {
constexpr int kOrders = 5000, kProducts = 400;
// Both sides write this fixed text as payment and dispatch date, so the date columns can be
// compared exactly.
const char kWhen[] = "2026/01/05 10:00";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_orderstatus: %s\n", what.c_str());
    std::exit(1);
}

// Order o has lines 2o and 2o + 1, each of a product that several orders share.
long ProductOf(long line) { return 1 + line % kProducts; }
long QtyOf(long line) { return 1 + line % 3; }

// Fills a site whose schema exists, in one transaction. It goes through bound parameters, so the
// same code serves SQLite and MariaDB.
void MakeRows(CDatabaseConnection& conn) {
    conn.m_database.BeginTrans();
    for (long p = 1; p <= kProducts; ++p) {
        CString sku;
        sku.Format("SKU%04ld", p);
        // Each product starts with 100,000 in stock and loses at most 75 (25 lines of up to 3), so
        // no run comes near the out-of-stock level of 0.
        ExecuteBound(conn,
                     "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
                     "nSellPackSize, bLogStock, bUpdateFromComponents) VALUES (?, ?, 0, 1, 100000, 0, 1, 1, 0)",
                     {BoundLong(p), BoundText(sku)});
        ExecuteBound(conn,
                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState) VALUES "
                     "(?, ?, 'Item', 0, 0, 0)",
                     {BoundLong(p), BoundLong(p)});
    }
    for (long o = 1; o <= kOrders; ++o) {
        CString invoice;
        invoice.Format("INV%05ld", o);
        // The orders start unpaid and unshipped, with a payment status other than 10 and nothing
        // paid. The raw updates test for just that before they change a row.
        ExecuteBound(conn,
                     "INSERT INTO TOrder (nOrderSeq, sInvoiceNumber, nState, nPaymentStatus, nShippedStatus, "
                     "dGrandTotal, dTotalPaid, sPaymentDate, sDispatchDate, sTrackingID) VALUES "
                     "(?, ?, 0, 6, 0, 12.5, 0, '', '', '')",
                     {BoundLong(o), BoundText(invoice)});
        for (long line = 2 * o; line <= 2 * o + 1; ++line)
            ExecuteBound(conn,
                         "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, nQty, nShipped, nLineType) "
                         "VALUES (?, ?, ?, ?, 0, 0)",
                         {BoundLong(line), BoundLong(o), BoundLong(ProductOf(line)), BoundLong(QtyOf(line))});
    }
    conn.m_database.CommitTrans();
}

// Makes a comma-separated list: Ids(1, 5, 2) gives "1,3,5". The comma is left out while the list
// is empty, and a from above to gives an empty text.
CString Ids(long from, long to, long step) {
    CString ids;
    for (long i = from; i <= to; i += step) {
        CString one;
        one.Format(ids.IsEmpty() ? "%ld" : ",%ld", i);
        ids += one;
    }
    return ids;
}

// The commands: every order marked paid with stock, then every line shipped in line mode.
double ThroughCommands(const char* connect = "") {
    CDatabaseConnection conn(FALSE, connect);
    if (!conn.IsOpen()) Fail("cannot open the site");
    const CString orders = Ids(1, kOrders, 1), lines = Ids(2, 2 * kOrders + 1, 1);
    const double start = ThreadCpu();
    if (!MarkOrdersPaid(conn, orders, kWhen, true)) Fail("marking paid failed");
    if (!ShipOrderLines(conn, orders, lines, true, kWhen, false)) Fail("shipping failed");
    return ThreadCpu() - start;
}

// The same through SQLite's C API: per order its paid update and, when it changed the order, the stock of its
// lines taken and logged, in one transaction; then, in one more, the lines and the orders whose units all shipped.
double ThroughSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open " + file);
    // With a write-ahead log and synchronous=NORMAL, SQLite does not sync the file at every
    // commit, which matters with a transaction per order.
    RawExec(db, "PRAGMA journal_mode=WAL", Fail);
    RawExec(db, "PRAGMA synchronous=NORMAL", Fail);
    // The test for status 10 makes the update change no row when the order is paid already. The
    // stock is taken only when one row changed, so it cannot be taken twice for an order.
    sqlite3_stmt* paid = RawPrepare(db,
                                    "UPDATE TOrder SET nPaymentStatus = 10, sPaymentDate = ?, dTotalPaid = dGrandTotal "
                                    "WHERE nPaymentStatus <> 10 AND nOrderSeq = ?",
                                    Fail);
    sqlite3_stmt* invoice = RawPrepare(db, "SELECT sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?", Fail);
    sqlite3_stmt* lines =
        RawPrepare(db, "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", Fail);
    sqlite3_stmt* stock = RawPrepare(db, "SELECT nCurrentStock, sSKU FROM TProductMain WHERE nID = ?", Fail);
    sqlite3_stmt* update = RawPrepare(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?", Fail);
    sqlite3_stmt* log = RawPrepare(db,
                                   "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, "
                                   "dtDateTime) VALUES (?, ?, 4, ?, ?, ?, datetime('now'))",
                                   Fail);
    sqlite3_stmt* complete =
        RawPrepare(db, "SELECT nOrderSeq FROM TOrderLine GROUP BY nOrderSeq HAVING SUM(nShipped) >= SUM(nQty)", Fail);

    // The statements are prepared before the clock starts, so the loop measures only binding,
    // stepping and committing.
    const double start = ThreadCpu();
    for (long o = 1; o <= kOrders; ++o) {
        // IMMEDIATE takes the write lock at the start of the transaction instead of at its first
        // write.
        RawExec(db, "BEGIN IMMEDIATE", Fail);
        sqlite3_bind_text(paid, 1, kWhen, -1, SQLITE_STATIC);
        sqlite3_bind_int64(paid, 2, o);
        RawStep(db, paid, Fail);
        if (sqlite3_changes(db) == 1) {
            sqlite3_bind_int64(invoice, 1, o);
            std::string note = "Order ";
            if (sqlite3_step(invoice) == SQLITE_ROW)
                note += reinterpret_cast<const char*>(sqlite3_column_text(invoice, 0));
            sqlite3_reset(invoice);
            note += " Marked as Paid";
            sqlite3_bind_int64(lines, 1, o);
            // The lines are read to the end and the statement reset before any stock changes, so
            // no read is open while the updates run.
            std::vector<std::pair<long, long>> moves;
            while (sqlite3_step(lines) == SQLITE_ROW)
                moves.emplace_back(sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 1));
            sqlite3_reset(lines);
            for (const auto& [product, qty] : moves) {
                sqlite3_bind_int64(stock, 1, product);
                if (sqlite3_step(stock) != SQLITE_ROW) Fail("product gone");
                const long current = static_cast<long>(sqlite3_column_int64(stock, 0)) - qty;
                // Copied because the text belongs to the statement and is gone once it is reset.
                const std::string sku = reinterpret_cast<const char*>(sqlite3_column_text(stock, 1));
                sqlite3_reset(stock);
                sqlite3_bind_int64(update, 1, current);
                sqlite3_bind_int64(update, 2, product);
                RawStep(db, update, Fail);
                sqlite3_bind_text(log, 1, sku.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(log, 2, product);
                sqlite3_bind_text(log, 3, note.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(log, 4, current);
                sqlite3_bind_int64(log, 5, qty);
                RawStep(db, log, Fail);
            }
        }
        RawExec(db, "COMMIT", Fail);
    }
    RawExec(db, "BEGIN IMMEDIATE", Fail);
    // The ticked lines in one statement, as the list names them (the line number has no index of its own).
    RawExec(db,
            std::string("UPDATE TOrderLine SET nShipped = nQty WHERE nQty <> 0 AND nOrderLineSeq IN (") +
                Ids(2, 2 * kOrders + 1, 1).GetString() + ")",
            Fail);
    // The orders whose units have all shipped, read in one pass.
    std::string whole;
    // Runs inside the transaction that has just set the shipped quantities, so it already sees
    // them.
    while (sqlite3_step(complete) == SQLITE_ROW)
        whole += (whole.empty() ? "" : ",") + std::to_string(sqlite3_column_int64(complete, 0));
    sqlite3_reset(complete);
    // Then those orders in one statement (by the order number alone the planner takes the shipped-state index).
    if (!whole.empty())
        RawExec(db,
                std::string("UPDATE TOrder SET nShippedStatus = 1, sDispatchDate = '") + kWhen +
                    "' WHERE nShippedStatus = 0 AND nOrderSeq IN (" + whole + ")",
                Fail);
    RawExec(db, "COMMIT", Fail);
    const double seconds = ThreadCpu() - start;
    for (sqlite3_stmt* s : {paid, invoice, lines, stock, update, log, complete}) sqlite3_finalize(s);
    sqlite3_close(db);
    return seconds;
}

// The time stamp of the stock log is left out, since each side takes it from the clock. The log is
// read in the order it was written, so the sides must also make their stock moves in the same
// sequence.
const char* const kCompared[] = {
    "SELECT nOrderSeq, nPaymentStatus, sPaymentDate, dTotalPaid, nShippedStatus, sDispatchDate FROM TOrder "
    "ORDER BY nOrderSeq",
    "SELECT nOrderLineSeq, nShipped FROM TOrderLine ORDER BY nOrderLineSeq",
    "SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID",
    "SELECT nID, nChangeCode, sMsg, nStockChange, nCurrentStock FROM TStockLog ORDER BY nAutoID"};

// The compared columns of the four tables, row by row.
std::vector<std::string> RowsOf(const std::string& file) {
    return RawRows(file, {kCompared[0], kCompared[1], kCompared[2], kCompared[3]}, Fail);
}

// The same rows read through the layer (numbers in their stored form on each engine: compared as numbers).
std::vector<std::string> RowsAt(const std::string& connect) {
    CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
    if (!conn.IsOpen()) Fail("cannot open the MariaDB site");
    std::vector<std::string> out;
    for (const char* sql : kCompared) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
        const short columns = static_cast<short>(rs.GetODBCFieldCount());
        CString v;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string row;
            for (short c = 0; c < columns; ++c) {
                rs.GetFieldValue(c, v);
                row += std::string(v.GetString()) + "|";
            }
            out.push_back(row);
        }
    }
    return out;
}

void Check(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc)) Fail(std::string("raw ODBC: ") + what);
}

// Owns one prepared statement handle and frees it at the end of its scope. Copying is deleted
// because two owners would free the same handle. It must be destroyed before its connection
// closes, so it is declared after the link.
struct Statement {
    SQLHSTMT st = SQL_NULL_HSTMT;
    Statement(SQLHDBC dbc, const char* sql) {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        Check(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS), sql);
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, st); }
    void Run() { Check(SQLExecute(st), "execute"); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

void Direct(SQLHDBC dbc, const std::string& sql) {
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS), "statement");
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

// The raw side on MariaDB: prepared statements, the product rows locked as the commands lock them.
double ThroughRawOdbc(const std::string& connect) {
    MariaDbRawLink link(connect, [](const char* what) { Fail(what); });
    SQLHDBC dbc = link.dbc;
    // With autocommit off, a transaction starts by itself at the first statement and lasts until
    // SQLEndTran, so the loop needs no BEGIN.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    char when[32] = {}, note[300] = {}, sku[256] = {};
    std::snprintf(when, sizeof when, "%s", kWhen);
    SQLLEN whenLen = SQL_NTS, noteLen = SQL_NTS, skuLen = SQL_NTS;
    // ODBC keeps the addresses given to SQLBindParameter and reads the values at each execute.
    // These variables must therefore outlive the statements' runs and be set before Run, and they
    // need binding only once.
    SQLBIGINT order = 0, product = 0, stock = 0, qty = 0;
    Statement paid(dbc,
                   "UPDATE TOrder SET nPaymentStatus = 10, sPaymentDate = ?, dTotalPaid = dGrandTotal WHERE "
                   "nPaymentStatus <> 10 AND nOrderSeq = ?");
    Statement invoice(dbc, "SELECT sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?");
    Statement lines(dbc, "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq");
    // FOR UPDATE holds the product row until the commit, so no other connection can change the
    // stock between this read and the update that follows from it.
    Statement read(dbc, "SELECT nCurrentStock, sSKU FROM TProductMain WHERE nID = ? FOR UPDATE");
    Statement update(dbc, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?");
    Statement log(dbc,
                  "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, dtDateTime) "
                  "VALUES (?, ?, 4, ?, ?, ?, NOW())");
    SQLBindParameter(paid.st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, when, sizeof when, &whenLen);
    for (Statement* s : {&invoice, &lines})
        SQLBindParameter(s->st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &order, 0, nullptr);
    SQLBindParameter(paid.st, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &order, 0, nullptr);
    SQLBindParameter(read.st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &product, 0, nullptr);
    SQLBindParameter(update.st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &stock, 0, nullptr);
    SQLBindParameter(update.st, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &product, 0, nullptr);
    SQLBindParameter(log.st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, sku, sizeof sku, &skuLen);
    SQLBindParameter(log.st, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &product, 0, nullptr);
    SQLBindParameter(log.st, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 299, 0, note, sizeof note, &noteLen);
    SQLBindParameter(log.st, 4, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &stock, 0, nullptr);
    SQLBindParameter(log.st, 5, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &qty, 0, nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The loop counter is itself the bound parameter of three statements, so counting on is all it
    // takes to point them at the next order.
    for (order = 1; order <= kOrders; ++order) {
        paid.Run();
        SQLLEN changed = 0;
        SQLRowCount(paid.st, &changed);
        if (changed == 1) {
            char number[64] = {};
            SQLLEN ind = 0;
            invoice.Run();
            if (SQL_SUCCEEDED(SQLFetch(invoice.st))) SQLGetData(invoice.st, 1, SQL_C_CHAR, number, sizeof number, &ind);
            // An open cursor must be closed before the same statement can be executed again for
            // the next order.
            SQLCloseCursor(invoice.st);
            std::snprintf(note, sizeof note, "Order %s Marked as Paid", number);
            std::vector<std::pair<SQLBIGINT, SQLBIGINT>> moves;
            lines.Run();
            while (SQL_SUCCEEDED(SQLFetch(lines.st))) {
                SQLBIGINT p = 0, q = 0;
                SQLGetData(lines.st, 1, SQL_C_SBIGINT, &p, 0, &ind);
                SQLGetData(lines.st, 2, SQL_C_SBIGINT, &q, 0, &ind);
                moves.emplace_back(p, q);
            }
            SQLCloseCursor(lines.st);
            for (const auto& [p, q] : moves) {
                // Setting product serves the read, the update and the log together, as all three
                // are bound to it. stock and qty must be set before the update and the log run.
                product = p;
                read.Run();
                if (!SQL_SUCCEEDED(SQLFetch(read.st))) Fail("product gone");
                SQLBIGINT current = 0;
                SQLGetData(read.st, 1, SQL_C_SBIGINT, &current, 0, &ind);
                SQLGetData(read.st, 2, SQL_C_CHAR, sku, sizeof sku, &ind);
                SQLCloseCursor(read.st);
                stock = current - q;
                qty = q;
                update.Run();
                log.Run();
            }
        }
        // Commits per order, like the SQLite side. The line and order updates after the loop share
        // one further transaction.
        Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    }
    Direct(dbc, std::string("UPDATE TOrderLine SET nShipped = nQty WHERE nQty <> 0 AND nOrderLineSeq IN (") +
                    Ids(2, 2 * kOrders + 1, 1).GetString() + ")");
    std::string whole;
    {
        Statement complete(dbc,
                           "SELECT nOrderSeq FROM TOrderLine GROUP BY nOrderSeq HAVING SUM(nShipped) >= SUM(nQty)");
        complete.Run();
        while (SQL_SUCCEEDED(SQLFetch(complete.st))) {
            SQLBIGINT o = 0;
            SQLLEN ind = 0;
            SQLGetData(complete.st, 1, SQL_C_SBIGINT, &o, 0, &ind);
            whole += (whole.empty() ? "" : ",") + std::to_string(o);
        }
        SQLCloseCursor(complete.st);
    }
    if (!whole.empty())
        Direct(dbc, std::string("UPDATE TOrder SET nShippedStatus = 1, sDispatchDate = '") + kWhen +
                        "' WHERE nShippedStatus = 0 AND nOrderSeq IN (" + whole + ")");
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The MariaDB figures: the commands against raw ODBC, each on a fresh site of the test server, wall time.
void RunMariaDb(int runs) {
    if (!MariaDbBenchServerSet("  ")) return;
    std::vector<double> commands, baseline;
    for (int run = 0; run < runs; ++run) {
        // Both sites are made anew for each run, as orders already paid and shipped would give the
        // commands nothing to do.
        MariaDbBenchSite ours("tvlobench_os_", [](const char* what) { Fail(what); });
        MariaDbBenchSite raw("tvlobench_osraw_", [](const char* what) { Fail(what); });
        for (const MariaDbBenchSite* site : {&ours, &raw}) {
            CDatabaseConnection conn(FALSE, ("ODBC;" + site->connect).c_str());
            MakeRows(conn);
        }
        // This time also takes in opening the connection and building the id lists inside
        // ThroughCommands.
        const auto start = std::chrono::steady_clock::now();
        ThroughCommands(("ODBC;" + ours.connect).c_str());
        commands.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        baseline.push_back(ThroughRawOdbc(raw.connect));
        if (RowsAt(ours.connect) != RowsAt(raw.connect)) Fail("MariaDB: the two sides left different rows");
    }
    const Spread c = SpreadOf(commands), r = SpreadOf(baseline);
    std::printf(
        "  MariaDB (wall time): commands median %.3f s (min %.3f, max %.3f); raw ODBC median %.3f s (min %.3f, "
        "max %.3f); ratio %.2f; both sides left the same rows\n",
        c.median, c.min, c.max, r.median, r.min, r.max, c.median / r.median);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-orderstatus-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", site = home + "websites/Bench/QW_Orders.mdb";
    const std::string raw = folder + "/raw.mdb";
    {
        // Leaves an empty file at the site's path, which SQLite accepts as a database without
        // tables. CreateSiteSchema then adds them.
        std::FILE* f = std::fopen(site.c_str(), "w");
        if (f) std::fclose(f);
    }
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) Fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    // The raw side writes a log row for every stock move, so stock logging is switched on for the
    // commands as well; the compared rows include the log.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", true);
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) Fail("cannot make the site");
        MakeRows(conn);
    }
    ReplaceSiteFile(site, templ);
    std::vector<double> commands, baseline;
    for (int run = 0; run < runs; ++run) {
        // The first argument is the source. Both sides start each run from the same template, so
        // no order is paid or shipped yet, and the copying is not timed.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        commands.push_back(ThroughCommands());
        baseline.push_back(ThroughSqlite(raw));
        const std::vector<std::string> a = RowsOf(site), b = RowsOf(raw);
        // A full site gives 25,400 rows: 5,000 orders, 10,000 lines, 400 products and 10,000 log
        // rows. The lower bound of 25,000 keeps two sides that both did nothing, or lost their
        // log, from passing as equal.
        if (a != b || a.size() < static_cast<size_t>(kOrders * 5)) {
            // Reports the first row that differs. If the shared part is equal, one side is longer
            // or both are short, and the counts are reported instead.
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i] != b[i]) Fail("the two sides differ at row " + std::to_string(i) + ": " + a[i] + " / " + b[i]);
            Fail("the two sides left " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " rows");
        }
    }
    const Spread c = SpreadOf(commands), r = SpreadOf(baseline);
    std::printf(
        "%d two-line orders marked paid with stock, then shipped line by line, on SQLite, %d runs (thread CPU)\n",
        kOrders, runs);
    std::printf("  commands median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f\n",
                c.median, c.min, c.max, r.median, r.min, r.max, c.median / r.median);
    std::printf(
        "  every run: TOrder, TOrderLine, TProductMain and TStockLog rows the same; goal: within 2 times raw\n");
    // The MariaDB run needs the setting the other way round from the SQLite part above, and it is
    // put back afterwards.
    SetMySqlSetting(TRUE);
    RunMariaDb(runs);
    SetMySqlSetting(FALSE);
    fs::remove_all(folder);
    return 0;
}
