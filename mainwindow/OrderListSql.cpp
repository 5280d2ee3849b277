// The order list's SELECT.
#include "mainwindow/OrderListSql.h"

#include <cstdlib>

#include "core/Log.h"
#include "database/ViewField.h"
#include "mainwindow/OrderListConditions.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/StoredFilters.h"
#include "platform/odbc/JetSql.h"
#include "views/InlineFilter.h"

namespace {

// The joins of the list: every order (or line) with its two customers, and
// its custom values and products where they exist. Written with LEFT JOINs
// from the orders outwards, which SQLite runs without building the orders'
// side first as it does for the same RIGHT JOINs; the rows are the same.
const char* const kLineFrom =
    "FROM (((TOrderLine INNER JOIN (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN TOrder ON "
    "Invoice.nCustSeq = TOrder.nInvoiceSeq) ON Delivery.nCustSeq = TOrder.nDeliverySeq) ON TOrderLine.nOrderSeq = "
    "TOrder.nOrderSeq) LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN TProductMain "
    "ON TOrderLine.nProductSeq = TProductMain.nID) LEFT JOIN TProductMinor ON TProductMinor.nID = TProductMain.nID";
// Without the line join an order is not repeated for its lines, but columns of TOrderLine and the
// product tables cannot be used.
const char* const kOrderFrom =
    "FROM (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN TOrder ON Invoice.nCustSeq = "
    "TOrder.nInvoiceSeq) ON Delivery.nCustSeq = TOrder.nDeliverySeq) LEFT JOIN TCustomValues ON "
    "TCustomValues.nOrderSeq = TOrder.nOrderSeq";

// Nothing selected (-1) filters like entry 1. Entry 0 gives the always true "1=1" rather than an
// empty text, so that conditions starting with AND can follow it.
CString StatusCondition(int itemData) {
    switch (itemData) {
    case -1:
    case 1: return "(nPaymentStatus < 10 OR nShippedStatus = 0) ";
    case 0: return "1=1 ";
    case 2: return "nPaymentStatus = 10 AND nShippedStatus = 1 ";
    case 4: return "nShippedStatus = 1 ";
    case 5: return "nShippedStatus = 0 ";
    case 7: return "nPaymentStatus < 10 ";
    case 8: return "(nShippedStatus = 4 OR nShippedStatus = 8) ";
    case 9: return "nPaymentStatus = 10 AND nShippedStatus = 0 ";
    default: return CString();
    }
}

// The field at a display position of the view, or null past the shown ones.
const CViewField* ShownField(const COrderViews& views, int view, int position) {
    if (view < 0 || view >= kMaxFieldViews || position < 0 || position >= views.m_arrColumnOrder.GetSize())
        return nullptr;
    // The column order holds indexes into m_arrFields. A field whose m_nOrder is 0 in this view
    // also gives null, and the callers stop at the first null, so shown fields have to come before
    // hidden ones.
    const int index = static_cast<int>(views.m_arrColumnOrder[position]);
    if (index < 0 || index >= views.m_arrFields.GetSize()) return nullptr;
    const CViewField* field = views.m_arrFields[index];
    return field->m_nOrder[view] == 0 ? nullptr : field;
}

// The text after FROM: the joins and the WHERE part.
CString BuildFromAndWhere(const COrderViews& views, int view, const COrderListQueryInput& in, bool withColour,
                          CString* words) {
    const bool full = in.kind == OrderListQueryKind::Full;
    CString status = full ? StatusCondition(in.statusItemData) : CString();
    CString rest;
    if (in.kind == OrderListQueryKind::SingleRow) {
        // No leading AND, because the status condition is empty for the partial queries.
        rest.Format(" TOrder.nOrderSeq = %ld", in.singleOrderId);
    } else if (in.kind == OrderListQueryKind::TickedRows) {
        CString ids = in.tickedOrderIds;
        ids.TrimRight(',');
        // The list may end in commas: "4,9," becomes "4,9". If no id is left, the condition is 1,
        // which holds for every row.
        if (ids.IsEmpty()) rest = "1";
        else rest.Format(" TOrder.nOrderSeq IN (%s)", ids);
    } else {
        // Ticked-only mode leaves out the view's column filters; the choices below still apply.
        if (!in.tickedOnly) {
            CString text;
            BuildViewFilterSql(views.m_arrFields, view, rest, text);
            if (words) *words = text;
        }
        if (withColour && in.colourFilter) {
            CString colour;
            colour.Format(" AND TOrder.nColourSeq = %ld", in.colourRgb);
            rest += colour;
        }
        if (in.dateRangeCode != 0) {
            const CString date = BuildDateFilterCondition(in.dateRangeCode, in.dateFormatToUse);
            if (!date.IsEmpty()) rest += " " + date;
        }
        if (in.shopTypeCriteria) rest += BuildSalesNameCondition(in.shopName);
        else if (in.importTypeCode >= 1) rest += BuildSalesSourceCondition(in.importTypeCode);
        rest += BuildStateCondition(in.displayDeletedOptions);
        // Comparing NULL with <> does not give true in SQL, so orders without a type need the
        // second test to stay in the list.
        if (!in.displayOrderRefunds) rest += " AND (nOrderType <> 1 OR isnull(nOrderType))";
    }
    CString where = (!status.IsEmpty() || !rest.IsEmpty() || !in.keptOrderIds.IsEmpty()) ? " WHERE " : "";
    if (in.useStoredFilter && !in.storedFilterCondition.IsEmpty()) {
        // The stored condition takes the place of the status and of everything gathered in rest so
        // far; kept ids are still added after it.
        rest = ExpandDateMacros(in.storedFilterCondition);
        status.Empty();
        // The colour count passes null here, so the filter is logged only for the list query
        // itself.
        if (words) {
            theLog.AppendLogLine("Filter given", false, false);
            theLog.AppendLogLine(rest, false, false);
        }
    }
    if (!in.keptOrderIds.IsEmpty()) {
        CString kept;
        kept.Format(" TOrder.nOrderSeq IN (%s)", in.keptOrderIds);
        // AND binds tighter than OR, so a kept order comes in even if it fails the conditions
        // before it.
        rest += (in.tickedOnly ? " AND " : " OR ") + kept;
    }
    if (!views.HasLineColumns()) return CString(kOrderFrom) + " " + where + " " + status + " " + rest;
    if (where.IsEmpty()) where = " WHERE ";
    // The product condition goes between status and rest, and the side that has text gets the AND.
    // For the single order 5 there is no status, so the product condition comes first and " AND
    // TOrder.nOrderSeq = 5" follows.
    if (!status.IsEmpty()) status += " AND ";
    else if (!rest.IsEmpty()) rest = " AND " + rest;
    // The NULL test keeps lines without a matching product, for which the LEFT JOINs give no
    // platform.
    status += "([TProductMinor].[nSellingPlatform] is NULL OR [TProductMinor].[nSellingPlatform] = 0)";
    return CString(kLineFrom) + " " + where + " " + status + " " + rest;
}

// True means that the text must not be run; the reason is logged here, so callers need not do it.
bool Refused(const CString& sql) {
    CString reason;
    if (IsReadOnlySelect(sql, reason)) return false;
    theLog.AppendLogLine("The order list query was not run: " + reason, false, true);
    return true;
}

}  // namespace

