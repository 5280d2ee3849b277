// Times the eDirectory and X-Cart converters on 10,000 orders of three lines each
// written to an SQLite site, against SQLite's C API inserting the same whole rows
// in one transaction; every table of both sites is compared before a ratio is printed.
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteDump.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "bench/support/ThreadCpu.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/EdirectoryImport.h"
#include "import/XCartImport.h"

namespace fs = std::filesystem;

namespace {

// Builds an empty template site and writes two export files, then for each shop runs the converter
// and a prepared-statement loader on fresh copies of that template. A Shop record carries what
// differs between the two shops' rows, so InsertRaw can serve both. After each run the two site
// files are read back and compared. The export generators and InsertRaw hold the same texts and
// amounts separately, so a change to one has to be repeated in the other. With --dump the tables
// of two small imports are printed instead, and --once makes one timed run per shop.
int kRuns = 5;
// Lowered to 2 by --dump before the exports are generated; ImportThroughConverter checks its order
// count against this same value.
int g_orders = 10000;

// Exits from wherever it is called without returning to main, so the temporary folder stays on
// disk after a failure.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "shopfileimport: %s\n", what.c_str());
    std::exit(1);
}

// The steady clock cannot jump when the system time is set, so a difference is never negative.
double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times of the run itself, not compared.
const std::set<std::string> kLeftOut = {"TOrder.sImportDate", "TProductMain.sUpdateDate"};

// Order 0 is E100000. The function also serves as Shop::number, which gives the raw rows the same
// order numbers as the export.
std::string OrderNo(int n) { return "E" + std::to_string(100000 + n); }

// The export: order n of three products at 5.00, 2.50 and 1.25 (quantities 1, 2, 3), 3.00 postage.
std::string ExportText(int orders) {
    std::string text =
        "OrderNo,OrderDate,OrderCurrency,OrderPaymentMethod,OrderShippingMethod,OrderStatus,DeliveryName,"
        "DeliveryCompany,DeliveryStreetAddress,DeliverySuburb,DeliveryCity,DeliveryPostcode,DeliveryState,"
        "DeliveryCountry,DeliveryEmail,BillingName,BillingCompany,BillingStreetAddress,BillingSuburb,BillingCity,"
        "BillingPostcode,BillingState,BillingCountry,BillingEmail,Subtotal,Tax,Shipping,Total,Discount,ProductRef,"
        "ProductModel,ProductName,ProductPrice,ProductTax,ProductQty\r\n";
    const char* const prices[] = {"5.00", "2.50", "1.25"};
    for (int n = 0; n < orders; ++n) {
        // Every order takes three rows that repeat its number, addresses and totals; only the
        // product fields change. 5.00 x 1 + 2.50 x 2 + 1.25 x 3 gives the 13.75 subtotal, and 3.00
        // postage makes 16.75.
        for (int l = 0; l < 3; ++l) {
            // The product name holds a comma, so it goes out in quotes. The street literal is
            // split after \x9F because the following "e" is a hex digit and would be read as part
            // of the escape.
            text += OrderNo(n) +
                    ",2026-12-01 10:00:00,GBP,PayPal,Royal Mail,Processing,\"Zo\xC3\xAB M\xC3\xBCller\",,\"Stra\xC3\x9F"
                    "e 5\",,K\xC3\xB6ln,50667,,Germany,buyer" +
                    std::to_string(n) + "@example.com,\"Zo\xC3\xAB M\xC3\xBCller\",,\"Stra\xC3\x9F" +
                    "e 5\",,K\xC3\xB6ln,50667,,Germany,buyer" + std::to_string(n) +
                    "@example.com,13.75,0,3.00,16.75,0,R" + std::to_string(l) + ",SKU-" + std::to_string(l) +
                    ",\"Zo\xC3\xAB's mug, " + std::to_string(l) + "\"," + prices[l] + ",0," + std::to_string(l + 1) +
                    "\r\n";
        }
    }
    return text;
}

