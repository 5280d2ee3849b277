// The GDPR clean-up benchmark: 3,000 two-line orders dispatched long ago (6,000 rows) exported to CSV files and
// their customers' personal data removed by the clean-up on an SQLite site, against SQLite's C API reading the
// same joined rows, writing the same files and making the same updates. Both sides clean each order in a
// transaction of its own (its two customers and its flag) once the file holding its lines is written, as the
// clean-up must, and the raw side's connection has the site connection's settings (WAL, synchronous NORMAL,
// temporary store in memory). The files' bytes and the customer and order rows of both sides are compared in
// every run before the ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/LocalBenchSite.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SiteFile.h"
#include "commands/GdprCleanup.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

namespace fs = std::filesystem;

namespace {
// Two lines per order make 6,000 rows, which at 1,000 a file fill six files. main checks for that
// 6 as a plain number, so it has to follow any change to these two.
constexpr int kOrders = 3000;
constexpr int kLinesPerFile = 1000;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_gdprclean: %s\n", what.c_str());
    std::exit(1);
}

// 15 March 2025, 10:30 local time: every order was dispatched in 2024.
time_t Now() {
    struct tm t {};
    // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025. The -1 leaves it
    // to mktime to find out whether summer time applies. A fixed moment keeps the cut-off the same
    // on whatever day the benchmark runs.
    t.tm_year = 125, t.tm_mon = 2, t.tm_mday = 15, t.tm_hour = 10, t.tm_min = 30, t.tm_isdst = -1;
    return mktime(&t);
}

void MakeRows(CDatabaseConnection& conn) {
    conn.m_database.BeginTrans();
    for (long o = 1; o <= kOrders; ++o) {
        CString id, name;
        id.Format("AMZ-%05ld", o);
        // The quotes and the two-byte letters are there for the export: a side that failed to
        // double a quote or changed the encoding would produce other bytes.
        name.Format("Zo\xC3\xAB \"Q\" M\xC3\xBCller %ld", o);
        for (long c : {2 * o, 2 * o + 1})
            ExecuteBound(conn,
                         "INSERT INTO TCustomer (nCustSeq, sName, sTel, sEmail, sAddress1, sPostCode, sCountry, "
                         "sCompany) VALUES (?, ?, '0113 496 0000', 'buyer@shop.example', '1 High St, Leeds', "
                         "'LS1 1AA', 'UK', 'Acme')",
                         {BoundLong(c), BoundText(name)});
        // Any bPII other than 0 makes an order eligible for the raw SELECT, and the cleaning sets
        // it to 0. Invoice and delivery point at two different customers, so both rows of a pair
        // have to be cleaned.
        ExecuteBound(conn,
                     "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesSource, sDispatchDate, bPII, nInvoiceSeq, "
                     "nDeliverySeq, dGrandTotal, dSubTotal, sCurrency, nState) VALUES (?, ?, 'Amazon', "
                     "'2024/06/01 09:15', -1, ?, ?, 12.5, 10.25, 'GBP', 0)",
                     {BoundLong(o), BoundText(id), BoundLong(2 * o), BoundLong(2 * o + 1)});
        for (long line = 2 * o; line <= 2 * o + 1; ++line)
            ExecuteBound(conn,
                         "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU, sItemTitle, nQty, dPrice, "
                         "nShipped) VALUES (?, ?, 'MUG-1', 'Mug \"large\", blue', 1, 6.25, 1)",
                         {BoundLong(line), BoundLong(o)});
    }
    conn.m_database.CommitTrans();
}

GdprOptions Options(const std::string& folder) {
    GdprOptions o;
    o.all = true;
    o.amazon = false;
    o.autoExport = true;
    o.exportFolder = folder.c_str();
    return o;
}

