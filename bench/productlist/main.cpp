// Times the product manager in manager mode offscreen over 50,000 products, a
// third of them with a second details row: the fill, a header sort, a filter
// refill and a refill with every row ticked, each against SQLite's C API
// reading and sorting the same rows; the fill of 25,000 products is timed too,
// so that the fill's growth with the rows shows. Both sides' shown texts are
// compared before any ratio is printed. Times are the thread's CPU time.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/support/BenchSite.h"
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

const int kRuns = 5;
using Row = std::vector<std::string>;  // id, then the shown SKU, title and EAN

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "productlist: %s\n", what);
    std::exit(1);
}

double Since(double start) { return ThreadCpu() - start; }

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// Products first to last (ids), every third with a second details row.
void WriteProducts(const std::string& file, int first, int last, int total) {
    static const char* const kTitles[] = {"Zoë's Müsli – 250 g", "O'Neil \\ 50%_[1]", "Straße Mug", "Plain Jug"};
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    Exec(db, "BEGIN");
    sqlite3_stmt *main = nullptr, *minor = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TProductMain (nID, sSKU, sEAN, nState) VALUES (?, ?, ?, ?)", -1, &main,
                       nullptr);
    sqlite3_prepare_v2(
        db, "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, ?, 0)", -1,
        &minor, nullptr);
    for (int i = first; i <= last; ++i) {
        char sku[32], ean[32], title[96];
        std::snprintf(sku, sizeof sku, "P-%06d", (i * 7919) % (total + 1));
        std::snprintf(ean, sizeof ean, "50%08d", i);
        std::snprintf(title, sizeof title, "%s %d", kTitles[i % 4], i % 1000);
        sqlite3_bind_int(main, 1, i);
        sqlite3_bind_text(main, 2, sku, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(main, 3, ean, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(main, 4, i % 50 == 0 ? 1 : 0);
        if (sqlite3_step(main) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(main);
        for (int platform = 0; platform < (i % 3 == 0 ? 2 : 1); ++platform) {
            std::string t = platform ? std::string("eBay ") + title : title;
            sqlite3_bind_int(minor, 1, i);
            sqlite3_bind_int(minor, 2, i * 2 + platform);
            sqlite3_bind_text(minor, 3, t.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(minor, 4, platform);
            if (sqlite3_step(minor) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
            sqlite3_reset(minor);
        }
    }
    sqlite3_finalize(main);
    sqlite3_finalize(minor);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The live rows in recordset order (filtered by title when given), then sorted stably by column.
std::vector<Row> ReadSqlite(const std::string& file, const char* titleContains, int sortColumn) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    std::string sql =
        "SELECT m.nID, m.sSKU, n.sTitle, m.sEAN FROM TProductMain m INNER JOIN TProductMinor n ON m.nID = n.nID "
        "WHERE m.nState = 0";
    if (titleContains) sql += " AND n.sTitle LIKE '%" + std::string(titleContains) + "%'";
    sql += " ORDER BY m.nID, n.nSellingPlatform";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    std::vector<Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row r(4);
        for (int c = 0; c < 4; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            r[c] = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::stable_sort(rows.begin(), rows.end(),
                     [sortColumn](const Row& a, const Row& b) { return a[sortColumn + 1] < b[sortColumn + 1]; });
    return rows;
}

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

struct Times {
    std::vector<double> fill, sort, filter, ticked;
};

// One run of the manager: the four steps timed, each checked against the baseline.
void RunManager(const std::string& site, Times& ours, Times& theirs, bool allSteps) {
    CDatabaseConnection conn;
    if (!conn.IsOpen()) Fail("cannot open the site");
    GetProductManagerSortOrder() = ProductSortOrder{};
    auto start = ThreadCpu();
    // As Products > Manage... hands the products in.
    CDBProductDetails rs(&conn.m_database, TRUE);
    rs.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
    CProductManagerDlg manager(rs, conn, kProductManagerMode);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &manager) return;
        ours.fill.push_back(Since(start));
        auto t = ThreadCpu();
        std::vector<Row> expected = ReadSqlite(site, nullptr, 0);
        theirs.fill.push_back(Since(t));
        Same("fill", Shown(manager), expected);
        if (allSteps) {
            // A click on the title's header.
            NMLISTVIEW click{};
            click.iItem = -1;
            click.iSubItem = 1;
            LRESULT result = 0;
            t = ThreadCpu();
            manager.OnHeaderItemClick(reinterpret_cast<NMHDR*>(&click), &result);
            ours.sort.push_back(Since(t));
            t = ThreadCpu();
            std::stable_sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) { return a[2] < b[2]; });
            theirs.sort.push_back(Since(t));
            Same("header sort", Shown(manager), expected);
            // The title filter.
            manager.m_filterFields.SetCurSel(1);
            manager.SetDlgItemText(IDC_PM_FILTER_TEXT, "5");
            t = ThreadCpu();
            manager.OnRefresh();
            ours.filter.push_back(Since(t));
            t = ThreadCpu();
            expected = ReadSqlite(site, "5", 1);
            theirs.filter.push_back(Since(t));
            Same("filter refill", Shown(manager), expected);
            // Every row ticked, then refilled.
            manager.CheckDlgButton(IDC_PM_TICK_ALL, BST_CHECKED);
            manager.OnTickAll();
            t = ThreadCpu();
            manager.OnRefresh();
            ours.ticked.push_back(Since(t));
            t = ThreadCpu();
            expected = ReadSqlite(site, "5", 1);
            std::unordered_set<std::string> ticked;
            for (const Row& r : expected) ticked.insert(r[0]);
            size_t kept = 0;
            for (const Row& r : expected) kept += ticked.count(r[0]);
            theirs.ticked.push_back(Since(t));
            Same("ticked refill", Shown(manager), expected);
            if (static_cast<size_t>(manager.CountTickedProducts()) != kept) Fail("ticks were lost in the refill");
        }
        manager.EndDialog(IDCANCEL);
    });
    manager.DoModal();
    SetModalDialogHook(nullptr);
}

