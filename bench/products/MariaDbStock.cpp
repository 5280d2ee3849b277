// The MariaDB side of the product benchmark: the same products on the test
// server, the product record's moves against raw ODBC prepared statements
// finding each line's product, moving its stock (rows locked) and logging it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BenchStock.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RunSpread.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

// BenchFail never returns, so a failed call ends the whole benchmark and callers need no error
// path of their own. SQL_SUCCEEDED lets a warning (SQL_SUCCESS_WITH_INFO) pass, but SQL_NO_DATA
// counts as a failure.
void Check(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc)) BenchFail(std::string("raw ODBC: ") + what);
}

// Owns one prepared handle, made once and executed many times. It must be destroyed before its
// connection is closed. A copy would free the same handle twice, so pass it by pointer or
// reference.
struct Statement {
    SQLHSTMT st = SQL_NULL_HSTMT;
    Statement(SQLHDBC dbc, const char* sql) {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        // ODBC takes a non-const text pointer, hence the cast. The SQL itself is the label of the
        // error, so a failed prepare shows which statement it was.
        Check(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS), sql);
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, st); }
    // Sends whatever the bound variables hold at this moment, so callers fill them first. After a
    // SELECT the cursor stays open and must be closed before the next Run of the same statement.
    void Run() { Check(SQLExecute(st), "execute"); }
    // The first column of the first row as a number, or -1; the cursor closed.
    long One() {
        Run();
        // Stays -1 when no row is fetched, which callers take as "not found"; a product id of -1
        // could therefore not be told from a miss.
        SQLBIGINT v = -1;
        SQLLEN ind = 0;
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            SQLGetData(st, 1, SQL_C_SBIGINT, &v, 0, &ind);
            // For a null column ODBC reports only the indicator and does not promise what the
            // buffer holds, so the value is set back to -1.
            if (ind == SQL_NULL_DATA) v = -1;
        }
        // Needed even when no row came back: executing a SELECT opens a cursor anyway, and the
        // next execute would fail with an invalid cursor state.
        SQLCloseCursor(st);
        return static_cast<long>(v);
    }
};

