// The lines and money fields of one order as the order lines page holds them:
// read from the order's own rows, changed in memory slot by slot, and written
// back with the stock moves inside the order details sheet's save.
#include "orders/OrderLines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/ProductDataHelpers.h"
#include "database/SqlDialect.h"
#include "orders/OrderSaveSession.h"
#include "orders/SaveProductSkus.h"
#include "platform/ClassicNumbers.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"

namespace {
// The TOrder columns the save writes, in the order of their loaded texts.
const char* const kOrderColumns[] = {"sPurchaseOrderNum", "sInvoiceNumber", "sPaymentMethod", "dInsurance",
                                     "dInsuranceTax",     "dTotalTax",      "dGrandTotal",    "dTotalPnP",
                                     "dTotalPnPTax",      "dSubTotal",      "dSubTotalTax",   "nTotalItems",
                                     "sOrderDate",        "nColourSeq",     "sCurrency"};
// The position in this list is also the index into m_loadedOrder. Load picks its fields by that
// index and Save builds its values in the same order, so a column added or moved here must be
// added or moved in both.
constexpr int kOrderColumnCount = static_cast<int>(sizeof(kOrderColumns) / sizeof(kOrderColumns[0]));

// The TOrderLine columns the save writes.
const char* const kLineColumns[] = {"sItemID",     "sItemTitle",  "sSKU",        "nQty",        "dPrice",
                                    "dVAT",        "dTax",        "dPnP",        "dPnPTax",     "dTotal",
                                    "dWeight",     "nShipped",    "sMessage",    "sItemField1", "sItemField2",
                                    "sItemField3", "sItemField4", "sItemField5", "dPCostPrice"};
// FillLine reads these columns by fixed position, one further along because the line number comes
// first, and LineValues lists them in the same order. The three must change together, or values
// are compared with and written to the wrong columns.
constexpr int kLineColumnCount = static_cast<int>(sizeof(kLineColumns) / sizeof(kLineColumns[0]));

CString ColumnList(const char* const* columns, int count) {
    CString list;
    for (int i = 0; i < count; ++i) list += CString(i ? ", " : "") + columns[i];
    return list;
}

const char* const kStockNotChanged = "The order could not be saved: the stock of its products could not be changed.";

// One written value: its text form for the comparison with the loaded text.
struct ColumnValue {
    const char* name;
    CDBValue value;
    // Chooses which of text, number and amount Differs compares; value is what gets bound to the
    // statement.
    char kind;  // 's' text, 'n' whole number, 'd' amount
    CString text;
    long number = 0;
    double amount = 0;
};

// Amounts are written with 3 decimals when the user's places are 2, else with those places.
int AmountPlaces() {
    // With 2 places, 1.2345 is stored to 3 decimals; with 4 places it is stored to 4.
    const int places = GetNumberOfDecimalPlaces();
    return places == 2 ? 3 : places;
}

// Rounds by printing the value with the wanted decimals and parsing the text again, so the result
// is the double nearest to the decimal number that is meant to be stored.
double Rounded(double value, int places) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", places, value);
    return AtofClassic(buffer);
}

ColumnValue Text(const char* name, const CString& text) { return {name, BoundText(text), 's', text, 0, 0}; }
ColumnValue Number(const char* name, long number) { return {name, BoundLong(number), 'n', CString(), number, 0}; }
ColumnValue Amount(const char* name, double amount, int places) {
    return {name, BoundDouble(Rounded(amount, places)), 'd', CString(), 0, amount};
}

// Compares in the column's own type, so a number loaded as "5.00" equals 5 and is not written. An
// empty loaded text counts as 0 for numbers and amounts. The small tolerance absorbs
// floating-point noise, while texts must match exactly, case included.
bool Differs(const ColumnValue& v, const CString& loaded) {
    if (v.kind == 's') return v.text != loaded;
    if (v.kind == 'n') return v.number != atol(loaded);
    return std::fabs(v.amount - AtofClassic(loaded)) > 1e-9;
}

