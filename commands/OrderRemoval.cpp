// Deleting, restoring, purging and removing orders.
#include "commands/OrderRemoval.h"

#include <memory>
#include <vector>

#include "core/OrderIdList.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/WorkTransaction.h"
#include "orders/OrderSaveSession.h"
#include "products/ProductRecord.h"

namespace {

// The lines, custom values and orders of the condition's orders (a fragment over nOrderSeq).
bool RemoveOrderRows(CDatabaseConnection& conn, const CString& condition) {
    // The child rows go first because both subqueries find their orders through TOrder: with the
    // order rows gone, the condition would match nothing and the lines and custom values would be
    // left behind.
    return ExecuteBound(conn, "DELETE FROM TOrderLine WHERE nOrderSeq IN (SELECT nOrderSeq FROM TOrder WHERE " +
                                  condition + ")",
                        {}) &&
           ExecuteBound(conn, "DELETE FROM TCustomValues WHERE nOrderSeq IN (SELECT nOrderSeq FROM TOrder WHERE " +
                                  condition + ")",
                        {}) &&
           ExecuteBound(conn, "DELETE FROM TOrder WHERE " + condition, {});
}

// changed is set as soon as the state update has run, so it counts only together with a true
// result: a stock failure afterwards returns false with changed still true. product is made by the
// first order that moves stock and then shared by the later ones.
bool SetOneDeleted(CDatabaseConnection& conn, std::unique_ptr<CProductRecord>& product, long orderSeq,
                   bool deleting, bool moveStock, bool& changed) {
    changed = false;
    return InOneTransaction(conn, [&] {
        // nState is 0 for an active order and 1 for a deleted one. Requiring the opposite state in
        // the WHERE makes a repeated call match no row.
        if (!ExecuteBound(conn, "UPDATE TOrder SET nState = ? WHERE nOrderSeq = ? AND nState = ?",
                          {BoundLong(deleting ? 1 : 0), BoundLong(orderSeq), BoundLong(deleting ? 0 : 1)}))
            return false;
        // Only an order this statement changed moves its stock.
        changed = RowsAffected(conn) == 1;
        // An order that is missing or already in the wanted state is a success without any change,
        // not a failure.
        if (!changed || !moveStock) return true;
        CString salesNum;
        QueryBound(conn, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, salesNum);
        std::vector<CStringArray> rows;
        if (!ReadOrderRows(conn,
                           "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? AND nProductSeq > 0 AND "
                           "(nLineType = 0 OR nLineType IS NULL) ORDER BY nOrderLineSeq",
                           {BoundLong(orderSeq)}, rows))
            return false;
        if (!product) product = std::make_unique<CProductRecord>(nullptr, &conn, FALSE, FALSE);
        const CString note = "Order " + salesNum + " Deleted";
        for (const CStringArray& row : rows) {
            const long qty = atol(row[1]);
            // A positive quantity takes stock and a negative one gives it back: deleting a line of
            // 3 passes -3, restoring it passes 3.
            product->UpdateStockForOrder(atol(row[0]), "", "", 1, 4, 1, deleting ? -qty : qty, "", note);
            // Returning false here fails the whole transaction, so the state change goes back
            // together with the stock of the earlier lines.
            if (product->StockWriteFailed()) return false;
        }
        return true;
    });
}

}  // namespace

bool SetOrdersDeleted(CDatabaseConnection& conn, const CString& orderIds, bool deleting, bool moveStock,
                      CString* changedIds) {
    bool ok = true;
    std::unique_ptr<CProductRecord> product;
    for (long id : SplitIdList(orderIds)) {
        bool changed = false;
        const bool done = SetOneDeleted(conn, product, id, deleting, moveStock, changed);
        // A record that saw a write fail is not used again.
        if (!done) product.reset();
        // The ids are added behind whatever changedIds already holds; the text is not cleared
        // first.
        if (done && changed && changedIds) {
            CString item;
            item.Format("%ld", id);
            *changedIds += (changedIds->IsEmpty() ? "" : ",") + item;
        }
        if (!done) {
            CString line;
            line.Format(deleting ? "Order %ld could not be deleted" : "Order %ld could not be restored", id);
            theLog.AppendLogLine(line, false, true);
        }
        // One failure makes the final result false, but the remaining orders are still tried.
        ok = done && ok;
    }
    return ok;
}

bool PurgeDeletedOrders(CDatabaseConnection& conn, long* removed) {
    if (removed) *removed = 0;
    long count = 0;
    const bool ok = InOneTransaction(conn, [&] {
        // Counted before the delete and inside the same transaction, since afterwards no row is
        // left to count.
        count = QueryBoundLong(conn, "SELECT count(*) FROM TOrder WHERE nState = 1", {});
        return RemoveOrderRows(conn, "nState = 1");
    });
    if (ok && removed) *removed = count;
    return ok;
}

bool RemoveOrders(CDatabaseConnection& conn, const CString& orderIds) {
    // The list becomes part of the SQL text, so it is checked first. A list that does not pass,
    // unlike in the status commands, is a failure here.
    if (!IsSqlIdList(orderIds)) return false;
    return InOneTransaction(conn, [&] { return RemoveOrderRows(conn, WithIdList("nOrderSeq IN (%s)", orderIds)); });
}
