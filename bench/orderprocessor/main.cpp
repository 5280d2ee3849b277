// Times a colour rule of the order processor over 100,000 orders of an SQLite site, as a batch run applies it,
// against the SQLite C API doing the same (the custom-value rows and one UPDATE); both sides' rows are checked
// alike before the ratio. The run's fixed pause after making the custom-value rows is timed apart.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchSite.h"
#include "bench/support/RunSpread.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "orderprocessor/RuleRun.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

const int kRows = 100000;

void Fail(const char* what) {
    std::fprintf(stderr, "orderprocessor: %s\n", what);
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// The caller closes the handle. The timeout makes SQLite wait up to ten seconds for a lock held by
// another connection before it reports the file as busy.
sqlite3* Open(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// Every fifth order is closed; the open ones have no colour yet.
void WriteOrders(const std::string& file) {
    sqlite3* db = Open(file);
    Exec(db, "BEGIN");
    sqlite3_stmt* order = nullptr;
    // ?2 fills both the order id and the sales number. The colour is a literal 0, the value the
    // rule and RawRule look for.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, sOrderDate, nState, nColourSeq) "
                           "VALUES (?1, ?2, ?2, ?3, ?4, 0)",
                           -1, &order, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    char id[32], date[32];
    for (int i = 1; i <= kRows; ++i) {
        std::snprintf(id, sizeof id, "A-%06d", i);
        std::snprintf(date, sizeof date, "2024/%02d/%02d %02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
        sqlite3_bind_int(order, 1, i);
        sqlite3_bind_text(order, 2, id, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(order, 4, i % 5 == 0 ? 1 : 0);
        if (sqlite3_step(order) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(order);
    }
    sqlite3_finalize(order);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// Run before each side of each run. The rule picks orders by colour 0, so without this the next
// run would find nothing left to colour and would look much too fast.
void Reset(const std::string& file) {
    sqlite3* db = Open(file);
    Exec(db, "UPDATE TOrder SET nColourSeq = 0; DELETE FROM TCustomValues");
    sqlite3_close(db);
}

// The coloured orders and the custom-value rows, as one text to compare.
std::string Outcome(const std::string& file) {
    sqlite3* db = Open(file);
    std::string out;
    for (const char* sql : {"SELECT nOrderSeq, nColourSeq FROM TOrder ORDER BY nOrderSeq",
                            "SELECT nOrderSeq, COUNT(*) FROM TCustomValues GROUP BY nOrderSeq ORDER BY nOrderSeq"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
        while (sqlite3_step(st) == SQLITE_ROW)
            out +=
                std::to_string(sqlite3_column_int64(st, 0)) + "=" + std::to_string(sqlite3_column_int64(st, 1)) + ",";
        sqlite3_finalize(st);
        out += "|";
    }
    sqlite3_close(db);
    return out;
}

void RawRule(const std::string& file) {
    sqlite3* db = Open(file);
    // The INSERT must come before the UPDATE, for both select by colour 0 and the UPDATE takes
    // that mark away. NOT IN keeps an order from getting a second row, and one transaction covers
    // both statements.
    Exec(db,
         "BEGIN; INSERT INTO TCustomValues (nOrderSeq) SELECT nOrderSeq FROM TOrder WHERE nState = 0 AND "
         "nColourSeq = 0 AND nOrderSeq NOT IN (SELECT nOrderSeq FROM TCustomValues); UPDATE TOrder SET nColourSeq = "
         "255 WHERE nState = 0 AND nColourSeq = 0; COMMIT");
    sqlite3_close(db);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    const BenchSite bench = MakeBenchSite("op", WriteOrders, Fail);
    const std::string& folder = bench.folder;
    const std::string& site = bench.site;

    // Rule1 (the colour test) with 0, Action2 (set the colour) with 255.
    RuleFileLists lists = ReadRuleFile(GetResourceFolder() + "QW_OrderStatus.ini");
    // The rule below uses the first test and the second action, so the lists need at least one and
    // two entries.
    if (lists.tests.empty() || lists.actions.size() < 2) Fail("no rule file");
    DeliveryRuleRecord rule;
    rule.Name = "Colour the open orders";
    // Test and DelAction are positions counted from 0, so 0 and 1 stand for Rule1 and Action2. The
    // test value 0 and the colour 255 must stay the same as in RawRule, or the outcomes differ.
    rule.Test = 0;
    rule.Value = "0";
    rule.DelAction = 1;
    rule.DelActionValue = "255";
    rule.DeliveryCheck = false;
    RuleRunOptions options;
    options.pauseAfterCustomRows = 0;  // timed apart below

    std::vector<double> rawRuns, ruleRuns;
    std::string rawOutcome, ruleOutcome;
    for (int i = 0; i < 5; ++i) {
        Reset(site);
        auto start = std::chrono::steady_clock::now();
        RawRule(site);
        rawRuns.push_back(Seconds(start));
        rawOutcome = Outcome(site);

        Reset(site);
        start = std::chrono::steady_clock::now();
        {
            CDatabaseConnection db;
            if (!db.IsOpen()) Fail("the site does not open");
            RunDeliveryRules(db, {rule}, lists, options);
        }
        ruleRuns.push_back(Seconds(start));
        ruleOutcome = Outcome(site);
        // Compared in every run and outside both timings. The program stops at the first
        // difference, so a printed ratio stands for equal work.
        if (ruleOutcome != rawOutcome) Fail("the sides left different rows");
    }
    auto start = std::chrono::steady_clock::now();
    // Times a one-second sleep by itself and does not involve the rule run. The figure is printed
    // on its own line and stays out of the ratio.
    Sleep(1000);
    const double pause = Seconds(start);

    const Spread raw = SpreadOf(rawRuns), run = SpreadOf(ruleRuns);
    std::printf("%d orders of an SQLite site, %d open; the rule and the SQLite C API left the same rows\n", kRows,
                kRows - kRows / 5);
    std::printf("%-44s %.3f s (min %.3f, max %.3f)\n", "SQLite C API, rows and one UPDATE, median of 5", raw.median,
                raw.min, raw.max);
    std::printf("%-44s %.3f s (min %.3f, max %.3f)\n", "colour rule as a batch run applies it", run.median, run.min,
                run.max);
    // The goal decides the printed word only; a ratio above 3 still ends with status 0.
    std::printf("%-44s %.2f (goal 3 or less: %s)\n", "ratio", run.median / raw.median,
                run.median / raw.median <= 3 ? "met" : "missed");
    std::printf("%-44s %.3f s per rule, not in the times above\n", "fixed pause after the custom-value rows", pause);
    std::filesystem::remove_all(folder);
    return 0;
}
