// The order lines benchmark: a 200-line order loaded in the order details
// sheet's lines page offscreen, every line changed and saved with OK, against
// SQLite's C API selecting the order and its lines and updating the same rows
// in one transaction; both sides must leave the same lines and item count.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RunSpread.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderLinesPage.h"
#include "platform/File.h"
#include "platform/ui/UiApp.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLines = 200;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "orderlines: %s\n", what.c_str());
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

sqlite3* Open(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Order 1 with 200 lines.
void WriteOrder(const std::string& file) {
    sqlite3* db = Open(file);
    Exec(db, "BEGIN");
    Exec(db,
         "INSERT INTO TOrder (nOrderSeq, sSalesNum, sInvoiceNumber, sCurrency, sOrderDate, dSubTotal, dSubTotalTax, "
         "dGrandTotal, nTotalItems, nColourSeq, nPaymentStatus, nState, nShippedStatus) VALUES (1, 'S-1', 'INV-1', "
         "'£', '2024/03/05 10:30', 2000, 400, 2400, 200, -1, 6, 0, 0)");
    sqlite3_stmt* line = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sSKU, sItemTitle, nQty, dPrice, "
                           "dVAT, dTax, dTotal, nShipped, dWeight) VALUES (1, ?1, ?2, ?2, ?3, 1, 10, 20, 2, 10, 0, 0)",
                           -1, &line, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    for (int i = 1; i <= kLines; ++i) {
        const std::string sku = "SKU-" + std::to_string(i), title = "Zoë's line " + std::to_string(i);
        sqlite3_bind_int(line, 1, i);
        sqlite3_bind_text(line, 2, sku.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, title.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(line) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(line);
    }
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
    const auto start = std::chrono::steady_clock::now();
    COrderDetailsSheet sheet(1, false, true, nullptr, nullptr, COrderLinesPage::POSITION);
    sheet.Shared().m_strSiteName = "Bench";
    sheet.Shared().m_strDatabaseLocation = lockFolder.c_str();
    COrderLinesPage* page = sheet.GetLinesPage();
    bool edited = false;
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &sheet) return;
        if (page->m_lines.SlotsInUse() != kLines || !page->IsEditable()) return;
        for (int slot = 0; slot < kLines; ++slot) {
            OrderLineEntry line = page->m_lines.m_slots[static_cast<size_t>(slot)];
            line.m_sTitle = TitleOf(run, slot + 1).c_str();
            line.m_nQty = run + 2;
            line.m_dTotal = line.m_nQty * line.m_dPrice;
            line.m_dTax = line.m_dTotal * 0.2;
            page->m_lines.EditLine(slot, line);
        }
        SetOrderDetailChanged(ORDER_LINES_CHANGED);
        edited = true;
        d.SendMessage(WM_COMMAND, IDOK);
    });
    const INT_PTR result = sheet.DoModal();
    SetModalDialogHook(nullptr);
    if (result != IDOK || !edited) Fail("the sheet did not save the lines");
    return Seconds(start);
}

// The same order and lines selected and the same rows updated through SQLite's C API.
double ThroughSqlite(int run, const std::string& file) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = Open(file);
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* total = nullptr;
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
    if (sqlite3_step(order) != SQLITE_ROW) Fail("no order");
    std::vector<long long> seqs;
    std::vector<double> prices;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        seqs.push_back(sqlite3_column_int64(lines, 0));
        prices.push_back(sqlite3_column_double(lines, 5));
    }
    long items = 0;
    double sales = 0;
    for (size_t i = 0; i < seqs.size(); ++i) {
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
    sqlite3_bind_int(total, 1, static_cast<int>(items));
    sqlite3_bind_double(total, 2, sales);
    sqlite3_bind_double(total, 3, sales * 0.2);
    if (sqlite3_step(total) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
    for (sqlite3_stmt* st : {order, lines, update, total}) sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return Seconds(start);
}

void Replace(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(to + suffix);
    fs::copy_file(from, to);
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-orderlines-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    fs::create_directories(folder + "/locks");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    EnsureUiApplication();
    SetProductGeneration(30, true);
    const std::string site = home + "websites/Bench/QW_Orders.mdb", templ = folder + "/template.mdb",
                      raw = folder + "/raw.mdb";
    if (std::FILE* f = std::fopen(site.c_str(), "w")) std::fclose(f);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) Fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    {
        CDatabaseConnection conn;
        if (!conn.IsOpen() || !CreateSiteSchema(conn)) Fail("cannot make the site");
    }
    WriteOrder(site);
    Replace(site, templ);
    std::vector<double> page, baseline;
    for (int run = 0; run < runs; ++run) {
        Replace(templ, site);
        Replace(templ, raw);
        page.push_back(ThroughThePage(run, folder + "/locks"));
        baseline.push_back(ThroughSqlite(run, raw));
        const std::string a = Digest(site), b = Digest(raw);
        if (a != b) Fail("the two sides left different lines:\n" + a.substr(0, 200) + "\n" + b.substr(0, 200));
    }
    const Spread p = SpreadOf(page), r = SpreadOf(baseline);
    std::printf(
        "a %d-line order loaded, every line changed and saved on SQLite, %d runs; both sides left the same "
        "lines\n",
        kLines, runs);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "SQLite C API select and update", r.median, r.min, r.max);
    std::printf("%-44s median %.4f s (min %.4f, max %.4f)\n", "lines page offscreen (open, edit, OK)", p.median, p.min,
                p.max);
    std::printf("ratio %.2f (goal within 3: %s); MariaDB not measured\n", p.median / r.median,
                p.median / r.median <= 3 ? "met" : "missed");
    fs::remove_all(folder);
    return 0;
}
