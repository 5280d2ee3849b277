// The bulk stock settings benchmark: UpdateStockSettings over all 50,000
// products of an SQLite site, ticked one by one (a statement per 500 ids in
// one transaction), against SQLite's C API running one UPDATE of the same
// columns in a transaction; both sides are checked to leave the same rows
// before the ratio is printed. On a MariaDB test server (TVLO_MARIADB_*) the
// same against one raw ODBC UPDATE.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/BenchSite.h"
#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "bench/support/ThreadCpu.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/Window.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"

namespace fs = std::filesystem;

namespace {
constexpr int kProducts = 50000;

// The columns both sides write, in this order, and what they read back.
const char kSet[] =
    "bUseStockControl = ?, bUpdateFromComponents = ?, bUseStockDays = ?, nReorderStockLvl = ?, nMinimumLevel = ?, "
    "nOutOfStockLvl = ?, nLeadTimeDays = ?, nStockPackSize = ?, nReorderDays = ?, nStockCalcMode = ?, "
    "bAddLeadTime = ?, nStockCalcDays = ?, nDisplayStockLevel = ?, bLogStock = ?";
const char kRead[] =
    "SELECT nID, bUseStockControl, bUpdateFromComponents, bUseStockDays, nReorderStockLvl, nMinimumLevel, "
    "nOutOfStockLvl, nLeadTimeDays, nStockPackSize, nReorderDays, nStockCalcMode, bAddLeadTime, nStockCalcDays, "
    "nDisplayStockLevel, bLogStock FROM TProductMain ORDER BY nID";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_productupdates: %s\n", what.c_str());
    std::exit(1);
}
void FailText(const char* what) { Fail(what); }

// The values of run r: every column changes from one run to the next.
std::vector<long> ValuesOfRun(int r) {
    const long f = r % 2;
    return {f, 1 - f, f, 10 + r, 5 + r, r, 2 + r, 3 + r, 30 + r, r % 3, 1 - f, 90 + r, 100 + r, f};
}

// The seconds work took: thread CPU on SQLite (both sides run in this thread), wall time on a server.
double Timed(bool cpu, const std::function<void()>& work) {
    const double c0 = ThreadCpu();
    const auto w0 = std::chrono::steady_clock::now();
    work();
    if (cpu) return ThreadCpu() - c0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
}

CString AllIds() {
    CString ids;
    for (int n = 1; n <= kProducts; ++n) ids.AppendFormat(n == 1 ? "%d" : ",%d", n);
    return ids;
}

void MakeProducts(CDatabaseConnection& conn) {
    conn.m_database.BeginTrans();
    for (int n = 1; n <= kProducts; ++n) {
        CString sku;
        sku.Format("P%05d", n);
        ExecuteBound(conn, "INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock) VALUES (?, ?, 0, 5)",
                     {BoundLong(n), BoundText(sku)});
    }
    conn.m_database.CommitTrans();
}

// The product record's update of every listed product.
void UpdateThroughRecord(CDatabaseConnection& conn, const std::vector<long>& v, const CString& ids) {
    CProductRecord record(nullptr, &conn, FALSE, FALSE);
    auto text = [](long n) {
        CString t;
        t.Format("%ld", n);
        return t;
    };
    if (!record.UpdateStockSettings(TRUE, v[0], TRUE, v[1], TRUE, v[2], TRUE, text(v[3]), TRUE, text(v[4]), TRUE,
                                    text(v[5]), TRUE, text(v[6]), TRUE, text(v[7]), TRUE, text(v[8]), TRUE, v[9], v[10],
                                    text(v[11]), TRUE, text(v[12]), TRUE, v[13], ids))
        Fail("UpdateStockSettings failed");
}

// Every row of the stock columns, read through the layer, as one text.
std::string RowsThroughLayer(const char* connect) {
    CDatabaseConnection conn(FALSE, connect);
    if (!conn.IsOpen()) Fail("cannot open a site to compare");
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly, kRead, CRecordset::none);
    const short columns = static_cast<short>(rs.GetODBCFieldCount());
    std::string all;
    CString v;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        for (short c = 0; c < columns; ++c) {
            rs.GetFieldValue(c, v);
            // SQLite stores True as -1, a server as 1: compare flags as set or not.
            all += (c && (v == "-1")) ? "1" : v.GetString();
            all += c + 1 < columns ? "|" : ";";
        }
    }
    return all;
}

