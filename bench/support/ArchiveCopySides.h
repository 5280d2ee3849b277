// The two sides of the archive benchmarks: a source site of orders with every
// copied column filled, an archive catalogue, and the copy of those orders with
// SQLite's C API as a hand-written copier would do it (optionally removing
// them from the source in the same transaction).
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace archivesides {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// Done and row count as success too, so the same check serves exec, prepare and step. The message
// is the connection's latest, so it has to be read before another call is made on it.
inline void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The statement itself is the label of a failure, so the message shows which SQL went wrong.
inline void Exec(sqlite3* db, const std::string& sql) {
    Check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

// The columns the copy mode copies, as the source site names them.
const std::vector<std::string> kCustomerColumns = {"sName",      "sTel",      "sEmail",   "sAddress1", "sAddress2",
                                                   "sAddress3",  "sAddress4", "sCounty",  "sPostCode", "sCountry",
                                                   "sVATNumber", "sBuyerID",  "sCompany", "sFax"};
// The order of this list matters: RawCopy reads dGrandTotal at 6, sPaymentDate at 10, sOrderID at
// 20, dWeight at 25, nPaymentStatus at 26 and the three sizes from 49. A name inserted or moved
// here means changing those offsets too.
const std::vector<std::string> kOrderColumns = {"sSalesSource",
                                                "sSalesNum",
                                                "dSubTotalTax",
                                                "dTotalPnP",
                                                "dTotalPnPTax",
                                                "dInsurance",
                                                "dGrandTotal",
                                                "sPaymentMethod",
                                                "sOrderDate",
                                                "sCheckoutDate",
                                                "sPaymentDate",
                                                "sDispatchDate",
                                                "sInvoiceDate",
                                                "sInvoiceNumber",
                                                "sFeedbackLeft",
                                                "sFeedbackReceived",
                                                "mNotes",
                                                "sListedOn",
                                                "sPostalService",
                                                "sTransactionID",
                                                "sOrderID",
                                                "sCurrency",
                                                "sVATNumber",
                                                "sPaypalID",
                                                "sPurchaseOrderNum",
                                                "dWeight",
                                                "nPaymentStatus",
                                                "nShippedStatus",
                                                "dSubTotal",
                                                "dInsuranceTax",
                                                "nTotalItems",
                                                "nFees",
                                                "dTotalTax",
                                                "sShippingInstructions",
                                                "nColourSeq",
                                                "nInvoiceStatus",
                                                "nPackingListStatus",
                                                "sCourier",
                                                "sTrackingID",
                                                "sTrackingInfo",
                                                "sCourierAct",
                                                "sTrackingIDAct",
                                                "sTrackingInfoAct",
                                                "nCourier",
                                                "nService",
                                                "sTrackingImage",
                                                "sLabelPrintDate",
                                                "nLabelStatus",
                                                "sLabelCourierDate",
                                                "dWidth",
                                                "dHeight",
                                                "dDepth"};
// RawCopy relies on positions here as well: sSKU at 2, nQty at 3, dWeight at 10 and nLineType at
// 22. New names can go at the end without disturbing them.
const std::vector<std::string> kLineColumns = {
    "sItemID",     "sItemTitle",  "sSKU",     "nQty",     "dPrice",   "dVAT",        "dTax",        "dPnP",
    "dPnPTax",     "dTotal",      "dWeight",  "nShipped", "sTransID", "sItemField1", "sItemField2", "sItemField3",
    "sItemField4", "sItemField5", "sMessage", "nOrigQty", "sOrigSKU", "nOrderType2", "nLineType",   "dPCostPrice"};

// The prefix goes before each name and the separator only between names, so sSKU and nQty with the
// prefix l. give l.sSKU, l.nQty. An empty list gives an empty string.
inline std::string Joined(const std::vector<std::string>& names, const std::string& prefix, const char* between = ", ") {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : between) + prefix + n;
    return out;
}

// Gives as many placeholders as the matching Joined list has names, so 3 gives ?, ?, ? and the two
// halves of an INSERT stay the same length.
inline std::string Marks(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

// The caller owns the statement and has to finalize it before the connection is closed.
inline sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), sql.c_str());
    return st;
}

// Resetting makes the statement ready for the next row but does not clear its bindings. A
// parameter that is not bound again keeps the previous row's value, so callers bind every position
// for each row.
inline void Run(sqlite3* db, sqlite3_stmt* st) {
    Check(db, sqlite3_step(st), "insert");
    sqlite3_reset(st);
}