// A classic X-Cart export of layout 1 (54 fields, no header): order n of three lines at 5.00, 2.50
// and 1.25 (quantities 1 to 3), 3.00 postage, no tax column; every address on two lines.
std::string XCartText(int orders) {
    std::string text;
    const char* const prices[] = {"5.00", "2.50", "1.25"};
    for (int n = 0; n < orders; ++n) {
        for (int l = 0; l < 3; ++l) {
            // Fields not set below stay empty but keep their commas, so each record has 53
            // separators and the positions of the later fields hold.
            std::vector<std::string> f(54);
            // Has to give the same numbers as XCartNumber, which the raw side uses.
            f[0] = std::to_string(500000 + n);
            f[1] = "P" + std::to_string(l);
            f[2] = "SKU-" + std::to_string(l);
            f[3] = "\"Zo\xC3\xAB's mug, " + std::to_string(l) + "\"";
            f[5] = prices[l];
            f[6] = std::to_string(l + 1);
            // The order's total and postage repeat on all three of its lines, as the address
            // fields do.
            f[8] = "16.75";
            f[13] = "Royal Mail";
            f[15] = "3.00";
            f[17] = "1764583200";
            f[18] = "P";
            f[19] = "Card";
            // A value on lines of its own, as the export writes a note.
            f[21] = "\n  Ring twice; O'Neil\n";
            f[30] = "Zo\xC3\xAB";
            f[31] = "M\xC3\xBCller";
            f[32] = "Stra\xC3\x9F" "e 5";
            f[34] = "K\xC3\xB6ln";
            f[36] = "DE";
            f[37] = "50667";
            f[39] = "Zo\xC3\xAB";
            f[40] = "M\xC3\xBCller";
            f[41] = "Stra\xC3\x9F" "e 5";
            f[43] = "K\xC3\xB6ln";
            f[45] = "DE";
            f[46] = "50667";
            f[50] = "buyer" + std::to_string(n) + "@example.com";
            f[53] = "0";
            std::string line;
            // Fields are joined as they stand. The line breaks in f[21] are not quoted, so one
            // record spreads over three physical lines, and the import has to join them again to
            // find all 54 fields.
            for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
            text += line + "\n";
        }
    }
    return text;
}

// Only ProcessFile is inside the clock; the converter is built before it starts. A wrong order
// count ends the benchmark, so a partial import never yields a time.
double ImportXCart(const CString& path, int orders) {
    CImportSettingsRecord settings;
    CXCartImport converter(path, settings);
    // Set before ProcessFile, as the benchmark runs with nobody to answer a question.
    converter.SetPromptAllowed(false);
    const auto start = std::chrono::steady_clock::now();
    if (!converter.ProcessFile() || converter.GetOrderCount() != orders) Fail("the X-Cart import did not import all");
    return Seconds(start);
}

