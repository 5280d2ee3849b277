// The product list tools benchmark on 20,000 ticked products, a third of them
// with two SKU maps:
// - the export as type 3 (stock and price by EAN) with one row per SKU through
//   the export writer, against the SQLite C API reading the same rows and
//   writing the same file; the two files must be equal byte for byte;
// - F2 of the price on every ticked row through the field edit, against raw
//   UPDATEs in one transaction; both sides must leave the same rows.
// Median of the runs with min and max; goal: within 2 times raw. On a MariaDB
// test server (TVLO_MARIADB_*) the same against raw ODBC.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchSite.h"
#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/MariaDbOdbc.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "bench/support/ThreadCpu.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/Window.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductExportFormat.h"
#include "products/ProductExportWriter.h"
#include "products/ProductFieldEdit.h"

namespace fs = std::filesystem;

namespace {
// Must stay at or below 99,999 for the five-digit SKUs made from it to keep one width.
constexpr int kProducts = 20000;
// A fixed time instead of the clock, so both sides write the same sUpdateDate and their rows can
// be compared.
const char kStamp[] = "2026/12/28 10:30";
// The raw side reads what the writer reads: the ticked products' rows and their maps, by the same id list.
std::string ProductRowsSql(const std::string& ids) {
    // The ORDER BY decides the order of the lines in the file. It has to match the writer's,
    // because the two files are compared byte for byte.
    return "SELECT TProductMain.nID, TProductMain.sEAN, TProductMain.nCurrentStock, TProductMinor.dPrice FROM "
           "TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID WHERE TProductMain.nID IN (" +
           ids + ") ORDER BY TProductMain.nID, TProductMinor.nSubID";
}
// Sorted by the map row's own id, not by product; RawExportRows does the grouping, and a product's
// SKUs keep the order in which they were inserted.
std::string MapRowsSql(const std::string& ids) {
    return "SELECT nProductID, sSKU FROM TProductMap WHERE nProductID IN (" + ids + ") ORDER BY nID";
}
// Builds "1,2,3" and so on up to 20000, with no comma before the first. The raw exports call it
// inside their timed part, so its cost counts for the raw side.
std::string IdText() {
    std::string ids;
    for (int n = 1; n <= kProducts; ++n) ids += (n == 1 ? "" : ",") + std::to_string(n);
    return ids;
}
// An array and not a pointer, because main uses its sizeof. That is 25 here, the 24 characters
// plus the terminator.
const char kHeader[] = "EAN,CurrentStock,Price\r\n";

// Exits at once, so callers go on without checking and the temporary folder stays behind for a
// look at the files.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_producttools: %s\n", what.c_str());
    std::exit(1);
}
// The same ending for the helpers that want a callback taking a plain character pointer.
void FailText(const char* what) { Fail(what); }

// Reads both clocks and returns the one asked for. Thread CPU time leaves out waiting for the
// disk, which suits SQLite because it works inside the calling thread. With a database server the
// work is done in another process, so only wall time shows it.
double Timed(bool cpu, const std::function<void()>& work) {
    const double c0 = ThreadCpu();
    const auto w0 = std::chrono::steady_clock::now();
    work();
    if (cpu) return ThreadCpu() - c0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
}

// Binary mode keeps each "\r\n" as written. A file that cannot be opened gives an empty text and
// no error, so two missing files would compare equal.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeProducts(CDatabaseConnection& conn) {
    conn.m_database.BeginTrans();
    // Runs on across products, so the map ids are unique: product 3 gets 1 and 2, product 6 gets 3
    // and 4.
    long map = 0;
    for (int n = 1; n <= kProducts; ++n) {
        CString sku, ean;
        sku.Format("P%05d", n);
        // Gives 13 digits for each product: number 7 becomes "5000000000007".
        ean.Format("50%011d", n);
        ExecuteBound(conn, "INSERT INTO TProductMain (nID, sSKU, sEAN, nState, nCurrentStock) VALUES (?, ?, ?, 0, ?)",
                     {BoundLong(n), BoundText(sku), BoundText(ean), BoundLong(n % 97)});
        // Prices run from 1.00 to 125.75 in steps of 0.25, and product 7 costs 2.75. Quarters are
        // exact in binary, so printing two decimals cannot round differently on the two sides.
        ExecuteBound(conn,
                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (?, ?, "
                     "?, ?, 0, 0)",
                     {BoundLong(n), BoundLong(n), BoundText("Product " + sku), BoundDouble(1 + (n % 500) * 0.25)});
        // Product 3 gets "P00003-A" and "P00003-B", and so two lines in an export with one row per
        // SKU. In all 6,666 products are mapped twice.
        if (n % 3 == 0)
            for (const char* side : {"-A", "-B"})
                ExecuteBound(conn,
                             "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform) VALUES (?, ?, ?, 1)",
                             {BoundLong(++map), BoundLong(n), BoundText(sku + side)});
    }
    conn.m_database.CommitTrans();
}