// Uses one connection and five prepared statements for all orders. Parameters are bound once to
// local variables, and each step only changes those variables and executes. The time returned runs
// from the first order to the last commit, without connecting or preparing.
double MoveStockRawOdbc(const std::string& connect, const std::vector<BenchOrder>& orders) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The environment must know its ODBC version before a connection handle can be allocated from
    // it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string c = connect;
    Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(c.data()), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT),
          "connect");
    // With autocommit off, the first statement after a commit opens a transaction that lasts until
    // SQLEndTran. With it on, each statement would commit by itself and the FOR UPDATE lock would
    // be gone before the update.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    // Declared outside the block because it is returned after the clean-up. The block ends before
    // SQLDisconnect so that the Statement destructors run while the connection still exists.
    double seconds = 0;
    {
        // The bindings below keep the addresses of these buffers and numbers, not their values, so
        // they must live as long as the statements that use them.
        char sku[256] = {}, readSku[256] = {}, ids[1024] = {}, qtys[1024] = {};
        // SQL_NTS tells the driver to measure the text up to its terminator at each execute, so a
        // SKU of another length needs no new binding.
        SQLLEN skuLen = SQL_NTS, logSkuLen = SQL_NTS;
        SQLBIGINT id = 0, stock = 0, qty = 0;
        Statement byMap(dbc, "SELECT nProductID FROM TProductMap WHERE sSKU = ? AND nSellingPlatform = 1");
        Statement bySku(dbc, "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0");
        Statement read(dbc,
                       "SELECT nCurrentStock, sComponentID, sComponentQty, sSKU FROM TProductMain WHERE nID = ? FOR "
                       "UPDATE");
        Statement update(dbc, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?");
        Statement log(dbc,
                      "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, dtDateTime) "
                      "VALUES (?, ?, 4, 'Order', ?, ?, NOW())");
        // Both look-ups share one buffer, so a line's SKU is written once and either statement can
        // be run with it.
        for (Statement* s : {&byMap, &bySku})
            SQLBindParameter(s->st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, sku, sizeof sku, &skuLen);
        // The same id variable feeds the read, the update and the log row, which keeps the three
        // on the same product. Numbers that are never null need no length indicator.
        SQLBindParameter(read.st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, 0, nullptr);
        SQLBindParameter(update.st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &stock, 0, nullptr);
        SQLBindParameter(update.st, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, 0, nullptr);
        SQLBindParameter(log.st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, readSku, sizeof readSku,
                         &logSkuLen);
        SQLBindParameter(log.st, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, 0, nullptr);
        SQLBindParameter(log.st, 3, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &stock, 0, nullptr);
        SQLBindParameter(log.st, 4, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &qty, 0, nullptr);
        // The clock starts after connecting, preparing and binding, so those costs stay out of the
        // figure.
        const auto start = std::chrono::steady_clock::now();
        for (const BenchOrder& order : orders) {
            for (const BenchLine& line : order.lines) {
                // Writing into the bound buffer is what hands the SKU to the look-ups. At most 255
                // characters are kept, and the text is always terminated.
                std::snprintf(sku, sizeof sku, "%s", line.sku.c_str());
                long found = byMap.One();
                // The main SKU is tried only when the map has no match. "M-P00003" is found
                // through the map at once, while "P00001" misses there and costs a second query.
                if (found == -1) found = bySku.One();
                if (found == -1) BenchFail("no product for " + line.sku);
                struct Move {
                    long id, qty;
                };
                std::vector<Move> moves = {{found, line.qty}};
                // A work list that grows while it is walked, so it goes by index and reads the
                // size again each time. Three of product 50 with components "[49][48]" and
                // quantities "[2][1]" give the moves (50, 3), (49, 6) and (48, 3). It ends because
                // the components are no kits themselves.
                for (size_t m = 0; m < moves.size(); ++m) {
                    id = moves[m].id;
                    read.Run();
                    if (!SQL_SUCCEEDED(SQLFetch(read.st))) BenchFail("product gone");
                    SQLLEN ind = 0;
                    SQLBIGINT current = 0;
                    SQLGetData(read.st, 1, SQL_C_SBIGINT, &current, 0, &ind);
                    // Emptied first so that a null column cannot leave the text of the product
                    // read before it.
                    ids[0] = qtys[0] = readSku[0] = 0;
                    SQLGetData(read.st, 2, SQL_C_CHAR, ids, sizeof ids, &ind);
                    if (ind == SQL_NULL_DATA) ids[0] = 0;
                    SQLGetData(read.st, 3, SQL_C_CHAR, qtys, sizeof qtys, &ind);
                    if (ind == SQL_NULL_DATA) qtys[0] = 0;
                    SQLGetData(read.st, 4, SQL_C_CHAR, readSku, sizeof readSku, &ind);
                    // Closing the cursor lets the statement run again for the next move. The row
                    // lock belongs to the transaction and is held until the commit.
                    SQLCloseCursor(read.st);
                    // The new stock goes both into the product row and into its log row. It may
                    // fall below zero, as nothing limits it here.
                    stock = current - moves[m].qty;
                    qty = moves[m].qty;
                    update.Run();
                    log.Run();
                    const std::vector<long> componentIds = BenchNumbers(ids), componentQtys = BenchNumbers(qtys);
                    // Both lists are walked with one index, so they must be equally long. The new
                    // move is complete before push_back can reallocate, so reading moves[m] in its
                    // argument still sees the old element.
                    for (size_t k = 0; k < componentIds.size(); ++k)
                        moves.push_back({componentIds[k], moves[m].qty * componentQtys[k]});
                }
            }
            // Commits once per order, as the record side does, and releases the row locks the
            // order took.
            Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // ODBC wants this order: disconnect, free the connection, then free the environment.
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return seconds;
}

// Every product back to its starting stock and an empty stock log.
void ResetStock(const std::string& connect) {
    CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
    if (!conn.IsOpen()) BenchFail("cannot open the MariaDB site");
    // The same starting stock that MakeProducts inserts; the two numbers have to change together.
    conn.m_database.ExecuteSQL("UPDATE TProductMain SET nCurrentStock = 1000000");
    conn.m_database.ExecuteSQL("DELETE FROM TStockLog");
}

// Opens a connection of its own for the reading, so the digest sees what the measured side has
// committed.
StockDigest DigestAt(const std::string& connect) {
    CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
    if (!conn.IsOpen()) BenchFail("cannot open the MariaDB site");
    return DigestOf(conn);
}

// Connects to the server's own "mysql" database, because the one to drop may not exist yet. IF
// EXISTS lets the same call serve before creation and after the last run.
void DropDatabase(const std::string& name) {
    CDatabase admin;
    admin.OpenEx(("ODBC;" + MariaDbOdbcConnectText("mysql")).c_str());
    admin.ExecuteSQL(("DROP DATABASE IF EXISTS " + name).c_str());
}
}  // namespace

StockDigest DigestOf(CDatabaseConnection& conn) {
    StockDigest d;
    // The queries fix the row order, because the checksum depends on it. The log's nAutoID only
    // sorts and is not hashed, so the two sites may number their rows differently. The log time is
    // left out because the sides write at different moments.
    for (const char* sql : {"SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID",
                            "SELECT nID, nChangeCode, nStockChange, nCurrentStock FROM TStockLog ORDER BY nAutoID"}) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
        const short columns = static_cast<short>(rs.GetODBCFieldCount());
        CString v;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            ++d.rows;
            for (short c = 0; c < columns; ++c) {
                rs.GetFieldValue(c, v);
                // The sum runs on through both queries, and unsigned overflow simply wraps. XOR
                // before the multiplication makes the position of a value count, so two swapped
                // stocks give another sum.
                d.sum = (d.sum ^ static_cast<unsigned long long>(atoll(v))) * 1099511628211ULL;
            }
        }
    }
    return d;
}