// The SKU of a source line (part from 1).
inline std::string SourceSku(long n, int part) { return "K-" + std::to_string(part) + "'\\" + std::to_string(n % 7); }

// A shop's value for the column: texts with quotes, backslashes and accents,
// dates, money in pence, weights in grams, small whole numbers.
inline void BindSourceValue(sqlite3_stmt* st, int at, const std::string& column, long n, int part) {
    // Order 12 with part 2 gives 12-2, and part 0, used for the order itself and its custom
    // values, gives plain 12.
    const std::string tag = std::to_string(n) + (part ? "-" + std::to_string(part) : "");
    // The first letter picks the kind of value: d a real number, n a whole number, others text,
    // which is how C1 to C50 become text. SKUs and dates are tested first because their names
    // begin with s like other texts.
    const char kind = column[0];
    if (column == "sSKU" || column == "sOrigSKU") {
        const std::string sku = SourceSku(n, part);
        sqlite3_bind_text(st, at, sku.c_str(), -1, SQLITE_TRANSIENT);
    } else if (column.find("Date") != std::string::npos) {
        char date[32];
        // Days stop at 28, so each month accepts them, and parts up to 3 keep the minutes at 21 or
        // below. Order 13 with part 0 gets month 2, day 14, 13:00.
        std::snprintf(date, sizeof date, "2026/%02ld/%02ld %02ld:%02d", 1 + n % 12, 1 + n % 28, n % 24, part * 7);
        sqlite3_bind_text(st, at, date, -1, SQLITE_TRANSIENT);
    } else if (kind == 'd') {
        // The remainder plus one lies between 1 and 9000, so a value made here is never zero:
        // money runs from 0.01 to 90.00 and weights from 0.0001 to 0.9. Zeros occur just where
        // FillSource binds them on purpose. For order 1, dGrandTotal has 11 letters, so 37 + 143 +
        // 1 = 181 gives 1.81.
        const double scale = column == "dWeight" ? 10000.0 : 100.0;
        sqlite3_bind_double(st, at, static_cast<double>((n * 37 + part * 11 + column.size() * 13) % 9000 + 1) / scale);
    } else if (kind == 'n') {
        // Payment status cycles through 1, 2 and 10, which leads RawCopy into both its paid and
        // its unset case. Other whole numbers lie between 1 and 5, so no quantity is zero.
        sqlite3_bind_int64(st, at,
                           column == "nPaymentStatus" ? (n % 3 == 0 ? 10 : n % 3) : (n + part + column.size()) % 5 + 1);
    } else {
        // The literal is split before the last letter because e is a hex digit and would otherwise
        // be read as part of the escape before it. Dropping the column's first letter leaves the
        // rest of its name in the text, so a swapped column shows up.
        std::string text = column.substr(1) + " O'Brien \\ \"" + tag +
                           "\" Stra\xC3\x9F"
                           "e";
        // A line break, a comma and a backslash at the very end are what a copier that quotes or
        // splits text itself could get wrong.
        if (column == "mNotes") text += "\r\nsecond line, with a comma\\";
        sqlite3_bind_text(st, at, text.c_str(), -1, SQLITE_TRANSIENT);
    }
}