// Runs the clean-up on the site, with its export going to the given folder, and times that one
// call; the connection is opened before the clock starts.
double ThroughCleanup(const std::string& folder) {
    CDatabaseConnection conn(FALSE, "");
    if (!conn.IsOpen()) Fail("cannot open the site");
    const auto start = std::chrono::steady_clock::now();
    const GdprRunResult r = RemovePersonalData(conn, Options(folder), "Bench", Now(), 6000);
    const double seconds = Seconds(start);
    // A clean-up that skipped orders would look fast, so the result must report all 3,000 orders
    // and 6,000 rows before the time counts.
    if (r.orders != kOrders || r.rows != 2 * kOrders) Fail("the clean-up took " + std::to_string(r.orders) + " orders");
    return seconds;
}

// The 142 values of a row, formatted as the export formats them, then its order and customers, in one SELECT.
const char* const kRawSelect =
    "SELECT "
    "COALESCE(o.sOrderID,''), COALESCE(o.sTransactionID,''), COALESCE(o.sInvoiceNumber,''), "
    "COALESCE(o.sSalesSource,''), COALESCE(o.sListedOn,''), COALESCE(o.sSalesNum,''), "
    "printf('%.2f',COALESCE(o.dSubTotal,0)), printf('%.2f',COALESCE(o.dSubTotalTax,0)), "
    "printf('%.2f',COALESCE(o.dTotalPnP,0)), printf('%.2f',COALESCE(o.dTotalPnPTax,0)), "
    "printf('%.2f',COALESCE(o.dInsurance,0)), printf('%.2f',COALESCE(o.dInsuranceTax,0)), "
    "printf('%.2f',COALESCE(o.dGrandTotal,0)), printf('%.2f',COALESCE(o.nFees,0)), "
    "COALESCE(o.sPaymentMethod,''), COALESCE(o.sPostalService,''), COALESCE(o.sOrderDate,''), "
    "COALESCE(o.sInvoiceDate,''), COALESCE(o.sCheckoutDate,''), COALESCE(o.sPaymentDate,''), "
    "COALESCE(o.sDispatchDate,''), COALESCE(o.sCurrency,''), COALESCE(o.sPaypalID,''), "
    "COALESCE(o.sPurchaseOrderNum,''), COALESCE(o.sVATNumber,''), printf('%.4f',COALESCE(o.dWeight,0)), "
    "COALESCE(o.sShippingInstructions,''), printf('%d',COALESCE(o.nTotalItems,0)), COALESCE(o.sFeedbackLeft,''), "
    "COALESCE(o.sFeedbackReceived,''), "
    "COALESCE(i.sName,''), COALESCE(i.sTel,''), COALESCE(i.sFax,''), COALESCE(i.sEmail,''), "
    "COALESCE(i.sAddress1,''), COALESCE(i.sAddress2,''), COALESCE(i.sAddress3,''), COALESCE(i.sAddress4,''), "
    "COALESCE(i.sCounty,''), COALESCE(i.sPostCode,''), COALESCE(i.sCountry,''), COALESCE(i.sVATNumber,''), "
    "COALESCE(i.sBuyerID,''), COALESCE(i.sCompany,''), "
    "COALESCE(d.sName,''), COALESCE(d.sTel,''), COALESCE(d.sFax,''), COALESCE(d.sEmail,''), "
    "COALESCE(d.sAddress1,''), COALESCE(d.sAddress2,''), COALESCE(d.sAddress3,''), COALESCE(d.sAddress4,''), "
    "COALESCE(d.sCounty,''), COALESCE(d.sPostCode,''), COALESCE(d.sCountry,''), COALESCE(d.sVATNumber,''), "
    "COALESCE(d.sBuyerID,''), COALESCE(d.sCompany,''), "
    "COALESCE(l.sItemID,''), COALESCE(l.sItemTitle,''), COALESCE(l.sSKU,''), printf('%d',COALESCE(l.nQty,0)), "
    "printf('%.2f',COALESCE(l.dPrice,0)), printf('%.2f',COALESCE(l.dTax,0)), printf('%.2f',COALESCE(l.dTotal,0)), "
    "printf('%.2f',COALESCE(l.dVAT,0)), printf('%.4f',COALESCE(l.dWeight,0)), printf('%d',COALESCE(l.nShipped,0)), "
    "printf('%d',COALESCE(o.nPaymentStatus,0)), printf('%d',COALESCE(o.nColourSeq,0)), COALESCE(o.sCourier,''), "
    "COALESCE(o.sTrackingID,''), COALESCE(o.sTrackingInfo,''), COALESCE(l.sItemField1,''), "
    "COALESCE(l.sItemField2,''), COALESCE(l.sItemField3,''), COALESCE(l.sItemField4,''), "
    "COALESCE(l.sItemField5,''), COALESCE(l.sMessage,''), COALESCE(o.sCourierAct,''), "
    "COALESCE(o.sTrackingIDAct,''), COALESCE(o.sTrackingInfoAct,''), printf('%d',COALESCE(o.nCourier,0)), "
    "printf('%d',COALESCE(o.nService,0)), COALESCE(o.sTrackingImage,''), COALESCE(o.sLabelPrintDate,''), "
    "printf('%d',COALESCE(o.nLabelStatus,0)), COALESCE(o.sLabelCourierDate,''), printf('%.2f',COALESCE(o.dWidth,0)), "
    "printf('%.2f',COALESCE(o.dHeight,0)), printf('%.2f',COALESCE(o.dDepth,0)), COALESCE(l.sTransID,''), "
    "o.nOrderSeq, o.nInvoiceSeq, o.nDeliverySeq "
    "FROM TOrder o JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq JOIN TCustomer i ON i.nCustSeq = o.nInvoiceSeq "
    "JOIN TCustomer d ON d.nCustSeq = o.nDeliverySeq "
    "WHERE o.bPII <> 0 AND o.sDispatchDate <> '' AND o.sDispatchDate < ? ORDER BY o.nOrderSeq, l.nOrderLineSeq";
