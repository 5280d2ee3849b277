// Marking orders paid, shipping them and colouring the unpaid ones.
#include "commands/OrderStatusCommands.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "orders/OrderSaveSession.h"
#include "platform/Time.h"
#include "products/ProductRecord.h"
#include "views/HighlightColours.h"

namespace {

// Colours the orders of the list that are not paid.
constexpr const char* kColourUnpaidOrders =
    "UPDATE TOrder SET nColourSeq = ? where nOrderSeq in (%s) and (TOrder.nPaymentStatus <> 10)";

std::vector<long> SplitIds(const CString& list) {
    std::vector<long> ids;
    for (int start = 0; start < list.GetLength();) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        CString item = list.Mid(start, comma - start);
        item.Trim();
        if (!item.IsEmpty()) ids.push_back(atol(item));
        start = comma + 1;
    }
    return ids;
}

// Runs a status statement: a database error is false, any other is reported.
template <class Statement>
bool Guarded(const Statement& statement) {
    try {
        return statement();
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Marks one order paid and takes its lines' stock, in one transaction; false when that failed.
bool MarkOnePaidWithStock(CDatabaseConnection& conn, long orderSeq, const CString& when) {
    CString id;
    id.Format("%ld", orderSeq);
    if (!conn.m_database.BeginTrans()) return false;
    bool ok = ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_PAID, id), {BoundText(when)}) != FALSE;
    // Only an order this statement marked takes its stock.
    if (ok && RowsAffected(conn) == 1) {
        CString invoice;
        QueryBound(conn, "SELECT sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, invoice);
        std::vector<CStringArray> rows;
        ok = ReadOrderRows(conn, "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                           {BoundLong(orderSeq)}, rows);
        CProductRecord product(nullptr, &conn, FALSE, FALSE);
        const CString note = "Order " + invoice + " Marked as Paid";
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            const long productSeq = atol(rows[i][0]);
            if (productSeq <= 0) continue;
            product.UpdateStockForOrder(productSeq, "", "", 1, 4, 1, atol(rows[i][1]), "", note);
            ok = !product.StockWriteFailed();
        }
    }
    if (ok && conn.m_database.CommitTrans()) return true;
    conn.m_database.Rollback();
    CString line;
    line.Format("Order %ld could not be marked as paid", orderSeq);
    theLog.AppendLogLine(line, false, true);
    return false;
}

}  // namespace

CString OrderStatusStamp() { return CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M"); }

bool MarkOrdersPaid(CDatabaseConnection& conn, const CString& orderIds, const CString& when, bool moveStock) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17201;
        if (!IsSqlIdList(orderIds)) return true;
        if (!moveStock) return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_PAID, orderIds), {BoundText(when)});
        bool ok = true;
        for (long id : SplitIds(orderIds)) ok = MarkOnePaidWithStock(conn, id, when) && ok;
        return ok;
    });
}

bool ShipOrders(CDatabaseConnection& conn, const CString& orderIds, bool ship, const CString& when, bool onlyTracked) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17202;
        if (!IsSqlIdList(orderIds)) return true;
        if (!ship)
            return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_UNSHIPPED, orderIds), {BoundText("")}) &&
                   ExecuteBound(conn, WithIdList(SQL_UNSHIP_ORDER_LINES, orderIds), {});
        const char* orders = onlyTracked ? SQL_MARK_TRACKED_ORDERS_SHIPPED : SQL_MARK_ORDERS_SHIPPED;
        const char* lines = onlyTracked ? SQL_SHIP_TRACKED_ORDER_LINES : SQL_SHIP_ORDER_LINES;
        return ExecuteBound(conn, WithIdList(orders, orderIds), {BoundText(when)}) &&
               ExecuteBound(conn, WithIdList(lines, orderIds), {});
    });
}

bool HighlightColourValueOf(CDatabaseConnection& conn, long colourId, long& value) {
    CHighlightColourTable colours;
    if (colourId < 0 || !colours.Load(conn)) return false;
    for (int i = 0; i < colours.GetCount(); ++i)
        if (colours.Entry(i).m_nSeq == colourId) {
            value = colours.Entry(i).m_nRGB;
            return true;
        }
    return false;
}

bool ColourUnpaidOrders(CDatabaseConnection& conn, const CString& orderIds, long colourValue) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17203;
        if (!IsSqlIdList(orderIds)) return true;
        return ExecuteBound(conn, WithIdList(kColourUnpaidOrders, orderIds), {BoundLong(colourValue)});
    });
}