std::vector<long> AllIds() {
    std::vector<long> ids;
    for (long n = 1; n <= kProducts; ++n) ids.push_back(n);
    return ids;
}

// The export file as the raw side makes it from the rows it read.
struct RawExportRows {
    // The distinct, non-blank SKUs of each product. All maps have to be added before the first
    // AddRow, which takes its number of lines from here.
    std::map<long, std::vector<std::string>> skus;
    void AddSku(long product, std::string sku) {
        while (!sku.empty() && sku.back() == ' ') sku.pop_back();
        // Tested after the trailing spaces are cut, so a SKU of spaces alone counts as none and
        // makes no entry for its product.
        if (sku.empty()) return;
        std::vector<std::string>& list = skus[product];
        // Keeps a SKU only once per product; "P00003-A" with and without trailing spaces is one
        // entry. The lists hold two SKUs here, so a plain search is enough.
        for (const std::string& s : list)
            if (s == sku) return;
        list.push_back(sku);
    }
    void AddRow(std::string& out, long product, const char* ean, long stock, double price) const {
        char line[256];
        // Product 7 gives "5000000000007" in quotes, then 7 and 2.75. The text is cut at 255
        // characters, far more than these values need.
        std::snprintf(line, sizeof line, "\"%s\",%ld,%.2f\r\n", ean, stock, price);
        auto found = skus.find(product);
        // A product without SKUs still gets one line. With two SKUs the same line is written
        // twice, because the SKU itself is not one of the columns.
        const size_t times = found == skus.end() || found->second.empty() ? 1 : found->second.size();
        for (size_t i = 0; i < times; ++i) out += line;
    }
};

void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode stops the platform from changing the line ends, and trunc removes what an
    // earlier run left in the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A stream that failed to open also fails here, so one test covers both opening and writing.
    if (!out) Fail("cannot write " + path);
}

void ExportThroughWriter(CDatabaseConnection& conn, const std::vector<long>& ids, const std::string& path) {
    ProductExportChoices choices;
    // These choices must give the columns of kHeader and of AddRow, or the comparison of the files
    // fails.
    choices.nType = 3;
    choices.bStockLevels = choices.bPrice = choices.bOneRowPerSku = true;
    std::unique_ptr<CProductExportFormat> layout = MakeProductExportFormat(choices);
    ProductExportCounts counts;
    if (!WriteProductExport(conn, ids, *layout, path.c_str(), nullptr, counts)) Fail("the export failed");
    // 20,000 products plus one extra line for each of the 6,666 with two SKUs make 26,666; the
    // header is not in this count.
    if (counts.lines != kProducts + kProducts / 3) Fail("the export wrote an unexpected number of lines");
}

// Opening the copy stays outside the timed part. Inside it are the id list, both queries, the
// building of the text and the writing of the file, as the export through the writer is also timed
// down to its finished file.
double RawSqliteExport(const std::string& file, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the raw copy");
    const double seconds = Timed(true, [&] {
        RawExportRows rows;
        const std::string ids = IdText();
        // The maps are read first and completely, since each product row needs its number of SKUs
        // at the moment it is turned into text.
        sqlite3_stmt* maps = RawPrepare(db, MapRowsSql(ids).c_str(), Fail);
        while (sqlite3_step(maps) == SQLITE_ROW) {
            // SQLite returns a null pointer for a null column; the empty text used instead is then
            // dropped by AddSku.
            const unsigned char* sku = sqlite3_column_text(maps, 1);
            rows.AddSku(sqlite3_column_int64(maps, 0), sku ? reinterpret_cast<const char*>(sku) : "");
        }
        sqlite3_finalize(maps);
        // The whole file is collected in memory and written in one go.
        std::string out = kHeader;
        sqlite3_stmt* s = RawPrepare(db, ProductRowsSql(ids).c_str(), Fail);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* ean = sqlite3_column_text(s, 1);
            rows.AddRow(out, static_cast<long>(sqlite3_column_int64(s, 0)),
                        ean ? reinterpret_cast<const char*>(ean) : "", static_cast<long>(sqlite3_column_int64(s, 2)),
                        sqlite3_column_double(s, 3));
        }
        sqlite3_finalize(s);
        WriteFile(path, out);
    });
    sqlite3_close(db);
    return seconds;
}