// Products of the site for four of the seven SKUs of each line position, with weights and sizes.
inline void FillCatalogue(const std::string& file) {
    // The file must already have the site's tables, since this just adds rows to them.
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(file.c_str(), &db), "open");
    Exec(db, "BEGIN");
    sqlite3_stmt* product = Prepare(db,
                                    "INSERT INTO TProductMain (nID, sSKU, sEAN, dWeight, dWidth, dHeight, dDepth, "
                                    "nState, nSellPackSize, bComponentsOnOrder, sComponentID) VALUES (?, ?, '', ?, ?, "
                                    "?, ?, 0, 1, 0, '')");
    sqlite3_stmt* details =
        Prepare(db, "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)");
    int id = 0;
    for (int part = 1; part <= 3; ++part)
        for (int k = 0; k < 4; ++k) {
            // Numbers run from 1 to 12 over the three positions. Part 2 with k = 1 becomes product
            // 6, with weight 0.51 and sizes 21, 22 and 23, so each product can be told apart by
            // its measures.
            ++id;
            sqlite3_bind_int(product, 1, id);
            const std::string sku = SourceSku(k, part);
            sqlite3_bind_text(product, 2, sku.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(product, 3, 0.25 * part + k / 100.0);
            for (int c = 0; c < 3; ++c) sqlite3_bind_double(product, 4 + c, 10.0 * part + k + c);
            Run(db, product);
            sqlite3_bind_int(details, 1, id);
            sqlite3_bind_int(details, 2, id);
            // The joined text is a temporary that is gone after this statement, so SQLite must
            // take its own copy, which SQLITE_TRANSIENT asks for.
            sqlite3_bind_text(details, 3, ("Product " + sku).c_str(), -1, SQLITE_TRANSIENT);
            Run(db, details);
        }
    sqlite3_finalize(product);
    sqlite3_finalize(details);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// orders orders, each with two customers, custom values C1 to C50 and three
// lines, every copied column filled.
inline void FillSource(const std::string& file, int orders) {
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(file.c_str(), &db), "open");
    Exec(db, "BEGIN");
    sqlite3_stmt* customer = Prepare(db, "INSERT INTO TCustomer (nCustSeq, nType, " + Joined(kCustomerColumns, "") +
                                             ") VALUES (?, ?, " + Marks(kCustomerColumns.size()) + ")");
    sqlite3_stmt* order =
        Prepare(db, "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, " + Joined(kOrderColumns, "") +
                        ") VALUES (?, ?, ?, " + Marks(kOrderColumns.size()) + ")");
    std::vector<std::string> custom;
    // The names are built in number order, and RawCopy builds the same list, so position c means
    // the same column on both sides.
    for (int c = 1; c <= 50; ++c) custom.push_back("C" + std::to_string(c));
    sqlite3_stmt* values = Prepare(db, "INSERT INTO TCustomValues (nOrderSeq, " + Joined(custom, "") + ") VALUES (?, " +
                                           Marks(custom.size()) + ")");
    sqlite3_stmt* line = Prepare(db, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, " + Joined(kLineColumns, "") +
                                         ") VALUES (?, ?, " + Marks(kLineColumns.size()) + ")");
    for (int o = 1; o <= orders; ++o) {
        for (int k = 0; k < 2; ++k) {
            // Two numbers for each order that no other order uses: order 3 gets customers 6 and 7.
            // The order row below points at them, the even one for the invoice and the odd one for
            // the delivery.
            sqlite3_bind_int64(customer, 1, 2 * o + k);
            sqlite3_bind_int(customer, 2, k);
            for (size_t c = 0; c < kCustomerColumns.size(); ++c)
                BindSourceValue(customer, static_cast<int>(3 + c), kCustomerColumns[c], o, k);
            Run(db, customer);
        }
        sqlite3_bind_int64(order, 1, o);
        sqlite3_bind_int64(order, 2, 2 * o);
        sqlite3_bind_int64(order, 3, 2 * o + 1);
        // Every fourth order has no weight or sizes of its own, every fifth no custom values.
        for (size_t c = 0; c < kOrderColumns.size(); ++c) {
            const std::string& name = kOrderColumns[c];
            // These zeros are what send RawCopy to the lines and products for a weight and sizes.
            // All four are cleared together, so an order here has either all of its measures or
            // none.
            if (o % 4 == 0 && (name == "dWeight" || name == "dWidth" || name == "dHeight" || name == "dDepth"))
                sqlite3_bind_double(order, static_cast<int>(4 + c), 0.0);
            else BindSourceValue(order, static_cast<int>(4 + c), name, o, 0);
        }
        Run(db, order);
        sqlite3_bind_int64(values, 1, o);
        // An order without custom values still gets its row, filled with empty texts. RawCopy has
        // to recognise that by looking at the values, not by a missing row.
        for (size_t c = 0; c < custom.size(); ++c)
            if (o % 5 == 0) sqlite3_bind_text(values, static_cast<int>(2 + c), "", 0, SQLITE_STATIC);
            else BindSourceValue(values, static_cast<int>(2 + c), custom[c], o, 0);
        Run(db, values);
        for (int l = 0; l < 3; ++l) {
            sqlite3_bind_int64(line, 1, 3 * o + l);
            sqlite3_bind_int64(line, 2, o);
            // Every other order's last line has no weight of its own.
            for (size_t c = 0; c < kLineColumns.size(); ++c)
                if (kLineColumns[c] == "dWeight" && o % 2 == 0 && l == 2)
                    sqlite3_bind_double(line, static_cast<int>(3 + c), 0.0);
                else BindSourceValue(line, static_cast<int>(3 + c), kLineColumns[c], o, l + 1);
            Run(db, line);
        }
    }
    for (sqlite3_stmt* st : {customer, order, values, line}) sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}


