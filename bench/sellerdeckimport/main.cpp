// Times the SellerDeck import of 10,000 orders of three lines from a catalog in
// SQLite form into an SQLite site, against SQLite's C API reading the same join
// from the catalog and inserting the same whole rows in one transaction; every
// table of both sites is compared before a ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteDump.h"
#include "bench/support/SiteFile.h"
#include "bench/support/ThreadCpu.h"
#include "bench/support/WholeRows.h"
#include "connectors/shopfiles/ActinicOptionsSettings.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/ActinicImport.h"

namespace fs = std::filesystem;

namespace {

// How many times both sides are timed; --once lowers it to 1.
int kRuns = 5;
// Orders written to the catalog. The import must report exactly this many, and --dump lowers it to
// 2.
int g_orders = 10000;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "sellerdeckimport: %s\n", what.c_str());
    std::exit(1);
}
// Fail in the form the Raw helpers take. Fail exits the process, so a call that is handed kFail
// needs no result check after it.
const RawFail kFail = [](const std::string& what) { Fail(what); };

// Columns left out of the comparison. The raw side fills sImportDate from the clock to the minute,
// so two sides written on either side of a minute change would differ there.
const std::set<std::string> kLeftOut = {"TOrder.sImportDate", "TProductMain.sUpdateDate"};

const char kName[] = "Zo\xC3\xAB M\xC3\xBCller";
// The literal is split because a hex escape takes every hex digit that follows: joined up, the "e"
// of "e 5" would be read as part of \x9F.
const char kStreet[] =
    "Stra\xC3\x9F"
    "e 5";

