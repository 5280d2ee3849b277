// Times the product manager in manager mode offscreen over 50,000 products, a
// third of them with a second details row: the fill, a header sort, a filter
// refill and a refill with every row ticked, each against SQLite's C API
// reading and sorting the same rows; the fill of 25,000 products is timed too,
// so that the fill's growth with the rows shows. Both sides' shown texts are
// compared before any ratio is printed. SQLite times are the thread's CPU time;
// on MariaDB (when the test server is set) the same steps run against raw ODBC
// reading and sorting the same rows, timed by the clock (the server's work
// counts), and are reported.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/support/BenchSite.h"
#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "products/ui/ProductManagerDlg.h"
#include "resources/tvlo/ProductManagerResource.h"

namespace {

// Each timed step gets this many samples; Print reports their median, least and greatest.
const int kRuns = 5;
using Row = std::vector<std::string>;  // id, then the shown SKU, title and EAN

// Ends the process with status 1, so callers need no path for carrying on after it. It also serves
// as the failure handler handed to the bench sites and the raw ODBC links.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "productlist: %s\n", what);
    std::exit(1);
}

// Seconds on a steady clock, which a change of the system time cannot move. Its zero point is
// arbitrary, so only differences between two readings mean anything.
double WallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// The clock of the engine measured: thread CPU on SQLite, the wall clock on MariaDB.
double (*Now)() = ThreadCpu;
// The start must come from the clock Now points to at present; a reading kept across a switch of
// Now would give a meaningless span.
double Since(double start) { return Now() - start; }

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// The texts of product i of total: its SKU, EAN and the title of a details row.
struct ProductTexts {
    char sku[32], ean[32], title[128];
    // For i = 7 of 50,000 the SKU number is 55433 % 50001 = 5432, giving P-005432. The multiplier
    // scatters the SKUs, so sorting by them is real work on rows read in id order, and since 7919
    // and 50001 share no factor no two products get the same one. Titles do repeat: both their
    // parts depend only on i % 1000, so 50 products share each title and the sorts have ties to
    // keep in order.
    ProductTexts(int i, int total, int platform) {
        static const char* const kTitles[] = {"Zoë's Müsli – 250 g", "O'Neil \\ 50%_[1]", "Straße Mug", "Plain Jug"};
        std::snprintf(sku, sizeof sku, "P-%06d", (i * 7919) % (total + 1));
        std::snprintf(ean, sizeof ean, "50%08d", i);
        std::snprintf(title, sizeof title, "%s%s %d", platform ? "eBay " : "", kTitles[i % 4], i % 1000);
    }
};

