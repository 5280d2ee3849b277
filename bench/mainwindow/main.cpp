// Times the main window on an SQLite site of 100,000 orders (default view): its
// first fill as a seller starts it (the program folder started once before) and
// its refreshes, against SQLite's C API running the window's own SELECT into
// memory; the rows of both are checked cell by cell before the ratio. The fresh
// folder's very first start, a plain few-column SELECT and peak memory over ten
// refreshes are printed beside it. Each start of the program is a process of its own.
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/mainwindow/RowCheck.h"
#include "bench/mainwindow/WindowRun.h"
#include "bench/mainwindow/WindowStart.h"
#include "bench/support/RunSpread.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/odbc/JetSql.h"

// Plays two roles from one executable: called with --start it is a single timed start of the
// program, otherwise it is the parent that seeds a temporary site, spawns those starts and
// compares them with direct SQLite reads. The parent takes the SELECT text from the first start,
// translates it to SQLite's SQL, then alternates timed reads with new starts. Each child hands its
// figures back through a file in the shared folder. The environment has to be set before the
// settings are written and the first child is spawned, because children inherit it. Checks on the
// rows come before the printed figures, and a failed check ends the run through Fail.
extern char** environ;

namespace {

// Orders and customers are both numbered 1 to kRows, so the join finds one customer for each order
// written here.
const int kRows = 100000;
// The printed labels spell out "median of 5" and "5 starts", so a change here needs the same
// change in those texts.
const int kRuns = 5;

// The bench's program folder, removed also when the bench fails.
std::string g_folder;

// std::exit does not unwind the callers' locals, so the folder is reached through the global.
// While g_folder is still empty there is nothing to remove.
void Fail(const char* what) {
    std::fprintf(stderr, "mainwindow: %s\n", what);
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder);
    std::exit(1);
}