// A version 2016 catalog: order n has three lines at 5.00, 2.50 and 1.25 (quantities 1 to 3).
void WriteCatalog(const std::string& file, int orders) {
    // The CREATE TABLE statements below fail on a file that already has these tables, so an
    // earlier catalog goes first.
    fs::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot make " + file);
    // With a rollback journal the closed catalog is one plain file with no write-ahead log beside
    // it, which suits the read-only attach in InsertRaw.
    RawExec(db, "PRAGMA journal_mode = DELETE", kFail);
    // The inserts below give values by position without naming columns, so a column added or moved
    // here has to be added or moved in the matching INSERT too.
    RawExec(db,
            "CREATE TABLE [Order] ([Order Sequence Number] INTEGER, [Order Number] TEXT, [Currency] TEXT, [How Find "
            "Site] TEXT, [Reason For Purchase] TEXT, [sUserDefinedGeneral] TEXT, [Total Cost] REAL, [Shipping Total "
            "Cost] REAL, [Shipping Tax Cost 1] REAL, [sUserDefinedShipping] TEXT, [Tax Total Cost 1] REAL, [Order "
            "Total Cost] REAL, [Date Ordered] TEXT, [Date Received] TEXT, [PO Number] TEXT, [Date Order Finished] "
            "TEXT, [sShippingDescription] TEXT, [nPaymentStatus] INTEGER, [Payment Option] INTEGER, [dHandlingCost] "
            "REAL, [dHandlingTax1] REAL, [sTax1ExemptionData] TEXT, [Discount Cost] REAL, [bOrderIsDeleted] INTEGER, "
            "[InvoiceContactID] INTEGER, [DeliverContactID] INTEGER, [nColor] INTEGER, [sJournal] TEXT, "
            "[sInvoiceNumber] TEXT, [sTaxPoint] TEXT, [nCustomMessageStatusID] INTEGER, [sTrackingCode] TEXT)",
            kFail);
    RawExec(db,
            "CREATE TABLE [OrderDetail] ([OrderDetailID] INTEGER, [OrderSequenceNumber] INTEGER, [nSequenceNumber] "
            "INTEGER, [ProductReference] TEXT, [QuantityOrdered] INTEGER, [Price] REAL, [TotalCost] REAL, "
            "[InformationInput] TEXT, [DateInput] TEXT, [QuantityShipped] INTEGER, [Tax 1] REAL, "
            "[sProductDescription] TEXT, [sReportDescription] TEXT, [dTax1Rate] REAL, [sTax1OpaqueData] TEXT, "
            "[bIsComponent] INTEGER, [QuantityCancelled] INTEGER, [nLineType] INTEGER, [bNoOrderLineForMainProduct] "
            "INTEGER, [bComponentsAsSepOrderLines] INTEGER, [sBarcode] TEXT)",
            kFail);
    RawExec(db,
            "CREATE TABLE [Person] ([ContactID] INTEGER, [Name] TEXT, [Salutation] TEXT, [Title] TEXT, [Company] "
            "TEXT, [Address Line 1] TEXT, [Address Line 2] TEXT, [Address Line 3] TEXT, [Address Line 4] TEXT, "
            "[Postal Code] TEXT, [Phone Number] TEXT, [FAX Number] TEXT, [Address Country] TEXT, [Email Address] "
            "TEXT, [sUserDefined] TEXT, [sMobileNumber] TEXT)",
            kFail);
    RawExec(db,
            "CREATE TABLE [PaymentMethods] ([nID] INTEGER, [bInBuilt] INTEGER, [bEnabled] INTEGER, [bDefault] "
            "INTEGER, [bAllLocations] INTEGER, [nSort] INTEGER, [bDescriptionInPrompts] INTEGER, [nPromptPhase] "
            "INTEGER, [nPromptID] INTEGER, [sDescription] TEXT, [bCustomerUseOnly] INTEGER, "
            "[sPreprocessedMethodName] TEXT)",
            kFail);
    RawExec(db,
            "INSERT INTO PaymentMethods (nID, sDescription, sPreprocessedMethodName) VALUES (5, 'Card', 'Credit "
            "Card')",
            kFail);
    RawExec(db, "CREATE TABLE PaymentHistory (OrderNumber INTEGER, DateTimeCreated TEXT)", kFail);
    RawExec(db, "CREATE TABLE OrderStatusMessage (StatusID INTEGER, CustomStatusMessage TEXT)", kFail);
    RawExec(db, "INSERT INTO OrderStatusMessage VALUES (3, 'Packed')", kFail);
    RawExec(db, "CREATE TABLE Product ([Product Reference] TEXT, nCostPrice INTEGER)", kFail);
    // Only SKU-1 gets a product row; SKU-0 and SKU-2 of each order have none.
    RawExec(db, "INSERT INTO Product VALUES ('SKU-1', 120)", kFail);
    // One transaction for all rows; otherwise each insert would be a commit of its own, with its
    // own wait for the disk.
    RawExec(db, "BEGIN", kFail);
    // Amounts are in hundredths and must agree with the lines: 500 x 1 + 250 x 2 + 125 x 3 = 1375,
    // plus 300 shipping makes 1675. Payment option 5 and status message 3 refer to the rows
    // inserted above, and the nonzero payment status with a zero deleted flag lets the order
    // through the WHERE of InsertRaw.
    sqlite3_stmt* order = RawPrepare(
        db,
        "INSERT INTO [Order] VALUES (?1, ?2, 'GBP', 'Search', 'Gift', '', 1375, 300, 0, '', 0, 1675, "
        "'2026-12-01 10:00:00', '2026-12-01 10:05:00', '', '', 'Royal Mail', 10, 5, 0, 0, '', 0, 0, ?3, ?4, 255, "
        "'Ring twice; O''Neil', '', '', 3, 'TRK')",
        kFail);
    sqlite3_stmt* person = RawPrepare(db,
                                      "INSERT INTO Person VALUES (?1, ?2, '', '', '', ?3, '', 'K\xC3\xB6ln', '', "
                                      "'50667', '0221 000', '', 'Germany', ?4, '', '')",
                                      kFail);
    sqlite3_stmt* line = RawPrepare(db,
                                    "INSERT INTO OrderDetail VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '', '', 0, 0, ?8, "
                                    "'', 0, '1=0=0', 0, 0, 0, 0, 0, '')",
                                    kFail);
    sqlite3_stmt* paid = RawPrepare(db, "INSERT INTO PaymentHistory VALUES (?1, '2026-12-01 10:02:00')", kFail);
    const double prices[] = {500, 250, 125};
    // Runs on across orders, because OrderDetailID gets a unique index below.
    long long detail = 0;
    for (int n = 0; n < orders; ++n) {
        const std::string email = "buyer" + std::to_string(n) + "@example.com";
        sqlite3_bind_int(order, 1, n + 1);
        const std::string number = std::to_string(100000 + n);
        sqlite3_bind_text(order, 2, number.c_str(), -1, SQLITE_TRANSIENT);
        // Order n owns contacts 2n + 1 (invoice) and 2n + 2 (delivery): order 0 has 1 and 2, order
        // 1 has 3 and 4. The person loop below has to use the same formula or the join finds no
        // contacts.
        sqlite3_bind_int(order, 3, 2 * n + 1);
        sqlite3_bind_int(order, 4, 2 * n + 2);
        RawStep(db, order, kFail);
        for (int p = 1; p <= 2; ++p) {
            sqlite3_bind_int(person, 1, 2 * n + p);
            // The name and street are constants that outlive the statement, so SQLite may keep the
            // pointer; the strings built inside the loop are bound as TRANSIENT, which makes
            // SQLite copy them.
            sqlite3_bind_text(person, 2, kName, -1, SQLITE_STATIC);
            sqlite3_bind_text(person, 3, kStreet, -1, SQLITE_STATIC);
            sqlite3_bind_text(person, 4, email.c_str(), -1, SQLITE_TRANSIENT);
            RawStep(db, person, kFail);
        }
        for (int l = 0; l < 3; ++l) {
            sqlite3_bind_int64(line, 1, ++detail);
            sqlite3_bind_int(line, 2, n + 1);
            sqlite3_bind_int(line, 3, l);
            const std::string sku = "SKU-" + std::to_string(l), title = "Zo\xC3\xAB's mug, " + std::to_string(l);
            sqlite3_bind_text(line, 4, sku.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(line, 5, l + 1);
            sqlite3_bind_double(line, 6, prices[l]);
            sqlite3_bind_double(line, 7, prices[l] * (l + 1));
            sqlite3_bind_text(line, 8, title.c_str(), -1, SQLITE_TRANSIENT);
            RawStep(db, line, kFail);
        }
        sqlite3_bind_int(paid, 1, n + 1);
        RawStep(db, paid, kFail);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* s : {order, person, line, paid}) sqlite3_finalize(s);
    // The keys a catalog has.
    RawExec(db, "CREATE UNIQUE INDEX OrderKey ON [Order] ([Order Sequence Number])", kFail);
    // Indexes built after the inserts are each made in one pass instead of being updated row by
    // row. A unique one also stops the program if the generated numbers ever collide.
    RawExec(db, "CREATE UNIQUE INDEX PersonKey ON Person (ContactID)", kFail);
    RawExec(db, "CREATE UNIQUE INDEX DetailKey ON OrderDetail (OrderDetailID)", kFail);
    RawExec(db, "CREATE INDEX DetailOrder ON OrderDetail (OrderSequenceNumber)", kFail);
    RawExec(db, "CREATE INDEX PaymentOrder ON PaymentHistory (OrderNumber)", kFail);
    RawExec(db, "CREATE UNIQUE INDEX ProductKey ON Product ([Product Reference])", kFail);
    RawExec(db, "COMMIT", kFail);
    sqlite3_close(db);
}

// Runs the import once and returns its wall time. Only the site name is passed in; the shop folder
// and version come from the options main saves beforehand. Constructing the converter lies before
// the clock starts, and its destructor runs after the result is computed, so neither is counted. A
// run that fails or reports another order count ends the benchmark.
double ImportThroughEngine(int orders) {
    CImportSettingsRecord settings;
    settings.strSiteName = "Bench";
    CActinicImport converter(settings);
    const auto start = std::chrono::steady_clock::now();
    if (!converter.ProcessFile() || converter.GetOrderCount() != orders) Fail("the import did not import all");
    return Seconds(start);
}

// Binds a copy of the text, since callers pass temporaries that are gone before the statement is
// stepped.
void Text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
// NULL reads as an empty string. The text is copied at once because SQLite's pointer is only good
// until the statement is stepped, reset or finalized.
std::string Column(sqlite3_stmt* s, int i) {
    const unsigned char* v = sqlite3_column_text(s, i);
    return v ? reinterpret_cast<const char*>(v) : "";
}
// "YYYY-MM-DD HH:MM:SS" as the site keeps it.
std::string SiteDate(const std::string& d) {
    // Text too short to hold a date and a time is returned as it is, so an order without a payment
    // keeps an empty payment date.
    if (d.size() < 16) return d;
    // Seconds are cut and the dashes become slashes: "2026-12-01 10:05:00" gives "2026/12/01
    // 10:05".
    std::string out = d.substr(0, 16);
    out[4] = out[7] = '/';
    return out;
}
// Turns hundredths into whole units rounded to two decimals: 1375 gives 13.75. Going through text
// yields the double nearest to the printed decimal, without the residue of the multiplication. An
// amount already in whole units must be multiplied by 100 first, as flush does.
double Money(double hundredths) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", hundredths * 0.01);
    return std::atof(text);
}