double RawSqlite(const std::string& file, const std::vector<long>& v) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the raw copy");
    sqlite3_busy_timeout(db, 5000);
    const double seconds = Timed(true, [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("UPDATE TProductMain SET ") + kSet).c_str(), -1, &s, nullptr) !=
            SQLITE_OK)
            Fail(sqlite3_errmsg(db));
        for (size_t i = 0; i < v.size(); ++i) sqlite3_bind_int64(s, static_cast<int>(i + 1), v[i]);
        if (sqlite3_step(s) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_finalize(s);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    });
    sqlite3_close(db);
    return seconds;
}

double RawOdbc(const std::string& connect, const std::vector<long>& v) {
    MariaDbRawLink link(connect, FailText);
    SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    std::string sql = std::string("UPDATE TProductMain SET ") + kSet;
    if (!SQL_SUCCEEDED(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) Fail("raw ODBC prepare");
    std::vector<SQLBIGINT> values(v.begin(), v.end());
    for (size_t i = 0; i < values.size(); ++i)
        SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                         &values[i], 0, nullptr);
    const double seconds = Timed(false, [&] {
        if (!SQL_SUCCEEDED(SQLExecute(st))) Fail("raw ODBC update");
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT))) Fail("raw ODBC commit");
    });
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return seconds;
}

void Print(const char* what, const std::vector<double>& engine, const std::vector<double>& raw, const char* goal) {
    const Spread e = SpreadOf(engine), r = SpreadOf(raw);
    std::printf(
        "  %s: record median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f%s\n", what,
        e.median, e.min, e.max, r.median, r.min, r.max, e.median / r.median, goal);
}

void RunMariaDb(int runs, const CString& ids) {
    if (!MariaDbBenchServerSet("  ")) return;
    MariaDbBenchSite ours("tvlobench_pu_", FailText), raw("tvlobench_puraw_", FailText);
    for (const MariaDbBenchSite* site : {&ours, &raw}) {
        CDatabaseConnection conn(FALSE, ("ODBC;" + site->connect).c_str());
        if (!conn.IsOpen()) Fail("cannot open the MariaDB site");
        MakeProducts(conn);
    }
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        const std::vector<long> v = ValuesOfRun(run);
        CDatabaseConnection conn(FALSE, ("ODBC;" + ours.connect).c_str());
        engine.push_back(Timed(false, [&] { UpdateThroughRecord(conn, v, ids); }));
        baseline.push_back(RawOdbc(raw.connect, v));
        if (RowsThroughLayer(("ODBC;" + ours.connect).c_str()) != RowsThroughLayer(("ODBC;" + raw.connect).c_str()))
            Fail("MariaDB: the two sides left different rows");
    }
    Print("MariaDB, wall time, against raw ODBC", engine, baseline, "; both sides left the same rows");
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const BenchSite bench = MakeBenchSite(
        "productupdates", [](const std::string&) {}, FailText);
    const std::string templ = bench.folder + "template.mdb", site = bench.site, raw = bench.folder + "raw.mdb";
    // The "products have been updated" message of each run is answered at once.
    SetMessageBoxBackend([](HWND, const char*, const char*, UINT) { return IDOK; });
    SetMySqlSetting(FALSE);
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        MakeProducts(conn);
    }
    ReplaceSiteFile(site, templ);
    const CString ids = AllIds();
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        const std::vector<long> v = ValuesOfRun(run);
        {
            CDatabaseConnection conn;
            if (!conn.IsOpen()) Fail("cannot open the site");
            engine.push_back(Timed(true, [&] { UpdateThroughRecord(conn, v, ids); }));
        }
        baseline.push_back(RawSqlite(raw, v));
        // The raw copy read through the same layer: a data source of its own is not needed for a file.
        const std::string a = RowsThroughLayer(""), b = RowsThroughLayer(("DRIVER=SQLite3;Database=" + raw).c_str());
        if (a != b || a.empty()) Fail("the two sides left different rows");
    }
    std::printf("stock settings of all %d products ticked, on SQLite, %d runs\n", kProducts, runs);
    Print("SQLite, thread CPU, against one UPDATE in a transaction", engine, baseline, "; goal: within 2 times raw");
    std::printf("  every run: both sides left the same rows\n");
    RunMariaDb(runs, ids);
    fs::remove_all(bench.folder);
    return 0;
}