std::vector<ColumnValue> LineValues(const OrderLineEntry& line) {
    const int places = AmountPlaces();
    return {Text("sItemID", line.m_sItemID),
            Text("sItemTitle", line.m_sTitle),
            Text("sSKU", line.m_sSKU),
            Number("nQty", line.m_nQty),
            Amount("dPrice", line.m_dPrice, places),
            Amount("dVAT", line.m_dVAT, places),
            Amount("dTax", line.m_dTax, places),
            Amount("dPnP", line.m_dPnP, places),
            Amount("dPnPTax", line.m_dPnPTax, places),
            Amount("dTotal", line.m_dTotal, places),
            Amount("dWeight", line.m_dWeight, 4),
            Number("nShipped", line.m_nShipped),
            Text("sMessage", line.m_sMessage),
            Text("sItemField1", line.m_sItemField[0]),
            Text("sItemField2", line.m_sItemField[1]),
            Text("sItemField3", line.m_sItemField[2]),
            Text("sItemField4", line.m_sItemField[3]),
            Text("sItemField5", line.m_sItemField[4]),
            Amount("dPCostPrice", line.m_dCostPrice, places)};
}

// "UPDATE table SET a = ?, ... WHERE key" of the values that differ from the loaded texts; false when none do.
bool ChangedColumnsUpdate(const char* table, const std::vector<ColumnValue>& values, const CStringArray& loaded,
                          const char* where, CString& sql, CDBParams& params) {
    // The values are bound in the order of their question marks, and those of the WHERE part are
    // left for the caller to append after them. When the result is false the SET list is empty, so
    // the statement must not be run.
    sql.Format("UPDATE %s SET ", table);
    params.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        // A value without a loaded text at its index counts as changed. Passing an empty array
        // therefore writes every column, which is how Save treats a new order.
        if (static_cast<int>(i) < loaded.GetSize() && !Differs(values[i], loaded[static_cast<int>(i)])) continue;
        sql += CString(params.empty() ? "" : ", ") + values[i].name + " = ?";
        params.push_back(values[i].value);
    }
    sql += CString(" WHERE ") + where;
    return !params.empty();
}

void FillLine(OrderLineEntry& line, const CStringArray& row) {
    // row: nOrderLineSeq, then kLineColumns.
    line.m_nLineSeq = atol(row[0]);
    line.m_sItemID = row[1];
    line.m_sTitle = row[2];
    line.m_sSKU = row[3];
    // m_nQtyLoaded keeps the stored quantity while m_nQty is edited; SaveLine moves stock by the
    // difference between the two.
    line.m_nQty = line.m_nQtyLoaded = atol(row[4]);
    double* amounts[] = {&line.m_dPrice,  &line.m_dVAT,   &line.m_dTax,   &line.m_dPnP,
                         &line.m_dPnPTax, &line.m_dTotal, &line.m_dWeight};
    for (int i = 0; i < 7; ++i) *amounts[i] = AtofClassic(row[5 + i]);
    line.m_nShipped = atol(row[12]);
    line.m_sMessage = row[13];
    for (int i = 0; i < 5; ++i) line.m_sItemField[i] = row[14 + i];
    line.m_dCostPrice = AtofClassic(row[19]);
    line.m_loaded.RemoveAll();
    // Starts at 1 to leave out the line number, so that m_loaded has the indexes of kLineColumns,
    // as ChangedColumnsUpdate and the check in SaveLine expect.
    for (int i = 1; i < row.GetSize(); ++i) line.m_loaded.Add(row[i]);
    line.m_bChanged = false;
}
}  // namespace

// Replaces the whole object with a fresh one, so slots, totals, loaded texts and currency all go
// back to their defaults. The new-order flag is held here and in the totals, and both have to be
// set again afterwards.
void COrderLines::Clear(bool newOrder) {
    *this = COrderLines();
    m_bNewOrder = newOrder;
    m_totals.m_bNewOrder = newOrder;
}