// The join of the catalog read with the C API and the rows the import writes, inserted in one transaction.
double InsertRaw(const std::string& siteFile, const std::string& catalog) {
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing site file is an error instead of a new empty database. The
    // URI flag is what lets the ATTACH below understand a "file:" name with mode=ro.
    if (sqlite3_open_v2(siteFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        Fail("cannot open " + siteFile);
    const auto start = std::chrono::steady_clock::now();
    // SQLite does not let the synchronous level change inside a transaction, so this stands before
    // BEGIN, as does the ATTACH.
    RawExec(db, "PRAGMA synchronous = NORMAL", kFail);
    sqlite3_stmt* attach = RawPrepare(db, "ATTACH ?1 AS cat", kFail);
    Text(attach, 1, "file:" + catalog + "?mode=ro");
    if (sqlite3_step(attach) != SQLITE_DONE) Fail("cannot attach the catalog");
    sqlite3_finalize(attach);
    // Payment method names are read once into memory, so each order needs a map lookup and no
    // further query.
    std::map<long long, std::string> methods;
    sqlite3_stmt* m = RawPrepare(db, "SELECT nID, sPreprocessedMethodName FROM cat.PaymentMethods", kFail);
    while (sqlite3_step(m) == SQLITE_ROW) methods[sqlite3_column_int64(m, 0)] = Column(m, 1);
    sqlite3_finalize(m);
    RawExec(db, "BEGIN", kFail);
    // Gives one row per order line, with the order and both contacts repeated on each. The loop
    // below reads by position: 0 to 15 order, 16 to 22 invoice contact, 23 to 29 delivery contact,
    // 30 to 35 line. The ORDER BY keeps the lines of an order together, which the loop relies on
    // to see where a new order starts. The inner joins drop an order that lacks either contact.
    sqlite3_stmt* rows = RawPrepare(
        db,
        "SELECT o.[Order Sequence Number], o.[Order Number], o.[How Find Site], o.[Reason For Purchase], "
        "o.[Total Cost], o.[Shipping Total Cost], o.[Order Total Cost], o.[Date Ordered], o.[Date Received], "
        "o.[sShippingDescription], o.[nPaymentStatus], o.[Payment Option], o.[nColor], o.[sJournal], "
        "o.[nCustomMessageStatusID], o.[sTrackingCode], i.[Name], i.[Address Line 1], i.[Address Line 3], "
        "i.[Postal Code], i.[Phone Number], i.[Address Country], i.[Email Address], d.[Name], d.[Address Line 1], "
        "d.[Address Line 3], d.[Postal Code], d.[Phone Number], d.[Address Country], d.[Email Address], "
        "l.[ProductReference], l.[sProductDescription], l.[QuantityOrdered], l.[Price], l.[TotalCost], l.[Tax 1] "
        "FROM cat.[OrderDetail] l JOIN cat.[Order] o ON l.OrderSequenceNumber = o.[Order Sequence Number] "
        "JOIN cat.[Person] i ON i.ContactID = o.InvoiceContactID JOIN cat.[Person] d ON d.ContactID = "
        "o.DeliverContactID WHERE o.bOrderIsDeleted = 0 AND o.nPaymentStatus <> 0 ORDER BY "
        "l.OrderSequenceNumber, l.nSequenceNumber, l.OrderDetailID",
        kFail);
    // Newest payment first, so an order with several payments is dated by the last one.
    sqlite3_stmt* paidAt = RawPrepare(
        db,
        "SELECT DateTimeCreated FROM cat.PaymentHistory WHERE OrderNumber = ? ORDER BY DateTimeCreated DESC LIMIT 1",
        kFail);
    sqlite3_stmt* status =
        RawPrepare(db, "SELECT CustomStatusMessage FROM cat.OrderStatusMessage WHERE StatusID = ?", kFail);
    sqlite3_stmt* customer = RawPrepare(
        db,
        "INSERT INTO TCustomer (sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, sCounty, sPostCode, "
        "sCountry, sVATNumber, nCustSeq, nState, sArchive, sBuyerID, sCompany, nType, sFax, sCode, sNotes, "
        "bWholesale, bIncMailings) VALUES (?1, ?2, ?3, ?4, '', ?5, '', '', ?6, ?7, '', ?8, 0, '', ?9, '', ?10, '', "
        "'', '', 0, 0)",
        kFail);
    // Some parameters fill several columns: ?2, the order number, also serves as invoice number,
    // transaction ID and order ID, and ?7, the grand total, also as total paid and original total.
    // 'Shop One' has to match the shop set in main's options.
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
        "sLabelCourierDate, dWidth, dHeight, dDepth, nTotalLines, bPII) VALUES (?1, ?2, ?3, ?4, ?5, 0.0, ?6, 0.0, "
        "0.0, 0.0, ?7, ?8, ?9, ?9, ?10, '', ?11, ?2, '', ?12, ?13, 'Shop One', ?14, ?2, ?2, '\xC2\xA3', '', '', ?15, "
        "?16, '', '', 0.0, 0, '', ?17, 0, 0, 0, ?18, 0.0, 0.0, strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), 0, "
        "?7, ?7, '', '', '', '', -1, '', '', '', 0, 0, '', '', 0, '', 0.0, 0.0, 0.0, ?19, -1)",
        kFail);
    // ?1 is the product reference in three columns, and ?3 the quantity in both nQty and nOrigQty.
    sqlite3_stmt* line = RawPrepare(
        db,
        "INSERT INTO TOrderLine (sItemID, sItemTitle, sSKU, nQty, dPrice, dVAT, dTax, dPnP, dPnPTax, dTotal, "
        "nOrderSeq, nOrderLineSeq, nProductSeq, dWeight, nShipped, sTransID, sItemField1, sItemField2, sItemField3, "
        "sItemField4, sItemField5, sMessage, nOrigQty, sOrigOrderID, sOrigSKU, nConnectID2, nOrderType2, nLineType, "
        "dPCostPrice) VALUES (?1, ?2, ?1, ?3, ?4, 0.0, ?5, ?6, 0.0, ?7, ?8, ?9, -1, 0.0, 0, '', '', '', '', '', '', "
        "'', ?3, ?10, ?1, -1, 9, 0, 0.0)",
        kFail);
    // Every custom value column is written, the status message and tracking code in C11 and C13.
    std::string customSql = "INSERT INTO TCustomValues (nOrderSeq", customValues = ") VALUES (?1";
    // Column list and value list grow in step, so C1 to C50 each get one value: ?2 for C11, ?3 for
    // C13 and an empty string for the rest.
    for (int c = 1; c <= 50; ++c) {
        customSql += ", C" + std::to_string(c);
        customValues += c == 11 ? ", ?2" : c == 13 ? ", ?3" : ", ''";
    }
    sqlite3_stmt* custom = RawPrepare(db, (customSql + customValues + ")").c_str(), kFail);
    const std::string source = ReadImportTypes(9, -1, -1).GetString();
    // orderSeq is raised before use, so the first order is 0; lineSeq and customerSeq are used
    // first and raised afterwards. Catalog numbers start at 1, so -1 makes the very first row
    // count as a new order.
    long long orderSeq = -1, lineSeq = 0, customerSeq = 0, lastCatalog = -1;
    // Lines are held back until their order is complete, because the postage share depends on how
    // many there are.
    struct Line {
        std::string sku, title;
        long long qty;
        double price, tax, total;
    };
    std::vector<Line> lines;
    std::string number;
    double postage = 0;
    // Writes the held lines of the current order and empties the list. It captures orderSeq,
    // number and postage by reference, so it must run before they move on to the next order. With
    // no lines held, as on the first row, it does nothing.
    auto flush = [&]() {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // The postage spread over the lines: an even share on the first, the rest on the last.
            const double share = Money(postage * 100 / static_cast<double>(lines.size()));
            double pnp = i == 0 ? share : 0;
            // Postage 3.00 over three lines gives a share of 1.00: the first line gets 1.00, the
            // middle one 0 and the last 2.00. Taking the rest by subtraction keeps the sum exact
            // when the share is rounded: 5.00 gives 1.67 and 3.33. A single line keeps the whole
            // amount from the step above.
            if (i + 1 == lines.size() && lines.size() > 1) pnp = Money((postage - share) * 100);
            Text(line, 1, l.sku);
            Text(line, 2, l.title);
            sqlite3_bind_int64(line, 3, l.qty);
            sqlite3_bind_double(line, 4, l.price);
            sqlite3_bind_double(line, 5, l.tax);
            sqlite3_bind_double(line, 6, pnp);
            sqlite3_bind_double(line, 7, l.total);
            sqlite3_bind_int64(line, 8, orderSeq);
            // Line numbers run through the whole import and do not restart with each order.
            sqlite3_bind_int64(line, 9, lineSeq++);
            Text(line, 10, number);
            RawStep(db, line, kFail);
        }
        lines.clear();
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const long long catalogSeq = sqlite3_column_int64(rows, 0);
        if (catalogSeq != lastCatalog) {
            // The lines still held belong to the previous order, so they are written before any of
            // the order's values change.
            flush();
            lastCatalog = catalogSeq;
            ++orderSeq;
            number = Column(rows, 1);
            for (int type = 0; type < 2; ++type) {
                // Both contacts were selected with the same seven columns in the same order, so
                // one offset serves for either.
                const int at = type == 0 ? 16 : 23;
                Text(customer, 1, Column(rows, at));
                Text(customer, 2, Column(rows, at + 4));
                Text(customer, 3, Column(rows, at + 6));
                Text(customer, 4, Column(rows, at + 1));
                Text(customer, 5, Column(rows, at + 2));
                Text(customer, 6, Column(rows, at + 3));
                Text(customer, 7, Column(rows, at + 5));
                // The invoice customer gets customerSeq and the delivery customer the number after
                // it, the same pair the order row stores below.
                sqlite3_bind_int64(customer, 8, customerSeq + type);
                // Column 22 is the invoice contact's email, used as buyer ID on both customer
                // rows, unlike the email column, which follows the contact.
                Text(customer, 9, Column(rows, 22));
                sqlite3_bind_int(customer, 10, type);
                RawStep(db, customer, kFail);
            }
            sqlite3_bind_int64(paidAt, 1, catalogSeq);
            std::string paid = sqlite3_step(paidAt) == SQLITE_ROW ? Column(paidAt, 0) : std::string();
            // The statement is used again for the next order, and SQLite rejects new bindings on
            // one that has been stepped but not reset. The text was copied out before, as the
            // reset invalidates it.
            sqlite3_reset(paidAt);
            sqlite3_bind_int64(status, 1, sqlite3_column_int64(rows, 14));
            std::string message = sqlite3_step(status) == SQLITE_ROW ? Column(status, 0) : std::string();
            sqlite3_reset(status);
            postage = Money(sqlite3_column_double(rows, 5));
            Text(order, 1, source);
            Text(order, 2, number);
            sqlite3_bind_int64(order, 3, customerSeq);
            sqlite3_bind_int64(order, 4, customerSeq + 1);
            sqlite3_bind_double(order, 5, Money(sqlite3_column_double(rows, 4)));
            sqlite3_bind_double(order, 6, postage);
            sqlite3_bind_double(order, 7, Money(sqlite3_column_double(rows, 6)));
            // A payment option without a method gives an empty name, since the map's [] adds an
            // empty entry for an unknown key.
            Text(order, 8, methods[sqlite3_column_int64(rows, 11)]);
            Text(order, 9, SiteDate(Column(rows, 7)));
            Text(order, 10, SiteDate(paid));
            Text(order, 11, SiteDate(Column(rows, 8)));
            Text(order, 12, Column(rows, 2) + " " + Column(rows, 3));
            Text(order, 13, Column(rows, 13));
            Text(order, 14, Column(rows, 9));
            sqlite3_bind_int64(order, 15, orderSeq);
            sqlite3_bind_int64(order, 16, sqlite3_column_int64(rows, 12));
            sqlite3_bind_int64(order, 17, sqlite3_column_int64(rows, 10));
            // Fixed figures for the orders WriteCatalog makes: 1 + 2 + 3 = 6 items on 3 lines. If
            // the lines there change, these two must change as well.
            sqlite3_bind_int(order, 18, 6);
            sqlite3_bind_int(order, 19, 3);
            RawStep(db, order, kFail);
            sqlite3_bind_int64(custom, 1, orderSeq);
            Text(custom, 2, message);
            Text(custom, 3, Column(rows, 15));
            RawStep(db, custom, kFail);
            // Moves past both customers, and only after the order row has stored their numbers.
            customerSeq += 2;
        }
        // The query returns the line total (34) before the tax (35) while Line holds tax before
        // total, hence the swapped column numbers.
        lines.push_back(Line{Column(rows, 30), Column(rows, 31), sqlite3_column_int64(rows, 32),
                             Money(sqlite3_column_double(rows, 33)), Money(sqlite3_column_double(rows, 35)),
                             Money(sqlite3_column_double(rows, 34))});
    }
    // The last order has no following row to trigger its flush.
    flush();
    // DETACH fails while a statement or an open transaction still uses the catalog, so the
    // statements are finalized and the transaction committed before it.
    for (sqlite3_stmt* st : {rows, paidAt, status, customer, order, line, custom}) sqlite3_finalize(st);
    RawExec(db, "COMMIT", kFail);
    RawExec(db, "DETACH cat", kFail);
    // Taken after the commit and detach, so the cost of making the rows durable is part of the raw
    // time.
    const double seconds = Seconds(start);
    sqlite3_close(db);
    return seconds;
}

}  // namespace

