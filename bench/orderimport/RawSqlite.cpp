// The SQLite baseline of the order import benchmark: what a hand-written
// importer writes for the fixture's orders (customers, orders, custom values,
// lines, and a product for each new SKU), every column worked out from the
// parsed file and inserted through prepared statements in one transaction.
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchImport.h"
#include "bench/support/RawSqlite.h"
#include "import/NativeOrderFormat.h"

namespace {

// Hands BenchFail to the shared helper, so a failed step ends the benchmark.
void Step(sqlite3* db, sqlite3_stmt* s) { RawStep(db, s, BenchFail); }

// The texts bound outlive the statement's step: the fixture's, constants and the order's dates.
void Text(sqlite3_stmt* s, int i, const CString& v) {
    // Nothing is copied, so the CString must stay alive and unchanged until the step; never pass a
    // temporary here. The known length saves SQLite from measuring the text.
    sqlite3_bind_text(s, i, v.GetString(), static_cast<int>(v.GetLength()), SQLITE_STATIC);
}
// For literals and for the c_str() of strings that outlive the step. SQLite measures the length up
// to the terminating zero.
void Text(sqlite3_stmt* s, int i, const char* v) { sqlite3_bind_text(s, i, v, -1, SQLITE_STATIC); }

// A file's amount ("£12.34", "12.34") in hundredths.
long long Hundredths(const CString& text) {
    const char* p = text.GetString();
    // The pound sign takes two bytes in UTF-8, and strtod would stop at it and return 0.
    if (std::strncmp(p, "\xC2\xA3", 2) == 0) p += 2;
    // Rounding matters because 19.99 * 100 comes out just below 1999 in floating point, and a
    // plain cast would give 1998. Empty text gives 0.
    return std::llround(std::strtod(p, nullptr) * 100);
}

// A weight ("1.234") in ten-thousandths.
long long TenThousandths(const CString& text) { return std::llround(std::strtod(text.GetString(), nullptr) * 10000); }

// "DD/MM/YYYY HH:MM" as the site stores it, "YYYY/MM/DD HH:MM".
std::string SiteDate(const CString& text) {
    const std::string t = text.str();
    // Text that does not have this shape is passed on as it is. An empty date therefore stays
    // empty, which the paid amount in InsertRaw relies on.
    if (t.size() < 10 || t[2] != '/' || t[5] != '/') return t;
    // "05/03/2024 14:30" is put together from "2024", "03", "05" and the rest " 14:30", giving
    // "2024/03/05 14:30". A date without a time has exactly ten characters, and the rest is then
    // empty.
    return t.substr(6, 4) + "/" + t.substr(3, 2) + "/" + t.substr(0, 2) + t.substr(10);
}

// The site keeps countries by name.
const char* CountryName(const CString& country) { return country == "GB" ? "United Kingdom" : country.GetString(); }

// Known codes become their sign in UTF-8. For any other code the result points into the argument
// itself, so that CString has to outlive the step it is bound for.
const char* CurrencySign(const CString& code) {
    if (code == "GBP") return "\xC2\xA3";
    if (code == "EUR") return "\xE2\x82\xAC";
    if (code == "USD") return "$";
    return code.GetString();
}

// An empty status gives -1, "Paid" gives 10 and any other text gives 3. InsertRaw tests for the 10
// when it works out the amount paid.
long PaymentStatusCode(const CString& status) {
    if (status.IsEmpty()) return -1;
    return status == "Paid" ? 10 : 3;
}

// FindNativeColumn counts from one, and the result here indexes a line's fields from zero.
size_t Col(const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); }