void Print(const char* step, const std::vector<double>& ours, const std::vector<double>& theirs, double goal) {
    const Spread a = SpreadOf(ours), b = SpreadOf(theirs);
    const double ratio = a.median / b.median;
    std::printf(
        "  %-16s manager median %.3f s (min %.3f, max %.3f); SQLite C API median %.3f s (min %.3f, max %.3f); "
        "ratio %.2f (goal %.1f or less: %s)\n",
        step, a.median, a.min, a.max, b.median, b.min, b.max, ratio, goal, ratio <= goal ? "met" : "missed");
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int kHalf = 25000, kAll = 50000;
    BenchSite made = MakeBenchSite(
        "pl", [&](const std::string& site) { WriteProducts(site, 1, kHalf, kAll); }, Fail);
    EnsureUiApplication();
    SetAssistantBatchMode(true);
    // The shown columns: SKU, Title, EAN.
    if (FILE* fields = std::fopen(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"), "wb")) {
        std::fputs("[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=2\r\n", fields);
        std::fclose(fields);
    }
    Times half, halfBase;
    for (int run = 0; run < kRuns; ++run) RunManager(made.site, half, halfBase, false);
    WriteProducts(made.site, kHalf + 1, kAll, kAll);
    Times ours, theirs;
    for (int run = 0; run < kRuns; ++run) RunManager(made.site, ours, theirs, true);
    std::printf(
        "SQLite: %d products (every 50th deleted, every 3rd with two details rows); the manager and SQLite's C "
        "API showed the same rows at every step\n",
        kAll);
    Print("fill", ours.fill, theirs.fill, 1.5);
    Print("header sort", ours.sort, theirs.sort, 1.5);
    Print("filter refill", ours.filter, theirs.filter, 1.5);
    Print("ticked refill", ours.ticked, theirs.ticked, 2.0);
    const double growth = SpreadOf(ours.fill).median / SpreadOf(half.fill).median;
    std::printf("  fill of %d products median %.3f s; %d products take %.2f times as long (goal 2.2 or less: %s)\n",
                kHalf, SpreadOf(half.fill).median, kAll, growth, growth <= 2.2 ? "met" : "missed");
    std::printf("MariaDB: not measured by this benchmark\n");
    CloseRegistryStore();
    std::filesystem::remove_all(made.folder);
    return 0;
}
