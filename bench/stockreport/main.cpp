// Times the stock valuation report over 20,000 products on an SQLite site
// against SQLite's C API reading the same rows and filling the same templates
// by plain replacement (goal within 2 times); both files must be the same
// before the ratio is printed. Median of 5 runs, with min and max.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSite.h"
#include "BenchTiming.h"
#include "RawSqlite.h"
#include "RunSpread.h"
#include "commands/StockReport.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "platform/ProgramFolder.h"

namespace {

const int kProducts = 20000;
const int kRuns = 5;

// Being noreturn, it lets callers go on after a failed check without a return of their own, as
// ReadAll's and RawReport's callers do.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "stockreport: %s\n", what);
    std::exit(1);
}

// The Raw helpers are handed this form, which takes a std::string, where Fail takes a C string.
void FailText(const std::string& what) { Fail(what.c_str()); }

// A file that cannot be opened gives an empty string and no error, so main treats empty template
// text as a missing template. Binary mode keeps the bytes as they are for the comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Fill(const std::string& site) {
    sqlite3* db = nullptr;
    if (sqlite3_open(site.c_str(), &db) != SQLITE_OK) Fail("cannot open the site");
    // One transaction spans all the inserts, as a commit for each of the 40,000 rows would make
    // the setup very slow.
    RawExec(db, "BEGIN", FailText);
    sqlite3_stmt* main = RawPrepare(db,
                                    "INSERT INTO TProductMain (nID, sSKU, dCostPrice, nCurrentStock, bUseStockControl, "
                                    "nReorderStockLvl, nStockPackSize, nState, sSupplier) VALUES (?, ?, ?, ?, ?, 0, 0, 0, '')",
                                    FailText);
    sqlite3_stmt* minor =
        RawPrepare(db, "INSERT INTO TProductMinor (nID, sTitle, sCurrency, nState) VALUES (?, ?, ?, 0)", FailText);
    for (int i = 1; i <= kProducts; ++i) {
        char sku[32], title[64];
        // 7919 shares no factor with 100000, so the SKUs are all different but out of step with
        // nID: product 1 gets SKU-007919 and product 13 gets SKU-002947. Without ties, ORDER BY
        // sSKU allows just one row order, which the file comparison needs.
        std::snprintf(sku, sizeof sku, "SKU-%06d", (i * 7919) % 100000);
        // The ampersand makes the escaping matter on both sides, since each title contains one.
        std::snprintf(title, sizeof title, "Product %d & co", i);
        sqlite3_bind_int(main, 1, i);
        sqlite3_bind_text(main, 2, sku, -1, SQLITE_TRANSIENT);
        // Costs run from 0.00 to 99.75 in quarters, which a double holds exactly. Totals therefore
        // come out the same in whatever order the products are added.
        sqlite3_bind_double(main, 3, (i % 400) / 4.0);
        sqlite3_bind_int(main, 4, i % 37);
        // Every twentieth product is without stock control. RawReport passes over those, so 19,000
        // of the 20,000 reach the report.
        sqlite3_bind_int(main, 5, i % 20 == 0 ? 0 : 1);
        RawStep(db, main, FailText);
        sqlite3_bind_int(minor, 1, i);
        sqlite3_bind_text(minor, 2, title, -1, SQLITE_TRANSIENT);
        // Two currencies give the report two totals, and so a second footer that has to be joined
        // to the first.
        sqlite3_bind_text(minor, 3, i % 3 == 0 ? "EUR" : "GBP", -1, SQLITE_STATIC);
        RawStep(db, minor, FailText);
    }
    sqlite3_finalize(main);
    sqlite3_finalize(minor);
    RawExec(db, "COMMIT", FailText);
    sqlite3_close(db);
}

// The search goes on behind the inserted value, so a value that contains the token is not replaced
// again and the loop always ends.
void Replace(std::string& text, const std::string& token, const std::string& value) {
    for (size_t p = text.find(token); p != std::string::npos; p = text.find(token, p + value.size()))
        text.replace(p, token.size(), value);
}

// Working through the source once, character by character, keeps the ampersands of the entities it
// writes from being escaped a second time.
std::string Escaped(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '&') out += "&amp;";
        else if (*c == '<') out += "&lt;";
        else if (*c == '>') out += "&gt;";
        else out += *c;
    }
    return out;
}

// The currency code stands directly before the amount, so GBP and 12.5 give GBP12.50.
std::string Price(const std::string& currency, double value) {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", value);
    return currency + number;
}

// The closing tags taken off the end (with the white space around them), as a second footer needs.
void StripTail(std::string& text) {
    // A pass trims white space and then tries each tag once, and the passes go on until one cuts
    // nothing. That way the closing tags come off in whatever order they stand, with or without
    // line breaks between them.
    for (bool cut = true; cut;) {
        cut = false;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        for (const std::string tag : {"</body>", "</html>", "</table>"})
            if (text.size() >= tag.size() && text.compare(text.size() - tag.size(), tag.size(), tag) == 0) {
                text.resize(text.size() - tag.size());
                cut = true;
            }
    }
}

// Running totals for one currency. RawReport keeps one for each currency it meets, because amounts
// in different currencies cannot be added.
struct Totals {
    std::string currency;
    double valuation = 0;
    long items = 0;
};

