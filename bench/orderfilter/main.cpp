// Times the order list filter: on 100,000 orders of an SQLite site, a view's stored inline filters (text
// containing, "Last 30 days", number between) go through BuildViewFilterSql and the order selection is read
// through the layer, against the same hand-written SELECT stepped through SQLite's C API. Both sides' rows
// (ids and a checksum of the columns) are compared before the ratio is printed; MariaDB follows when the test
// server is given.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "BenchFilter.h"
#include "bench/support/RunSpread.h"
#include "core/ProductGeneration.h"
#include "database/SiteSchema.h"
#include "platform/odbc/OdbcInstaller.h"
#include "views/InlineFilter.h"

namespace {

// The name must match the DSN that main registers through ConfigDataSource; with another name
// OpenEx would find no such data source.
const char kConnect[] = "DSN=bench_orderfilter";

// Any result but SQLITE_OK goes to Fail with SQLite's own message for this connection.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// Fills TOrder past the layer, straight in the file, so the table must already have been created
// by main. One transaction around all the inserts spares SQLite a commit for each row.
void WriteOrders(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO TOrder (nOrderSeq, sOrderID, sPostalService, sOrderDate, dGrandTotal, nState) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    char buf[32];
    for (int i = 1; i <= kRows; ++i) {
        sqlite3_bind_int(st, 1, i);
        std::snprintf(buf, sizeof buf, "A-%06d", i);
        // buf is overwritten by the next row, so SQLite has to take its own copy.
        sqlite3_bind_text(st, 2, buf, -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC makes no copy: the text ServiceOf returns has to stay valid until the row
        // is stepped.
        sqlite3_bind_text(st, 3, ServiceOf(i), -1, SQLITE_STATIC);
        // The string is a temporary that dies at the end of this statement, hence the copy. Row
        // 100 gets day 100 % 90 = 10, hour 100 % 24 = 4 and minute 100 % 60 = 40.
        sqlite3_bind_text(st, 4, DayText(i % 90, i % 24, i % 60).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, TotalOf(i));
        sqlite3_bind_int(st, 6, StateOf(i));
        if (sqlite3_step(st) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        // A reset keeps the old bindings, which does no harm as the next pass binds all six again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The time covers building the text, opening, preparing, reading and closing, so the baseline
// carries its connection cost too.
double ThroughTheCApi(const std::string& file, Rows& rows) {
    auto start = std::chrono::steady_clock::now();
    const std::string sql = "SELECT nOrderSeq, sOrderID, sPostalService, sOrderDate, dGrandTotal FROM TOrder WHERE " +
                            HandWrittenWhere() + " ORDER BY nOrderSeq";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    // SQLite owns the text, and it is valid only until the next step, so rows.Add has to take what
    // it needs within the same pass.
    auto text = [st](int c) { return reinterpret_cast<const char*>(sqlite3_column_text(st, c)); };
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.Add(sqlite3_column_int(st, 0), text(1), text(2), text(3), sqlite3_column_double(st, 4));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return Since(start);
}

}  // namespace

// Building the filter and opening the connection are inside the timed part, as they are for the C
// API.
double ThroughTheLayer(View& view, const char* connect, Rows& rows) {
    auto start = std::chrono::steady_clock::now();
    CString sql, words;
    BuildViewFilterSql(view.fields, 0, sql, words);
    CDatabase db;
    db.OpenEx(connect);
    OrderSet rs(&db);
    // The filter text is joined on directly, so it has to carry on the condition by itself. The
    // state test in front keeps the WHERE valid even if that text is empty.
    rs.m_strFilter = "nState = 0" + sql;
    // This is the same order as in the hand-written SELECT, so both sides hand over their rows in
    // one sequence.
    rs.m_strSort = "nOrderSeq";
    if (!rs.Open(CRecordset::forwardOnly)) Fail("the layer did not open the order selection");
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.Add(rs.m_nOrderSeq, rs.m_sOrderID, rs.m_sPostalService, rs.m_sOrderDate, rs.m_dGrandTotal);
    return Since(start);
}

// engine completes the words "of a": "n SQLite" prints as "an SQLite site". goal only adds the
// verdict to the last line; the ratio is printed either way.
void PrintRatio(const char* engine, const char* baselineName, const std::vector<double>& ours,
                const std::vector<double>& baseline, const Rows& rows, bool goal) {
    std::printf("%d orders of a%s site, three inline filters; both sides gave the same %zu rows (%016llx)\n", kRows,
                engine, rows.ids.size(), static_cast<unsigned long long>(rows.sum));
    auto line = [](const std::string& what, const Spread& x) {
        std::printf("%-52s median %.3f s  (min %.3f, max %.3f, %d runs)\n", what.c_str(), x.median, x.min, x.max,
                    kRuns);
    };
    const Spread o = SpreadOf(ours), m = SpreadOf(baseline);
    line(std::string("hand-written SELECT through ") + baselineName, m);
    line("BuildViewFilterSql and the layer's recordset", o);
    // Medians keep a single slow run from deciding the result. With 0.030 s against 0.020 s the
    // ratio is 1.50, which still meets the goal.
    const double ratio = o.median / m.median;
    if (goal)
        std::printf("%-52s %.2f (goal 1.5 or less: %s)\n", "layer / baseline", ratio, ratio <= 1.5 ? "met" : "missed");
    else std::printf("%-52s %.2f\n", "layer / baseline", ratio);
}

int main() {
    // The process number keeps runs going on at the same time out of each other's folder.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-of-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    // Both variables have to be set before the data source is registered. ODBCINI points unixODBC
    // at a file in this folder, so the user's own data sources stay untouched.
    setenv("TVLO_HOME", (folder + "/").c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string file = folder + "/QW_Orders.mdb";
    // DBQ names the same file that WriteOrders and ThroughTheCApi open directly, so both sides
    // read the same data.
    const std::string attrs = "DSN=bench_orderfilter;Description=bench;DBQ=" + file + ";";
    if (!ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attrs.c_str())) Fail("no data source");
    {
        // The inner scope closes this connection before WriteOrders opens the file for writing.
        CDatabase db;
        db.OpenEx(kConnect);
        for (const SiteTable& t : GetSiteTables())
            if (std::string(t.name) == "TOrder") db.ExecuteSQL(BuildCreateTableSql(t));
        // The site's own indexes on TOrder are created too, and both sides query the same file
        // with them.
        for (const SiteIndex& ix : GetSiteIndexes()) {
            if (std::string(ix.table) != "TOrder") continue;
            CString sql;
            sql.Format("CREATE INDEX %s ON %s (%s)", ix.name, ix.table, ix.column);
            db.ExecuteSQL(sql);
        }
    }
    WriteOrders(file);
    View view;
    std::vector<double> ours, baseline;
    Rows expected;
    // The sides take turns within each run, so a change in the machine's load tends to touch both.
    for (int run = 0; run < kRuns; ++run) {
        Rows a, b;
        baseline.push_back(ThroughTheCApi(file, b));
        ours.push_back(ThroughTheLayer(view, kConnect, a));
        // The first C API result is the yardstick for every run of either side, so a later run
        // that differs is caught as well.
        if (run == 0) expected = b;
        if (!(a == expected) || !(b == expected)) {
            std::fprintf(stderr, "the sides gave different rows: layer %zu (%016llx), C API %zu (%016llx)\n",
                         a.ids.size(), static_cast<unsigned long long>(a.sum), b.ids.size(),
                         static_cast<unsigned long long>(b.sum));
            return 1;
        }
    }
    // Two empty results would compare equal and give a ratio that says nothing, so at least one
    // order must pass the filters.
    if (expected.ids.empty()) Fail("the filters kept no order");
    PrintRatio("n SQLite", "the SQLite C API", ours, baseline, expected, true);
    RunMariaDb(view);
    std::filesystem::remove_all(folder);
    return 0;
}
