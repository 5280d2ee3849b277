// The eBay sales-record file imported into an SQLite site through the import
// engine, against the same whole rows written with SQLite's C API in one
// transaction; every table of both sites compared before the ratio is printed.
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "EbayBench.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/ImportOrders.h"

namespace fs = std::filesystem;

namespace {

// Ends the process on the spot with exit status 1, so no caller handles a return value. The same
// function is handed to the raw, site-file and whole-row helpers as their failure callback. Since
// std::exit skips what main does at its end, the run's folder stays on disk after a failure.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "ebayimport: %s\n", what.c_str());
    std::exit(1);
}

// Times of the run itself, not compared.
const std::set<std::string> kLeftOut = {"TOrder.sImportDate", "TProductMain.sUpdateDate"};

// Runs one import of the file and gives back its wall time in seconds. The order type 1 and the
// name "Bay" have to agree between the entry, the type string and the arguments of ImportOrders,
// and the raw side writes the same 'Bay' into TOrder.sSalesName and TProductMap.sName.
double ImportThroughEngine(const CString& path) {
    CImportOrders run(false, nullptr, "Bench", true, false, "", false);
    ImportTypeEntry entry;
    entry.file = path;
    entry.orderType = 1;
    entry.typeId = 1;
    entry.name = "Bay";
    run.AddType(entry);
    run.m_bAutomationRun = true;
    run.m_dwWaitAfterFile = 0;
    const CString type = "Bay [" + ReadImportTypes(1, -1, -1) + "]";
    // The clock starts once the run object and its type string are ready, so the wall time covers
    // the ImportOrders call and nothing before it.
    const auto start = std::chrono::steady_clock::now();
    if (!run.ImportOrders(true, path, 1, 1, "Bay", false, -1, type, "Bay")) Fail("the engine reported a failed import");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// These three bind Fail into the shared helpers, which is why InsertRaw checks no result codes
// after opening the file. InsertRaw also binds the next row straight after Step without a
// sqlite3_reset, so it counts on RawStep leaving the statement reset: SQLite refuses a bind on a
// statement that was stepped and not reset.
void Step(sqlite3* db, sqlite3_stmt* s) { RawStep(db, s, Fail); }
void Exec(sqlite3* db, const char* sql) { RawExec(db, sql, Fail); }
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) { return RawPrepare(db, sql, Fail); }