// Columns 69 to 118 (the custom values) come between the line's and the order's last columns.
constexpr int kBeforeCustom = 68, kCustomValues = 50;

// Does not return until the file has been handed to the disk, because the caller goes on to erase
// the data it holds. The order matters: fflush passes the C library's buffer to the system, and
// fsync can write out just what the system already has.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) Fail("cannot write " + path);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
}

double ThroughSqlite(const std::string& file, const std::string& folder) {
    // This clock takes in everything the raw side does, from opening the file to closing it.
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open " + file);
    RawExec(db, "PRAGMA journal_mode=WAL", Fail);
    // WAL stays with the file, but this level and the temporary store belong to the connection and
    // must be set each time.
    RawExec(db, "PRAGMA synchronous=NORMAL", Fail);
    RawExec(db, "PRAGMA temp_store=MEMORY", Fail);
    // Header and cut-off come from the clean-up's own functions, so the comparison says nothing
    // about whether these two are right; it covers the rows, the formatting and the updates.
    const std::string header = GdprExportHeader().GetString();
    const std::string cutOff = GdprCutOff(30, Now()).GetString();
    fs::create_directories(folder);
    sqlite3_stmt* rows = RawPrepare(db, kRawSelect, Fail);
    // The dispatch date is compared as text. That gives the right order because dates are stored
    // year first with leading zeros, so "2024/06/01 09:15" sorts before any date in 2025.
    sqlite3_bind_text(rows, 1, cutOff.c_str(), -1, SQLITE_TRANSIENT);
    // Each file's text and the orders (sequence, invoice and delivery customer) whose lines it holds.
    struct Order {
        sqlite3_int64 seq, invoice, delivery;
    };
    struct File {
        std::string text;
        std::vector<Order> orders;
    };
    // Starts with one empty file, so files.back() is valid from the first row on.
    std::vector<File> files(1);
    int inFile = 0;
    const int columns = sqlite3_column_count(rows);
    // All rows are read into memory before the first update. The cleaning changes the very columns
    // this SELECT filters on and returns, so the two must not overlap.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // This reference lasts until files grows, which can move its elements; the emplace_back
        // that does so is therefore the last step of the loop body.
        std::string& line = files.back().text;
        bool first = true;
        // Wraps a value in quotes and doubles the quotes inside it, so Mug "large", blue becomes
        // "Mug ""large"", blue". Moving on by 2 steps over the pair just made; moving by 1 would
        // find the second quote again and never finish. A comma goes before all values but a
        // line's first.
        auto add = [&](const char* v) {
            std::string q = v ? v : "";
            size_t at = 0;
            while ((at = q.find('"', at)) != std::string::npos) q.insert(at, 1, '"'), at += 2;
            line += (first ? "\"" : ",\"") + q + "\"";
            first = false;
        };
        // The last three columns are the order's number and its two customers, which steer the
        // cleaning and do not belong in the file.
        for (int c = 0; c < columns - 3; ++c) {
            // The SELECT has 92 export columns; the 50 custom values, empty here because these
            // orders have none, are slipped in after the 68th. That gives 68 + 50 + 24 = 142
            // values a line.
            if (c == kBeforeCustom)
                for (int k = 0; k < kCustomValues; ++k) add("");
            add(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
        }
        line += "\r\n";
        std::vector<Order>& orders = files.back().orders;
        const sqlite3_int64 seq = sqlite3_column_int64(rows, columns - 3);
        // Rows arrive sorted by order number, so looking at the last entry is enough to tell a new
        // order from another line of the same one. An order's two lines give one entry, and it is
        // cleaned once per file that holds it.
        if (orders.empty() || orders.back().seq != seq)
            orders.push_back({seq, sqlite3_column_int64(rows, columns - 2), sqlite3_column_int64(rows, columns - 1)});
        // A new file is begun as soon as one is full, before it is known whether another row
        // follows.
        if (++inFile == kLinesPerFile) files.emplace_back(), inFile = 0;
    }
    sqlite3_finalize(rows);
    // With 6,000 rows the sixth file fills exactly and leaves an empty seventh, which is dropped
    // here; otherwise a file with nothing but the header would be written.
    if (files.back().text.empty()) files.pop_back();
    // Clears ten columns. sCompany is not among them, so 'Acme' stays in the row, and RowsOf
    // checks that both sides agree on this.
    sqlite3_stmt* customer = RawPrepare(db,
                                        "UPDATE TCustomer SET sName = '', sTel = '', sEmail = '', sAddress1 = '', "
                                        "sAddress2 = '', sAddress3 = '', sAddress4 = '', sPostCode = '', sCounty = '', "
                                        "sCountry = '' WHERE nCustSeq = ?",
                                        Fail);
    sqlite3_stmt* order = RawPrepare(db, "UPDATE TOrder SET bPII = 0 WHERE nOrderSeq = ?", Fail);
    // BEGIN and COMMIT are prepared too, as they run 3,000 times each and would otherwise be
    // parsed anew each time.
    sqlite3_stmt* begin = RawPrepare(db, "BEGIN", Fail);
    sqlite3_stmt* commit = RawPrepare(db, "COMMIT", Fail);
    int written = 0;
    for (const File& f : files) {
        // The file is on disk before any order in it is touched. Should the process stop in
        // between, the data is still in the site and the orders are still flagged.
        WriteFile(folder + "/raw-" + std::to_string(++written) + ".csv", header + f.text);
        for (const Order& o : f.orders) {
            // Both customers and the flag change together or not at all, so an interrupted run
            // leaves no order flagged as done with a customer still filled in.
            RawStep(db, begin, Fail);
            for (sqlite3_int64 c : {o.invoice, o.delivery}) {
                sqlite3_bind_int64(customer, 1, c);
                RawStep(db, customer, Fail);
            }
            sqlite3_bind_int64(order, 1, o.seq);
            RawStep(db, order, Fail);
            RawStep(db, commit, Fail);
        }
    }
    // Finalizing first is what lets the close succeed. Closing the last connection of a WAL
    // database also moves the log into the main file, and that work falls within the measured
    // time.
    for (sqlite3_stmt* s : {customer, order, begin, commit}) sqlite3_finalize(s);
    sqlite3_close(db);
    return Seconds(start);
}

