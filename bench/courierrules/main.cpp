// Times the courier rules over 5,000 orders of an SQLite site (10 rules of a text, a number and a list
// condition each) against the SQLite C API running the same field queries, UPDATEs and notes in the same run;
// both sides' couriers, services and notes are compared before the ratio. The run's one-second wait at its
// start is timed apart. The same on the test MariaDB server against raw ODBC when it is set.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchRules.h"
#include "bench/support/BenchSite.h"
#include "bench/support/RunSpread.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierRules.h"
#include "database/DatabaseConnection.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

// Fills a temporary site with predictable orders, then lets two implementations of the same rules
// work on it in turn. SetCourierFiles writes the rules and builds the list of order numbers that
// both sides receive. In each run RawRun wraps its prepared statements in a RawStatements and
// hands it to RunRawRules, and LayerRun calls ApplyCourierRules. Reset has to come before each
// side, and Outcome turns the resulting table into one text for comparison. The start pause is a
// shared setting that must be 0 during timed runs, so main raises it only for its separate
// measurement and clears it before RunMariaDb.
void RunMariaDb(const std::string& idList);

namespace {

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

sqlite3* Open(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    // Waits up to ten seconds for another connection's lock instead of failing at once with a busy
    // error.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// The caller owns the statement and must finalize it before closing the connection.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    return st;
}

// Gives each order its own buyer (10000 + i), delivery customer (20000 + i) and one order line.
// Order 7 uses customers 10007 and 20007; the two ranges stay apart only while there are fewer
// than 10,001 orders.
void WriteOrders(const std::string& file) {
    sqlite3* db = Open(file);
    // One transaction covers all inserts; otherwise SQLite would commit after each of them.
    Exec(db, "BEGIN");
    sqlite3_stmt* customer =
        Prepare(db, "INSERT INTO TCustomer (nCustSeq, sName, sCountry, sPostCode) VALUES (?, ?, ?, ?)");
    sqlite3_stmt* order = Prepare(db,
                                  "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, nInvoiceSeq, nDeliverySeq, "
                                  "dGrandTotal, nCourier, nService, nState) VALUES (?1, ?2, ?2, ?3, ?4, ?5, 0, 0, 0)");
    sqlite3_stmt* line = Prepare(db, "INSERT INTO TOrderLine (nOrderSeq, sSKU, nQty) VALUES (?, 'SKU', 1)");
    for (int i = 1; i <= kOrders; ++i) {
        for (int who = 0; who < 2; ++who) {
            const std::string name = who ? "Delivery " + std::to_string(i) : "Buyer " + std::to_string(i);
            sqlite3_bind_int(customer, 1, (who ? 20000 : 10000) + i);
            sqlite3_bind_text(customer, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(customer, 3, CountryOf(i), -1, SQLITE_TRANSIENT);
            // The postcode is a temporary that is gone before the step, so SQLite must take its
            // own copy.
            sqlite3_bind_text(customer, 4, PostcodeOf(i).c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(customer) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
            // A statement has to be reset before new values can be bound for the next row.
            sqlite3_reset(customer);
        }
        const std::string id = "A-" + std::to_string(i);
        sqlite3_bind_int(order, 1, i);
        sqlite3_bind_text(order, 2, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(order, 3, 10000 + i);
        sqlite3_bind_int(order, 4, 20000 + i);
        sqlite3_bind_double(order, 5, TotalOf(i));
        if (sqlite3_step(order) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(order);
        sqlite3_bind_int(line, 1, i);
        if (sqlite3_step(line) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(line);
    }
    // SQLite refuses to close a connection that still has open statements, so they are finalized
    // first.
    for (sqlite3_stmt* st : {customer, order, line}) sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// Puts back what a rules run writes, so that each side starts with no courier and empty notes.
// Without it the second side would append to the first side's notes and the outcomes would differ.
void Reset(const std::string& file) {
    sqlite3* db = Open(file);
    Exec(db, "UPDATE TOrder SET nCourier = 0, nService = 0, sCourierAct = '', sTrackingInfoAct = '', mNotes = ''");
    sqlite3_close(db);
}

// Turns NULL into an empty text, as a std::string cannot be made from a null pointer. The copy
// also outlives the next step or reset, which invalidates SQLite's own buffer.
std::string Text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The couriers, services and notes (without their time stamps) of every order.
std::string Outcome(const std::string& file) {
    sqlite3* db = Open(file);
    // The fixed row order lets the two results be compared as plain text. Order 11 gives 11|1|1|
    // followed by the two names and its note.
    sqlite3_stmt* st =
        Prepare(db,
                "SELECT nOrderSeq, nCourier, nService, sCourierAct, sTrackingInfoAct, mNotes FROM TOrder "
                "ORDER BY nOrderSeq");
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string notes = Text(st, 5);
        // Only the first match ends the stamp; the note itself has another space and colon before
        // the service. Times and so stamps differ between the sides, while empty notes pass
        // through unchanged.
        const size_t stamp = notes.find(" :");
        if (stamp != std::string::npos) notes = notes.substr(stamp + 2);
        out += Text(st, 0) + "|" + Text(st, 1) + "|" + Text(st, 2) + "|" + Text(st, 3) + "|" + Text(st, 4) + "|" +
               notes + "\n";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The clock covers opening the file, preparing, the rules and closing. There is no transaction, so
// each UPDATE commits by itself and that cost is part of the baseline.
double RawRun(const std::string& file, const std::string& idList) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = Open(file);
    sqlite3_stmt* fields[3] = {Prepare(db, FieldQuery(0)), Prepare(db, FieldQuery(1)), Prepare(db, FieldQuery(2))};
    // An order that already has a tracking ID is left alone and counts as no change.
    sqlite3_stmt* update =
        Prepare(db,
                "UPDATE TOrder SET sCourierAct = ?, nCourier = ?, sTrackingInfoAct = ?, nService = ? "
                "WHERE nOrderSeq = ? AND (sTrackingIDAct = '' OR sTrackingIDAct IS NULL)");
    sqlite3_stmt* unsent = Prepare(db,
                                   "SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = ? AND (sTrackingIDAct = '' OR "
                                   "sTrackingIDAct IS NULL)");
    sqlite3_stmt* notes = Prepare(db, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?");
    sqlite3_stmt* setEmpty =
        Prepare(db, "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND (mNotes IS NULL OR mNotes = '')");
    sqlite3_stmt* setOver = Prepare(db, "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND mNotes = ?");
    RawStatements raw;
    raw.salesNumbers = [&](const std::string& ids, std::vector<std::pair<long, std::string>>& rows) {
        // A list cannot be bound to a single parameter, so the order numbers become part of the
        // SQL and the statement is prepared for this call.
        sqlite3_stmt* st =
            Prepare(db, ("SELECT nOrderSeq, sSalesNum FROM TOrder WHERE nOrderSeq IN (" + ids + ")").c_str());
        while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(sqlite3_column_int64(st, 0), Text(st, 1));
        sqlite3_finalize(st);
    };
    raw.fieldValue = [&](int field, long order) {
        sqlite3_stmt* st = fields[field];
        sqlite3_bind_int64(st, 1, order);
        // A missing order reads as an empty text. The value is copied before the reset below,
        // which would invalidate it.
        std::string value = sqlite3_step(st) == SQLITE_ROW ? Text(st, 0) : "";
        sqlite3_reset(st);
        return value;
    };
    raw.setCourier = [&](long order, long courier, long service, const std::string& name, const std::string& sname) {
        sqlite3_bind_text(update, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(update, 2, courier);
        sqlite3_bind_text(update, 3, sname.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(update, 4, service);
        sqlite3_bind_int64(update, 5, order);
        if (sqlite3_step(update) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(update);
        // SQLite counts each row the WHERE clause matched, even if its values stayed the same, so
        // 0 means that no unsent order was found.
        return static_cast<long>(sqlite3_changes(db));
    };
    raw.unsentRows = [&](long order) {
        sqlite3_bind_int64(unsent, 1, order);
        long n = sqlite3_step(unsent) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(unsent, 0)) : 0;
        sqlite3_reset(unsent);
        return n;
    };
    raw.notes = [&](long order) {
        sqlite3_bind_int64(notes, 1, order);
        std::string value = sqlite3_step(notes) == SQLITE_ROW ? Text(notes, 0) : "";
        sqlite3_reset(notes);
        return value;
    };
    raw.setNotes = [&](long order, const std::string& text, bool wasEmpty, const std::string& old) {
        // NULL and empty notes both arrive as an empty text, and a comparison with = would miss
        // NULL, so the empty case has its own statement.
        sqlite3_stmt* st = wasEmpty ? setEmpty : setOver;
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, order);
        // The statement for empty notes has only two parameters, so the old text is bound just for
        // the other one.
        if (!wasEmpty) sqlite3_bind_text(st, 3, old.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(st);
    };
    RunRawRules(raw, idList);
    for (sqlite3_stmt* st : {fields[0], fields[1], fields[2], update, unsent, notes, setEmpty, setOver})
        sqlite3_finalize(st);
    sqlite3_close(db);
    return Since(start);
}

// The connection is opened inside the timed part, as RawRun does with its own.
double LayerRun(const std::string& idList) {
    const auto start = std::chrono::steady_clock::now();
    CDatabaseConnection db;
    if (!db.IsOpen()) Fail("the site does not open");
    long courier = 0, service = 0;
    if (!ApplyCourierRules(idList.c_str(), false, courier, service, db)) Fail("the rules run failed");
    return Since(start);
}

}  // namespace

void PrintRatio(const char* engine, const char* baselineName, const std::vector<double>& ours,
                const std::vector<double>& baseline, bool goal) {
    // The ratio is our median over the baseline's, so 0.30 s against 0.20 s prints 1.50. The goal
    // is checked before rounding: 2.004 prints as 2.00 but counts as missed.
    const Spread o = SpreadOf(ours), b = SpreadOf(baseline);
    std::printf("%s: %-34s %.3f s (min %.3f, max %.3f)\n", engine, baselineName, b.median, b.min, b.max);
    std::printf("%s: %-34s %.3f s (min %.3f, max %.3f)\n", engine, "ApplyCourierRules", o.median, o.min, o.max);
    std::printf("%s: %-34s %.2f%s\n", engine, "ratio", o.median / b.median,
                goal ? (o.median / b.median <= 2 ? " (goal 2 or less: met)" : " (goal 2 or less: missed)") : "");
}

std::string SetCourierFiles() {
    // The shipped courier list and rule fields come with the program folder; the rules are the site's.
    WriteFileText(GetProgramFilePath("QW_CourierRules.ini"), RulesFileText().c_str());
    InstallCourierFunctions();
    SetCourierRulesStartPause(0);
    std::string idList;
    // Gives 1,2,3 and so on, with no comma at the front, because RawRun puts the text straight
    // between the brackets of an IN.
    for (int i = 1; i <= kOrders; ++i) idList += (i > 1 ? "," : "") + std::to_string(i);
    return idList;
}

int main() {
    const BenchSite bench = MakeBenchSite("cr", WriteOrders, Fail);
    const std::string& folder = bench.folder;
    const std::string& site = bench.site;
    const std::string idList = SetCourierFiles();

    std::vector<double> raw, ours;
    std::string expected;
    for (int run = 0; run < kRuns; ++run) {
        Reset(site);
        raw.push_back(RawRun(site, idList));
        const std::string rawOutcome = Outcome(site);
        Reset(site);
        ours.push_back(LayerRun(idList));
        const std::string ourOutcome = Outcome(site);
        // The first raw result is the reference for all runs, so a side that changes its outcome
        // from one run to the next is caught as well.
        if (run == 0) expected = rawOutcome;
        if (rawOutcome != expected || ourOutcome != expected) Fail("the sides left different couriers or notes");
    }
    size_t set = 0;
    // Each order that got a courier has one note with this phrase, so counting the phrase counts
    // the orders.
    for (size_t p = expected.find("Courier set to:"); p != std::string::npos;
         p = expected.find("Courier set to:", p + 1))
        ++set;
    std::printf(
        "%d orders, %d rules of 3 conditions; both sides set the same couriers, services and notes (%zu "
        "orders set)\n",
        kOrders, kRules, set);
    PrintRatio("  SQLite", "SQLite C API, same queries", ours, raw, true);
    // With the pause set to 1000 and an empty order list, the time measured below is mainly the
    // wait.
    SetCourierRulesStartPause(1000);
    const auto start = std::chrono::steady_clock::now();
    {
        CDatabaseConnection db;
        long courier = 0, service = 0;
        ApplyCourierRules("", false, courier, service, db);
    }
    std::printf("  %-42s %.3f s per run, not in the times above\n", "wait at the start of a run", Since(start));
    // The MariaDB runs are timed too and must not include the pause.
    SetCourierRulesStartPause(0);
    RunMariaDb(idList);
    std::filesystem::remove_all(folder);
    return 0;
}
