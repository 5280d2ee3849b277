// The order lines benchmark: a 200-line order loaded in the order details
// sheet's lines page offscreen, every line changed and saved with OK, against
// SQLite's C API selecting the order and its lines and updating the same rows
// in one transaction (raw ODBC prepared statements on MariaDB when its test
// server is named); both sides must leave the same lines and item count after
// every save. Each run times several saves from the same starting rows.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/LocalBenchSite.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "orders/OrderChangedFlags.h"
#include "orders/OrderSaveSession.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderLinesPage.h"
#include "platform/File.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/ui/UiApp.h"

namespace fs = std::filesystem;

namespace {
// The literals in WriteOrder and ResetServerOrder depend on this count: 200 lines of one item at
// 10 give the subtotal 2000, 200 times 2 tax gives 400, together 2400, and the item count is 200.
// A change here has to be carried into both INSERT statements for TOrder.
constexpr int kLines = 200;
// Saves timed per run, so that a run lasts long enough to measure on a busy
// machine (one SQLite baseline save takes a few milliseconds); the figures are per save.
constexpr int kSqliteRounds = 20, kServerRounds = 4;

// Ends the process through std::exit, so callers need no error path. Destructors of local objects
// and the cleanup at the end of main are skipped, which leaves the site files of a failed run in
// the temp folder.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "orderlines: %s\n", what.c_str());
    std::exit(1);
}