// Keeps the same timing limits as ImportXCart, but takes the expected order count from g_orders.
double ImportThroughConverter(const CString& path) {
    CImportSettingsRecord settings;
    CEdirectoryImport converter(path, settings);
    const auto start = std::chrono::steady_clock::now();
    if (!converter.ProcessFile() || converter.GetOrderCount() != g_orders) Fail("the converter did not import all");
    return Seconds(start);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Callers pass temporaries such as
// shop.itemPrefix + std::to_string(l), which are gone before the statement is stepped.
void Text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// What differs between the rows of the two shops' orders.
struct Shop {
    const char* name;  // sSalesSource, sListedOn
    const char* payment;
    const char* date;
    const char* feedbackLeft;
    const char* notes;
    // Chooses TCustomer.sBuyerID: the e-mail address when true, the buyer's name when false.
    bool buyerIsEmail;
    // Followed by the line index in sItemID: "R" gives R0 to R2 like ProductRef, "P" gives P0 to
    // P2 like f[1].
    const char* itemPrefix;
    double postage[3];  // dPnP of each line
    // Goes into nOrderType2 of each order line; TOrder.nOrderType is a fixed 0 for both shops.
    int orderType;
    std::string (*number)(int n);
};
std::string XCartNumber(int n) { return std::to_string(500000 + n); }
// These are the values expected after conversion, not always the export's own: 2026-12-01 10:00:00
// in the file is 2026/12/01 10:00 here, while the X-Cart date keeps the text of f[17]. The postage
// shares add up to the order's 3.00 in both records, 0 + 0 + 3 and 1 + 0 + 2.
const Shop kEdirectory = {"eDirectory", "PayPal", "2026/12/01 10:00", "", "", false, "R", {0, 0, 3}, 12, OrderNo};
const Shop kXCart = {"X-Cart Version 4 or 5", "Card", "1764583200", " ", "Ring twice; O'Neil", true, "P",
                     {1, 0, 2},  13, XCartNumber};

// The rows the converter writes for the export, inserted with prepared statements in one transaction.
double InsertRaw(const std::string& siteFile, int orders, const Shop& shop) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) Fail("cannot open " + siteFile);
    auto fail = [](const std::string& what) { Fail(what); };
    const auto start = std::chrono::steady_clock::now();
    // Comes before BEGIN because SQLite does not change this setting inside a transaction.
    RawExec(db, "PRAGMA synchronous = NORMAL", fail);
    RawExec(db, "BEGIN", fail);
    // Numbered parameters let the binding order differ from the column order: ?4 is sBuyerID and
    // ?3, further along, is nType.
    sqlite3_stmt* customer = RawPrepare(
        db,
        "INSERT INTO TCustomer (sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, sCounty, sPostCode, "
        "sCountry, sVATNumber, nCustSeq, nState, sArchive, sBuyerID, sCompany, nType, sFax, sCode, sNotes, "
        "bWholesale, bIncMailings) VALUES ('Zo\xC3\xAB M\xC3\xBCller', '', ?1, 'Stra\xC3\x9F" "e 5', '', "
        "'K\xC3\xB6ln', '', '', '50667', 'Germany', '', ?2, 0, '', ?4, '', ?3, '', '', '', 0, 0)",
        fail);
    // One number can fill several columns: ?1, the order number, goes into sSalesNum,
    // sInvoiceNumber, sTransactionID and sOrderID, and ?7 into four date columns. The fixed 6 in
    // nTotalItems is the sum of the quantities 1, 2 and 3; nTotalLines is 3. A change to the
    // export's amounts has to be made among these literals too.
    sqlite3_stmt* order = RawPrepare(
        db,
        "INSERT INTO TOrder (sSalesSource, sSalesNum, nInvoiceSeq, nDeliverySeq, dSubTotal, dSubTotalTax, dTotalPnP, "
        "dTotalPnPTax, dInsurance, dInsuranceTax, dGrandTotal, sPaymentMethod, sOrderDate, sCheckoutDate, "
        "sPaymentDate, sDispatchDate, sInvoiceDate, sInvoiceNumber, sFeedbackLeft, sFeedbackReceived, mNotes, "
        "sListedOn, sPostalService, sTransactionID, sOrderID, sCurrency, sShippingInstructions, sVATNumber, "
        "nOrderSeq, nColourSeq, sPaypalID, sPurchaseOrderNum, dWeight, nState, sArchive, nPaymentStatus, "
        "nShippedStatus, nInvoiceStatus, nPackingListStatus, nTotalItems, nFees, dTotalTax, sImportDate, nOrderType, "
        "dTotalPaid, dOriginalGrandTotal, sSalesName, sCourier, sTrackingID, sTrackingInfo, nConnectID, sCourierAct, "
        "sTrackingIDAct, sTrackingInfoAct, nCourier, nService, sTrackingImage, sLabelPrintDate, nLabelStatus, "
        "sLabelCourierDate, dWidth, dHeight, dDepth, nTotalLines, bPII) VALUES (?5, ?1, ?2, ?3, 13.75, "
        "0.0, 3.0, 0.0, 0.0, 0.0, 16.75, ?6, ?7, ?7, ?7, '', ?7, ?1, ?8, '', ?9, ?5, 'Royal Mail', ?1, ?1, "
        "'\xC2\xA3', '', '', ?4, -1, '', '', "
        "0.0, 0, '', 10, 0, 0, 0, 6, 0.0, 0.0, strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), 0, 16.75, 16.75, '', "
        "'', '', '', -1, '', '', '', 0, 0, '', '', 0, '', 0.0, 0.0, 0.0, 3, -1)",
        fail);
    // Plain ? marks take their numbers from their position, so the at++ calls below must follow
    // the column list exactly.
    sqlite3_stmt* line = RawPrepare(
        db,
        "INSERT INTO TOrderLine (sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dTax, dPnP, dPnPTax, dTotal, "
        "nOrderSeq, nOrderLineSeq, nProductSeq, dWeight, nShipped, sTransID, sItemField1, sItemField2, sItemField3, "
        "sItemField4, sItemField5, sMessage, nOrigQty, sOrigOrderID, sOrigSKU, nConnectID2, nOrderType2, nLineType, "
        "dPCostPrice) VALUES (?, ?, ?, ?, ?, 0.0, 0.0, ?, 0.0, ?, ?, ?, -1, 0.0, 0, '', '', '', '', '', '', '', ?, ?, "
        "?, -1, ?, 0, 0.0)",
        fail);
    const double prices[] = {5.0, 2.5, 1.25};
    long long lineSeq = 0;
    for (int n = 0; n < orders; ++n) {
        const std::string email = "buyer" + std::to_string(n) + "@example.com", id = shop.number(n);
        // Each order gets two customer rows that differ only in nCustSeq and nType. Order 3 gets 6
        // and 7, which its TOrder row then refers to as nInvoiceSeq and nDeliverySeq.
        for (int type = 0; type < 2; ++type) {
            Text(customer, 1, email);
            sqlite3_bind_int64(customer, 2, 2LL * n + type);
            sqlite3_bind_int(customer, 3, type);
            Text(customer, 4, shop.buyerIsEmail ? email : std::string("Zo\xC3\xAB M\xC3\xBCller"));
            RawStep(db, customer, fail);
        }
        Text(order, 1, id);
        sqlite3_bind_int64(order, 2, 2LL * n);
        sqlite3_bind_int64(order, 3, 2LL * n + 1);
        sqlite3_bind_int64(order, 4, n);
        Text(order, 5, shop.name);
        Text(order, 6, shop.payment);
        Text(order, 7, shop.date);
        Text(order, 8, shop.feedbackLeft);
        Text(order, 9, shop.notes);
        RawStep(db, order, fail);
        for (int l = 0; l < 3; ++l) {
            int at = 1;
            const std::string sku = "SKU-" + std::to_string(l);
            Text(line, at++, shop.itemPrefix + std::to_string(l));
            Text(line, at++, "Zo\xC3\xAB's mug, " + std::to_string(l));
            Text(line, at++, sku);
            sqlite3_bind_int(line, at++, l + 1);
            sqlite3_bind_double(line, at++, prices[l]);
            // The postage goes on the last line.
            sqlite3_bind_double(line, at++, shop.postage[l]);
            // Price times quantity without the postage: the third line is 1.25 x 3 = 3.75.
            sqlite3_bind_double(line, at++, prices[l] * (l + 1));
            sqlite3_bind_int64(line, at++, n);
            sqlite3_bind_int64(line, at++, lineSeq++);
            sqlite3_bind_int(line, at++, l + 1);
            Text(line, at++, id);
            Text(line, at++, sku);
            sqlite3_bind_int(line, at++, shop.orderType);
            RawStep(db, line, fail);
        }
    }
    // sqlite3_close refuses a connection that still has open statements, so all three are
    // finalized first.
    for (sqlite3_stmt* st : {customer, order, line}) sqlite3_finalize(st);
    RawExec(db, "COMMIT", fail);
    const double seconds = Seconds(start);
    sqlite3_close(db);
    return seconds;
}


}  // namespace

