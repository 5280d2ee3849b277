// The automation's after-import steps benchmark: 10,000 imported orders marked paid and shipped in batches of
// 1,000 through the unseen main window under the automation profile, on an SQLite site, against SQLite's C API
// running the same UPDATEs (status, paid and dispatch dates, lines shipped, sOrderChangeDate) in one transaction
// per batch; both sides are checked to leave the same TOrder and TOrderLine rows before the ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/LocalBenchSite.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "bench/support/ThreadCpu.h"
#include "core/ProductGeneration.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "import/AfterImportProcessing.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "platform/ui/UiApp.h"

namespace fs = std::filesystem;

namespace {
// Keep kBatch a divisor of kOrders: both timed loops name the ids first to first + kBatch - 1, so
// these values give ten batches, the last one 9001 to 10000, and no id past the last order.
constexpr long kOrders = 10000, kBatch = 1000;

// std::exit unwinds nothing, so a failed run leaves its temporary folder and site files on disk.
// The support helpers take this function as their failure callback.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_automationsteps: %s\n", what.c_str());
    std::exit(1);
}

// Imported orders, unpaid and not shipped, each with two lines.
void MakeRows(CDatabaseConnection& conn) {
    // One transaction holds all 30,000 inserts (10,000 orders and 20,000 lines); without it each
    // insert would commit on its own.
    conn.m_database.BeginTrans();
    for (long o = 1; o <= kOrders; ++o) {
        CString number;
        number.Format("S%05ld", o);
        // The start values decide what the steps find to do: a payment status other than 10 and a
        // shipped status of 0 let every order pass the WHERE tests of the raw UPDATEs.
        ExecuteBound(conn,
                     "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nPaymentStatus, nShippedStatus, dGrandTotal, "
                     "dTotalPaid, sPaymentDate, sDispatchDate, sTrackingID, sOrderChangeDate) VALUES "
                     "(?, ?, 0, 6, 0, 12.5, 0, '', '', '', '')",
                     {BoundLong(o), BoundText(number)});
        for (long line = 2 * o; line <= 2 * o + 1; ++line)
            ExecuteBound(conn,
                         "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nQty, nShipped, nLineType) VALUES "
                         "(?, ?, ?, 0, 0)",
                         {BoundLong(line), BoundLong(o), BoundLong(1 + line % 3)});
    }
    conn.m_database.CommitTrans();
}

// Both ends are included: Ids(1, 3) gives "1,2,3". The raw side puts the text between brackets for
// IN.
std::string Ids(long from, long to) {
    std::string ids;
    for (long i = from; i <= to; ++i) ids += (ids.empty() ? "" : ",") + std::to_string(i);
    return ids;
}

// The steps as the automation's import runs them: one unseen window, each batch selected, marked paid, shipped.
double ThroughUnseenWindow() {
    const ImportProcessingCommands c = GetImportProcessingCommands();
    // Each step is tested before the clock starts, so a missing one ends in a message and not in a
    // call through an empty command. main installs the unseen window before the first run for this
    // reason.
    if (!c.begin || !c.selectOrders || !c.markPaid || !c.ship || !c.end) Fail("the unseen window's steps are missing");
    const double start = ThreadCpu();
    c.begin();
    // begin hands back nothing that is read here, so the window itself is asked for.
    if (!HiddenImportWindow()) Fail("the unseen window did not open");
    for (long first = 1; first <= kOrders; first += kBatch) {
        // markPaid and ship take no ids and act on the current selection, so selectOrders has to
        // come first in each batch.
        c.selectOrders(Ids(first, first + kBatch - 1).c_str());
        c.markPaid();
        c.ship(true);
    }
    // The closing step gets the ids of the whole import, not those of the last batch, and its time
    // is counted.
    c.end(Ids(1, kOrders).c_str());
    return ThreadCpu() - start;
}