// Sets up a throwaway home folder with a site, a catalog and saved import options, then times both
// sides on fresh copies of the same template. It returns 1 without a ratio if any run left
// different rows; a missed speed goal is only printed and still returns 0.
int main(int argc, char** argv) {
    // --dump imports two orders through the engine and prints the resulting tables, with no raw
    // side and no timing.
    const bool dump = argc > 1 && std::string(argv[1]) == "--dump";
    if (dump) g_orders = 2;
    if (argc > 1 && std::string(argv[1]) == "--once") kRuns = 1;
    // The process ID keeps runs at the same time apart. The trailing slash is needed because file
    // names are simply appended.
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-sellerdeck-" + std::to_string(getpid()))).string() + "/";
    // SQLite creates files but not directories, so both folders have to exist before the site and
    // catalog are written.
    fs::create_directories(folder + "websites/Bench");
    fs::create_directories(folder + "SellerDeck Sites/Shop One");
    // Set ahead of the site setup, so that whatever reads these variables later finds the
    // temporary folder.
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    const std::string templ = folder + "template.mdb", site = folder + "websites/Bench/QW_Orders.mdb";
    const std::string catalog = folder + "SellerDeck Sites/Shop One/ActinicCatalog.mdb";
    SetProductGeneration(30, true);
    // The schema is built once; each run then starts from a copy of this file.
    MakeSchemaSiteFile(templ, "bench_sellerdeck_template", Fail);
    ReplaceSiteFile(templ, site);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) Fail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    WriteCatalog(catalog, g_orders);
    CActinicOptionsSettings options;
    options.rows[0].bInclude = true;
    options.rows[0].strVersion = "2016";
    // Folder and shop name together must lead to the directory that holds the catalog path built
    // above.
    options.rows[0].strFolder = CString(folder.c_str()) + "SellerDeck Sites";
    options.rows[0].strSite = "Shop One";
    options.nOrdersToImport = 11;
    // Has to come before the first import, which is given nothing but the site name.
    options.Save(0);
    if (dump) {
        ImportThroughEngine(g_orders);
        DumpSiteTables(site, {"TCustomer", "TOrder", "TOrderLine", "TProductMain", "TCustomValues"});
        return 0;
    }
    const std::string rawSite = folder + "raw.mdb";
    std::vector<double> engine, baseline, engineCpu, baselineCpu;
    std::string differences;
    long long rows = 0, values = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Both sites are replaced each run, so neither side meets rows from the run before.
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, rawSite);
        // The CPU figure spans the whole call, including the setup that the returned wall time
        // leaves out, and counts this thread only.
        double cpu = ThreadCpu();
        engine.push_back(ImportThroughEngine(g_orders));
        engineCpu.push_back(ThreadCpu() - cpu);
        cpu = ThreadCpu();
        baseline.push_back(InsertRaw(rawSite, catalog));
        baselineCpu.push_back(ThreadCpu() - cpu);
        // Reading back and comparing happens after both timings, so it adds to neither.
        wholerows::Site a = wholerows::ReadSite(site, kLeftOut, Fail);
        wholerows::Site b = wholerows::ReadSite(rawSite, kLeftOut, Fail);
        // Cleared each run, so the counts printed at the end are those of one run and not a sum.
        rows = values = 0;
        const std::string found = wholerows::Compare(a, b, &rows, &values);
        // A later matching run does not clear this, so a difference in any run withholds the
        // ratio.
        if (!found.empty()) differences = found;
    }
    if (!differences.empty()) {
        std::printf("the import and the raw side wrote different rows:\n%s", differences.c_str());
        std::printf("NOT THE SAME ROWS: no ratio\n");
        return 1;
    }
    const Spread e = SpreadOf(engine), r = SpreadOf(baseline), ec = SpreadOf(engineCpu), rc = SpreadOf(baselineCpu);
    std::printf(
        "%d SellerDeck orders of 3 lines from an SQLite-form catalog into an SQLite site; both sides wrote "
        "the same %lld rows (%lld values)\n",
        g_orders, rows, values);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n",
                "raw SQLite C API join and inserts, one transaction", r.median, r.min, r.max, rc.median);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "the SellerDeck import, median", e.median,
                e.min, e.max, ec.median);
    // Ratios divide median by median. The goal is judged on wall time; the CPU ratio is shown for
    // information.
    std::printf("%-52s %.2f wall, %.2f thread CPU (goal 3 or less: %s)\n", "ratio", e.median / r.median,
                ec.median / rc.median, e.median / r.median <= 3 ? "met" : "missed");
    fs::remove_all(folder);
    return 0;
}