CString OrderListFromClause(bool lines) { return lines ? kLineFrom : kOrderFrom; }

int CountShownColumns(const COrderViews& views, int view) {
    int count = 0;
    while (ShownField(views, view, count)) ++count;
    return count;
}

int BuildSelectColumns(const COrderViews& views, int view, CString& columns) {
    columns =
        "TOrder.nOrderSeq, TOrder.nColourSeq, TOrder.sCurrency, TOrder.nState, nShippedStatus, nPaymentStatus, "
        "nOrderType";
    if (views.HasLineColumns()) columns += ", TOrderLine.nOrderLineSeq";
    // Starts at 1, so the result is one more than the number of view columns added.
    int count = 1;
    for (int p = 0;; ++p) {
        const CViewField* field = ShownField(views, view, p);
        if (!field) break;
        // A field of class 11 gets no column here, although CountShownColumns does count it.
        if (field->m_nClass == 11) continue;
        // A field without SQL still takes a place in the row, filled with a constant, so the
        // columns after it do not move.
        columns += field->m_sFieldSQL.IsEmpty() ? CString(", '-'") : ", " + field->m_sFieldSQL;
        ++count;
    }
    return count;
}

bool BuildOrderListSql(const COrderViews& views, int view, const COrderListQueryInput& given, COrderListSql& out) {
    out = COrderListSql();
    COrderListQueryInput in = given;
    if (in.autoRefresh) in.kind = OrderListQueryKind::Full;
    out.full = in.kind == OrderListQueryKind::Full;
    const int shown = CountShownColumns(views, view);
    out.sortValue = in.sortValue;
    // A sort column beyond the shown ones becomes the last shown column, ascending: with 5
    // columns, -8 turns into 5. With no columns it becomes 0, which means no sort.
    if (out.sortValue != -99 && std::abs(out.sortValue) - 1 >= shown) out.sortValue = shown;
    CString columns;
    BuildSelectColumns(views, view, columns);
    CString sql = "SELECT " + columns + " " + BuildFromAndWhere(views, view, in, true, &out.filterDescription);
    if (out.sortValue != -99 && out.sortValue != 0) {
        // The sign carries the direction and the rest is position + 1, so -3 sorts position 2
        // descending. A field without SQL leaves both the sort column and the direction empty.
        if (const CViewField* field = ShownField(views, view, std::abs(out.sortValue) - 1)) {
            out.sortColumn = field->m_sFieldSQL;
            if (!out.sortColumn.IsEmpty() && out.sortValue < 0) out.sortDirection = " DESC";
        }
    }
    out.limit = in.showTopOrdersOn && !in.showAll ? in.showTopOrders : 0;
    // The check includes the ORDER BY, because the sort column is field SQL too. out.sql is stored
    // without it, and the caller gets the column and direction separately.
    CString whole = sql;
    if (!out.sortColumn.IsEmpty()) whole += " ORDER BY " + out.sortColumn + out.sortDirection;
    if (Refused(whole)) {
        // out.sql is still empty from the reset at the top; the sort is cleared as well, so no
        // part of the refused text is handed on.
        out.sortColumn.Empty();
        out.sortDirection.Empty();
        out.refused = true;
        return false;
    }
    out.sql = sql;
    return true;
}

CString BuildColourCountSql(const COrderViews& views, int view, const COrderListQueryInput& in) {
    COrderListQueryInput counting = in;
    // The counts cover the whole list even if the given input asks for a single row or the ticked
    // rows.
    counting.kind = OrderListQueryKind::Full;
    const CString sql = "SELECT TOrder.nColourSeq, count(TOrder.nColourSeq) " +
                        BuildFromAndWhere(views, view, counting, false, nullptr) + " GROUP BY TOrder.nColourSeq";
    return Refused(sql) ? CString() : sql;
}