// The same UPDATEs through SQLite's C API, one transaction per batch.
double ThroughSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open " + file);
    RawExec(db, "PRAGMA journal_mode=WAL", Fail);
    RawExec(db, "PRAGMA synchronous=NORMAL", Fail);
    char stamp[32];
    const double start = ThreadCpu();
    const time_t now = time(nullptr);
    // One stamp serves all ten batches. The format gives 16 characters, the length RowsOf
    // compares.
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M", std::localtime(&now));
    for (long first = 1; first <= kOrders; first += kBatch) {
        const std::string in = "(" + Ids(first, first + kBatch - 1) + ")";
        const std::string when = std::string("'") + stamp + "'";
        // IMMEDIATE takes the write lock at the start of the batch and not at its first UPDATE.
        RawExec(db, "BEGIN IMMEDIATE", Fail);
        // The right-hand sides read the row as it was, so an order of 12.5 gets 12.5 as paid. The
        // status test keeps an already paid order's date and total.
        RawExec(db,
                "UPDATE TOrder SET nPaymentStatus = 10, sPaymentDate = " + when +
                    ", dTotalPaid = dGrandTotal WHERE nPaymentStatus <> 10 AND nOrderSeq IN " + in,
                Fail);
        RawExec(db,
                "UPDATE TOrder SET nShippedStatus = 1, sDispatchDate = " + when +
                    " WHERE nShippedStatus = 0 AND nOrderSeq IN " + in,
                Fail);
        RawExec(db, "UPDATE TOrderLine SET nShipped = nQty WHERE nQty <> 0 AND nOrderSeq IN " + in, Fail);
        // The change date has no status test: each order of the batch gets it, whatever the
        // UPDATEs above matched.
        RawExec(db, "UPDATE TOrder SET sOrderChangeDate = " + when + " WHERE nOrderSeq IN " + in, Fail);
        RawExec(db, "COMMIT", Fail);
    }
    // The time is read before the close, so a WAL checkpoint made on closing is not counted.
    const double seconds = ThreadCpu() - start;
    sqlite3_close(db);
    return seconds;
}

// The stamps differ by the minute each side ran in: compared by their form (a 16-character minute stamp).
std::vector<std::string> RowsOf(const std::string& file) {
    // The fifth character of a stamp is its first slash, so substr tells a stamp from other text
    // of the same length. The result has one string per row, orders first and then lines, 30,000
    // in all.
    return RawRows(file,
                   {"SELECT nOrderSeq, nPaymentStatus, dTotalPaid, nShippedStatus, length(sPaymentDate), "
                    "length(sDispatchDate), length(sOrderChangeDate), substr(sOrderChangeDate, 5, 1) FROM TOrder "
                    "ORDER BY nOrderSeq",
                    "SELECT nOrderLineSeq, nShipped FROM TOrderLine ORDER BY nOrderLineSeq"},
                   Fail);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    // The 0 keeps a platform the caller has already set. It has to stand before
    // EnsureUiApplication, as Qt reads it when the application is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The process id keeps two benchmarks running at once out of each other's folder.
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-automationsteps-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    // These two replace the caller's own values, so the site made below is looked up under the
    // temporary home.
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProgramProfile(ProgramProfile::Automation);
    EnsureUiApplication();
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", raw = folder + "/raw.mdb";
    const std::string site = MakeLocalBenchSite(home, Fail);
    {
        // The block closes the connection before the site file is copied to the template.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        MakeRows(conn);
    }
    ReplaceSiteFile(site, templ);
    InstallHiddenImportWindow();
    std::vector<double> window, baseline;
    for (int run = 0; run < runs; ++run) {
        // Both sides start each run from the unpaid template. On the files of an earlier run the
        // status tests would match no order, and the run would time almost nothing.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        window.push_back(ThroughUnseenWindow());
        baseline.push_back(ThroughSqlite(raw));
        const std::vector<std::string> a = RowsOf(site), b = RowsOf(raw);
        // The size test, one order row and two line rows per order, catches two sides that agree
        // but are empty or short.
        if (a != b || a.size() != static_cast<size_t>(kOrders * 3)) {
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i] != b[i]) Fail("the two sides differ at row " + std::to_string(i) + ": " + a[i] + " / " + b[i]);
            Fail("the two sides left " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " rows");
        }
    }
    const Spread w = SpreadOf(window), r = SpreadOf(baseline);
    std::printf(
        "%ld imported orders marked paid and shipped in batches of %ld through the unseen window (automation), "
        "SQLite, %d runs (thread CPU)\n",
        kOrders, kBatch, runs);
    std::printf("  window median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f\n",
                w.median, w.min, w.max, r.median, r.min, r.max, w.median / r.median);
    std::printf("  every run: TOrder and TOrderLine rows the same; goal: within 2 times raw\n");
    fs::remove_all(folder);
    return 0;
}