// The field positions of one of an order's two customers. Both sides use the same column names
// after their prefix, so one loop in InsertRaw can write either customer.
struct CustomerColumns {
    size_t name, tel, email, address[4], county, postcode, country, company, fax;
    explicit CustomerColumns(const char* side) {
        const std::string s(side);
        // Joins the side and the rest of the name, so "Delivery" with " Telephone" looks up
        // "Delivery Telephone". The leading space in each name is needed.
        auto c = [&s](const char* rest) { return Col((s + rest).c_str()); };
        name = c(" Customer");
        tel = c(" Telephone");
        email = c(" Email");
        for (int i = 0; i < 4; ++i) address[i] = c((" Address line " + std::to_string(i + 1)).c_str());
        county = c(" County");
        postcode = c(" Postcode");
        country = c(" Country");
        company = c(" Company");
        fax = c(" Fax");
    }
};
}  // namespace

// The tables must exist and the numbers used here must still be free, as all keys are counted up
// from fixed starts rather than read from the site.
double InsertRaw(const std::string& siteFile, const CNativeOrderFixture& fixture, const char* finalSql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(siteFile.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + siteFile);
    // The columns are found once, outside the timed part, as a hand-written import would.
    const CustomerColumns invoice("Invoice"), delivery("Delivery");
    const size_t orderNumber = Col("Order number"), postage = Col("Total P&P"), payment = Col("Payment method"),
                 orderDate = Col("Order date"), paymentDate = Col("Payment date"), currency = Col("Currency"),
                 status = Col("Payment Status"), shipping = Col("Shipping method"), transaction = Col("Transaction ID"),
                 paypal = Col("Paypal ID"), totalTax = Col("Total Tax"), instructions = Col("Delivery Instructions"),
                 notes = Col("Notes");
    // custom[0] belongs to "Custom:Entered val. 1" and so to column C1.
    size_t custom[50];
    for (int i = 0; i < 50; ++i) custom[i] = Col(("Custom:Entered val. " + std::to_string(i + 1)).c_str());
    const size_t itemId = Col("Item ID"), title = Col("Item title"), sku = Col("SKU"), quantity = Col("Item quantity"),
                 price = Col("Item price"), tax = Col("Item tax"), total = Col("Item total"),
                 weight = Col("Item weight"), message = Col("Item Message");
    size_t itemField[5];
    for (int i = 0; i < 5; ++i) itemField[i] = Col(("Item Field" + std::to_string(i + 1)).c_str());
    // A literal lives as long as the program, so it can be bound without a copy.
    const char* const salesName = "Bench";

    // Preparing the statements counts towards the time; opening the file and finding the columns
    // do not.
    const auto start = std::chrono::steady_clock::now();
    // It has to stand before BEGIN, as SQLite refuses to change this setting within a transaction.
    BenchExec(db, "PRAGMA synchronous = NORMAL");
    BenchExec(db, "BEGIN");
    // The fifteen parameters follow the column list from nCustSeq to sFax; the columns after them
    // get fixed values.
    sqlite3_stmt* customer = BenchPrepare(
        db,
        "INSERT INTO TCustomer (nCustSeq, nType, sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, "
        "sCounty, sPostCode, sCountry, sBuyerID, sCompany, sFax, sVATNumber, nState, sArchive, sCode, sNotes, "
        "bWholesale, bIncMailings) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, '', '', '', 0, 0)");
    // The sales source is a literal in second place, so from there on a parameter's number is one
    // less than its column's: sSalesNum is column 3 but parameter 2. The parameters end with
    // nTotalLines, the 29th. SQLite itself fills in the import date, in local time.
    sqlite3_stmt* order = BenchPrepare(
        db,
        "INSERT INTO TOrder (nOrderSeq, sSalesSource, sSalesNum, nInvoiceSeq, nDeliverySeq, dSubTotal, dSubTotalTax, "
        "dTotalPnP, dGrandTotal, sPaymentMethod, sOrderDate, sCheckoutDate, sPaymentDate, sInvoiceDate, "
        "sInvoiceNumber, mNotes, sPostalService, sTransactionID, sOrderID, sCurrency, sShippingInstructions, "
        "sPaypalID, dWeight, nPaymentStatus, nTotalItems, dTotalTax, dTotalPaid, dOriginalGrandTotal, sSalesName, "
        "nTotalLines, sImportDate, dTotalPnPTax, dInsurance, dInsuranceTax, sDispatchDate, sFeedbackLeft, "
        "sFeedbackReceived, sListedOn, sVATNumber, nColourSeq, sPurchaseOrderNum, nState, sArchive, nShippedStatus, "
        "nInvoiceStatus, nPackingListStatus, nFees, nOrderType, sCourier, sTrackingID, sTrackingInfo, nConnectID, "
        "sCourierAct, sTrackingIDAct, sTrackingInfoAct, nCourier, nService, sTrackingImage, sLabelPrintDate, "
        "nLabelStatus, sLabelCourierDate, dWidth, dHeight, dDepth, bPII) VALUES (?, 'Other Shopping Carts, CSV "
        "import (TVLO Format)', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), 0.0, 0.0, 0.0, '', '', '', '', '', -1, '', 0, '', 0, 0, 0, "
        "0.0, 0, '', '', '', -1, '', '', '', 0, 0, '', '', 0, '', 0.0, 0.0, 0.0, -1)");
    // Parameter 1 is the order number, so C1 is parameter 2 and C50 is parameter 51.
    sqlite3_stmt* values = BenchPrepare(
        db,
        "INSERT INTO TCustomValues (nOrderSeq, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, "
        "C17, C18, C19, C20, C21, C22, C23, C24, C25, C26, C27, C28, C29, C30, C31, C32, C33, C34, C35, C36, C37, C38, "
        "C39, C40, C41, C42, C43, C44, C45, C46, C47, C48, C49, C50) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    // The first 21 columns, up to dPnP, are parameters; the rest are the same for every line.
    sqlite3_stmt* line = BenchPrepare(
        db,
        "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sItemID, sItemTitle, sSKU, nQty, dPrice, dTax, dTotal, "
        "nProductSeq, dWeight, sItemField1, sItemField2, sItemField3, sItemField4, sItemField5, sMessage, nOrigQty, "
        "sOrigOrderID, sOrigSKU, dPnP, dVAT, dPnPTax, nShipped, sTransID, nConnectID2, nOrderType2, nLineType, "
        "dPCostPrice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0.0, 0.0, 0, '', -1, 6, "
        "0, 0.0)");
    // Only the number, SKU, item ID, weight and the SKU once more are bound. All other columns get
    // fixed values, apart from the update date, which SQLite takes from the clock.
    sqlite3_stmt* product = BenchPrepare(
        db,
        "INSERT INTO TProductMain (nID, sSKU, sEAN, dWeight, sTarvello, sUpdateDate, sType, dCostPrice, sBinLocation, "
        "bUseStockControl, nCurrentStock, nReorderStockLvl, nOutOfStockLvl, sSupplier, sNotes, nState, dShipCostPrice, "
        "sActinic, sAmazon_mp, sAmazon_sc, sCube_cart, sEbay, sEbid, sOscommerce, sPlaytrade, sRoman_cart, "
        "sEdirectory, sInterspire, sSupplier2, sSupplier3, sXCart, bUseStockDays, nLeadTimeDays, nReorderDays, "
        "nStockCalcMode, nStockCalcDays, nStockPackSize, bAddLeadTime, nMinimumLevel, nSellPackSize, sComponentID, "
        "sComponentQty, bComponentsOnOrder, dWidth, dHeight, dDepth, dImage1Scale, dImage2Scale, dImage3Scale, "
        "dImage4Scale, dImage5Scale, bUpdateFromComponents, nDisplayStockLevel, bLogStock, sHarmonCode) VALUES (?, ?, "
        "?, ?, ?, strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), 'Products', 0.0, '', 0, 0, 10, 0, '', '', 0, 0.0, "
        "'', '', '', '', '', '', '', '', '', '', '', '', '', '', 0, 2, 30, 0, 90, 1, 0, 5, 1, '', '', 0, 0.0, 0.0, "
        "0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, '')");
    sqlite3_stmt* details = BenchPrepare(
        db,
        "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, sCurrency, sDescription, dShipCost, dVATRate, "
        "nSellingPlatform, sBrand, sManufacturer, sProductType, sCondition, sImage1, sImage2, sImage3, sImage4, "
        "sImage5, sSearchTerms, sWebPage, sCategory, sSellingFormat, sDuration, sAvailability, dOriginalPrice, "
        "sShippingDest, ASIN, sCustVal1, sCustVal2, sCustVal3, sCustVal4, sCustVal5, sCustVal6, sCustVal7, sCustVal8, "
        "sCustVal9, sCustVal10, sCustVal11, sCustVal12, sCustVal13, sCustVal14, sCustVal15, sCustVal16, sCustVal17, "
        "sCustVal18, sCustVal19, sCustVal20, nSiteStock, nState) VALUES (?, ?, ?, ?, ?, '', 0.0, 0.0, 0, '', '', '', "
        "'', '', '', '', '', '', '', '', '', '', '', '', 0.0, '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
        "'', '', '', '', '', '', '', '', 0, 0)");
    // The literals among the values shift the count: sItem is the fifth column but parameter 4,
    // and sName is the seventh but parameter 5.
    sqlite3_stmt* mapping = BenchPrepare(db,
                                         "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, "
                                         "nConnectID, sName) VALUES (?, ?, ?, 6, ?, -1, ?)");

    std::unordered_map<std::string, long long> products;  // SKU -> product number
    products.reserve(1024);
    std::vector<long long> lineProducts;
    // Each counter is raised before its number is used. Orders, customers, lines and mappings
    // therefore start at 0, while products start at 1.
    long long orderSeq = -1, custSeq = -1, lineSeq = -1, productSeq = 0, mappingSeq = -1;
    for (const NativeFixtureOrder& o : fixture.orders) {
        // The fields of the order and its customers stand on its first line, so an order without
        // lines must not get here.
        const NativeOrderLine& first = o.lines[0];
        ++orderSeq;
        // The order's totals come from its lines; new SKUs become products first.
        long long subTotal = 0, taxTotal = 0, weightTotal = 0, items = 0;
        // One product number is added for each line, in line order, so that lineProducts[i]
        // belongs to o.lines[i] below.
        lineProducts.clear();
        for (const NativeOrderLine& l : o.lines) {
            // Whole hundredths add up exactly, where a sum of doubles could drift. The division by
            // 100 comes only when the value is bound.
            subTotal += Hundredths(l[total]);
            taxTotal += Hundredths(l[tax]);
            weightTotal += TenThousandths(l[weight]);
            items += atol(l[quantity]);
            // The next number is offered, but an SKU already in the map keeps its old one. Lines
            // with SKUs A, B, A get products 1, 2, 1. The map lasts for the whole import, so a
            // later order finds the same product again.
            auto [known, added] = products.try_emplace(l[sku].str(), productSeq + 1);
            if (added) {
                // Raised only for a new SKU, so the numbers have no gaps and match the value just
                // stored in the map.
                ++productSeq;
                sqlite3_bind_int64(product, 1, productSeq);
                Text(product, 2, l[sku]);
                Text(product, 3, l[itemId]);
                // The weight, title and price of a product come from the first line that names its
                // SKU; later lines do not change them.
                sqlite3_bind_double(product, 4, TenThousandths(l[weight]) / 10000.0);
                Text(product, 5, l[sku]);
                Step(db, product);
                // Both keys of the details row, nID and nSubID, take the product's number.
                sqlite3_bind_int64(details, 1, productSeq);
                sqlite3_bind_int64(details, 2, productSeq);
                Text(details, 3, l[title]);
                sqlite3_bind_double(details, 4, Hundredths(l[price]) / 100.0);
                // The currency is read from the order's first line, not from the line that brought
                // the SKU.
                Text(details, 5, CurrencySign(first[currency]));
                Step(db, details);
                sqlite3_bind_int64(mapping, 1, productSeq);
                // The mapping has its own count from 0, so product 1 gets mapping 0.
                sqlite3_bind_int64(mapping, 2, ++mappingSeq);
                Text(mapping, 3, l[sku]);
                Text(mapping, 4, l[itemId]);
                Text(mapping, 5, salesName);
                Step(db, mapping);
            }
            // known points at the entry whether it was just added or found, so this also covers
            // repeated SKUs.
            lineProducts.push_back(known->second);
        }
        // The invoice customer has to come first, since the order takes custSeq - 1 for invoice
        // and custSeq for delivery. The first order's customers are 0 and 1, the second's 2 and 3.
        for (int type = 0; type < 2; ++type) {
            const CustomerColumns& c = type == 0 ? invoice : delivery;
            sqlite3_bind_int64(customer, 1, ++custSeq);
            sqlite3_bind_int(customer, 2, type);
            Text(customer, 3, first[c.name]);
            Text(customer, 4, first[c.tel]);
            Text(customer, 5, first[c.email]);
            // Fills parameters 6 to 9, from sAddress1 to sAddress4.
            for (int i = 0; i < 4; ++i) Text(customer, 6 + i, first[c.address[i]]);
            Text(customer, 10, first[c.county]);
            Text(customer, 11, first[c.postcode]);
            Text(customer, 12, CountryName(first[c.country]));
            // The e-mail address is written a second time, as sBuyerID.
            Text(customer, 13, first[c.email]);
            Text(customer, 14, first[c.company]);
            Text(customer, 15, first[c.fax]);
            Step(db, customer);
        }
        // The file's total tax, when it gives one, is the order's tax (no postage or insurance tax here).
        const long long fileTax = Hundredths(first[totalTax]);
        // An empty or zero field leaves the sum of the lines' taxes in place.
        if (fileTax != 0) taxTotal = fileTax;
        const long long postageTotal = Hundredths(first[postage]);
        // Lines of 1000 with tax 166 and postage 395 give 1561, stored as 15.61.
        const long long grandTotal = subTotal + taxTotal + postageTotal;
        const long paymentStatus = PaymentStatusCode(first[status]);
        // The strings are named because Text binds them without a copy: they must live until the
        // order is stepped, and a temporary would be gone by then.
        const std::string ordered = SiteDate(first[orderDate]), paid = SiteDate(first[paymentDate]);
        // The binds below must keep the order of the question marks in the INSERT. Leaving one out
        // or moving it shifts every later value into the wrong column.
        int at = 1;
        sqlite3_bind_int64(order, at++, orderSeq);
        Text(order, at++, o.orderId);
        sqlite3_bind_int64(order, at++, custSeq - 1);
        sqlite3_bind_int64(order, at++, custSeq);
        sqlite3_bind_double(order, at++, subTotal / 100.0);
        sqlite3_bind_double(order, at++, taxTotal / 100.0);
        sqlite3_bind_double(order, at++, postageTotal / 100.0);
        sqlite3_bind_double(order, at++, grandTotal / 100.0);
        Text(order, at++, first[payment]);
        Text(order, at++, ordered.c_str());
        Text(order, at++, ordered.c_str());  // checkout date
        Text(order, at++, paid.c_str());
        Text(order, at++, ordered.c_str());  // invoice date
        Text(order, at++, first[orderNumber]);
        Text(order, at++, first[notes]);
        Text(order, at++, first[shipping]);
        Text(order, at++, first[transaction]);
        // The order ID goes into two columns, sSalesNum above and sOrderID here.
        Text(order, at++, o.orderId);
        Text(order, at++, CurrencySign(first[currency]));
        Text(order, at++, first[instructions]);
        Text(order, at++, first[paypal]);
        sqlite3_bind_double(order, at++, weightTotal / 10000.0);
        sqlite3_bind_int(order, at++, static_cast<int>(paymentStatus));
        sqlite3_bind_int64(order, at++, items);
        // The same tax as in dSubTotalTax, now for dTotalTax.
        sqlite3_bind_double(order, at++, taxTotal / 100.0);
        // Paid in full once paid with a payment date; nothing paid without one.
        if (paid.empty()) sqlite3_bind_double(order, at++, 0.0);
        else if (paymentStatus == 10 || paymentStatus == 1) sqlite3_bind_double(order, at++, grandTotal / 100.0);
        else sqlite3_bind_null(order, at++);
        // The original grand total starts out equal to the grand total.
        sqlite3_bind_double(order, at++, grandTotal / 100.0);
        Text(order, at++, salesName);
        sqlite3_bind_int64(order, at++, static_cast<long long>(o.lines.size()));
        Step(db, order);
        // An order whose fifty custom values are all empty gets no row in TCustomValues.
        bool anyValue = false;
        for (int i = 0; i < 50; ++i) {
            // The values are bound while they are being checked, which saves a second pass. If no
            // row is written, the next order simply binds all fifty again.
            Text(values, 2 + i, first[custom[i]]);
            anyValue = anyValue || !first[custom[i]].IsEmpty();
        }
        if (anyValue) {
            // The order number is bound only when the row is really written.
            sqlite3_bind_int64(values, 1, orderSeq);
            Step(db, values);
        } else {
            sqlite3_reset(values);
        }
        // Counted by index because the product number and the test for the last line both need the
        // position.
        for (size_t i = 0; i < o.lines.size(); ++i) {
            const NativeOrderLine& l = o.lines[i];
            const long qty = atol(l[quantity]);
            sqlite3_bind_int64(line, 1, ++lineSeq);
            sqlite3_bind_int64(line, 2, orderSeq);
            Text(line, 3, l[itemId]);
            Text(line, 4, l[title]);
            Text(line, 5, l[sku]);
            // The quantity is bound here and again as nOrigQty, parameter 18.
            sqlite3_bind_int(line, 6, static_cast<int>(qty));
            sqlite3_bind_double(line, 7, Hundredths(l[price]) / 100.0);
            sqlite3_bind_double(line, 8, Hundredths(l[tax]) / 100.0);
            sqlite3_bind_double(line, 9, Hundredths(l[total]) / 100.0);
            // The number stored in the first pass over the lines, so the product's row already
            // exists when the line refers to it.
            sqlite3_bind_int64(line, 10, lineProducts[i]);
            sqlite3_bind_double(line, 11, TenThousandths(l[weight]) / 10000.0);
            // Fills parameters 12 to 16, from sItemField1 to sItemField5.
            for (int f = 0; f < 5; ++f) Text(line, 12 + f, l[itemField[f]]);
            Text(line, 17, l[message]);
            sqlite3_bind_int(line, 18, static_cast<int>(qty));
            Text(line, 19, o.orderId);
            Text(line, 20, l[sku]);
            // The order's postage is carried by its last line.
            sqlite3_bind_double(line, 21, i + 1 == o.lines.size() ? postageTotal / 100.0 : 0.0);
            Step(db, line);
        }
    }
    // All statements are finalized before the commit, so none is still open when the transaction
    // ends or the database is closed.
    for (sqlite3_stmt* s : {customer, order, values, line, product, details, mapping}) sqlite3_finalize(s);
    // Runs before COMMIT, so its time is counted and its changes are kept or lost together with
    // the rows.
    if (finalSql) BenchExec(db, finalSql);
    BenchExec(db, "COMMIT");
    // Read after the commit, so the cost of making the rows permanent is included, while closing
    // the file is not.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

// Defined once here for both baselines; InsertFormerRaw calls it too.
void BenchExec(sqlite3* db, const char* sql) { RawExec(db, sql, BenchFail); }

// The caller owns the statement and has to finalize it before closing the database.
sqlite3_stmt* BenchPrepare(sqlite3* db, const char* sql) { return RawPrepare(db, sql, BenchFail); }