// Products first to last (ids), every third with a second details row.
void WriteProducts(const std::string& file, int first, int last, int total) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    // One transaction around all the inserts; otherwise each would commit by itself and the set-up
    // would take far longer.
    Exec(db, "BEGIN");
    sqlite3_stmt *main = nullptr, *minor = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TProductMain (nID, sSKU, sEAN, nState) VALUES (?, ?, ?, ?)", -1, &main,
                       nullptr);
    sqlite3_prepare_v2(
        db, "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, ?, 0)", -1,
        &minor, nullptr);
    for (int i = first; i <= last; ++i) {
        const ProductTexts texts(i, total, 0);
        sqlite3_bind_int(main, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding doesn't depend on the loop's
        // local buffers.
        sqlite3_bind_text(main, 2, texts.sku, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(main, 3, texts.ean, -1, SQLITE_TRANSIENT);
        // Every 50th product gets state 1, which RawSelect leaves out, so the manager has to leave
        // it out as well for the rows to match.
        sqlite3_bind_int(main, 4, i % 50 == 0 ? 1 : 0);
        if (sqlite3_step(main) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        // A statement that has been stepped must be reset before new values can be bound for the
        // next product.
        sqlite3_reset(main);
        for (int platform = 0; platform < (i % 3 == 0 ? 2 : 1); ++platform) {
            const ProductTexts details(i, total, platform);
            sqlite3_bind_int(minor, 1, i);
            // Two numbers are set aside per product, so nSubID stays unique: product 3 takes 6 and
            // 7, product 4 takes 8.
            sqlite3_bind_int(minor, 2, i * 2 + platform);
            sqlite3_bind_text(minor, 3, details.title, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(minor, 4, platform);
            if (sqlite3_step(minor) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
            sqlite3_reset(minor);
        }
    }
    // Both statements are finalized before the close, as sqlite3_close refuses while a statement
    // is still open.
    sqlite3_finalize(main);
    sqlite3_finalize(minor);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The raw side's SELECT of the live rows in recordset order (filtered by title when given).
std::string RawSelect(const char* titleContains) {
    // One result row per details row, not per product. Of 50,000 products 49,000 are live and
    // 16,333 of those have a second row, which makes 65,333 rows.
    std::string sql =
        "SELECT m.nID, m.sSKU, n.sTitle, m.sEAN FROM TProductMain m INNER JOIN TProductMinor n ON m.nID = n.nID "
        "WHERE m.nState = 0";
    // The text goes into the LIKE pattern as it stands, so it must hold no quote, and a percent
    // sign or underscore would act as a wildcard. The callers here pass only "5".
    if (titleContains) sql += " AND n.sTitle LIKE '%" + std::string(titleContains) + "%'";
    return sql + " ORDER BY m.nID, n.nSellingPlatform";
}

// sortColumn counts the shown columns from 0, hence the + 1 past the id: column 1, the title, is
// element 2. Strings compare byte by byte, so "eBay ..." comes after "Straße ...". Stability
// matters because both rows of a product have the same SKU and must stay in platform order.
void SortBy(std::vector<Row>& rows, int sortColumn) {
    std::stable_sort(rows.begin(), rows.end(),
                     [sortColumn](const Row& a, const Row& b) { return a[sortColumn + 1] < b[sortColumn + 1]; });
}

// The live rows in recordset order (filtered by title when given), then sorted stably by column.
std::vector<Row> ReadSqlite(const std::string& file, const char* titleContains, int sortColumn) {
    // A connection is opened and closed on every call, so the baseline's time covers opening,
    // preparing, reading and sorting.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    const std::string sql = RawSelect(titleContains);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    std::vector<Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row r(4);
        for (int c = 0; c < 4; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            // The pointer is good only until the next step, so the text is copied here. A NULL
            // becomes an empty string, since it is compared with a list cell's text.
            r[c] = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    SortBy(rows, sortColumn);
    return rows;
}

// ---- raw ODBC (MariaDB) ----

void Check(SQLRETURN rc, const char* what) {
    // SQL_SUCCESS_WITH_INFO means the call worked and left a warning, so it passes.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) Fail(what);
}

// The same products as WriteProducts, by prepared statements in one transaction.
void WriteOdbcProducts(const std::string& connect, int total) {
    MariaDbRawLink link(connect, Fail);
    // With autocommit off the inserts stay in one transaction until the SQLEndTran at the end,
    // without which they would not be kept.
    SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT main, minor;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &main);
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &minor);
    Check(SQLPrepare(main,
                     reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                         "INSERT INTO TProductMain (nID, sSKU, sEAN, nState) VALUES (?, ?, ?, ?)")),
                     SQL_NTS),
          "prepare");
    Check(SQLPrepare(minor,
                     reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                         "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, "
                         "?, 0)")),
                     SQL_NTS),
          "prepare");
    SQLINTEGER id = 0, state = 0, subId = 0, platform = 0;
    char sku[32], ean[32], title[128];
    SQLLEN nts[3] = {SQL_NTS, SQL_NTS, SQL_NTS};
    // Binding stores addresses, not values: every SQLExecute reads these variables afresh. The
    // loop therefore only assigns to them, and they must stay in place until the last execute.
    SQLBindParameter(main, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr);
    SQLBindParameter(main, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, sku, sizeof sku, &nts[0]);
    SQLBindParameter(main, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, ean, sizeof ean, &nts[1]);
    SQLBindParameter(main, 4, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &state, 0, nullptr);
    SQLBindParameter(minor, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr);
    SQLBindParameter(minor, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &subId, 0, nullptr);
    SQLBindParameter(minor, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, title, sizeof title, &nts[2]);
    SQLBindParameter(minor, 4, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &platform, 0, nullptr);
    for (int i = 1; i <= total; ++i) {
        id = i;
        const ProductTexts texts(i, total, 0);
        // Copied into the bound buffer, because the statement reads sku and not the texts object
        // of this round.
        std::snprintf(sku, sizeof sku, "%s", texts.sku);
        std::snprintf(ean, sizeof ean, "%s", texts.ean);
        state = i % 50 == 0 ? 1 : 0;
        Check(SQLExecute(main), "insert");
        // The loop counter is itself the bound nSellingPlatform, so counting up also sets the
        // value sent.
        for (platform = 0; platform < (i % 3 == 0 ? 2 : 1); ++platform) {
            std::snprintf(title, sizeof title, "%s", ProductTexts(i, total, platform).title);
            subId = i * 2 + platform;
            Check(SQLExecute(minor), "insert");
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, main);
    SQLFreeHandle(SQL_HANDLE_STMT, minor);
    SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT);
}