// F2 of the price, written to every ticked row.
void EditThroughFieldEdit(CDatabaseConnection& conn, double price) {
    ProductFieldColumn column;
    // The column is looked up by name once and then serves all rows of the edit.
    if (!GetProductFieldColumn("TProductMinor.dPrice", column)) Fail("no price column");
    std::vector<ProductFieldRow> rows;
    for (long n = 1; n <= kProducts; ++n) rows.push_back({n, 0, 0});
    ProductFieldEditResult result;
    if (!WriteProductFieldEdits(conn, column, BoundDouble(price), rows, kStamp, result)) Fail("the F2 edit failed");
    // Success of the call is not taken as proof for each row: a single row left unwritten would
    // mean less work than on the raw side.
    for (bool written : result.written)
        if (!written) Fail("the F2 edit left a row");
}

double RawSqliteEdit(const std::string& file, double price) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the raw copy");
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    const double seconds = Timed(true, [&] {
        // One transaction around all 40,000 updates, two for each product, so there is a single
        // commit.
        RawExec(db, "BEGIN IMMEDIATE", Fail);
        sqlite3_stmt* minor =
            RawPrepare(db, "UPDATE TProductMinor SET dPrice = ? WHERE nID = ? AND nSellingPlatform = ?", Fail);
        // The edit also stamps the product's main row, so the raw side needs this second update to
        // leave the same rows.
        sqlite3_stmt* stamp = RawPrepare(db, "UPDATE TProductMain SET sUpdateDate = ? WHERE nID = ?", Fail);
        for (long n = 1; n <= kProducts; ++n) {
            sqlite3_bind_double(minor, 1, price);
            sqlite3_bind_int64(minor, 2, n);
            sqlite3_bind_int64(minor, 3, 0);
            RawStep(db, minor, Fail);
            // SQLITE_STATIC spares a copy: kStamp lives as long as the program, so SQLite may keep
            // the pointer.
            sqlite3_bind_text(stamp, 1, kStamp, -1, SQLITE_STATIC);
            sqlite3_bind_int64(stamp, 2, n);
            RawStep(db, stamp, Fail);
        }
        // Finalized inside the timed part, before the commit; the connection can be closed only
        // when no statement is left.
        sqlite3_finalize(minor);
        sqlite3_finalize(stamp);
        RawExec(db, "COMMIT", Fail);
    });
    sqlite3_close(db);
    return seconds;
}

// The edited columns of every row, read through the layer, as one text.
std::string EditedRows(const char* connect) {
    CDatabaseConnection conn(FALSE, connect);
    if (!conn.IsOpen()) Fail("cannot open a site to compare");
    std::string all;
    // Both queries are sorted by key, so equal tables give equal texts whatever order the rows are
    // stored in.
    for (const char* sql : {"SELECT nID, nSellingPlatform, dPrice FROM TProductMinor ORDER BY nID, nSellingPlatform",
                            "SELECT nID, sUpdateDate FROM TProductMain ORDER BY nID"}) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
        const short columns = static_cast<short>(rs.GetODBCFieldCount());
        CString v;
        for (; !rs.IsEOF(); rs.MoveNext())
            for (short c = 0; c < columns; ++c) {
                rs.GetFieldValue(c, v);
                all += v.GetString();
                // The separators keep values apart: without them "1" and "23" would read the same
                // as "12" and "3".
                all += c + 1 < columns ? "|" : ";";
            }
    }
    return all;
}

// The ratio divides our median by the raw one, so 0.30 s against 0.20 s prints 1.50 and would meet
// the goal of 2.
void Print(const char* what, const std::vector<double>& engine, const std::vector<double>& raw, const char* tail) {
    const Spread e = SpreadOf(engine), r = SpreadOf(raw);
    std::printf("  %s: ours median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f%s\n",
                what, e.median, e.min, e.max, r.median, r.min, r.max, e.median / r.median, tail);
}

// Raw ODBC: a statement's rows as texts.
std::vector<std::vector<std::string>> OdbcRows(SQLHDBC dbc, std::string sql) {
    // The SQL comes in by value because SQLExecDirect wants a non-const pointer, and the copy's
    // own buffer can give one.
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    if (!SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) Fail("raw ODBC query");
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    std::vector<std::vector<std::string>> rows;
    // Each value is read into this buffer, which holds 511 characters and a terminator; the
    // numbers, EANs and SKUs read here are far shorter.
    char buffer[512];
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> row;
        // ODBC counts columns from 1, and the cells are read from left to right because many
        // drivers allow no other order.
        for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
            SQLLEN got = 0;
            SQLGetData(st, c, SQL_C_CHAR, buffer, sizeof buffer, &got);
            // For a null the driver sets only the indicator and the buffer may still hold the cell
            // before it, so an empty text is stored.
            row.emplace_back(got == SQL_NULL_DATA ? "" : buffer);
        }
        rows.push_back(std::move(row));
    }
    // Freeing the statement also closes its cursor, so the link can run the next query.
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return rows;
}