// Placeholders count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, which is needed
// because callers pass temporaries such as std::to_string(n * 10) that are gone before the step.
// The length is in bytes, so the two-byte ë of a title counts as two.
void Text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// What the import writes for the benchmark's orders, worked out from the orders
// themselves, inserted with prepared statements in one transaction; the seconds taken.
double InsertRaw(const std::string& siteFile, int orders) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) Fail("cannot open " + siteFile);
    const auto start = std::chrono::steady_clock::now();
    // This has to come before BEGIN, as SQLite does not let the synchronous level change inside a
    // transaction.
    Exec(db, "PRAGMA synchronous = NORMAL");
    Exec(db, "BEGIN");
    // The four placeholders are email, customer number, buyer id and customer type. The other
    // columns are the same for all the benchmark's customers and stand as literals, so a change to
    // the generated address must be made here too.
    sqlite3_stmt* customer =
        Prepare(db,
                "INSERT INTO TCustomer (sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, sCounty, "
                "sPostCode, sCountry, sVATNumber, nCustSeq, nState, sArchive, sBuyerID, sCompany, nType, sFax, sCode, "
                "sNotes, bWholesale, bIncMailings) VALUES ('Zoë Müller', '', ?, 'Straße 5', '', 'Köln', '', '', "
                "'50667', 'Germany', '', ?, 0, '', ?, '', ?, '', '', '', 0, 0)");
    // The thirteen placeholders are filled in the order of the column list through the counter at.
    // dTotalPnP is the literal 2.99 while the subtotal is worked out from kPostagePence, so the
    // two have to be changed together. sImportDate takes the current time and is one of the
    // columns kLeftOut keeps out of the comparison.
    sqlite3_stmt* order =
        Prepare(db,
                "INSERT INTO TOrder (sSalesSource, sSalesNum, nInvoiceSeq, nDeliverySeq, dSubTotal, dSubTotalTax, "
                "dTotalPnP, dTotalPnPTax, dInsurance, dInsuranceTax, dGrandTotal, sPaymentMethod, sOrderDate, "
                "sCheckoutDate, sPaymentDate, sDispatchDate, sInvoiceDate, sInvoiceNumber, sFeedbackLeft, "
                "sFeedbackReceived, mNotes, sListedOn, sPostalService, sTransactionID, sOrderID, sCurrency, "
                "sShippingInstructions, sVATNumber, nOrderSeq, nColourSeq, sPaypalID, sPurchaseOrderNum, dWeight, "
                "nState, sArchive, nPaymentStatus, nShippedStatus, nInvoiceStatus, nPackingListStatus, nTotalItems, "
                "nFees, dTotalTax, sImportDate, nOrderType, dTotalPaid, dOriginalGrandTotal, sSalesName, sCourier, "
                "sTrackingID, sTrackingInfo, nConnectID, sCourierAct, sTrackingIDAct, sTrackingInfoAct, nCourier, "
                "nService, sTrackingImage, sLabelPrintDate, nLabelStatus, sLabelCourierDate, dWidth, dHeight, dDepth, "
                "nTotalLines, bPII) VALUES ('Ebay', ?, ?, ?, ?, 0.0, 2.99, 0.0, 0.0, 0.0, ?, 'PayPal', '2026/12/01 "
                "10:00', '2026/12/01 10:05', '2026/12/01 10:05', '', '2026/12/01 10:05', ?, '', '', '', '', "
                "'UK_RoyalMailSecondClassStandard', ?, ?, '£', '', '', ?, -1, '', '', 0.0, 0, '', 10, 0, 0, 0, ?, "
                "0.0, 0.0, strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), 0, ?, ?, 'Bay', "
                "'UK_RoyalMailSecondClassStandard', '', '', -1, '', '', '', 0, 0, '', '', 0, '', 0.0, 0.0, 0.0, ?, "
                "-1)");
    // The unit price is the literal 4.5 while the line total comes from kPricePence, so a new
    // price means changing both. Quantity, SKU and order id are each bound twice, once for the
    // line itself and once for its nOrigQty, sOrigSKU and sOrigOrderID columns.
    sqlite3_stmt* line =
        Prepare(db,
                "INSERT INTO TOrderLine (sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dTax, dPnP, dPnPTax, dTotal, "
                "nOrderSeq, nOrderLineSeq, nProductSeq, dWeight, nShipped, sTransID, sItemField1, sItemField2, "
                "sItemField3, sItemField4, sItemField5, sMessage, nOrigQty, sOrigOrderID, sOrigSKU, nConnectID2, "
                "nOrderType2, nLineType, dPCostPrice) VALUES (?, ?, ?, ?, 4.5, 0.0, 0.0, ?, 0.0, ?, ?, ?, ?, 0.0, 0, "
                "?, '', '', '', '', '', '', ?, ?, ?, -1, 2, 0, 0.0)");
    // The four placeholders fall on nID, sSKU, sEAN and sAmazon_mp: the item number goes into sEAN
    // and the SKU is repeated in sAmazon_mp, while sEbay stays empty. sUpdateDate takes the
    // current time and is left out of the comparison.
    sqlite3_stmt* product =
        Prepare(db,
                "INSERT INTO TProductMain (nID, sSKU, sEAN, dWeight, sType, dCostPrice, sBinLocation, "
                "bUseStockControl, nCurrentStock, nReorderStockLvl, nOutOfStockLvl, sSupplier, sNotes, nState, "
                "dShipCostPrice, sActinic, sAmazon_mp, sAmazon_sc, sCube_cart, sEbay, sEbid, sTarvello, sOscommerce, "
                "sPlaytrade, sRoman_cart, sEdirectory, sInterspire, sSupplier2, sSupplier3, sXCart, bUseStockDays, "
                "nLeadTimeDays, nReorderDays, nStockCalcMode, nStockCalcDays, nStockPackSize, bAddLeadTime, "
                "nMinimumLevel, nSellPackSize, sComponentID, sComponentQty, bComponentsOnOrder, dWidth, dHeight, "
                "dDepth, dImage1Scale, dImage2Scale, dImage3Scale, dImage4Scale, dImage5Scale, bUpdateFromComponents, "
                "nDisplayStockLevel, bLogStock, sUpdateDate, sHarmonCode) VALUES (?, ?, ?, 0.0, 'Products', 0.0, '', "
                "0, 0, 10, 0, '', '', 0, 0.0, '', ?, '', '', '', '', '', '', '', '', '', '', '', '', '', 0, 2, 30, 0, "
                "90, 1, 0, 5, 1, '', '', 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, strftime('%Y/%m/%d "
                "%H:%M', 'now', 'localtime'), '')");
    // Four values vary: the title, the shipping cost, and then nSubID and nID, which both get the
    // product number.
    sqlite3_stmt* details =
        Prepare(db,
                "INSERT INTO TProductMinor (sTitle, sDescription, dPrice, dShipCost, dVATRate, sCurrency, "
                "nSellingPlatform, sBrand, sManufacturer, sProductType, sCondition, sImage1, sImage2, sImage3, "
                "sImage4, sImage5, sSearchTerms, sWebPage, sCategory, sSellingFormat, sDuration, sAvailability, "
                "dOriginalPrice, sShippingDest, ASIN, sCustVal1, sCustVal2, sCustVal3, sCustVal4, sCustVal5, "
                "sCustVal6, sCustVal7, sCustVal8, sCustVal9, sCustVal10, sCustVal11, sCustVal12, sCustVal13, "
                "sCustVal14, sCustVal15, sCustVal16, sCustVal17, sCustVal18, sCustVal19, sCustVal20, nSubID, nID, "
                "nSiteStock, nState) VALUES (?, '', 4.5, ?, 0.0, '£', 0, '', '', '', '', '', '', '', '', '', '', '', "
                "'', '', '', '', 0.0, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                "'', '', ?, ?, 0, 0)");
    sqlite3_stmt* mapping =
        Prepare(db,
                "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
                "(?, ?, ?, 2, '', -1, 'Bay')");
    std::unordered_map<std::string, long long> products;  // SKU -> product number
    // Both are raised before use but start apart, so the first order line is number 0 and the
    // first product number 1.
    long long lineSeq = -1, productSeq = 0;
    for (int n = 0; n < orders; ++n) {
        const std::string id = OrderIdOf(n), buyer = "buyer" + std::to_string(n);
        const std::string email = buyer + "@example.com", number = std::to_string(n + 1);
        // Each order gets two customer rows that differ in number and nType. Order n owns the
        // numbers 2n and 2n + 1, which its nInvoiceSeq and nDeliverySeq point to; order 3, for
        // instance, has customers 6 and 7.
        for (int type = 0; type < 2; ++type) {
            Text(customer, 1, email);
            sqlite3_bind_int64(customer, 2, 2LL * n + type);
            Text(customer, 3, buyer);
            sqlite3_bind_int(customer, 4, type);
            Step(db, customer);
        }
        const int lines = LinesOf(n), total = TotalPence(n);
        int items = 0;
        // Line l has quantity l + 1, so an order of three lines holds 1 + 2 + 3 = 6 items.
        for (int l = 0; l < lines; ++l) items += 1 + l;
        // Each line but the last carries the postage per item, the last the rest.
        const int share = static_cast<int>(std::lround(static_cast<double>(kPostagePence) / items));
        // From here the order of the binds is the order of the question marks in the INSERT. A
        // placeholder added in the middle of the statement needs its bind at the same place here,
        // or all later values land one column off.
        int at = 1;
        Text(order, at++, number);
        sqlite3_bind_int64(order, at++, 2LL * n);
        sqlite3_bind_int64(order, at++, 2LL * n + 1);
        // Amounts stay whole pence until this division, so adding and subtracting them brings in
        // no rounding error.
        sqlite3_bind_double(order, at++, (total - kPostagePence) / 100.0);
        sqlite3_bind_double(order, at++, total / 100.0);
        Text(order, at++, number);
        // This is the transaction id of the order's first line, since line l gets n * 10 + l
        // below.
        Text(order, at++, std::to_string(n * 10));
        Text(order, at++, id);
        sqlite3_bind_int64(order, at++, n);
        sqlite3_bind_int(order, at++, items);
        sqlite3_bind_double(order, at++, total / 100.0);
        sqlite3_bind_double(order, at++, total / 100.0);
        sqlite3_bind_int(order, at++, lines);
        Step(db, order);
        for (int l = 0; l < lines; ++l) {
            const std::string t = std::to_string(n * 10 + l), sku = "MUG-" + std::to_string(l);
            const std::string item = "11" + t, title = "Zo\xC3\xAB's mug & saucer " + t;
            // The last line takes what is left, so the lines add up to the exact postage. With 299
            // pence over three lines (6 items) the share is 49.83, rounded to 50; the first two
            // lines carry 50 each and the last 299 - 100 = 199.
            const int postage = l + 1 == lines ? kPostagePence - share * (lines - 1) : share;
            // try_emplace stores the next number if the SKU is new and otherwise leaves the stored
            // one alone. In both cases known points at the product's number, which the order line
            // needs below. The counter itself moves on only when a product was added.
            auto [known, added] = products.try_emplace(sku, productSeq + 1);
            if (added) {
                ++productSeq;
                sqlite3_bind_int64(product, 1, productSeq);
                Text(product, 2, sku);
                Text(product, 3, item);
                Text(product, 4, sku);
                Step(db, product);
                // Title, item number and shipping cost come from the first line that brought the
                // SKU; later orders of the same product change nothing here.
                Text(details, 1, title);
                sqlite3_bind_double(details, 2, postage / 100.0);
                sqlite3_bind_int64(details, 3, productSeq);
                sqlite3_bind_int64(details, 4, productSeq);
                Step(db, details);
                sqlite3_bind_int64(mapping, 1, productSeq);
                // The mapping's own number runs from 0 while the product's runs from 1, so product
                // 1 has mapping 0.
                sqlite3_bind_int64(mapping, 2, productSeq - 1);
                Text(mapping, 3, sku);
                Step(db, mapping);
            }
            at = 1;
            Text(line, at++, item);
            Text(line, at++, title);
            Text(line, at++, sku);
            sqlite3_bind_int(line, at++, 1 + l);
            sqlite3_bind_double(line, at++, postage / 100.0);
            // The line total is price times quantity without postage: three items at 450 pence
            // give 13.5.
            sqlite3_bind_double(line, at++, kPricePence * (1 + l) / 100.0);
            sqlite3_bind_int64(line, at++, n);
            sqlite3_bind_int64(line, at++, ++lineSeq);
            sqlite3_bind_int64(line, at++, known->second);
            Text(line, at++, t);
            sqlite3_bind_int(line, at++, 1 + l);
            Text(line, at++, id);
            Text(line, at++, sku);
            Step(db, line);
        }
    }
    // The statements must be finalized before the close, because sqlite3_close refuses a
    // connection that still has some and leaves it open.
    for (sqlite3_stmt* s : {customer, order, line, product, details, mapping}) sqlite3_finalize(s);
    // The commit is part of the measured time, since this is where the transaction's work becomes
    // lasting.
    Exec(db, "COMMIT");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

}  // namespace