// ReadSqlite's rows through raw ODBC.
std::vector<Row> ReadOdbc(const std::string& connect, const char* titleContains, int sortColumn) {
    MariaDbRawLink link(connect, Fail);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    std::string sql = RawSelect(titleContains);
    Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "select");
    char values[4][256];
    SQLLEN lengths[4];
    // Each fetch overwrites these buffers, so the loop below copies every row out. With titles
    // built in 128 bytes, 256 leaves room for any text written here.
    for (int c = 0; c < 4; ++c)
        SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, values[c], sizeof values[c], &lengths[c]);
    std::vector<Row> rows;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        Row r(4);
        // For a NULL the driver sets only the length and leaves the buffer alone, so the length
        // has to be looked at first or the previous row's text would show.
        for (int c = 0; c < 4; ++c) r[c] = lengths[c] == SQL_NULL_DATA ? "" : values[c];
        rows.push_back(std::move(r));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SortBy(rows, sortColumn);
    return rows;
}

// The baseline: the rows (filtered by title when given) sorted by a shown column.
using Baseline = std::function<std::vector<Row>(const char* titleContains, int sortColumn)>;

// Reads the list back in the shape of the baseline's rows: the id from the entry behind the item,
// then each column's text. It gives four elements only while the list shows three columns, which
// main arranges. An item without an entry gets id -1, which no baseline row has, so Same reports
// it.
std::vector<Row> Shown(CProductManagerDlg& m) {
    std::vector<Row> rows;
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) {
        const auto* entry = reinterpret_cast<const CProductListEntry*>(m.m_list.GetItemData(i));
        Row r{std::to_string(entry ? entry->m_nProductID : -1)};
        for (int c = 0; c < m.m_list.GetColumnCount(); ++c) r.push_back(m.m_list.GetItemText(i, c).GetString());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Order counts as well as content, so this checks the sorting too. A difference ends the program
// before any ratio is printed. If one side is merely a shorter start of the other, only the row
// counts are printed.
void Same(const char* step, const std::vector<Row>& ours, const std::vector<Row>& theirs) {
    if (ours == theirs) return;
    std::fprintf(stderr, "%s: the sides differ: manager %zu rows, SQLite %zu rows\n", step, ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
        if (ours[i] != theirs[i]) {
            std::fprintf(stderr, "first difference at row %zu: %s %s / %s %s\n", i, ours[i][0].c_str(),
                         ours[i][1].c_str(), theirs[i][0].c_str(), theirs[i][1].c_str());
            break;
        }
    std::exit(1);
}

// One entry per run in each vector. When RunManager is called without allSteps only fill grows, so
// the other three must not be given to Print.
struct Times {
    std::vector<double> fill, sort, filter, ticked;
};

// One run of the manager: the four steps timed, each checked against the baseline.
void RunManager(CDatabaseConnection& conn, const Baseline& read, Times& ours, Times& theirs, bool allSteps) {
    // The sort order lives outside the dialog, so it is put back to the default before each run;
    // the fill is then compared with rows sorted by SKU.
    GetProductManagerSortOrder() = ProductSortOrder{};
    auto start = Now();
    // As Products > Manage... hands the products in.
    CDBProductDetails rs(&conn.m_database, TRUE);
    // The same order as RawSelect's ORDER BY, so that rows with equal sort keys come out alike on
    // both sides.
    rs.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
    CProductManagerDlg manager(rs, conn, kProductManagerMode);
    // The steps run inside DoModal below, through this hook. The fill's time thus spans making the
    // recordset and the dialog up to the moment the hook is called.
    SetModalDialogHook([&](CDialog& d) {
        // The hook may be called for other dialogs too; those are left alone.
        if (&d != &manager) return;
        ours.fill.push_back(Since(start));
        auto t = Now();
        std::vector<Row> expected = read(nullptr, 0);
        theirs.fill.push_back(Since(t));
        Same("fill", Shown(manager), expected);
        if (allSteps) {
            // A click on the title's header.
            NMLISTVIEW click{};
            // A header click concerns no item, so iItem is -1 and iSubItem carries the column.
            click.iItem = -1;
            click.iSubItem = 1;
            LRESULT result = 0;
            t = Now();
            manager.OnHeaderItemClick(reinterpret_cast<NMHDR*>(&click), &result);
            ours.sort.push_back(Since(t));
            t = Now();
            // Sorts the rows already in SKU order, without reading again, so equal titles stay in
            // SKU order. Products 1, 1001 and 3001 share a title and have SKUs P-007919, P-026761
            // and P-014444, so 3001 comes before 1001.
            std::stable_sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) { return a[2] < b[2]; });
            theirs.sort.push_back(Since(t));
            Same("header sort", Shown(manager), expected);
            // The title filter.
            manager.m_filterFields.SetCurSel(1);
            manager.SetDlgItemText(IDC_PM_FILTER_TEXT, "5");
            t = Now();
            manager.OnRefresh();
            ours.filter.push_back(Since(t));
            t = Now();
            // Title order still holds after the refill, but the rows are read anew, so equal
            // titles now follow the id: 1001 comes before 3001 again. "5" is part of two of the
            // four title texts and of some of the numbers, so well over half the rows remain.
            expected = read("5", 1);
            theirs.filter.push_back(Since(t));
            Same("filter refill", Shown(manager), expected);
            // Every row ticked, then refilled.
            manager.CheckDlgButton(IDC_PM_TICK_ALL, BST_CHECKED);
            // Setting the check box only changes its state, so the handler is called directly.
            manager.OnTickAll();
            t = Now();
            manager.OnRefresh();
            ours.ticked.push_back(Since(t));
            t = Now();
            expected = read("5", 1);
            std::unordered_set<std::string> ticked;
            // Gives the baseline the matching work of remembering the ticked ids and looking each
            // row up again.
            for (const Row& r : expected) ticked.insert(r[0]);
            size_t kept = 0;
            // Counts rows, not products: product 15 has two matching titles and adds one id to the
            // set but two to kept. The manager's count is held to this number.
            for (const Row& r : expected) kept += ticked.count(r[0]);
            theirs.ticked.push_back(Since(t));
            Same("ticked refill", Shown(manager), expected);
            if (static_cast<size_t>(manager.CountTickedProducts()) != kept) Fail("ticks were lost in the refill");
        }
        // Lets DoModal return, so that the next run can start.
        manager.EndDialog(IDCANCEL);
    });
    manager.DoModal();
    // The hook refers to this call's locals, so it must be gone before they are.
    SetModalDialogHook(nullptr);
}