// Returns 0 when both shops' rows agreed and 1 when either differed. Only the first argument is
// looked at.
int main(int argc, char** argv) {
    const bool dump = argc > 1 && std::string(argv[1]) == "--dump";
    if (dump) g_orders = 2;
    if (argc > 1 && std::string(argv[1]) == "--once") kRuns = 1;
    // The process id keeps the folders of two simultaneous runs apart.
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-shopfile-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(folder + "websites/Bench");
    // Both variables are set before the site and data source calls below. ODBCINI names the user's
    // data source file for unixODBC, which keeps this run's entries out of the usual one.
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    const std::string templ = folder + "template.mdb", site = folder + "websites/Bench/QW_Orders.mdb";
    SetProductGeneration(30, true);
    MakeSchemaSiteFile(templ, "bench_shopfile_template", Fail);
    // The template itself stays empty; each import gets a new copy of it.
    ReplaceSiteFile(templ, site);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) Fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    const CString file = CString(folder.c_str()) + "edirectory orders.csv";
    WriteFileText(file, CString(ExportText(g_orders)));
    const CString xcartFile = CString(folder.c_str()) + "x cart orders.csv";
    WriteFileText(xcartFile, CString(XCartText(g_orders)));
    if (dump) {
        ImportThroughConverter(file);
        DumpSiteTables(site, {"TCustomer", "TOrder", "TOrderLine", "TProductMain", "TProductMinor", "TProductMap",
                              "TStockLog", "TCustomValues"});
        // Starts again from the empty template, so the second dump holds X-Cart rows alone.
        ReplaceSiteFile(templ, site);
        ImportXCart(xcartFile, g_orders);
        DumpSiteTables(site, {"TCustomer", "TOrder", "TOrderLine", "TProductMain", "TProductMinor", "TProductMap",
                              "TStockLog", "TCustomValues"});
        return 0;
    }
    const std::string rawSite = folder + "raw.mdb";
    bool same = true;
    for (int which = 0; which < 2; ++which) {
        const Shop& shop = which == 0 ? kEdirectory : kXCart;
        std::vector<double> engine, baseline, engineCpu, baselineCpu;
        // Holds the text of the latest run that differed. A later matching run does not clear it,
        // so one bad run is enough to withhold the ratio.
        std::string differences;
        long long rows = 0, values = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Both sides must start without rows: InsertRaw numbers customers, orders and lines
            // from 0, and rows left by an earlier run would break the comparison.
            ReplaceSiteFile(templ, site);
            ReplaceSiteFile(templ, rawSite);
            // CPU time is taken around the whole call, so unlike the wall time it takes in
            // building the converter, or opening and closing the raw file.
            double cpu = ThreadCpu();
            engine.push_back(which == 0 ? ImportThroughConverter(file) : ImportXCart(xcartFile, g_orders));
            engineCpu.push_back(ThreadCpu() - cpu);
            cpu = ThreadCpu();
            baseline.push_back(InsertRaw(rawSite, g_orders, shop));
            baselineCpu.push_back(ThreadCpu() - cpu);
            // Reading back and comparing happen after both measurements and count in neither.
            wholerows::Site a = wholerows::ReadSite(site, kLeftOut, Fail);
            wholerows::Site b = wholerows::ReadSite(rawSite, kLeftOut, Fail);
            // Zeroed for every run, so the printed counts describe one run, not the sum of all.
            rows = values = 0;
            const std::string found = wholerows::Compare(a, b, &rows, &values);
            if (!found.empty()) differences = found;
        }
        if (!differences.empty()) {
            std::printf("%s: the converter and the raw side wrote different rows:\n%s", shop.name, differences.c_str());
            std::printf("NOT THE SAME ROWS: no ratio\n");
            same = false;
            // The other shop is still measured; the failure shows in the exit status at the end.
            continue;
        }
        const Spread e = SpreadOf(engine), r = SpreadOf(baseline), ec = SpreadOf(engineCpu), rc = SpreadOf(baselineCpu);
        std::printf("%d %s orders of 3 lines%s into an SQLite site; both sides wrote the same %lld rows (%lld "
                    "values)\n",
                    g_orders, shop.name, which == 1 ? " (classic file, continuation lines repaired)" : "", rows, values);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n",
                    "raw SQLite C API, one transaction, median", r.median, r.min, r.max, rc.median);
        std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "the converter, median", e.median,
                    e.min, e.max, ec.median);
        // Divides median by median, and the goal is judged on wall time alone: 1.2 s against 0.5 s
        // prints 2.40 and "met".
        std::printf("%-52s %.2f wall, %.2f thread CPU (goal 3 or less: %s)\n", "ratio", e.median / r.median,
                    ec.median / rc.median, e.median / r.median <= 3 ? "met" : "missed");
    }
    // Leaves before the folder is removed, so the site files of the last run can still be opened.
    if (!same) return 1;
    fs::remove_all(folder);
    return 0;
}