// For SQL without result rows: no callback is passed, so rows would be dropped silently. Any error
// ends the bench with the connection's own message.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// Adds the orders and customers to tables that must already exist in the file. One transaction
// spans all the inserts; without it SQLite would commit each INSERT by itself, which is far
// slower.
void WriteOrders(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    Exec(db, "BEGIN");
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* customer = nullptr;
    // The numbered parameters repeat: ?1 fills three sequence columns and ?2 both order texts, so
    // six bindings supply nine values. nInvoiceSeq therefore equals nOrderSeq, which is what the
    // join to TCustomer relies on.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sOrderID, sSalesNum, "
                           "sSalesSource, sOrderDate, dGrandTotal, nState, nShippedStatus) VALUES "
                           "(?1, ?1, ?1, ?2, ?2, ?3, ?4, ?5, 0, ?6)",
                           -1, &order, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO TCustomer (nCustSeq, sName) VALUES (?, ?)", -1, &customer, nullptr) !=
            SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    // Names outside ASCII and one with an apostrophe go through the whole path to the row check.
    // They are bound, not pasted into the SQL, so the apostrophe needs no escaping.
    static const char* const kNames[] = {"Müller", "Straße GmbH", "Zoë Smith", "O'Brien", "Émile Durand", "Ann Lee"};
    char buf[96];
    for (int i = 1; i <= kRows; ++i) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call. That is required here,
        // because buf is overwritten with the date while the order number is still bound and not
        // yet stepped.
        auto text = [](sqlite3_stmt* st, int n, const char* s) { sqlite3_bind_text(st, n, s, -1, SQLITE_TRANSIENT); };
        sqlite3_bind_int(order, 1, i);
        std::snprintf(buf, sizeof buf, "A-%06d", i);
        text(order, 2, buf);
        text(order, 3, i % 3 ? "Shopify" : "eBay");
        // The day stays within 1 to 28, so each month gets valid dates. Order 100000 becomes
        // 2024/05/13 16:40: the remainders are 4 by 12, 12 by 28, 16 by 24 and 40 by 60.
        std::snprintf(buf, sizeof buf, "2024/%02d/%02d %02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
        text(order, 4, buf);
        // Totals repeat every thousand orders, from 0.99 to 999.99; order 1234 gets 234.99.
        sqlite3_bind_double(order, 5, i % 1000 + 0.99);
        sqlite3_bind_int(order, 6, i % 5 == 0 ? 4 : 0);
        if (sqlite3_step(order) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        // A stepped statement must be reset before it takes new bindings. The old bindings survive
        // the reset, but the next round replaces each of them.
        sqlite3_reset(order);
        sqlite3_bind_int(customer, 1, i);
        std::snprintf(buf, sizeof buf, "%s %d", kNames[i % 6], i);
        text(customer, 2, buf);
        if (sqlite3_step(customer) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(customer);
    }
    // Both statements are finalized before the close, since sqlite3_close refuses a connection
    // that still has statements.
    sqlite3_finalize(order);
    sqlite3_finalize(customer);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// Holds its own copies of the texts, because SQLite's column pointers are valid only until the
// next step.
struct PlainRow {
    long seq;
    std::string salesNum, customer;
    double total;
};

// The default view's orders with four of their columns, read into memory as plainly as SQLite allows.
std::vector<PlainRow> SelectPlain(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    // The LEFT JOIN keeps an order that has no customer. There is no ORDER BY, so the order of the
    // rows is not fixed and main sorts the ids before comparing them.
    if (sqlite3_prepare_v2(db,
                           "SELECT TOrder.nOrderSeq, TOrder.sSalesNum, TCustomer.sName, TOrder.dGrandTotal FROM TOrder "
                           "LEFT JOIN TCustomer ON TCustomer.nCustSeq = TOrder.nInvoiceSeq WHERE TOrder.nState = 0",
                           -1, &st, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    std::vector<PlainRow> rows;
    // A NULL column, such as the name from an unmatched join, gives a null pointer and is read as
    // an empty text.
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

// The window's SELECT, in SQLite's SQL, stepped through the C API: the leading columns as numbers, the
// view's columns as texts, every row kept in memory.
std::vector<RawRow> SelectWindowRows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    // Columns 0 to 6 are read by position into named fields, and whatever follows becomes the
    // row's values: a SELECT of 12 columns gives five texts a row. A change to the leading columns
    // of the window's SELECT must be followed here.
    const int leading = 7, columns = sqlite3_column_count(st);
    if (columns < leading) Fail("the window's SELECT lacks its leading columns");
    // The pointer is fetched before the byte count, because reading a number as text converts it
    // and the count must belong to the converted form. Using the count also keeps a text with an
    // embedded zero byte whole.
    auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, c)))
                 : std::string();
    };
    std::vector<RawRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        RawRow& row = rows.emplace_back();
        row.orderSeq = static_cast<long>(sqlite3_column_int64(st, 0));
        // SQLite returns 0 when a NULL is read as an integer, so the type is asked first and NULL
        // becomes -1, distinct from a stored 0.
        row.colour = sqlite3_column_type(st, 1) == SQLITE_NULL ? -1 : static_cast<long>(sqlite3_column_int64(st, 1));
        row.currency = text(2);
        row.state = sqlite3_column_int(st, 3);
        row.shipped = sqlite3_column_int(st, 4);
        row.payment = sqlite3_column_int(st, 5);
        row.orderType = sqlite3_column_int(st, 6);
        row.values.reserve(static_cast<size_t>(columns - leading));
        for (int c = leading; c < columns; ++c) row.values.push_back(text(c));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The steady clock does not jump when the system time is corrected during a run.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Counts the CPU time of the calling thread alone. Time spent waiting for the disk or for other
// processes is left out, so these figures suffer less from a busy machine than the elapsed ones.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs work once: its elapsed and thread CPU time onto the runs.
template <typename Work>
void Time(Work work, std::vector<double>& wall, std::vector<double>& cpu) {
    // The CPU clock is read inside the elapsed interval, started last and stopped first, so its
    // own cost falls on the elapsed side. Results are appended only after work returns.
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ThreadSeconds();
    work();
    cpu.push_back(ThreadSeconds() - startCpu);
    wall.push_back(Seconds(start));
}

// This program again, in the role of one start of QW_TVLO; what it measured.
WindowRun StartWindow(const std::string& folder, const char* kind) {
    // The name depends only on the kind, so starts of one kind reuse it. The file is removed once
    // read, which keeps an old result from passing for a new one.
    const std::string file = folder + "run-" + kind + ".txt";
    // In the child this link still leads to the same executable until it is replaced, so the bench
    // finds itself wherever it was started from.
    std::string self = "/proc/self/exe", role = "--start";
    // Gives the child four arguments, for example /proc/self/exe, --start, the file and "first",
    // which is the count main tests for. The closing null pointer is required, and the strings
    // must live until the spawn returns.
    std::vector<char*> argv = {self.data(), role.data(), const_cast<char*>(file.c_str()), const_cast<char*>(kind),
                               nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) Fail("no child process");
    int status = 0;
    // Waiting here means that starts never overlap each other or the timed SELECTs. A child killed
    // by a signal counts as failed, as does any exit code but 0.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the program's start failed");
    WindowRun run;
    if (!ReadWindowRun(file, run)) Fail("the start's figures cannot be read");
    std::filesystem::remove(file);
    return run;
}

// If the file cannot be read, the three averages stay empty and only the CPU count is shown.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen + " (" + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs)";
}

void Line(const char* what, const Spread& s, const std::string& tail = "") {
    std::printf("%-58s %.3f s (min %.3f, max %.3f)%s\n", what, s.median, s.min, s.max, tail.c_str());
}

// The goal is tested on the unrounded ratio, so 2.004 is printed as 2.00 and still reported as
// missed.
std::string Ratio(const char* label, double ratio, bool goal) {
    char text[96];
    std::snprintf(text, sizeof text, " %s %.2f%s", label, ratio,
                  goal ? (ratio <= 2 ? ", goal 2: met" : ", goal 2: missed") : "");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before any setup, so a child makes no folder of its own and works in the one named by
    // the inherited environment.
    if (argc == 4 && std::strcmp(argv[1], "--start") == 0)
        return RunWindowStart(argv[2], std::strcmp(argv[3], "refreshes") == 0);

    const std::string loadBefore = LoadAverage();
    // The process id keeps simultaneous runs apart. The closing slash matters, because later paths
    // are built by plain appending.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-mw-" + std::to_string(getpid()))).string() + "/";
    // Set before anything is created, so that a failure from here on removes the folder.
    g_folder = folder;
    std::filesystem::create_directories(folder + "run");
    // Qt expects a runtime directory that only its owner can enter.
    chmod((folder + "run").c_str(), 0700);
    // Lets Qt open its windows without a display. The last argument of these calls replaces a
    // value already set in the caller's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    // The program's locks and window sockets beside the folder, away from other runs on the machine.
    setenv("XDG_RUNTIME_DIR", (folder + "run").c_str(), 1);
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    std::filesystem::create_directories(folder + "websites/Website1");
    // The master file brings the tables, since WriteOrders only inserts; the copy must come first.
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", site.c_str(), FALSE)) Fail("no master site");
    WriteOrders(site);
    // Status "All" as this version numbers its choices (no older version's choice to move on).
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade3", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "FeatureUpgrade4", 1);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", false);  // no first-run questions
    // Checked for updates a moment ago: no start reaches the maker's site.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware",
                               FormatStoredTime(CTime::GetCurrentTime()));
    CloseRegistryStore();

    // The fresh folder's very first start writes the settings' defaults; the seller's ordinary starts follow,
    // each after one run of the SELECTs, so both sides are timed over the same minutes of a busy machine.
    const WindowRun fresh = StartWindow(folder, "first");
    // An empty text is how a start reports that it has no SELECT to compare with.
    if (fresh.sql.empty()) Fail("the window's SELECT could not be rebuilt as it ran");
    const std::vector<std::string> statements = TranslateJetSql(fresh.sql, SqlTarget::Sqlite);
    // sqlite3_prepare_v2 compiles only the first statement of a text, so a translation into
    // several could not be run as one SELECT.
    if (statements.size() != 1) Fail("the window's SELECT is not one SQLite statement");
    const std::string& sql = statements[0];
    std::vector<RawRow> raw;
    std::vector<PlainRow> plain;
    std::vector<double> rawRuns, rawCpuRuns, plainRuns, firstFills, firstFillCpus;
    WindowRun window;
    // Only the first round asks for refreshes, so their figures come from one process, while each
    // of the five rounds adds a first fill.
    for (int i = 0; i < kRuns; ++i) {
        // Assigning to raw also releases the rows of the round before, inside the timed interval.
        Time([&] { raw = SelectWindowRows(site, sql); }, rawRuns, rawCpuRuns);
        std::vector<double> unused;
        Time([&] { plain = SelectPlain(site); }, plainRuns, unused);
        WindowRun run = StartWindow(folder, i == 0 ? "refreshes" : "first");
        // Each start must match the very first one in SQL, row count and checksum. This lets the
        // cell-by-cell check below look at the first round's window alone.
        if (run.sql != fresh.sql || run.rowCount != fresh.rowCount || run.checksum != fresh.checksum)
            Fail("the starts listed other rows from one another");
        firstFills.push_back(run.firstFill);
        firstFillCpus.push_back(run.firstFillCpu);
        // Moved last, since the figures above are still read from run.
        if (i == 0) window = std::move(run);
    }
    const Spread rawSpread = SpreadOf(rawRuns), rawCpu = SpreadOf(rawCpuRuns), plainSpread = SpreadOf(plainRuns);
    const Spread firstFill = SpreadOf(firstFills), firstFillCpu = SpreadOf(firstFillCpus);
    RowCheckCounts counts;
    std::string why;
    if (!CheckSameRows(raw, window, counts, why)) Fail(("the window and the SELECT differ: " + why).c_str());
    if (plain.size() != raw.size()) Fail("the plain SELECT gave another number of orders");
    std::vector<long> plainIds, rawIds;
    for (const PlainRow& p : plain) plainIds.push_back(p.seq);
    for (const RawRow& r : raw) rawIds.push_back(r.orderSeq);
    // Sorting makes the comparison independent of row order, while duplicates still count: 1, 1, 2
    // differs from 1, 2, 2.
    std::sort(plainIds.begin(), plainIds.end());
    std::sort(rawIds.begin(), rawIds.end());
    if (plainIds != rawIds) Fail("the plain SELECT gave other orders");
    // clear keeps the vector's capacity, so shrink_to_fit asks for that to be given back too. The
    // counts and figures printed below no longer need the rows.
    raw.clear();
    raw.shrink_to_fit();

    const Spread refresh = SpreadOf(window.refreshes), refreshCpu = SpreadOf(window.refreshCpus);
    std::printf(
        "%ld orders of an SQLite site, default view of %zu columns; the window listed the rows of its own\n"
        "SELECT run through SQLite's C API: every order once, %ld values read alike, %ld texts shown as\n"
        "stored, %ld amounts, %ld texts one for each value, %ld templated cells\n",
        counts.rows, window.columns.size(), counts.storedValues, counts.plainTexts, counts.amounts, counts.mapped,
        counts.templated);
    std::printf("machine load (1, 5, 15 min) before %s, after ", loadBefore.c_str());
    std::printf("%s\n", LoadAverage().c_str());
    Line("the window's SELECT through the C API into memory, median of 5", rawSpread);
    // Later runs take memory the earlier ones freed; a window's first fill, in a new process, never can.
    std::printf("%-58s %.3f s%s\n", "  its first run, into memory not touched before", rawRuns[0],
                Ratio("first fill ratio to it", firstFill.median / rawRuns[0], false).c_str());
    Line("first fill, program folder started before, 5 starts", firstFill,
         Ratio("ratio", firstFill.median / rawSpread.median, true));
    // Only the elapsed ratios of first fill and refresh are held to the goal; the CPU ratios are
    // for information. A refresh median of 0.500 s against 0.300 s gives 1.67, which meets it.
    Line("refresh, median of 10", refresh, Ratio("ratio", refresh.median / rawSpread.median, true));
    Line("the window's SELECT, thread CPU", rawCpu);
    Line("first fill, thread CPU", firstFillCpu, Ratio("ratio", firstFillCpu.median / rawCpu.median, false));
    Line("refresh, thread CPU", refreshCpu, Ratio("ratio", refreshCpu.median / rawCpu.median, false));
    std::printf("%-58s %.3f s%s\n", "first fill at a fresh program folder's very first start", fresh.firstFill,
                Ratio("ratio", fresh.firstFill / rawSpread.median, false).c_str());
    std::printf("%-58s %.3f s (not in the first fill)\n", "program start-up before the window", window.startup);
    Line("plain 4-column SELECT (order, name, total), median of 5", plainSpread,
         Ratio("refresh ratio to it", refresh.median / plainSpread.median, false));
    std::printf("%-58s %ld MB (goal about 300 MB: %s)\n", "peak resident memory of the window's process", window.peakMb,
                window.peakMb <= 300 ? "met" : "missed");
    std::printf("%-58s", "resident memory after each refresh, MB");
    for (long mb : window.residentMb) std::printf(" %ld", mb);
    std::printf("\n");
    // Missed goals change only the printed text: the folder is removed and the exit code is still
    // 0.
    std::filesystem::remove_all(folder);
    return 0;
}