// goal 0: the ratio is reported only.
void Print(const char* step, const char* baseline, const std::vector<double>& ours, const std::vector<double>& theirs,
           double goal) {
    const Spread a = SpreadOf(ours), b = SpreadOf(theirs);
    // Above 1 the manager is the slower side. Both vectors need at least one sample.
    const double ratio = a.median / b.median;
    std::printf("  %-16s manager median %.3f s (min %.3f, max %.3f); %s median %.3f s (min %.3f, max %.3f); ratio %.2f",
                step, a.median, a.min, a.max, baseline, b.median, b.min, b.max, ratio);
    if (goal > 0) std::printf(" (goal %.1f or less: %s)\n", goal, ratio <= goal ? "met" : "missed");
    else std::printf(" (reported)\n");
}

void PrintSteps(const char* baseline, const Times& ours, const Times& theirs, bool goals) {
    Print("fill", baseline, ours.fill, theirs.fill, goals ? 1.5 : 0);
    Print("header sort", baseline, ours.sort, theirs.sort, goals ? 1.5 : 0);
    Print("filter refill", baseline, ours.filter, theirs.filter, goals ? 1.5 : 0);
    Print("ticked refill", baseline, ours.ticked, theirs.ticked, goals ? 2.0 : 0);
}

void RunMariaDb(int total) {
    if (!MariaDbBenchServerSet("")) return;
    MariaDbBenchSite site("tvlobench_pl_", Fail);
    // The rows are written before the first timed step, so this isn't part of any figure.
    WriteOdbcProducts(site.connect, total);
    // The server's work uses no CPU time of this thread, so the clock is switched for all the runs
    // and put back after them.
    Now = WallClock;
    Times ours, theirs;
    {
        CDatabaseConnection conn(FALSE, ("ODBC;" + site.connect).c_str());
        if (!conn.IsOpen()) Fail("the MariaDB site does not open");
        const Baseline read = [&](const char* title, int column) { return ReadOdbc(site.connect, title, column); };
        // The manager's runs share one open connection, while the baseline connects anew for each
        // read.
        for (int run = 0; run < kRuns; ++run) RunManager(conn, read, ours, theirs, true);
    }
    Now = ThreadCpu;
    std::printf("MariaDB: %d products, the same rows; the manager and raw ODBC showed the same rows at every step\n",
                total);
    PrintSteps("raw ODBC", ours, theirs, false);
}

}  // namespace