double RawOdbcExport(const std::string& connect, const std::string& path) {
    // Connected before the timing starts and closed after it, so only the export itself is
    // measured.
    MariaDbRawLink link(connect, FailText);
    return Timed(false, [&] {
        RawExportRows rows;
        const std::string ids = IdText();
        // All values arrive as text and are turned back into numbers here, so that AddSku and
        // AddRow serve both raw sides unchanged.
        for (const auto& row : OdbcRows(link.dbc, MapRowsSql(ids))) rows.AddSku(atol(row[0].c_str()), row[1]);
        std::string out = kHeader;
        for (const auto& row : OdbcRows(link.dbc, ProductRowsSql(ids)))
            rows.AddRow(out, atol(row[0].c_str()), row[1].c_str(), atol(row[2].c_str()), atof(row[3].c_str()));
        WriteFile(path, out);
    });
}

double RawOdbcEdit(const std::string& connect, double price) {
    MariaDbRawLink link(connect, FailText);
    // Turns all updates into one transaction that lasts until SQLEndTran, as on the SQLite side.
    SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT minor = SQL_NULL_HSTMT, stamp = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &minor);
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &stamp);
    // Kept in named strings because SQLPrepare takes a non-const pointer.
    std::string a = "UPDATE TProductMinor SET dPrice = ? WHERE nID = ? AND nSellingPlatform = ?";
    std::string b = "UPDATE TProductMain SET sUpdateDate = ? WHERE nID = ?";
    if (!SQL_SUCCEEDED(SQLPrepare(minor, reinterpret_cast<SQLCHAR*>(a.data()), SQL_NTS)) ||
        !SQL_SUCCEEDED(SQLPrepare(stamp, reinterpret_cast<SQLCHAR*>(b.data()), SQL_NTS)))
        Fail("raw ODBC prepare");
    // The statements are bound to the addresses of these variables, so they have to stay alive and
    // in place until the last execute.
    double value = price;
    // One id feeds both statements, which keeps price and stamp on the same product. The platform
    // stays 0, the value MakeProducts gives each minor row.
    SQLBIGINT id = 0, platform = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%s", kStamp);
    SQLLEN textLength = SQL_NTS;
    SQLBindParameter(minor, 1, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &value, 0, nullptr);
    SQLBindParameter(minor, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, 0, nullptr);
    SQLBindParameter(minor, 3, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &platform, 0, nullptr);
    SQLBindParameter(stamp, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 31, 0, text, sizeof text, &textLength);
    SQLBindParameter(stamp, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, 0, nullptr);
    const double seconds = Timed(false, [&] {
        // The loop counter is the bound variable itself, so each pass sends the next product id
        // without binding again.
        for (id = 1; id <= kProducts; ++id) {
            if (!SQL_SUCCEEDED(SQLExecute(minor)) || !SQL_SUCCEEDED(SQLExecute(stamp))) Fail("raw ODBC update");
        }
        // The commit is part of the measured time, since the updates are not finished without it.
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT))) Fail("raw ODBC commit");
    });
    // Freed by hand before the function returns, because link closes its connection only after
    // that.
    SQLFreeHandle(SQL_HANDLE_STMT, minor);
    SQLFreeHandle(SQL_HANDLE_STMT, stamp);
    return seconds;
}