void RunMariaDb(const std::vector<BenchOrder>& orders, int runs) {
    if (BenchEnv("TVLO_MARIADB_HOST").empty() || BenchEnv("TVLO_MARIADB_PORT").empty()) {
        std::printf("  MariaDB: TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set, no MariaDB figures\n");
        return;
    }
    // The process id keeps two benchmarks running at the same time on one server out of each
    // other's databases.
    const std::string pid = std::to_string(getpid());
    const std::string ours = "tvlobench_pr_" + pid, raw = "tvlobench_prraw_" + pid;
    SetMySqlSetting(TRUE);
    for (const std::string& name : {ours, raw}) {
        DropDatabase(name);
        CDatabase admin;
        admin.OpenEx(("ODBC;" + MariaDbOdbcConnectText("mysql")).c_str());
        // Both databases get the same character set and collation, so SKUs are compared by the
        // same rules on both sides.
        admin.ExecuteSQL(("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").c_str());
        CDatabaseConnection conn(FALSE, ("ODBC;" + MariaDbOdbcConnectText(name)).c_str());
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) BenchFail("cannot make the MariaDB site " + name);
        MakeProducts(conn);
    }
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        // Both sites go back to full stock and an empty log before each run; otherwise stock and
        // log would carry over and later runs would work on a longer log.
        ResetStock(MariaDbOdbcConnectText(ours));
        ResetStock(MariaDbOdbcConnectText(raw));
        engine.push_back(MoveThroughRecord(orders, ("ODBC;" + MariaDbOdbcConnectText(ours)).c_str()));
        baseline.push_back(MoveStockRawOdbc(MariaDbOdbcConnectText(raw), orders));
        const StockDigest a = DigestAt(MariaDbOdbcConnectText(ours)), b = DigestAt(MariaDbOdbcConnectText(raw));
        // Checked outside the timed parts and before any figure is printed, so a ratio appears
        // only when both sides did the same work.
        if (!(a == b)) BenchFail("MariaDB: the two sides left different stock or log rows");
    }
    // The ratio is the record's median over the raw one: 3.0 s against 2.0 s prints 1.50, and more
    // than 1 means that the record is slower.
    const Spread e = SpreadOf(engine), r = SpreadOf(baseline);
    std::printf(
        "  MariaDB: record median %.3f s (min %.3f, max %.3f); raw ODBC median %.3f s (min %.3f, max %.3f); "
        "ratio %.2f; both sides left the same stock and log rows\n",
        e.median, e.min, e.max, r.median, r.min, r.max, e.median / r.median);
    DropDatabase(ours);
    DropDatabase(raw);
    SetMySqlSetting(FALSE);
}