int main() {
    // Qt reads this when the application object is made, so it has to be set before
    // EnsureUiApplication.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int kHalf = 25000, kAll = 50000;
    BenchSite made = MakeBenchSite(
        "pl", [&](const std::string& site) { WriteProducts(site, 1, kHalf, kAll); }, Fail);
    EnsureUiApplication();
    SetAssistantBatchMode(true);
    // The shown columns: SKU, Title, EAN.
    if (FILE* fields = std::fopen(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"), "wb")) {
        // The order has to match the columns of RawSelect, since Same compares cell by cell.
        std::fputs("[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=2\r\n", fields);
        std::fclose(fields);
    }
    const Baseline read = [&](const char* title, int column) { return ReadSqlite(made.site, title, column); };
    Times half, halfBase, ours, theirs;
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        // Only the fill is timed at this size, as it is all the growth figure needs.
        for (int run = 0; run < kRuns; ++run) RunManager(conn, read, half, halfBase, false);
    }
    // Adds the other half to the same file once the first connection is closed. Both calls pass
    // kAll as the total, so the SKUs follow one formula and stay distinct across the halves.
    WriteProducts(made.site, kHalf + 1, kAll, kAll);
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        for (int run = 0; run < kRuns; ++run) RunManager(conn, read, ours, theirs, true);
    }
    std::printf(
        "SQLite: %d products (every 50th deleted, every 3rd with two details rows); the manager and SQLite's C "
        "API showed the same rows at every step\n",
        kAll);
    PrintSteps("SQLite C API", ours, theirs, true);
    // The rows double from 32,667 to 65,333, so linear work gives about 2 and work growing as n
    // log n about 2.14; quadratic work would come near 4.
    const double growth = SpreadOf(ours.fill).median / SpreadOf(half.fill).median;
    std::printf("  fill of %d products median %.3f s; %d products take %.2f times as long (goal 2.2 or less: %s)\n",
                kHalf, SpreadOf(half.fill).median, kAll, growth, growth <= 2.2 ? "met" : "missed");
    RunMariaDb(kAll);
    // The store is closed before the site's folder is deleted.
    CloseRegistryStore();
    std::filesystem::remove_all(made.folder);
    // A missed goal is only printed; the exit status is 1 just for a failure or for sides that
    // differ.
    return 0;
}