// The files of a folder in name order, their bytes joined.
std::string FolderBytes(const std::string& folder, size_t* count) {
    // A directory is listed in no particular order, so the names are sorted before the contents
    // are joined.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Shorter names come first, so that "raw-9.csv" goes before "raw-10.csv", which plain text
        // order would reverse. This works for names that differ in nothing but an unpadded number.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    *count = names.size();
    std::string all;
    for (const std::string& n : names) all += ReadWholeFile(n.c_str());
    return all;
}

// Customers are compared in all their columns, which also shows changes that should not have been
// made. Of the orders, the flag is compared along with the number.
std::vector<std::string> RowsOf(const std::string& file) {
    return RawRows(file,
                   {"SELECT * FROM TCustomer ORDER BY nCustSeq", "SELECT nOrderSeq, bPII FROM TOrder ORDER BY nOrderSeq"},
                   Fail);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-gdprclean-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", raw = folder + "/raw.mdb";
    const std::string site = MakeLocalBenchSite(home, Fail);
    {
        // The block ends the connection before the site file is copied as the template, so no rows
        // are left behind in a write-ahead log.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the site");
        MakeRows(conn);
    }
    ReplaceSiteFile(site, templ);
    std::vector<double> cleanup, baseline;
    size_t bytes = 0, fileCount = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run exports into folders of its own, because FolderBytes joins whatever a folder
        // holds and would count files from an earlier run.
        const std::string exportA = folder + "/a" + std::to_string(run), exportB = folder + "/b" + std::to_string(run);
        // A finished run has cleared the flags, so without a fresh copy the next one would find no
        // orders to clean.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        cleanup.push_back(ThroughCleanup(exportA));
        baseline.push_back(ThroughSqlite(raw, exportB));
        size_t filesA = 0, filesB = 0;
        const std::string a = FolderBytes(exportA, &filesA), b = FolderBytes(exportB, &filesB);
        if (a != b || filesA != filesB || filesA != 6) {
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
            // The message quotes 120 bytes of each side, beginning 40 before the first difference:
            // for byte 500 it shows 460 to 579, and for byte 15 it starts at 0. Where one text is
            // the beginning of the other, the position is the length of the shorter one, which
            // substr still accepts.
            Fail("the export files differ (" + std::to_string(filesA) + " and " + std::to_string(filesB) +
                 " files) from byte " + std::to_string(at) + ": " + a.substr(at > 40 ? at - 40 : 0, 120) + " / " +
                 b.substr(at > 40 ? at - 40 : 0, 120));
        }
        const std::vector<std::string> ra = RowsOf(site), rb = RowsOf(raw);
        // Two customers and one order row for each order make 9,000 rows. Checking the number
        // keeps two empty results from passing as equal.
        if (ra != rb || ra.size() != static_cast<size_t>(3 * kOrders)) Fail("the two sides left different rows");
        bytes = a.size(), fileCount = filesA;
    }
    const Spread c = SpreadOf(cleanup), r = SpreadOf(baseline);
    std::printf("%d two-line orders (%d rows) exported and cleaned on SQLite, %d runs (wall)\n", kOrders, 2 * kOrders,
                runs);
    std::printf("  both sides wrote the same %zu files (%zu bytes) and left the same customer and order rows\n",
                fileCount, bytes);
    std::printf("  clean-up median %.3f s (min %.3f, max %.3f); raw median %.3f s (min %.3f, max %.3f); ratio %.2f "
                "(goal within 2 times: %s)\n",
                c.median, c.min, c.max, r.median, r.min, r.max, c.median / r.median,
                c.median / r.median <= 2 ? "met" : "missed");
    // A failed check exits before this point, so the export folders and both sites remain for
    // comparison.
    fs::remove_all(folder);
    return 0;
}