void RunMariaDb(int runs, const std::string& folder) {
    // Ends quietly when no test server is set, so the SQLite figures stand alone.
    if (!MariaDbBenchServerSet("  ")) return;
    MariaDbBenchSite ours("tvlobench_pt_", FailText), raw("tvlobench_ptraw_", FailText);
    // Both databases get the same products. They are not filled again between the runs, so the two
    // sides must stay equal from one run to the next.
    for (const MariaDbBenchSite* site : {&ours, &raw}) {
        CDatabaseConnection conn(FALSE, ("ODBC;" + site->connect).c_str());
        if (!conn.IsOpen()) Fail("cannot open the MariaDB site");
        MakeProducts(conn);
    }
    const std::vector<long> ids = AllIds();
    // The folder text already ends with a separator, so file names are simply appended.
    const std::string mine = folder + "maria export.csv", theirs = folder + "maria raw.csv";
    std::vector<double> export1, export2, edit1, edit2;
    for (int run = 0; run < runs; ++run) {
        {
            CDatabaseConnection conn(FALSE, ("ODBC;" + ours.connect).c_str());
            // The connection is opened before the clock starts, as on the raw side.
            export1.push_back(Timed(false, [&] { ExportThroughWriter(conn, ids, mine); }));
        }
        export2.push_back(RawOdbcExport(raw.connect, theirs));
        if (ReadAll(mine) != ReadAll(theirs)) Fail("MariaDB: the two export files differ");
        // A new price for each run, 2.50 and then 3.50, so each edit really changes the rows. The
        // export of the second run reads the 2.50 that both sides wrote in the first.
        const double price = 2.5 + run;
        {
            CDatabaseConnection conn(FALSE, ("ODBC;" + ours.connect).c_str());
            edit1.push_back(Timed(false, [&] { EditThroughFieldEdit(conn, price); }));
        }
        edit2.push_back(RawOdbcEdit(raw.connect, price));
        if (EditedRows(("ODBC;" + ours.connect).c_str()) != EditedRows(("ODBC;" + raw.connect).c_str()))
            Fail("MariaDB: the two sides left different rows");
    }
    Print("MariaDB export, wall time, against raw ODBC", export1, export2, "; files equal byte for byte");
    Print("MariaDB F2 price, wall time, against raw ODBC", edit1, edit2, "; both sides left the same rows");
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    // The benchmark needs nothing added while the site is made, so the callback is empty.
    const BenchSite bench = MakeBenchSite(
        "producttools", [](const std::string&) {}, FailText);
    const std::string templ = bench.folder + "template.mdb", site = bench.site, raw = bench.folder + "raw.mdb";
    // Answers message boxes with OK, so the run cannot stop and wait for a user.
    SetMessageBoxBackend([](HWND, const char*, const char*, UINT) { return IDOK; });
    SetMySqlSetting(FALSE);
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        MakeProducts(conn);
    }
    // Taken after the block has closed its connection, so the template holds the complete
    // products; the first argument is the source.
    ReplaceSiteFile(site, templ);
    const std::vector<long> ids = AllIds();
    // The folder and file names contain spaces, so the export path is tried with them as well.
    const std::string mine = bench.folder + "export folder/products export.csv", theirs = bench.folder + "raw.csv";
    fs::create_directories(bench.folder + "export folder");
    std::vector<double> export1, export2, edit1, edit2;
    for (int run = 0; run < runs; ++run) {
        // Each run starts from the template on both sides, so an export never sees the prices of
        // an earlier edit.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        {
            CDatabaseConnection conn;
            if (!conn.IsOpen()) Fail("cannot open the site");
            export1.push_back(Timed(true, [&] { ExportThroughWriter(conn, ids, mine); }));
        }
        export2.push_back(RawSqliteExport(raw, theirs));
        const std::string a = ReadAll(mine);
        // A file with the header alone has 24 bytes and fails against the 25 of sizeof. Two empty
        // exports would be equal as well, so equality alone is not enough.
        if (a != ReadAll(theirs) || a.size() <= sizeof kHeader) Fail("the two export files differ");
        const double price = 2.5 + run;
        {
            CDatabaseConnection conn;
            if (!conn.IsOpen()) Fail("cannot open the site");
            edit1.push_back(Timed(true, [&] { EditThroughFieldEdit(conn, price); }));
        }
        edit2.push_back(RawSqliteEdit(raw, price));
        // The raw copy is read through the same layer as the site, so both sides' values become
        // text in the same way and a difference comes from the data.
        const std::string x = EditedRows(""), y = EditedRows(("DRIVER=SQLite3;Database=" + raw).c_str());
        // The test for an empty text keeps two sides without any rows from passing as equal.
        if (x != y || x.empty()) Fail("the two sides left different rows");
    }
    std::printf("%d ticked products (%d with two SKU maps), on SQLite, %d runs\n", kProducts, kProducts / 3, runs);
    Print("SQLite export type 3, one row per SKU, thread CPU", export1, export2,
          "; goal: within 2 times raw; files equal byte for byte");
    Print("SQLite F2 price on all ticked rows, thread CPU", edit1, edit2,
          "; goal: within 2 times raw; both sides left the same rows");
    // Runs before the folder is removed, because the MariaDB exports are written into it too.
    RunMariaDb(runs, bench.folder);
    fs::remove_all(bench.folder);
    return 0;
}