// With newOrder the stored order serves as a pattern: its fields and lines are read, but the
// invoice number, amount paid and payment status are not taken over, and its lines are set up to
// be inserted as new ones. False means that the order or its lines could not be read; the object
// may then be partly filled.
bool COrderLines::Load(CDatabaseConnection& connection, long orderSeq, bool newOrder) {
    // Clear also wipes the currency. It is put back at once, so a failed read leaves the earlier
    // currency in place.
    const CString currency = m_strCurrency;
    Clear(newOrder);
    m_strCurrency = m_strLoadedCurrency = currency;
    std::vector<CStringArray> rows;
    const CDBParams key = {BoundLong(orderSeq)};
    if (!ReadOrderRows(connection,
                       "SELECT sSalesNum, nFees, dTotalPaid, nPaymentStatus, " +
                           ColumnList(kOrderColumns, kOrderColumnCount) + " FROM TOrder WHERE nOrderSeq = ?",
                       key, rows, 1) ||
        rows.empty())
        return false;
    const CStringArray& order = rows[0];
    m_strSalesNum = order[0];
    COrderTotals& t = m_totals;
    t.m_dFees = AtofClassic(order[1]);
    if (!newOrder) {
        t.m_dAmountPaid = AtofClassic(order[2]);
        m_nPaymentStatus = atol(order[3]);
    }
    // The first four columns of the query are not among those Save writes, so the loaded texts
    // begin at the fifth.
    for (int i = 0; i < kOrderColumnCount; ++i) m_loadedOrder.Add(order[4 + i]);
    const CStringArray& o = m_loadedOrder;
    m_strPurchaseOrder = o[0];
    if (!newOrder) m_strInvoiceNumber = o[1];
    m_strPaymentMethod = o[2];
    t.m_dInsurance = AtofClassic(o[3]);
    t.m_dInsuranceTax = AtofClassic(o[4]);
    t.m_dGrandTotal = AtofClassic(o[6]);
    t.m_dTotalPnP = AtofClassic(o[7]);
    t.m_dPnPTax = AtofClassic(o[8]);
    t.m_dGoodsTax = AtofClassic(o[10]);
    t.m_nItemCount = atol(o[11]);
    m_strOrderDate = o[12];
    // An order without a colour gets -1. Differs reads the empty loaded text as 0, so the next
    // save writes that -1.
    m_nColour = o[13].IsEmpty() ? -1 : atol(o[13]);
    m_strCurrency = m_strLoadedCurrency = o[14];

    if (!ReadOrderRows(connection,
                       "SELECT nOrderLineSeq, " + ColumnList(kLineColumns, kLineColumnCount) +
                           " FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                       key, rows, kMaxOrderLines + 1))
        return false;
    // One row more than the limit is asked for, so that an order with exactly the limit can be
    // told from a longer one. The surplus row is dropped and the flag records that the list is cut
    // short.
    m_bTooManyLines = rows.size() > static_cast<size_t>(kMaxOrderLines);
    if (m_bTooManyLines) rows.resize(kMaxOrderLines);
    for (const CStringArray& row : rows) {
        OrderLineEntry& line = m_slots.emplace_back();
        FillLine(line, row);
        // The sales total is added up from the lines that were read; the stored dSubTotal is kept
        // just for the comparison when saving.
        t.m_dSalesTotal += line.m_dTotal;
        if (newOrder) {
            // Number 0 makes SaveLine insert the line, and the changed flag keeps Save from
            // passing over it. FillLine has just set both for a stored line, so this has to follow
            // it.
            line.m_nLineSeq = 0;
            line.m_bChanged = true;
            line.m_loaded.RemoveAll();
        }
    }
    // The loaded grand total stands; the others follow from the stored parts.
    t.m_dTotalTax = t.m_dGoodsTax + t.m_dPnPTax + t.m_dInsuranceTax;
    // With insurance 5.00, postage 3.00 and lines of 40.00 the subtotal is 48.00. Save writes
    // dSubTotal from the sales total, here 40.00, and not from this figure.
    t.m_dSubtotal = t.m_dInsurance + t.m_dTotalPnP + t.m_dSalesTotal;
    t.SetOutstanding();
    return true;
}

// Deleted slots are included, so a rate has the same index as its slot.
std::vector<double> COrderLines::Rates() const {
    std::vector<double> rates;
    for (const OrderLineEntry& line : m_slots) rates.push_back(line.m_dVAT);
    return rates;
}

// Passes one change on to the running totals instead of adding up the lines again. The figures are
// differences and are negative when a line is removed or made smaller. Money is rounded to 2
// places and weight to 4 before it is added.
bool COrderLines::AddChange(double value, double tax, double pnp, double pnpTax, double weight, double rate,
                            int extra) {
    // The slots compared: those in use, the one being added among them.
    return m_totals.AddLineTotals(RoundTo2Places(value), RoundTo2Places(tax), RoundTo2Places(pnp),
                                  RoundTo2Places(pnpTax), RoundTo4Places(weight), rate, Rates(), SlotsInUse() - extra);
}

bool COrderLines::AddLine(OrderLineEntry line, int* slot) {
    if (!CanAddLine()) return false;
    // The caller may pass a copy of a stored line. Clearing its number and loaded texts makes
    // SaveLine insert it with all its columns instead of updating the original.
    line.m_nLineSeq = 0;
    line.m_bChanged = true;
    line.m_loaded.RemoveAll();
    m_slots.push_back(line);
    if (slot) *slot = SlotsInUse() - 1;
    m_totals.m_nItemCount += line.m_nQty;
    AddChange(line.m_nQty * line.m_dPrice, line.m_dTax, line.m_dPnP, line.m_dPnPTax, line.m_dWeight, line.m_dVAT, 1);
    return true;
}

bool COrderLines::EditLine(int slot, const OrderLineEntry& edited) {
    if (slot < 0 || slot >= SlotsInUse() || m_slots[static_cast<size_t>(slot)].IsDeleted()) return false;
    OrderLineEntry& line = m_slots[static_cast<size_t>(slot)];
    const OrderLineEntry old = line;
    // Copied field by field on purpose: the line number, loaded quantity and loaded texts must
    // stay those of the stored row, since SaveLine needs them to find the row, move the stock and
    // notice changes made elsewhere.
    line.m_sItemID = edited.m_sItemID;
    line.m_sTitle = edited.m_sTitle;
    line.m_sSKU = edited.m_sSKU;
    line.m_nQty = edited.m_nQty;
    line.m_nShipped = edited.m_nShipped;
    line.m_dPrice = edited.m_dPrice;
    line.m_dVAT = edited.m_dVAT;
    line.m_dTax = edited.m_dTax;
    line.m_dPnP = edited.m_dPnP;
    line.m_dPnPTax = edited.m_dPnPTax;
    line.m_dTotal = edited.m_dTotal;
    line.m_dWeight = edited.m_dWeight;
    line.m_dCostPrice = edited.m_dCostPrice;
    line.m_sMessage = edited.m_sMessage;
    for (int i = 0; i < 5; ++i) line.m_sItemField[i] = edited.m_sItemField[i];
    line.m_bChanged = true;
    m_totals.m_nItemCount += line.m_nQty - old.m_nQty;
    // Both sides are rounded before they are subtracted, because the totals hold rounded line
    // values. Going from 1 at 1.004 to 1 at 1.008 moves the total from 1.00 to 1.01, while the
    // bare difference of 0.004 would round to nothing.
    const double value = RoundTo2Places(line.m_nQty * line.m_dPrice) - RoundTo2Places(old.m_nQty * old.m_dPrice);
    AddChange(value, RoundTo2Places(line.m_dTax) - RoundTo2Places(old.m_dTax),
              RoundTo2Places(line.m_dPnP) - RoundTo2Places(old.m_dPnP),
              RoundTo2Places(line.m_dPnPTax) - RoundTo2Places(old.m_dPnPTax),
              RoundTo4Places(line.m_dWeight) - RoundTo4Places(old.m_dWeight), line.m_dVAT, 0);
    return true;
}

bool COrderLines::DeleteLine(int slot) {
    // A slot already deleted is turned away, as its amounts would otherwise come off the totals
    // twice.
    if (slot < 0 || slot >= SlotsInUse() || m_slots[static_cast<size_t>(slot)].IsDeleted()) return false;
    OrderLineEntry& line = m_slots[static_cast<size_t>(slot)];
    line.m_nLineSeq = line.m_nLineSeq == 0 ? kDeletedNewLine : -line.m_nLineSeq;
    line.m_bChanged = true;
    m_totals.m_nItemCount -= line.m_nQty;
    AddChange(-RoundTo2Places(line.m_nQty * line.m_dPrice), -line.m_dTax, -line.m_dPnP, -line.m_dPnPTax,
              -line.m_dWeight, line.m_dVAT, 0);
    return true;
}

int COrderLines::LiveLines() const {
    int live = 0;
    for (const OrderLineEntry& line : m_slots) live += line.IsDeleted() ? 0 : 1;
    return live;
}

// Writes the order row first, then the changed lines with their stock, then the figures that
// depend on the lines. It commits nothing itself: on false the caller has to roll the session
// back, since earlier steps may already have been written. The slots and loaded texts stay as they
// were, so after a committed save the order must be loaded again before the next one.
bool COrderLines::Save(COrderSaveSession& session, long orderSeq, CString& outOfStock, bool& stockMoved) {
    outOfStock.Empty();
    stockMoved = false;
    if (!session.IsActive() || session.IsRefused()) return false;
    CDatabaseConnection& db = session.GetConnection();
    const CDBParams key = {BoundLong(orderSeq)};
    // A new order has no earlier values of its own to compare, so the check is left out for it.
    if (!m_bNewOrder && !session.StoredValuesUnchanged("SELECT " + ColumnList(kOrderColumns, kOrderColumnCount) +
                                                           " FROM TOrder WHERE nOrderSeq = ?",
                                                       key, m_loadedOrder))
        return false;
    const int places = AmountPlaces();
    const COrderTotals& t = m_totals;
    std::vector<ColumnValue> order = {Text("sPurchaseOrderNum", m_strPurchaseOrder),
                                      Text("sInvoiceNumber", m_strInvoiceNumber),
                                      Text("sPaymentMethod", m_strPaymentMethod),
                                      Amount("dInsurance", t.m_dInsurance, places),
                                      Amount("dInsuranceTax", t.m_dInsuranceTax, places),
                                      Amount("dTotalTax", t.m_dTotalTax, places),
                                      Amount("dGrandTotal", t.m_dGrandTotal, places),
                                      Amount("dTotalPnP", t.m_dTotalPnP, places),
                                      Amount("dTotalPnPTax", t.m_dPnPTax, places),
                                      Amount("dSubTotal", t.m_dSalesTotal, places),
                                      Amount("dSubTotalTax", t.m_dGoodsTax, places),
                                      Number("nTotalItems", t.m_nItemCount),
                                      Text("sOrderDate", m_strOrderDate),
                                      Number("nColourSeq", m_nColour),
                                      Text("sCurrency", m_strCurrency)};
    CString sql;
    CDBParams params;
    if (ChangedColumnsUpdate("TOrder", order, m_bNewOrder ? CStringArray() : m_loadedOrder, "nOrderSeq = ?", sql,
                             params)) {
        params.push_back(key[0]);
        if (!session.Execute(sql, params)) return false;
    }
    // A paid order whose total no longer matches the amount paid is partly paid.
    if (!session.Execute("UPDATE TOrder SET nPaymentStatus = 9 WHERE nPaymentStatus = 10 AND dTotalPaid <> "
                         "dGrandTotal AND nOrderSeq = ?",
                         key))
        return false;
    // The slots are written from a copy: a save rolled back leaves them as they were, to be saved again.
    std::vector<OrderLineEntry> slots = m_slots;
    // The order's stored lines as they are now, for the changed-elsewhere check of each written line.
    std::map<long, CStringArray> storedLines;
    bool anyStored = false;
    // An order whose changed lines are all new has nothing stored to compare, and the read is
    // skipped.
    for (const OrderLineEntry& line : slots) anyStored = anyStored || (line.m_bChanged && line.m_nLineSeq != 0);
    if (anyStored) {
        std::vector<CStringArray> rows;
        if (!ReadOrderRows(db,
                           "SELECT nOrderLineSeq, " + ColumnList(kLineColumns, kLineColumnCount) +
                               " FROM TOrderLine WHERE nOrderSeq = ?",
                           key, rows)) {
            session.Refuse("The order could not be saved: its lines could not be read.");
            return false;
        }
        for (CStringArray& row : rows) {
            CStringArray& texts = storedLines[atol(row[0])];
            // The line number becomes the key and is left out of the texts, so they match m_loaded
            // index by index.
            for (int i = 1; i < row.GetSize(); ++i) texts.Add(row[i]);
        }
    }
    bool linesChanged = false;
    for (const OrderLineEntry& line : slots) linesChanged = linesChanged || line.m_bChanged;
    // With no line changed, the counts, postage shares, product links and weight worked out below
    // are left as they are.
    if (!linesChanged) return !session.IsRefused();
    // The products of every line's SKU in a few reads; a line whose SKU has none needs no look-up of its own.
    CSaveProductSkus skus;
    std::vector<CString> lineSkus;
    for (const OrderLineEntry& line : slots) lineSkus.push_back(line.m_sSKU);
    skus.Read(db, lineSkus);
    // Decided before any stock moves: they change stock and the stock log only, never a product's SKU or state.
    std::vector<bool> noProduct;
    for (const OrderLineEntry& line : slots) {
        long id = 0;
        // True only when the SKU list gave an answer and that answer was no live product. With an
        // empty SKU, or one the list cannot answer for, it stays false and the stock move does its
        // own search.
        noProduct.push_back(!line.m_sSKU.IsEmpty() && skus.LiveProductId(line.m_sSKU, id) && id == -1);
    }
    std::unique_ptr<CProductRecord> product;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].m_bChanged) continue;
        if (!SaveLine(session, orderSeq, slots[i], outOfStock, stockMoved, storedLines, product, noProduct[i]))
            return false;
    }
    // These steps work on the stored lines, so they come after the loop has inserted, updated and
    // deleted them.
    UpdateOrderCounts(db, orderSeq);
    SpreadOrderPostage(db, orderSeq, t.m_dTotalPnP, t.m_dPnPTax);
    // Read again when the stock moves wrote products.
    if (!skus.Current()) skus.Read(db, lineSkus);
    LinkOrderLinesToProducts(db, orderSeq, true, [&](const CString& sku, const CString& title) {
        long id = -1, mapped = -1;
        // A live product with this SKU goes before a mapped one. When the list has neither, or
        // cannot answer, the product is looked up by SKU and title.
        if (!sku.IsEmpty() && skus.LiveProductId(sku, id) && (id != -1 || skus.MappedProductId(sku, mapped)))
            return id != -1 ? id : mapped;
        return LineProductId(db, sku, title);
    });
    RecalcOrderWeight(db, orderSeq, m_bNewOrder, [&](const CString& sku, const CString& title) {
        long id = -1;
        // Its product's weight, 0 without a live product of that SKU.
        if (!sku.IsEmpty() && skus.LiveProductId(sku, id) && id == -1) return 0.0;
        return GetProductWeight(db, sku, title, -1, 0, false);
    });
    // The helpers above hand back no result that is checked here, so a refusal noted in the
    // session is what turns the save into a failure.
    return !session.IsRefused();
}