// Prepares a template site, then in five rounds imports the file through the engine and writes the
// same rows raw, each into its own copy. The folder must end in a slash because paths are made by
// plain joining, and the file must hold the generator's first orders, as InsertRaw works from the
// count and does not read it. Gives back false when any round left different rows; a failed step
// ends the process.
bool MeasureFileImport(const std::string& folder, const std::string& file, int orders) {
    const std::string templ = folder + "template.mdb", site = folder + "websites/Bench/QW_Orders.mdb";
    fs::create_directories(folder + "websites/Bench");
    // unixODBC looks up the user's data sources in the file ODBCINI names, so this is set before
    // CreateSiteDsn and the connections that follow.
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    SetProductGeneration(30, true);
    MakeSchemaSiteFile(templ, "bench_ebay_template", Fail);
    ReplaceSiteFile(templ, site);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) Fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    const std::string raw = folder + "raw.mdb";
    std::vector<double> engine, baseline, engineCpu, baselineCpu;
    std::string differences;
    long long rows = 0, values = 0;
    for (int run = 0; run < 5; ++run) {
        // Both sides start each round from the same empty template. Without a fresh copy the
        // second round would meet the orders, products and numbers of the first.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        // The CPU time is taken around the whole call, so unlike the wall time it includes the
        // engine's set-up and, on the raw side, the opening and closing of the file.
        double cpu = ThreadCpu();
        engine.push_back(ImportThroughEngine(file.c_str()));
        engineCpu.push_back(ThreadCpu() - cpu);
        cpu = ThreadCpu();
        baseline.push_back(InsertRaw(raw, orders));
        baselineCpu.push_back(ThreadCpu() - cpu);
        wholerows::Site a = wholerows::ReadSite(site, kLeftOut, Fail), b = wholerows::ReadSite(raw, kLeftOut, Fail);
        // Cleared for each round, so the counts printed at the end are those of the last
        // comparison and not a sum over five.
        rows = values = 0;
        const std::string found = wholerows::Compare(a, b, &rows, &values);
        // A report equal to the last one is not printed again, so a difference that repeats in all
        // five rounds shows once.
        if (!found.empty() && found != differences)
            std::printf("  the import and the raw side wrote different rows:\n%s", found.c_str());
        // A later round without differences does not clear this, so a single bad round is enough
        // to withhold the ratio.
        if (!found.empty()) differences = found;
    }
    if (!differences.empty()) {
        std::printf("NOT THE SAME ROWS: no ratio for the file's import\n");
        return false;
    }
    const Spread e = SpreadOf(engine), r = SpreadOf(baseline), ec = SpreadOf(engineCpu), rc = SpreadOf(baselineCpu);
    std::printf("the file's import into an SQLite site; both sides wrote the same %lld rows (%lld values)\n", rows,
                values);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n",
                "raw SQLite C API, one transaction, median of 5", r.median, r.min, r.max, rc.median);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "import engine, median of 5", e.median, e.min,
                e.max, ec.median);
    // The verdict rests on the wall-clock medians; the CPU ratio is printed beside it without a
    // goal.
    std::printf("%-52s %.2f wall, %.2f thread CPU (goal 3 or less: %s)\n", "ratio", e.median / r.median,
                ec.median / rc.median, e.median / r.median <= 3 ? "met" : "missed");
    return true;
}
