// Combining orders that go to one customer: the automatic combining settings,
// the grouping of unshipped orders by their delivery fields, and the merge of
// a list of orders into one main order.
#include "orders/OrderCombining.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderStatements.h"
#include "database/SqlDialect.h"
#include "orders/OrderSaveSession.h"
#include "platform/ClassicNumbers.h"

namespace {
// Finds orders that share a delivery address and merges or colours them. CombineUnshippedOrders
// groups orders by the fields chosen in CAutoCombineSettings and returns each group as a comma
// list; CombineOrders takes such a list, picks the main order, adds up the totals and, for a
// merge, lets MergeOrders do the writing. CombineOrders owns the transaction: MergeOrders only
// returns false to ask for a rollback. Order numbers go into the SQL as list text, while other
// values are bound.
const char* kTvloSection = "\\TVLO";
const char* kShowOrders = "\\ShowOrders";

CString Upper(CString text) {
    text.MakeUpper();
    return text;
}

void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

// The sales numbers of the orders, joined with ",".
CString JoinTexts(const std::vector<CString>& texts) {
    CString joined;
    for (const CString& t : texts) joined = AppendToCommaList(joined, t);
    return joined;
}
}  // namespace

void CAutoCombineSettings::Load() {
    CRegistryKey reg;
    m_nFields = reg.ReadInt(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineVals", 47);
    m_bMerge = reg.ReadBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineMerge", false);
    m_bChangeColour = reg.ReadBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineColour", false);
    m_nColour = reg.ReadInt(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineColourVal", -1);
    // The country choice has a value of its own, which overrides whatever the country bit in
    // OPAutoCombineVals says; Save writes both from the same bit, so they agree afterwards.
    if (reg.ReadBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineCountry", false)) m_nFields |= COMBINE_COUNTRY;
    else m_nFields &= ~COMBINE_COUNTRY;
    m_strCountries =
        reg.ReadString(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineCountryList", "United Kingdom,Ireland");
    m_bIncludeMemo = reg.ReadBool(REG_PRODUCT_TVLO, kShowOrders, "IncludeMemoInOrders", true);
}

void CAutoCombineSettings::Save() const {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineVals", m_nFields);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineMerge", m_bMerge);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineColour", m_bChangeColour);
    reg.WriteInt(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineColourVal", static_cast<int>(m_nColour));
    reg.WriteBool(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineCountry", (m_nFields & COMBINE_COUNTRY) != 0);
    reg.WriteString(REG_PRODUCT_TVLO, kTvloSection, "OPAutoCombineCountryList", m_strCountries);
    reg.WriteBool(REG_PRODUCT_TVLO, kShowOrders, "IncludeMemoInOrders", m_bIncludeMemo);
}

// Compares the trimmed country with each trimmed list item, ignoring case: " ireland" matches the
// second item of "United Kingdom,Ireland". Whole items must match, so "Kingdom" does not. An empty
// country is refused at once, otherwise an empty item in the list could match it.
bool CAutoCombineSettings::CountryAllowed(const CString& country) const {
    CString wanted = country;
    wanted.Trim();
    if (wanted.IsEmpty()) return false;
    wanted = Upper(wanted);
    CString rest = m_strCountries;
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(',');
        CString item = comma < 0 ? rest : rest.Left(comma);
        rest = comma < 0 ? CString() : rest.Mid(comma + 1);
        item.Trim();
        if (Upper(item) == wanted) return true;
    }
    return false;
}

// Reads the listed orders that are still at status 0, builds one text key per order and collects
// orders with equal keys. Rows come sorted by order number, so the lowest number leads its group.
// groups receives every full group, while the return value lists only the members after the first.
// A failed read gives an empty result.
CString CombineUnshippedOrders(const CAutoCombineSettings& settings, CDatabaseConnection& connection,
                               const CString& orders, CStringArray& groups) {
    CString joined;
    try {
        g_nErrorCode = -1190;
        std::vector<CStringArray> rows;
        if (!ReadOrderRows(connection,
                           WithIdList("SELECT TOrder.nOrderSeq, Delivery.sName, Delivery.sCompany, "
                                      "Delivery.sAddress1, Delivery.sAddress2, Delivery.sPostCode, Delivery.sCountry "
                                      "FROM TOrder LEFT JOIN TCustomer AS Delivery ON Delivery.nCustSeq = "
                                      "TOrder.nDeliverySeq WHERE TOrder.nOrderSeq IN (%s) AND TOrder.nShippedStatus = "
                                      "0 ORDER BY TOrder.nOrderSeq",
                                      orders),
                           {}, rows))
            return joined;
        const int f = settings.m_nFields;
        // Groups in the order of their first order; each key once.
        std::map<std::string, size_t> groupOfKey;
        std::vector<std::vector<CString>> found;
        for (const CStringArray& row : rows) {
            if ((f & COMBINE_COUNTRY) && !settings.CountryAllowed(row[6])) continue;
            // Each field keeps its place between separators, even when it is not chosen. Without
            // them "AB" with "C" and "A" with "BC" would give the same key. Upper-casing the whole
            // key makes the match ignore case.
            const CString key = Upper(
                (f & COMBINE_NAME ? row[1] : CString()) + "\x1f" + (f & COMBINE_COMPANY ? row[2] : CString()) + "\x1f" +
                (f & COMBINE_ADDRESS1 ? row[3] : CString()) + "\x1f" + (f & COMBINE_ADDRESS2 ? row[4] : CString()) +
                "\x1f" + (f & COMBINE_POSTCODE ? row[5] : CString()));
            // Orders whose chosen fields are all empty never match each other.
            if (key == "\x1f\x1f\x1f\x1f") continue;
            // The map stores an index into found, not a reference, because found may move its
            // elements as it grows. For a known key emplace changes nothing and returns the
            // existing entry, so the size passed in is used only for a new group.
            auto [it, added] = groupOfKey.emplace(key.str(), found.size());
            if (added) found.emplace_back();
            found[it->second].push_back(row[0]);
        }
        // An order without a partner is dropped. A group of 3, 7 and 9 adds "3,7,9" to groups and
        // "7,9" to joined, leaving out 3.
        for (const std::vector<CString>& group : found) {
            if (group.size() < 2) continue;
            groups.Add(JoinTexts(group));
            for (size_t i = 1; i < group.size(); ++i) joined = AppendToCommaList(joined, group[i]);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return joined;
}

namespace {
// The columns summed over the orders, in the order of the totals statement's values.
const char* const kSumColumns[] = {"dSubTotalTax", "dTotalPnP", "dInsurance",    "dGrandTotal",
                                   "dWeight",      "dSubTotal", "dInsuranceTax", "nTotalItems",
                                   "nFees",        "dTotalTax", "dTotalPaid",    "dTotalPnPTax"};
constexpr int kSumCount = static_cast<int>(sizeof(kSumColumns) / sizeof(kSumColumns[0]));

// The work of a merge inside the transaction; false rolls it back.
bool MergeOrders(CDatabaseConnection& db, long mainOrder, const CString& mainSales, const CString& orders,
                 const double* sums, long totalLines, const CString& closeList, const CString& notes,
                 const CString& takenSales, bool addSummaryNote, long colour) {
    Log("Order details added to main order " + mainSales);
    Log("Moving orderlines to main order " + mainSales);
    // The list includes the main order as well; its own lines are simply given the number they
    // already have.
    const CString move = WithIdList("UPDATE TOrderLine SET nOrderSeq = ? WHERE TOrderLine.nOrderSeq IN (%s)", orders);
    if (!ExecuteBound(db, move, {BoundLong(mainOrder)})) {
        Log("Problem moving orderlines to main order (" + move + ")");
        return false;
    }
    CString line;
    line.Format("Updating totals on main order %s[%ld]", mainSales, mainOrder);
    Log("Orderlines moved");
    Log(line);
    // One non-zero sum or a single line is enough to go on. A failed read of the orders also ends
    // here, since it leaves every sum at zero.
    bool allZero = totalLines == 0;
    for (int i = 0; i < kSumCount; ++i) allZero = allZero && sums[i] == 0;
    if (allZero) {
        // Nothing to add up: the lines go back where they were, no order is closed.
        Log("Order totals are all zero");
        return false;
    }
    CString totals = "UPDATE TOrder SET ";
    CDBParams params;
    for (int i = 0; i < kSumCount; ++i) {
        totals += CString(i ? ", " : "") + kSumColumns[i] + " = ?";
        // The first letter of the column name sets the type: "n" columns are written as whole
        // numbers, the others as decimals. Index 4 is dWeight, kept to four places, so 1.23456
        // becomes 1.2346; the amounts get two, which also removes the tiny errors of adding
        // doubles. Reordering kSumColumns means changing that index.
        const char* format = kSumColumns[i][0] == 'n' ? "%.0f" : i == 4 ? "%.4f" : "%.2f";
        char text[64];
        std::snprintf(text, sizeof(text), format, sums[i]);
        params.push_back(kSumColumns[i][0] == 'n' ? BoundLong(std::atol(text)) : BoundDouble(AtofClassic(text)));
    }
    totals += ", nTotalLines = ? WHERE nOrderSeq = ?";
    // Parameters are matched by position: the sums in column order, then the line count, then the
    // key of the main order. They must be pushed in the order the placeholders appear in the text.
    params.push_back(BoundLong(totalLines));
    params.push_back(BoundLong(mainOrder));
    if (!ExecuteBound(db, totals, params)) {
        Log("Problem updating totals in main order (" + totals + ")");
        return false;
    }
    // The notes of the other orders are added to the main order through this same connection,
    // which holds the open transaction.
    if (!notes.IsEmpty()) AppendOrderNote(mainOrder, notes, &db);
    if (addSummaryNote) AppendOrderNote(mainOrder, "Orders " + takenSales + " have been combined", &db);
    // -1 means leave the colours alone; otherwise the main order is painted along with the rest.
    if (colour != -1) {
        const CString paint = WithIdList("UPDATE TOrder SET nColourSeq = ? WHERE nOrderSeq IN (%s)", orders);
        if (!ExecuteBound(db, paint, {BoundLong(colour)})) {
            Log("Problem setting orders' colour (" + paint + ")");
            return false;
        }
        theLog.Indent(-1);
        Log("Combined order have had their colour changed");
    }
    // Empty when the main order was the only row, in which case there is nothing to close.
    if (!closeList.IsEmpty()) {
        // Combined away: state 2, cancelled, keeping only their shipped bit.
        const CString close = WithIdList(
            SqlIifFunction("UPDATE TOrder SET nState = 2, nShippedStatus = IIF(nShippedStatus = 0 OR nShippedStatus = "
                           "4 OR nShippedStatus = 8 OR nShippedStatus = 12, 8, 9) WHERE nOrderSeq IN (%s)"),
            closeList);
        if (!ExecuteBound(db, close, {})) {
            theLog.AppendLogLine("Problem cancelling orders combined orders (" + close + ")", false, true);
            return false;
        }
        theLog.Indent(-1);
        Log("Orders combined");
    }
    return true;
}
}  // namespace

// Settles the main order, reads all listed orders, sums their figures and then either merges or
// only colours them. The sums replace the main order's totals, so a main order named by the caller
// has to be in the list for its own figures to count. The result is true only when the work
// succeeded and any transaction begun here was committed.
bool CombineOrders(CDatabaseConnection& db, long mainOrder, const CString& orders, bool addSummaryNote, bool merge,
                   long colour) {
    const int indent = theLog.GetIndent();
    bool done = false;
    bool began = false;
    try {
        g_nErrorCode = -1191;
        // The list is pasted into several statements and cannot be bound, so anything but a list
        // of ids stops here, before the log indent or the database is touched.
        if (!db.IsOpen() || !IsSqlIdList(orders)) return false;
        if (merge) Log("Combining selected orders...");
        if (colour != -1) {
            CString line;
            line.Format(merge ? "Colour of combined orders will be changed to %ld"
                              : "Colour of orders that can be combined will be changed to %ld",
                        colour);
            Log(line);
        }
        theLog.Indent(1);
        if (merge) Log("Adding order details to main order");
        theLog.Indent(1);
        // With no main order given, the lowest numbered one with courier 5 is preferred; the log
        // calls it a Prime order.
        if (mainOrder == -1) {
            mainOrder = QueryBoundLong(
                db,
                SqlLimitOne(WithIdList("SELECT TOP 1 nOrderSeq FROM TOrder WHERE TOrder.nOrderSeq IN (%s) AND "
                                       "nCourier = 5 ORDER BY nOrderSeq",
                                       orders)),
                {});
            if (mainOrder > 0) {
                CString sales;
                QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(mainOrder)}, sales);
                Log("Prime Order Found, making main order to merge into " + sales);
            }
        }
        // Used when that search found none: atol stops at the first comma, so "12,15,20" makes 12
        // the main order.
        if (mainOrder <= 0) mainOrder = std::atol(orders);
        // Within one transaction, so that a failure leaves every order as it was.
        began = db.m_database.IsInTransaction() ? false : db.m_database.BeginTrans() != FALSE;
        std::vector<CStringArray> rows;
        CString sql = "SELECT nOrderSeq, sSalesNum, mNotes, nTotalLines";
        for (const char* column : kSumColumns) sql += CString(", ") + column;
        sql += " FROM TOrder WHERE nOrderSeq IN (%s) ORDER BY nOrderSeq";
        double sums[kSumCount] = {};
        long totalLines = 0;
        CString mainSales, closeList, notes;
        std::vector<CString> taken;
        if (!ReadOrderRows(db, WithIdList(sql, orders), {}, rows)) Log("Problem getting order lines (" + orders + ")");
        // A separate pass, because the main order need not be the first row and its sales number
        // is needed for the log lines of the rows before it.
        for (const CStringArray& row : rows)
            if (std::atol(row[0]) == mainOrder) mainSales = row[1];
        for (const CStringArray& row : rows) {
            const long seq = std::atol(row[0]);
            taken.push_back(row[1]);
            // The main order is counted too: 3 lines there and 2 in another order give 5. Only
            // after the sums is it skipped, so it is neither closed nor given its own notes twice.
            totalLines += std::atol(row[3]);
            // The four fixed columns come first in the SELECT, so sum i is at index 4 + i; another
            // fixed column would shift this offset.
            for (int i = 0; i < kSumCount; ++i) sums[i] += AtofClassic(row[4 + i]);
            if (seq == mainOrder) continue;
            Log("Order " + row[1] + " matched with order " + mainSales);
            closeList = AppendToCommaList(closeList, row[0]);
            notes += row[2];
        }
        theLog.Indent(-1);
        const CString takenSales = JoinTexts(taken);
        // Without a merge and with colour -1 nothing is written and done stays false.
        if (merge) {
            done = MergeOrders(db, mainOrder, mainSales, orders, sums, totalLines, closeList, notes, takenSales,
                               addSummaryNote, colour);
        } else if (colour != -1) {
            const CString paint = WithIdList("UPDATE TOrder SET nColourSeq = ? WHERE nOrderSeq IN (%s)", orders);
            done = ExecuteBound(db, paint, {BoundLong(colour)}) != FALSE;
            theLog.Indent(-1);
            Log(done ? CString("Orders that can be combined have had their colour changed")
                     : "Problem setting orders' colour (" + paint + ")");
            if (done && addSummaryNote)
                for (const CStringArray& row : rows)
                    AppendOrderNote(std::atol(row[0]), "Orders " + takenSales + " can be combined into a single order",
                                    &db);
        }
        // began is false when the caller already had a transaction open; committing or rolling
        // back is then left to the caller, who must act on the result. A failed commit turns
        // success into false.
        if (began) {
            if (done) done = db.m_database.CommitTrans() != FALSE;
            else db.m_database.Rollback();
        }
    } catch (...) {
        ReportCurrentException();
        // The exception may have come after the transaction ended, so it is rolled back only if
        // still open. The inner catch keeps a failing rollback from escaping the handler.
        if (began && db.m_database.IsInTransaction()) {
            try {
                db.m_database.Rollback();
            } catch (...) {
                ReportCurrentException();
            }
        }
        done = false;
    }
    // Indent takes a relative step, and the paths above step back a different number of times, so
    // the difference to the saved level restores it after success, failure or exception.
    theLog.Indent(indent - theLog.GetIndent());
    return done;
}