// Handles one changed line: it checks that the stored row is still as loaded, moves the stock by
// the change in quantity, and then deletes, updates or inserts the row. The line belongs to Save's
// working copy, so its number may be altered freely.
bool COrderLines::SaveLine(COrderSaveSession& session, long orderSeq, OrderLineEntry& line, CString& outOfStock,
                           bool& stockMoved, const std::map<long, CStringArray>& storedLines,
                           std::unique_ptr<CProductRecord>& product, bool noProduct) {
    CDatabaseConnection& db = session.GetConnection();
    // Added and deleted again before a save: there is no row to remove and no stock was moved for
    // it.
    if (line.m_nLineSeq == kDeletedNewLine) return true;
    const bool deleted = line.m_nLineSeq < 0;
    // Must come before the test for a stored line and before the key is built, as both need the
    // positive number.
    if (deleted) line.m_nLineSeq = -line.m_nLineSeq;
    const bool stored = line.m_nLineSeq > 0;
    const CDBParams lineKey = {BoundLong(line.m_nLineSeq), BoundLong(orderSeq)};
    if (stored) {
        // The line as stored now, read with the others inside the transaction.
        auto now = storedLines.find(line.m_nLineSeq);
        // A row deleted elsewhere is missing from the map and counts as changed, just like one
        // with a different text in one of its columns. This check comes before the stock move, so
        // a refused line moves none.
        bool same = now != storedLines.end() && now->second.GetSize() == line.m_loaded.GetSize();
        for (int i = 0; same && i < line.m_loaded.GetSize(); ++i) same = now->second[i] == line.m_loaded[i];
        if (!same) {
            session.Refuse(TVLO_ORDER_CHANGED_ELSEWHERE);
            return false;
        }
    }

    // A stored line going from 5 to 3 gives -2, and a new line of 4 gives 4. A deleted line loaded
    // with 5 gives -5 even if its quantity was edited to 8 first, because stock was moved for the
    // loaded 5 alone.
    const long change = deleted ? -line.m_nQtyLoaded : stored ? line.m_nQty - line.m_nQtyLoaded : line.m_nQty;
    // Without a live product of the line's SKU there is no stock to move (the move finds products by SKU).
    if (change != 0 && noProduct) stockMoved = true;
    if (change != 0 && !noProduct) {
        // One product record for the whole save: it reads its settings once.
        if (!product) product = std::make_unique<CProductRecord>(nullptr, &db, FALSE, FALSE);
        const CString note = "Order " + m_strInvoiceNumber + " Changed";
        outOfStock = AppendToCommaList(
            outOfStock, product->UpdateStockForOrder(-1, line.m_sSKU, line.m_sTitle, 1, 6, 1, change, "", note));
        // The call returns the text for the out-of-stock list, so a failed write has to be asked
        // for separately. Refusing the session keeps the order from being saved with stock that
        // does not match.
        if (product->StockWriteFailed()) {
            session.Refuse(kStockNotChanged);
            return false;
        }
        // The move above found its product by SKU and gave back no number, so the live product is
        // looked up again for the component check, which has to see the new stock.
        const long productId =
            QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0", {BoundText(line.m_sSKU)});
        if (productId > 0) {
            CString id;
            id.Format("%ld", productId);
            product->CheckComponentStock(id, "", FALSE);
            if (product->StockWriteFailed()) {
                session.Refuse(kStockNotChanged);
                return false;
            }
        }
        stockMoved = true;
    }

    if (deleted) return session.Execute("DELETE FROM TOrderLine WHERE nOrderLineSeq = ? AND nOrderSeq = ?", lineKey);
    const std::vector<ColumnValue> values = LineValues(line);
    if (stored) {
        CString sql;
        CDBParams params;
        // A line can be marked as changed and still hold its loaded values, for instance when an
        // edit was undone by hand. There is then nothing to write, and that counts as success.
        if (!ChangedColumnsUpdate("TOrderLine", values, line.m_loaded, "nOrderLineSeq = ? AND nOrderSeq = ?", sql,
                                  params))
            return true;
        // The line and order numbers belong to the WHERE part, whose question marks come last.
        params.insert(params.end(), lineKey.begin(), lineKey.end());
        return session.Execute(sql, params);
    }
    // A new line's number: one above the highest, read inside the save's transaction with the write lock.
    long highest = -1;
    try {
        // Called again for each new line, so it sees the one inserted before: with 812 as the
        // highest, two new lines get 813 and 814. If it throws, highest stays at -1 and the save
        // is refused below.
        highest = LockHighestId(db, "TOrderLine", "nOrderLineSeq");
    } catch (CDBException* e) {
        db.ShowDatabaseError("Unable to number the new order line", e);
        e->Delete();
    }
    if (highest < 0) {
        session.Refuse("The order could not be saved: no number could be given to a new line.");
        return false;
    }
    CString columns = ColumnList(kLineColumns, kLineColumnCount);
    CString marks;
    CDBParams params;
    for (const ColumnValue& v : values) {
        marks += marks.IsEmpty() ? "?" : ", ?";
        params.push_back(v.value);
    }
    columns +=
        ", nOrderSeq, nOrderLineSeq, nProductSeq, sTransID, nOrigQty, sOrigSKU, nConnectID2, nOrderType2, "
        "nLineType";
    // Of the nine extra columns four are bound, in the order order number, line number, quantity
    // and SKU, and the others are fixed here. nOrigQty and sOrigSKU are not in kLineColumns, so
    // later saves of the line leave them at these first values.
    marks += ", ?, ?, 0, '', ?, ?, -1, 6, 0";
    const long lineSeq = highest + 1;
    params.push_back(BoundLong(orderSeq));
    params.push_back(BoundLong(lineSeq));
    params.push_back(BoundLong(line.m_nQty));
    params.push_back(BoundText(line.m_sSKU));
    if (!session.Execute("INSERT INTO TOrderLine (" + columns + ") VALUES (" + marks + ")", params)) return false;
    line.m_nLineSeq = lineSeq;
    return true;
}