// The copy with SQLite's C API as a hand-written copier would do it: one joined
// SELECT of every copied column, each row inserted with new numbers by prepared
// statements, and the order's weight, item count, line count and paid totals
// worked out from its lines, in one transaction.
inline double RawCopy(const std::string& archive, const std::string& source, bool removeFromSource = false) {
    // The clock starts before the archive is opened and stops after it is closed, so preparing,
    // reading the catalogue and committing are all part of the raw time.
    auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(archive.c_str(), &db), "open");
    // The source path is bound as a parameter, so a quote in it needs no escaping. From here on
    // src names the source's tables, and the INSERTs without a prefix go to the archive.
    sqlite3_stmt* attach = Prepare(db, "ATTACH DATABASE ? AS src");
    sqlite3_bind_text(attach, 1, source.c_str(), -1, SQLITE_TRANSIENT);
    Check(db, sqlite3_step(attach), "attach");
    sqlite3_finalize(attach);
    Exec(db, "BEGIN");
    std::vector<std::string> custom;
    for (int c = 1; c <= 50; ++c) custom.push_back("C" + std::to_string(c));
    const int nc = static_cast<int>(kCustomerColumns.size()), no = static_cast<int>(kOrderColumns.size()),
              nl = static_cast<int>(kLineColumns.size());
    // Columns of the read: order number, invoice customer, delivery customer, order, C1 to C50, line number, line.
    const int atInvoice = 1, atDelivery = atInvoice + nc, atOrder = atDelivery + nc, atCustom = atOrder + no,
              atLineSeq = atCustom + 50, atLine = atLineSeq + 1;
    // One row comes back for each line, with the order's columns repeated in it. The LEFT JOINs
    // keep orders that lack lines, a customer or custom values, with nulls in their place. The
    // sort keeps an order's lines together, and the loop below depends on that.
    sqlite3_stmt* read = Prepare(
        db, "SELECT o.nOrderSeq, " + Joined(kCustomerColumns, "i.") + ", " + Joined(kCustomerColumns, "d.") + ", " +
                Joined(kOrderColumns, "o.") + ", " + Joined(custom, "v.") + ", l.nOrderLineSeq, " +
                Joined(kLineColumns, "l.") +
                " FROM src.TOrder o LEFT JOIN src.TOrderLine l ON l.nOrderSeq = o.nOrderSeq LEFT JOIN src.TCustomer i "
                "ON i.nCustSeq = o.nInvoiceSeq LEFT JOIN src.TCustomer d ON d.nCustSeq = o.nDeliverySeq LEFT JOIN "
                "src.TCustomValues v ON v.nOrderSeq = o.nOrderSeq ORDER BY o.nOrderSeq, l.nOrderLineSeq");
    sqlite3_stmt* customer = Prepare(
        db, "INSERT INTO TCustomer (nCustSeq, nType, nState, sArchive, sCode, sNotes, bWholesale, bIncMailings, " +
                Joined(kCustomerColumns, "") + ") VALUES (?, ?, 0, '', '', '', 0, 0, " +
                Marks(kCustomerColumns.size()) + ")");
    sqlite3_stmt* order =
        Prepare(db,
                "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, nState, sArchive, nConnectID, nOrderType, "
                "sSalesName, bPII, sImportDate, " +
                    Joined(kOrderColumns, "") +
                    ") VALUES (?, ?, ?, 0, '', -1, 0, '', -1, "
                    "strftime('%Y/%m/%d %H:%M', 'now', 'localtime'), " +
                    Marks(kOrderColumns.size()) + ")");
    sqlite3_stmt* values = Prepare(db, "INSERT INTO TCustomValues (nOrderSeq, " + Joined(custom, "") + ") VALUES (?, " +
                                           Marks(custom.size()) + ")");
    // Parameters 3 and 4 are the source's order ID and the linked product, so the copied columns
    // begin at 5. The literal -1 takes no parameter number.
    sqlite3_stmt* line =
        Prepare(db, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sOrigOrderID, nProductSeq, nConnectID2, " +
                        Joined(kLineColumns, "") + ") VALUES (?, ?, ?, ?, -1, " + Marks(kLineColumns.size()) + ")");
    // Runs after an order's lines, because its figures come from them. It writes over the weight,
    // item count and sizes that the order's INSERT copied from the source.
    sqlite3_stmt* totals = Prepare(db,
                                   "UPDATE TOrder SET dWeight = ?, nTotalItems = ?, nTotalLines = ?, dTotalPaid = ?, "
                                   "dOriginalGrandTotal = ?, dWidth = ?, dHeight = ?, dDepth = ? WHERE nOrderSeq = ?");
    // The archive's products by SKU, for the lines' links and the weights of lines without one.
    struct Product {
        long long id;
        double weight, size[3];
    };
    std::unordered_map<std::string, Product> products;
    sqlite3_stmt* catalogue =
        Prepare(db, "SELECT nID, sSKU, dWeight, dWidth, dHeight, dDepth FROM TProductMain WHERE nState = 0");
    // emplace keeps the first product when a SKU occurs twice. The whole catalogue is read up
    // front, so finding a line's product is a hash lookup and not another query.
    while (sqlite3_step(catalogue) == SQLITE_ROW)
        products.emplace(reinterpret_cast<const char*>(sqlite3_column_text(catalogue, 1)),
                         Product{sqlite3_column_int64(catalogue, 0),
                                 sqlite3_column_double(catalogue, 2),
                                 {sqlite3_column_double(catalogue, 3), sqlite3_column_double(catalogue, 4),
                                  sqlite3_column_double(catalogue, 5)}});
    sqlite3_finalize(catalogue);
    // New numbers count up from 1 and not from the archive's highest, so the copy expects an
    // archive that has no orders, customers or lines yet.
    long long newOrder = 0, newCustomer = 0, newLine = 0;
    bool more = sqlite3_step(read) == SQLITE_ROW;
    // At the top of each pass the cursor stands on the first row of an order not yet copied. The
    // line loop further down moves it on, so everything needed from the order is read before that
    // loop.
    while (more) {
        const long long sourceOrder = sqlite3_column_int64(read, 0);
        long long ids[2];
        for (int k = 0; k < 2; ++k) {
            ids[k] = ++newCustomer;
            sqlite3_bind_int64(customer, 1, ids[k]);
            sqlite3_bind_int(customer, 2, k);
            // Binding the column value directly keeps its type, so nulls stay null and numbers are
            // not turned into text. The same loop serves both customers, with k choosing the block
            // to read.
            for (int c = 0; c < nc; ++c)
                sqlite3_bind_value(customer, 3 + c, sqlite3_column_value(read, (k ? atDelivery : atInvoice) + c));
            Run(db, customer);
        }
        ++newOrder;
        sqlite3_bind_int64(order, 1, newOrder);
        sqlite3_bind_int64(order, 2, ids[0]);
        sqlite3_bind_int64(order, 3, ids[1]);
        for (int c = 0; c < no; ++c) sqlite3_bind_value(order, 4 + c, sqlite3_column_value(read, atOrder + c));
        Run(db, order);
        bool anyValue = false;
        // Null and empty text both have zero bytes, so neither counts as a value. An order with
        // nothing in all 50 gets no custom value row, and what is bound here is replaced on the
        // next order.
        for (int c = 0; c < 50; ++c) {
            sqlite3_bind_value(values, 2 + c, sqlite3_column_value(read, atCustom + c));
            anyValue = anyValue || sqlite3_column_bytes(read, atCustom + c) > 0;
        }
        if (anyValue) {
            sqlite3_bind_int64(values, 1, newOrder);
            Run(db, values);
        } else {
            sqlite3_reset(values);
        }
        // These offsets are positions in kOrderColumns. The values are copied into variables now
        // because the cursor will have left this order by the time the totals are bound.
        const double grandTotal = sqlite3_column_double(read, atOrder + 6);
        const bool paidDate = sqlite3_column_bytes(read, atOrder + 10) > 0;
        const int paymentStatus = sqlite3_column_int(read, atOrder + 26);
        const double orderWeight = sqlite3_column_double(read, atOrder + 25);
        double size[3];
        for (int k = 0; k < 3; ++k) size[k] = sqlite3_column_double(read, atOrder + 49 + k);
        // The sizes count as missing only when all three are zero; one size that is set keeps the
        // order's own.
        const bool noSizes = size[0] == 0 && size[1] == 0 && size[2] == 0;
        double weight = 0;
        long items = 0, lines = 0;
        // Each step moves to the next line and stops on the first row of the next order, where the
        // outer loop takes over. A continue still runs the step, so an order without lines passes
        // its single row, whose line number is null, and inserts no line.
        for (; more && sqlite3_column_int64(read, 0) == sourceOrder; more = sqlite3_step(read) == SQLITE_ROW) {
            if (sqlite3_column_type(read, atLineSeq) == SQLITE_NULL) continue;
            sqlite3_bind_int64(line, 1, ++newLine);
            sqlite3_bind_int64(line, 2, newOrder);
            sqlite3_bind_value(line, 3, sqlite3_column_value(read, atOrder + 20));
            for (int c = 0; c < nl; ++c) sqlite3_bind_value(line, 5 + c, sqlite3_column_value(read, atLine + c));
            const long qty = sqlite3_column_int(read, atLine + 3);
            const unsigned char* sku = sqlite3_column_text(read, atLine + 2);
            // A null SKU is looked up as empty text, since a null pointer cannot be made into a
            // std::string key.
            auto product = products.find(sku ? reinterpret_cast<const char*>(sku) : "");
            const bool linked = product != products.end();
            sqlite3_bind_int64(line, 4, linked ? product->second.id : -1);
            // An order without a weight gets its lines' weights, a line without one its product's;
            // the last line with a product gives an order without sizes its sizes.
            double lineWeight = sqlite3_column_double(read, atLine + 10);  // for all the line's items
            // The sizes are inside this test as well, so they come from a product just when the
            // order has no weight either; an order with a weight and no sizes keeps its zeros. In
            // the data of FillSource the two are always missing together.
            if (orderWeight == 0 && linked) {
                if (lineWeight == 0) {
                    lineWeight = std::round(product->second.weight * qty * 10000) / 10000;
                    // Replaces the zero already bound to this parameter with the other line
                    // columns, so it has to come before the line is inserted.
                    sqlite3_bind_double(line, 5 + 10, lineWeight);
                }
                if (noSizes)
                    for (int k = 0; k < 3; ++k) size[k] = product->second.size[k];
            }
            Run(db, line);
            // Added up for each order, but used below only when the order has no weight of its
            // own.
            weight += lineWeight;
            items += qty;
            if (sqlite3_column_int(read, atLine + 22) == 0) ++lines;
        }
        // The order's own weight stays; without one it is the lines' weight.
        sqlite3_bind_double(totals, 1, orderWeight > 0 ? orderWeight : weight);
        sqlite3_bind_int64(totals, 2, items);
        sqlite3_bind_int64(totals, 3, lines);
        // Nothing paid without a payment date, all of it with one and a paid status, else left unset.
        if (!paidDate) sqlite3_bind_double(totals, 4, 0.0);
        else if (paymentStatus == 10 || paymentStatus == 1) sqlite3_bind_double(totals, 4, grandTotal);
        else sqlite3_bind_null(totals, 4);
        sqlite3_bind_double(totals, 5, grandTotal);
        // These are the order's own sizes unless a linked line replaced them above, so writing
        // them back changes nothing for an order that had them.
        for (int k = 0; k < 3; ++k) sqlite3_bind_double(totals, 6 + k, size[k]);
        sqlite3_bind_int64(totals, 9, newOrder);
        Run(db, totals);
    }
    // sqlite3_close refuses to close while a statement is still open. Finalizing here also ends
    // the read of the source before rows are deleted from it.
    for (sqlite3_stmt* st : {read, customer, order, values, line, totals}) sqlite3_finalize(st);
    if (removeFromSource) {
        // Lines and custom values go before the orders, because both deletes find their rows
        // through TOrder. With the orders gone first, the subqueries would be empty and nothing
        // else would be removed.
        Exec(db, "DELETE FROM src.TOrderLine WHERE nOrderSeq IN (SELECT nOrderSeq FROM src.TOrder)");
        Exec(db, "DELETE FROM src.TCustomValues WHERE nOrderSeq IN (SELECT nOrderSeq FROM src.TOrder)");
        Exec(db, "DELETE FROM src.TOrder");
    }
    // The transaction covers the archive's inserts and the source's deletes, so an error before
    // this point, which ends the process, leaves neither of them committed.
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}


}  // namespace archivesides
