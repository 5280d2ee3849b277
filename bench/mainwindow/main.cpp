// Times the main window on an SQLite site of 100,000 orders (default view):
// the first fill as the window opens and a refresh, against a SELECT of the
// same rows into memory through SQLite's C API; both sides' rows are checked
// alike before the ratio. Peak resident memory is watched over ten refreshes.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RunSpread.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"

namespace {

const int kRows = 100000;

void Fail(const char* what) {
    std::fprintf(stderr, "mainwindow: %s\n", what);
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

void WriteOrders(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    Exec(db, "BEGIN");
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* customer = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sOrderID, sSalesNum, "
                           "sSalesSource, sOrderDate, dGrandTotal, nState, nShippedStatus) VALUES "
                           "(?1, ?1, ?1, ?2, ?2, ?3, ?4, ?5, 0, ?6)",
                           -1, &order, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO TCustomer (nCustSeq, sName) VALUES (?, ?)", -1, &customer, nullptr) !=
            SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    static const char* const kNames[] = {"Müller", "Straße GmbH", "Zoë Smith", "O'Brien", "Émile Durand", "Ann Lee"};
    char buf[96];
    for (int i = 1; i <= kRows; ++i) {
        auto text = [](sqlite3_stmt* st, int n, const char* s) { sqlite3_bind_text(st, n, s, -1, SQLITE_TRANSIENT); };
        sqlite3_bind_int(order, 1, i);
        std::snprintf(buf, sizeof buf, "A-%06d", i);
        text(order, 2, buf);
        text(order, 3, i % 3 ? "Shopify" : "eBay");
        std::snprintf(buf, sizeof buf, "2024/%02d/%02d %02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
        text(order, 4, buf);
        sqlite3_bind_double(order, 5, i % 1000 + 0.99);
        sqlite3_bind_int(order, 6, i % 5 == 0 ? 4 : 0);
        if (sqlite3_step(order) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(order);
        sqlite3_bind_int(customer, 1, i);
        std::snprintf(buf, sizeof buf, "%s %d", kNames[i % 6], i);
        text(customer, 2, buf);
        if (sqlite3_step(customer) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(customer);
    }
    sqlite3_finalize(order);
    sqlite3_finalize(customer);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

struct RawRow {
    long seq;
    std::string salesNum, customer;
    double total;
};

// The rows the default view lists, read into memory as plainly as SQLite allows.
std::vector<RawRow> SelectRaw(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT TOrder.nOrderSeq, TOrder.sSalesNum, TCustomer.sName, TOrder.dGrandTotal FROM TOrder "
                           "LEFT JOIN TCustomer ON TCustomer.nCustSeq = TOrder.nInvoiceSeq WHERE TOrder.nState = 0",
                           -1, &st, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    std::vector<RawRow> rows;
    auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(
            {static_cast<long>(sqlite3_column_int64(st, 0)), text(1), text(2), sqlite3_column_double(st, 3)});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The window's own SELECT of the default view (its columns and joins), every
// column read as text into memory; the order numbers come back for the check.
const char kWindowSql[] =
    "SELECT TOrder.nOrderSeq, TOrder.nColourSeq, TOrder.sCurrency, TOrder.nState, nShippedStatus, nPaymentStatus, "
    "nOrderType, TOrder.sSalesNum, TOrder.sOrderDate, Invoice.sName, TOrder.sSalesName, TOrder.nPaymentStatus, "
    "TOrder.nShippedStatus, TOrder.dGrandTotal, TOrder.nCourier, Invoice.sEmail FROM (TCustomer AS Delivery INNER "
    "JOIN (TCustomer AS Invoice INNER JOIN TOrder ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON Delivery.nCustSeq = "
    "TOrder.nDeliverySeq) LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = TOrder.nOrderSeq WHERE 1=1 AND "
    "TOrder.nState = 0";

std::vector<std::string> SelectWindowRows(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kWindowSql, -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    std::vector<std::vector<std::string>> rows;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row[7]);
    return ids;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// This thread's CPU time, which a busy machine disturbs less than the clock.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void PrintSpread(const char* what, const Spread& s, const char* tail = "") {
    std::printf("%-48s %.3f s (min %.3f, max %.3f)%s\n", what, s.median, s.min, s.max, tail);
}

long PeakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

long ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

std::vector<std::string> SortedFirstColumn(CListCtrl& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, 0).GetString());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-mw-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    EnsureUiApplication();
    SetProductGeneration(30, true);
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    std::filesystem::create_directories(folder + "websites/Website1");
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", site.c_str(), FALSE)) Fail("no master site");
    WriteOrders(site);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);                // every status
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", false);  // no first-run questions
    CloseRegistryStore();

    std::vector<RawRow> raw;
    std::vector<double> rawRuns, rawCpuRuns;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadSeconds();
        raw = SelectRaw(site);
        rawCpuRuns.push_back(ThreadSeconds() - cpu);
        rawRuns.push_back(Seconds(start));
    }
    const Spread rawSpread = SpreadOf(rawRuns), rawCpu = SpreadOf(rawCpuRuns);
    const double rawSeconds = rawSpread.median;
    std::vector<std::string> rawIds;
    for (const RawRow& r : raw) rawIds.push_back(r.salesNum);
    std::sort(rawIds.begin(), rawIds.end());
    std::vector<double> ownRuns;
    std::vector<std::string> ownIds;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        ownIds = SelectWindowRows(site);
        ownRuns.push_back(Seconds(start));
    }
    const Spread ownSpread = SpreadOf(ownRuns);
    const double ownSeconds = ownSpread.median;
    std::sort(ownIds.begin(), ownIds.end());
    if (ownIds != rawIds) Fail("the window's own SELECT gave other rows than the plain one");

    int result = 1;
    const auto opened = std::chrono::steady_clock::now();
    const double openedCpu = ThreadSeconds();
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) return;
        const double firstFill = Seconds(opened), firstFillCpu = ThreadSeconds() - openedCpu;
        CListCtrl& list = window->m_lstOrders;
        if (SortedFirstColumn(list) != rawIds) {
            std::fprintf(stderr, "the sides gave different rows: window %d, SQLite %zu\n", list.GetItemCount(),
                         raw.size());
            window->SendMessage(WM_CLOSE);
            return;
        }
        std::vector<double> refreshes, refreshCpus;
        std::vector<long> resident;
        for (int i = 0; i < 10; ++i) {
            auto start = std::chrono::steady_clock::now();
            const double cpu = ThreadSeconds();
            window->OnRefreshOrders();
            refreshCpus.push_back(ThreadSeconds() - cpu);
            refreshes.push_back(Seconds(start));
            resident.push_back(ResidentMb());
        }
        const bool same = SortedFirstColumn(list) == rawIds;
        window->SendMessage(WM_CLOSE);
        if (!same) {
            std::fprintf(stderr, "after the refreshes the window lists other rows (%d)\n", list.GetItemCount());
            return;
        }
        const Spread refreshSpread = SpreadOf(refreshes), refreshCpu = SpreadOf(refreshCpus);
        const double refresh = refreshSpread.median;
        std::printf("%zu orders of an SQLite site, default view; the window and the SELECT gave the same rows\n",
                    raw.size());
        PrintSpread("SQLite C API SELECT into memory, median of 5", rawSpread);
        std::printf("%-48s %.3f s (ratio %.2f)\n", "main window opened and first filled", firstFill,
                    firstFill / rawSeconds);
        char tail[96];
        std::snprintf(tail, sizeof tail, " ratio %.2f, goal 2 or less: %s", refresh / rawSeconds,
                      refresh / rawSeconds <= 2 ? "met" : "missed");
        PrintSpread("refresh, median of 10", refreshSpread, tail);
        std::snprintf(tail, sizeof tail, " refresh ratio to it %.2f", refresh / ownSeconds);
        PrintSpread("the window's own SELECT, all columns as text", ownSpread, tail);
        PrintSpread("SQLite C API SELECT, thread CPU", rawCpu);
        std::snprintf(tail, sizeof tail, " ratio %.2f", refreshCpu.median / rawCpu.median);
        PrintSpread("refresh, thread CPU", refreshCpu, tail);
        std::printf("%-48s %.3f s (ratio %.2f)\n", "opened and first filled, thread CPU", firstFillCpu,
                    firstFillCpu / rawCpu.median);
        std::printf("%-48s %ld MB (goal about 300 MB: %s)\n", "peak resident memory", PeakResidentMb(),
                    PeakResidentMb() <= 300 ? "met" : "missed");
        std::printf("%-48s", "resident memory after each refresh, MB");
        for (long mb : resident) std::printf(" %ld", mb);
        std::printf("\n");
        result = 0;
    });
    CPellorisApp app;
    CStringArray args;
    app.InitInstance(args);
    std::filesystem::remove_all(folder);
    return result;
}