// For statements that return no rows. The message is fetched from the connection right away,
// because a later call on the same connection would replace it.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// The caller owns the connection and closes it. SQLite creates a file that does not exist, so a
// wrong path shows up at the first statement on a table and not here.
sqlite3* Open(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    // Waits up to 5 seconds for a lock held by another connection to the same file before a
    // statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Order 1 with 200 lines.
void WriteOrder(const std::string& file) {
    sqlite3* db = Open(file);
    // One transaction around all the inserts, so that SQLite commits to disk once and not once per
    // line.
    Exec(db, "BEGIN");
    Exec(db,
         "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, sCurrency, sOrderDate, dSubTotal, dSubTotalTax, "
         "dGrandTotal, nTotalItems, nColourSeq, nPaymentStatus, nState, nShippedStatus) VALUES (1, 'S-1', 'INV-1', "
         "'£', '2024/03/05 10:30', 2000, 400, 2400, 200, -1, 6, 0, 0)");
    sqlite3_stmt* line = nullptr;
    // ?2 stands twice, so the item ID and the SKU get the same text from one binding. Price 10,
    // VAT rate 20 and tax 2 agree with the 0.2 factor used by the timed edits.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, "
                           "dVAT, dTax, dTotal, nShipped, dWeight) VALUES (1, ?1, ?2, ?2, ?3, 1, 10, 20, 2, 10, 0, 0)",
                           -1, &line, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    // Line numbers run from 1 to kLines, without gaps. Both timed sides title their lines by
    // position, starting at 1, so position and line number agree.
    for (int i = 1; i <= kLines; ++i) {
        const std::string sku = "SKU-" + std::to_string(i), title = "Zoë's line " + std::to_string(i);
        sqlite3_bind_int(line, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives the reset below, while
        // the strings are destroyed at the end of each pass.
        sqlite3_bind_text(line, 2, sku.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, title.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(line) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        // A statement that has been stepped must be reset before new values can be bound to it;
        // the next sqlite3_bind call would otherwise be refused.
        sqlite3_reset(line);
    }
    // Has to come before the close: sqlite3_close refuses a connection that still has unfinalized
    // statements.
    sqlite3_finalize(line);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

std::string TitleOf(int run, int line) { return "Run " + std::to_string(run) + " line " + std::to_string(line); }

// The lines and item count as both sides must leave them.
std::string Digest(const std::string& file) {
    sqlite3* db = Open(file);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT nOrderLineSeq, sItemTitle, nQty, dTotal FROM TOrderLine WHERE nOrderSeq = 1 ORDER "
                           "BY nOrderLineSeq",
                           -1, &st, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        char row[256];
        // Two decimals hide rounding noise in the stored doubles, so totals that differ far below
        // a penny still compare as equal.
        std::snprintf(row, sizeof row, "%lld|%s|%lld|%.2f;", sqlite3_column_int64(st, 0),
                      reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_int64(st, 2),
                      sqlite3_column_double(st, 3));
        out += row;
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 1", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW)
        Fail(sqlite3_errmsg(db));
    out += "items " + std::to_string(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The sheet opened on the lines page (unlocked), every line changed, OK.
double ThroughThePage(int run, const std::string& lockFolder) {
    // The clock starts before the sheet is constructed, so that loading the order counts as well
    // as the edits and the save.
    const auto start = std::chrono::steady_clock::now();
    COrderDetailsSheet sheet(1, false, true, nullptr, nullptr, COrderLinesPage::POSITION);
    sheet.Shared().m_strSiteName = "Bench";
    sheet.Shared().m_strDatabaseLocation = lockFolder.c_str();
    COrderLinesPage* page = sheet.GetLinesPage();
    bool edited = false;
    // DoModal does not return until the sheet is closed, so the edits are made from this hook,
    // which has to be set beforehand. It captures local variables by reference.
    SetModalDialogHook([&](CDialog& d) {
        // The hook can be called for another dialog too; that one is left alone and edits nothing.
        if (&d != &sheet) return;
        // If the page does not hold exactly kLines lines, or is not editable, nothing is changed
        // and edited stays false, which is reported as a failure after DoModal.
        if (page->m_lines.SlotsInUse() != kLines || !page->IsEditable()) return;
        for (int slot = 0; slot < kLines; ++slot) {
            // A copy of the entry is changed and then handed to EditLine, so the fields not set
            // here keep the values loaded from the order.
            OrderLineEntry line = page->m_lines.m_slots[static_cast<size_t>(slot)];
            line.m_sTitle = TitleOf(run, slot + 1).c_str();
            // At least 2, so even edit 0 changes the stored quantity of 1. With price 10, edit 0
            // gives total 20 and tax 4. ThroughSqlite and ThroughOdbc use the same formulas, and a
            // change to one has to be made in all three.
            line.m_nQty = run + 2;
            line.m_dTotal = line.m_nQty * line.m_dPrice;
            line.m_dTax = line.m_dTotal * 0.2;
            page->m_lines.EditLine(slot, line);
        }
        // The lines were changed directly in the page's list and not through its controls, so the
        // changed flag is set here, before OK is sent.
        SetOrderDetailChanged(ORDER_LINES_CHANGED);
        edited = true;
        // Sends the command of the OK button, so that the sheet goes through its own save and
        // DoModal returns IDOK.
        d.SendMessage(WM_COMMAND, IDOK);
    });
    const INT_PTR result = sheet.DoModal();
    // Removed before anything else, since the hook refers to the sheet and to locals that are gone
    // once this function returns.
    SetModalDialogHook(nullptr);
    // Both checks are needed: IDOK alone does not prove that the hook edited the lines, and edited
    // alone does not prove that the sheet closed with OK.
    if (result != IDOK || !edited) Fail("the sheet did not save the lines");
    return Seconds(start);
}

// The same order and lines selected and the same rows updated through SQLite's C API.
double ThroughSqlite(int run, const std::string& file) {
    // Opening the file, preparing the statements, committing and closing all count towards the
    // baseline time.
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = Open(file);
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would begin as a reader and could
    // still be refused the lock at the first update.
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* total = nullptr;
    // The conditions are joined with ||, so the first statement that fails to prepare stops the
    // chain and the error message belongs to it.
    if (sqlite3_prepare_v2(db,
                           "SELECT sSalesNum, sPurchaseOrderNum, sInvoiceNumber, sPaymentMethod, dInsurance, "
                           "dInsuranceTax, dTotalTax, dGrandTotal, dTotalPnP, dTotalPnPTax, dSubTotal, dSubTotalTax, "
                           "nTotalItems, sOrderDate, nColourSeq, sCurrency FROM TOrder WHERE nOrderSeq = 1",
                           -1, &order, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dTax, dPnP, dPnPTax, "
                           "dTotal, dWeight, nShipped, sMessage FROM TOrderLine WHERE nOrderSeq = 1 ORDER BY "
                           "nOrderLineSeq",
                           -1, &lines, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "UPDATE TOrderLine SET sItemTitle = ?1, nQty = ?2, dTax = ?3, dTotal = ?4 WHERE "
                           "nOrderLineSeq = ?5 AND nOrderSeq = 1",
                           -1, &update, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "UPDATE TOrder SET nTotalItems = ?1, dSubTotal = ?2, dSubTotalTax = ?3 WHERE nOrderSeq = 1",
                           -1, &total, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    // The step makes SQLite find and read the order row; its columns are not fetched, as the
    // updates below do not need them.
    if (sqlite3_step(order) != SQLITE_ROW) Fail("no order");
    // The line numbers and prices are collected first, so the select has been read to its end
    // before the first update changes the same table.
    std::vector<long long> seqs;
    std::vector<double> prices;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        seqs.push_back(sqlite3_column_int64(lines, 0));
        // Columns count from 0 here, so 5 is dPrice. ThroughOdbc binds the same column as 6,
        // because ODBC counts from 1.
        prices.push_back(sqlite3_column_double(lines, 5));
    }
    long items = 0;
    double sales = 0;
    for (size_t i = 0; i < seqs.size(); ++i) {
        // Titles follow the position in the ORDER BY nOrderLineSeq result, just as the page's
        // follow the slot. The digests match only while both orders are the same.
        const std::string title = TitleOf(run, static_cast<int>(i) + 1);
        const int qty = run + 2;
        const double value = qty * prices[i];
        sqlite3_bind_text(update, 1, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(update, 2, qty);
        sqlite3_bind_double(update, 3, value * 0.2);
        sqlite3_bind_double(update, 4, value);
        sqlite3_bind_int64(update, 5, seqs[i]);
        if (sqlite3_step(update) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(update);
        items += qty;
        sales += value;
    }
    // The order row gets sums taken from the updated lines: edit 0 gives 400 items, a subtotal of
    // 4000 and a tax of 800.
    sqlite3_bind_int(total, 1, static_cast<int>(items));
    sqlite3_bind_double(total, 2, sales);
    sqlite3_bind_double(total, 3, sales * 0.2);
    if (sqlite3_step(total) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
    // The order statement was stepped only once and is still on its row. Finalizing all four ends
    // the open reads before COMMIT and lets sqlite3_close succeed.
    for (sqlite3_stmt* st : {order, lines, update, total}) sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return Seconds(start);
}

// ---- MariaDB: the page against raw ODBC prepared statements ----

void Check(SQLRETURN rc, const char* what) {
    // Success with info, such as a driver warning, counts as success. Every other code ends the
    // benchmark, SQL_NO_DATA included.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) Fail(what);
}

// Order 1 with its 200 lines as they start every run, through the layer (not timed).
void ResetServerOrder(CDatabaseConnection& conn) {
    // The && chain stops at the first statement that fails. The rows match those of WriteOrder, so
    // the MariaDB figures start from the same order as the SQLite ones.
    bool ok =
        ExecuteBound(conn, "DELETE FROM TOrderLine WHERE nOrderSeq = 1", {}) &&
        ExecuteBound(conn, "DELETE FROM TOrder WHERE nOrderSeq = 1", {}) &&
        ExecuteBound(conn,
                     "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, sCurrency, sOrderDate, dSubTotal, "
                     "dSubTotalTax, dGrandTotal, nTotalItems, nColourSeq, nPaymentStatus, nState, nShippedStatus) "
                     "VALUES (1, 'S-1', 'INV-1', ?, '2024/03/05 10:30', 2000, 400, 2400, 200, -1, 6, 0, 0)",
                     {BoundText("£")});
    // Groups the 200 inserts into one commit. The loop condition tests ok, so a failed insert ends
    // the loop and is reported after the commit.
    conn.m_database.BeginTrans();
    for (int i = 1; ok && i <= kLines; ++i) {
        const CString sku = ("SKU-" + std::to_string(i)).c_str(), title = ("Zoë's line " + std::to_string(i)).c_str();
        ok = ExecuteBound(conn,
                          "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, "
                          "dVAT, dTax, dTotal, nShipped, dWeight) VALUES (1, ?, ?, ?, ?, 1, 10, 20, 2, 10, 0, 0)",
                          {BoundLong(i), BoundText(sku), BoundText(sku), BoundText(title)});
    }
    conn.m_database.CommitTrans();
    if (!ok) Fail("cannot write the MariaDB order");
}

// Compared only with another result of this function. The values arrive as text, and dTotal goes
// through atof and two decimals, so the way the server writes a number does not matter.
std::string ServerDigest(CDatabaseConnection& conn) {
    std::vector<CStringArray> rows;
    if (!ReadOrderRows(conn,
                       "SELECT nOrderLineSeq, sItemTitle, nQty, dTotal FROM TOrderLine WHERE nOrderSeq = 1 ORDER "
                       "BY nOrderLineSeq",
                       {}, rows))
        Fail("cannot read the MariaDB lines");
    std::string out;
    for (const CStringArray& r : rows) {
        char row[256];
        std::snprintf(row, sizeof row, "%s|%s|%s|%.2f;", r[0].GetString(), r[1].GetString(), r[2].GetString(),
                      atof(r[3]));
        out += row;
    }
    return out + "items " +
           std::to_string(QueryBoundLong(conn, "SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 1", {}));
}

// The same select and updates as ThroughSqlite, as raw ODBC prepared statements in one transaction.
double ThroughOdbc(int run, const std::string& connect) {
    const auto start = std::chrono::steady_clock::now();
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    // SQLDriverConnect takes a pointer to non-const text, hence the copy.
    std::string c = connect;
    Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(c.data()), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT),
          "raw ODBC did not connect to MariaDB");
    // Without this, each of the 200 updates would be committed on its own. Now they all wait for
    // SQLEndTran, as the SQLite side waits for COMMIT.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const auto run_sql = [&](SQLHSTMT st, const char* sql) {
        Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS), sql);
    };
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    run_sql(st,
            "SELECT sSalesNum, sPurchaseOrderNum, sInvoiceNumber, sPaymentMethod, dInsurance, dInsuranceTax, "
            "dTotalTax, dGrandTotal, dTotalPnP, dTotalPnPTax, dSubTotal, dSubTotalTax, nTotalItems, sOrderDate, "
            "nColourSeq, sCurrency FROM TOrder WHERE nOrderSeq = 1");
    if (!SQL_SUCCEEDED(SQLFetch(st))) Fail("no order");
    // The same handle runs the next select, and ODBC refuses a new query on a statement whose
    // cursor is still open.
    SQLCloseCursor(st);
    run_sql(st,
            "SELECT nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dTax, dPnP, dPnPTax, dTotal, "
            "dWeight, nShipped, sMessage FROM TOrderLine WHERE nOrderSeq = 1 ORDER BY nOrderLineSeq");
    std::vector<long long> seqs;
    std::vector<double> prices;
    SQLBIGINT seq = 0;
    double price = 0;
    SQLLEN seqLength = 0, priceLength = 0;
    // Each SQLFetch writes straight into seq and price. The other selected columns are left
    // unbound, because the updates need just these two.
    SQLBindCol(st, 1, SQL_C_SBIGINT, &seq, 0, &seqLength);
    SQLBindCol(st, 6, SQL_C_DOUBLE, &price, 0, &priceLength);
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        seqs.push_back(seq);
        prices.push_back(price);
    }
    // Also drops the column bindings to seq and price, before seq is used again as an input
    // parameter.
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLHSTMT update;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &update);
    Check(SQLPrepare(update,
                     reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                         "UPDATE TOrderLine SET sItemTitle = ?, nQty = ?, dTax = ?, dTotal = ? WHERE nOrderLineSeq = "
                         "? AND nOrderSeq = 1")),
                     SQL_NTS),
          "prepare");
    // The parameters are bound once, by address, and SQLExecute reads the current contents at each
    // call. These variables therefore have to stay in place until the loop is done.
    char title[256];
    // SQL_NTS tells the driver to find the end of the text by its terminator, so the length need
    // not be set again for each title.
    SQLLEN titleLength = SQL_NTS;
    SQLINTEGER qty = 0;
    double tax = 0, value = 0;
    SQLBindParameter(update, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, title, sizeof title, &titleLength);
    SQLBindParameter(update, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &qty, 0, nullptr);
    SQLBindParameter(update, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &tax, 0, nullptr);
    SQLBindParameter(update, 4, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &value, 0, nullptr);
    SQLBindParameter(update, 5, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &seq, 0, nullptr);
    long items = 0;
    double sales = 0;
    for (size_t i = 0; i < seqs.size(); ++i) {
        // Copied into the bound buffer, as the statement keeps reading from that address and would
        // not see a new string.
        std::snprintf(title, sizeof title, "%s", TitleOf(run, static_cast<int>(i) + 1).c_str());
        qty = run + 2;
        value = qty * prices[i];
        tax = value * 0.2;
        seq = seqs[i];
        Check(SQLExecute(update), "update a line");
        items += qty;
        sales += value;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, update);
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    // std::to_string writes a double with six decimals, so edit 0 gives 400, 4000.000000 and
    // 800.000000, which can stand in the SQL text as they are.
    const std::string totals = "UPDATE TOrder SET nTotalItems = " + std::to_string(items) +
                               ", dSubTotal = " + std::to_string(sales) +
                               ", dSubTotalTax = " + std::to_string(sales * 0.2) + " WHERE nOrderSeq = 1";
    run_sql(st, totals.c_str());
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    // The commit has to come before SQLDisconnect, which fails while a transaction is open. The
    // connection handle is then freed before its environment.
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return Seconds(start);
}

// The page on a server site against raw ODBC, when the test server is named.
void RunMariaDb(int runs, const std::string& lockFolder) {
    // Without a host and a port this part is skipped with a note, and the benchmark still ends
    // successfully with its SQLite figures.
    if (BenchEnv("TVLO_MARIADB_HOST").empty() || BenchEnv("TVLO_MARIADB_PORT").empty()) {
        std::printf("MariaDB: TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set, no MariaDB figures\n");
        return;
    }
    // The process ID keeps benchmarks that run at the same time on one server host from sharing a
    // database.
    const std::string name = "tvlobench_ol_" + std::to_string(getpid());
    // Connects to the server's own mysql database, since the benchmark's database does not exist
    // before the CREATE and is removed again at the end.
    const auto admin = [&](const std::string& sql) {
        CDatabase db;
        db.OpenEx(("ODBC;" + MariaDbOdbcConnectText("mysql")).c_str());
        db.ExecuteSQL(sql.c_str());
    };
    admin("DROP DATABASE IF EXISTS " + name);
    admin("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    // These shared settings point the site code at the server, so they are set before the data
    // source is made and the first connection is opened.
    SetMySqlSetting(TRUE);
    g_bRemoteDatabase = 1;
    g_strDbServer = BenchEnv("TVLO_MARIADB_HOST").c_str();
    g_nDbPort = std::atoi(BenchEnv("TVLO_MARIADB_PORT").c_str());
    g_strDbUser = BenchEnv("TVLO_MARIADB_USER").c_str();
    g_strDbPassword = BenchEnv("TVLO_MARIADB_PASSWORD").c_str();
    if (!CreateSiteDsn(name.c_str(), "", 30, "")) Fail("no MariaDB data source");
    MakeSiteDatabaseName(name.c_str(), "", "VN", 30);
    std::vector<double> page, baseline;
    {
        // The block closes this connection before the database is dropped below.
        CDatabaseConnection conn;
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) Fail("cannot make the MariaDB site");
        for (int run = 0; run < runs; ++run) {
            double pageSeconds = 0, rawSeconds = 0;
            for (int round = 0; round < kServerRounds; ++round) {
                // Numbers the saves across all runs: run 2, round 3 gives 2 * 4 + 3 = 11. Both
                // sides get the same number and must therefore write the same titles and
                // quantities.
                const int edit = run * kServerRounds + round;
                ResetServerOrder(conn);
                pageSeconds += ThroughThePage(edit, lockFolder);
                // Both sides work on the same database, so the page's result has to be read before
                // the next reset deletes it.
                const std::string a = ServerDigest(conn);
                ResetServerOrder(conn);
                rawSeconds += ThroughOdbc(edit, MariaDbOdbcConnectText(name));
                const std::string b = ServerDigest(conn);
                if (a != b)
                    Fail("the two sides left different MariaDB lines:\n" + a.substr(0, 200) + "\n" + b.substr(0, 200));
            }
            // Each run adds one average per save to the list; the median, minimum and maximum are
            // thus taken over runs, not over single saves.
            page.push_back(pageSeconds / kServerRounds);
            baseline.push_back(rawSeconds / kServerRounds);
        }
    }
    const Spread p = SpreadOf(page), r = SpreadOf(baseline);
    std::printf("MariaDB: %d runs of %d saves each, per save\n", runs, kServerRounds);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "MariaDB raw ODBC select and update", r.median, r.min,
                r.max);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "MariaDB lines page (open, edit, OK)", p.median, p.min,
                p.max);
    std::printf("MariaDB ratio %.2f; both sides left the same lines\n", p.median / r.median);
    admin("DROP DATABASE IF EXISTS " + name);
    // Turns the server mode off again after the last use of the server; the host, port and login
    // values stay as set.
    SetMySqlSetting(FALSE);
    g_bRemoteDatabase = 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    // Qt reads this when the application object is created, so it has to be set before
    // EnsureUiApplication. No display is needed then.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-orderlines-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    fs::create_directories(folder + "/locks");
    // Both variables are set before the site is made. ODBCINI points unixODBC to a file in the
    // temp folder, which keeps the benchmark's data sources out of the user's own odbc.ini.
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    EnsureUiApplication();
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", raw = folder + "/raw.mdb";
    const std::string site = MakeLocalBenchSite(home, Fail);
    // The order is written once into the site file, and the copy made from it is the starting
    // state of every round on both sides.
    WriteOrder(site);
    ReplaceSiteFile(site, templ);
    std::vector<double> page, baseline;
    for (int run = 0; run < runs; ++run) {
        double pageSeconds = 0, rawSeconds = 0;
        for (int round = 0; round < kSqliteRounds; ++round) {
            // With 20 rounds, run 1, round 3 is edit 23: each line then gets quantity 25 and total
            // 250.
            const int edit = run * kSqliteRounds + round;
            // Both files are put back before each round, outside the timed part, so neither side
            // works on rows left by an earlier save.
            ReplaceSiteFile(templ, site);
            ReplaceSiteFile(templ, raw);
            pageSeconds += ThroughThePage(edit, folder + "/locks");
            rawSeconds += ThroughSqlite(edit, raw);
            // The digests are read after both times have been taken, so the comparison adds
            // nothing to the figures.
            const std::string a = Digest(site), b = Digest(raw);
            if (a != b) Fail("the two sides left different lines:\n" + a.substr(0, 200) + "\n" + b.substr(0, 200));
        }
        page.push_back(pageSeconds / kSqliteRounds);
        baseline.push_back(rawSeconds / kSqliteRounds);
    }
    const Spread p = SpreadOf(page), r = SpreadOf(baseline);
    std::printf(
        "a %d-line order loaded, every line changed and saved on SQLite, %d runs of %d saves each, per save; both "
        "sides left the same lines\n",
        kLines, runs, kSqliteRounds);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "SQLite C API select and update", r.median, r.min, r.max);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "lines page offscreen (open, edit, OK)", p.median, p.min,
                p.max);
    // The goal is only printed: a missed one does not change the exit status, unlike a difference
    // between the two sides.
    std::printf("ratio %.2f (goal within 3: %s)\n", p.median / r.median, p.median / r.median <= 3 ? "met" : "missed");
    // Runs after the SQLite rounds, because it switches the shared site settings over to the
    // server.
    RunMariaDb(runs, folder + "/locks");
    fs::remove_all(folder);
    return 0;
}