// Marks the stored order as paid in full and, if asked, takes the stock of its lines. The members
// of this object are not changed, so the amount outstanding still shows the state before payment.
bool COrderLines::MarkPaid(COrderSaveSession& session, long orderSeq, const CString& when, bool moveStock) {
    if (!session.IsActive() || session.IsRefused()) return false;
    CDatabaseConnection& db = session.GetConnection();
    // Takes the grand total from the row itself, so an amount written earlier in the same session
    // is the one that counts. An order already at 10 keeps its payment date.
    if (!session.Execute("UPDATE TOrder SET nPaymentStatus = 10, sPaymentDate = ?, dTotalPaid = dGrandTotal WHERE "
                         "nPaymentStatus <> 10 AND nOrderSeq = ?",
                         {BoundText(when), BoundLong(orderSeq)}))
        return false;
    // Judged by the totals in memory, since the stored amount paid has just been made equal to the
    // grand total. An order with nothing outstanding moves no stock.
    if (!moveStock || m_totals.m_dOutstanding <= 0) return true;
    std::vector<CStringArray> rows;
    // The stored lines are used and not the slots, so edits not yet saved do not count. The
    // largest possible size as the limit lets every line through.
    if (!ReadOrderRows(db, "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                       {BoundLong(orderSeq)}, rows, static_cast<size_t>(-1))) {
        session.Refuse("The order could not be saved: its lines could not be read.");
        return false;
    }
    CProductRecord product(nullptr, &db, FALSE, FALSE);
    const CString note = "Order " + m_strInvoiceNumber + " Marked as Paid";
    for (const CStringArray& row : rows) {
        const long productSeq = atol(row[0]);
        // A line without a linked product has no stock to move.
        if (productSeq <= 0) continue;
        // The product is given by number here, with SKU and title left empty, and the line's whole
        // quantity is moved, where SaveLine moves just the change.
        product.UpdateStockForOrder(productSeq, "", "", 1, 4, 1, atol(row[1]), "", note);
        if (product.StockWriteFailed()) {
            session.Refuse(kStockNotChanged);
            return false;
        }
    }
    return true;
}