// The same report by hand: one query, plain replacement, one file.
void RawReport(const std::string& site, const std::string& header, const std::string& product,
               const std::string& footer, const std::string& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open(site.c_str(), &db) != SQLITE_OK) Fail("cannot open the site");
    sqlite3_stmt* s = RawPrepare(db,
                                 "SELECT TProductMain.sSKU, TProductMinor.sTitle, TProductMain.nCurrentStock, "
                                 "TProductMain.dCostPrice, TProductMinor.sCurrency, TProductMain.bUseStockControl FROM "
                                 "TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID WHERE "
                                 "TProductMain.nState = 0 ORDER BY sSKU",
                                 FailText);
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (!f) Fail("cannot write the raw report");
    // The header waits in the buffer and is written together with the first product row, or by the
    // last fwrite if no product qualifies.
    std::string buffer = header;
    std::vector<Totals> slots;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_int(s, 5) == 0) continue;
        const char* sku = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const char* title = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const long stock = sqlite3_column_int(s, 2);
        const double cost = sqlite3_column_double(s, 3);
        const std::string currency = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
        // The buffer is emptied after each row, so the replacements search just this row's
        // template, plus the header on the first one.
        buffer += product;
        Replace(buffer, "[%PRODUCT_SKU%]", Escaped(sku));
        Replace(buffer, "[%PRODUCT_TITLE%]", Escaped(title));
        Replace(buffer, "[%PRODUCT_STOCK_LEVEL%]", std::to_string(stock));
        Replace(buffer, "[%PRODUCT_COST_PRICE%]", Price(currency, cost));
        Replace(buffer, "[%PRODUCT_VALUATION%]", Price(currency, stock * cost));
        // A linear search is enough for a handful of currencies. Slots are in order of first
        // appearance by SKU, and the footers follow that same order.
        size_t slot = 0;
        while (slot < slots.size() && slots[slot].currency != currency) ++slot;
        if (slot == slots.size()) slots.push_back({currency});
        slots[slot].valuation += stock * cost;
        slots[slot].items += stock;
        std::fwrite(buffer.data(), 1, buffer.size(), f);
        buffer.clear();
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    for (size_t i = 0; i < slots.size(); ++i) {
        // The rows are already written, so the buffer holds just the earlier footers here. Their
        // closing tags come off before the next footer is added, and only the last footer ends the
        // page.
        if (i > 0) StripTail(buffer);
        buffer += footer;
        Replace(buffer, "[%PRODUCT_TOTAL_ITEMS%]", std::to_string(slots[i].items));
        Replace(buffer, "[%PRODUCT_TOTAL_VALUATION%]", Price(slots[i].currency, slots[i].valuation));
    }
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
}

void Print(const char* what, const Spread& s) {
    std::printf("%-44s median %8.1f ms  (min %.1f, max %.1f)\n", what, s.median * 1000, s.min * 1000, s.max * 1000);
}

}  // namespace

int main() {
    SetAssistantBatchMode(true);
    const BenchSite site = MakeBenchSite("stockreport", Fill, Fail);
    // The shipped valuation templates; the header without its print time, which would differ between the sides.
    std::filesystem::create_directories(site.folder + "Templates");
    std::string parts[3];
    const char* names[] = {"StockValuationReportHeader.html", "StockValuationReportProduct.html",
                           "StockValuationReportFooter.html"};
    for (int i = 0; i < 3; ++i) {
        parts[i] = ReadAll(std::string(GetResourceFolder()) + "Templates/" + names[i]);
        if (parts[i].empty()) Fail("no shipped template");
        // The token is blanked in the text used by RawReport and in the file written for
        // BuildStockReport, so both sides start from identical templates.
        Replace(parts[i], "[%DATETIME%]", "");
        // The stream is a temporary that closes at the end of this statement, so the template is
        // complete on disk before a report is built.
        std::ofstream(site.folder + "Templates/" + names[i], std::ios::binary) << parts[i];
    }
    CStockReportRequest request;
    if (!StockReportCommand(32854, request)) Fail("no valuation report");
    std::vector<double> ours, raw;
    const std::string rawFile = site.folder + "raw.html";
    std::string oursText;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        const CString file = BuildStockReport(request, {});
        // The time is taken before the result is checked or read back, so ReadAll and the
        // comparison count for neither side.
        ours.push_back(Seconds(start));
        if (file.IsEmpty()) Fail("no report was made");
        oursText = ReadAll(std::string(file));
        std::remove(file);
        start = std::chrono::steady_clock::now();
        // RawReport opens the database, prepares its query and writes the file itself, so all of
        // that is in its time.
        RawReport(site.site, parts[0], parts[1], parts[2], rawFile);
        raw.push_back(Seconds(start));
        if (ReadAll(rawFile) != oursText) Fail("the two reports differ");
    }
    std::printf("stock valuation report, %d products (%zu bytes), files the same\n", kProducts, oursText.size());
    const Spread o = SpreadOf(ours), r = SpreadOf(raw);
    Print("BuildStockReport", o);
    Print("SQLite C API and plain replacement", r);
    std::printf("ratio %.2f (goal within 2)\n", o.median / r.median);
    std::filesystem::remove_all(site.folder);
    return 0;
}
