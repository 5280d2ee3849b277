// Marking orders paid, shipping them and colouring the unpaid ones.
#include "commands/OrderStatusCommands.h"

#include <memory>
#include <vector>

#include "core/OrderIdList.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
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

// Runs a status statement: a database error is false, any other is reported.
template <class Statement>
bool Guarded(const Statement& statement) {
    try {
        return statement();
    } catch (CException* e) {
        // An MFC exception is caught by pointer, and the handler that does not pass it on has to
        // release it with Delete.
        e->Delete();
        return false;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Marks one order paid (or unpaid) and moves its lines' stock, in one transaction: paying takes the stock,
// unpaying gives it back. False when that failed.
bool MarkOneWithStock(CDatabaseConnection& conn, CProductRecord& product, long orderSeq, bool paid, const CString& when,
                      CString* movedProducts) {
    CString id;
    id.Format("%ld", orderSeq);
    // Nothing is open yet when this fails, so there is nothing to roll back, and no log line is
    // written either.
    if (!conn.m_database.BeginTrans()) return false;
    // The single id is passed as a list of one, so the same statements serve one order here and a
    // whole list in the calls without stock.
    bool ok = ExecuteBound(conn, WithIdList(paid ? SQL_MARK_ORDERS_PAID : SQL_MARK_ORDERS_UNPAID, id),
                           {BoundText(when)}) != FALSE;
    // Only an order this statement changed moves its stock.
    CString moved;
    // The count is read before any other statement runs on the connection. An order already in the
    // wanted state gives 0 rows: ok stays true, the stock block is skipped and the transaction
    // commits with nothing moved.
    if (ok && RowsAffected(conn) == 1) {
        CString invoice;
        QueryBound(conn, "SELECT sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, invoice);
        std::vector<CStringArray> rows;
        ok = ReadOrderRows(conn, "SELECT nProductSeq, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                           {BoundLong(orderSeq)}, rows);
        const CString note = "Order " + invoice + (paid ? " Marked as Paid" : " Marked as Unpaid");
        // The loop ends at the first failed stock write, and ok then leads to the rollback below.
        // Lines without a product are passed over. Paying a line of 2 passes 2, unpaying it passes
        // -2.
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            const long productSeq = atol(rows[i][0]);
            if (productSeq <= 0) continue;
            const long qty = atol(rows[i][1]);
            product.UpdateStockForOrder(productSeq, "", "", 1, 4, 1, paid ? qty : -qty, "", note);
            ok = !product.StockWriteFailed();
            // Collected in a local list first, so that movedProducts names a product only after
            // the commit has made its stock change final.
            moved = AppendToCommaList(moved, rows[i][0]);
        }
    }
    // A commit that fails takes the same way out as a failed statement: rollback, log line and
    // false.
    if (ok && conn.m_database.CommitTrans()) {
        if (movedProducts)
            for (long productSeq : SplitIdList(moved)) {
                // The commas around both texts make the search match whole numbers: with "12,7" in
                // the list, 7 is found, but 2 is not taken for part of 12.
                CString item;
                item.Format("%ld", productSeq);
                // A product of several orders is named once.
                if (("," + *movedProducts + ",").Find("," + item + ",") < 0)
                    *movedProducts = AppendToCommaList(*movedProducts, item);
            }
        return true;
    }
    conn.m_database.Rollback();
    CString line;
    line.Format(paid ? "Order %ld could not be marked as paid" : "Order %ld could not be marked as unpaid", orderSeq);
    theLog.AppendLogLine(line, false, true);
    return false;
}

// Each order of the list marked with its stock moved, one transaction per order.
bool MarkEachWithStock(CDatabaseConnection& conn, const CString& orderIds, bool paid, const CString& when,
                       CString* movedProducts) {
    bool ok = true;
    // One product record for the list, its settings read once; a record that saw a write fail is not used again.
    auto product = std::make_unique<CProductRecord>(nullptr, &conn, FALSE, FALSE);
    for (long id : SplitIdList(orderIds)) {
        // Checked before each order, so a failure in one order costs a new record but does not
        // stop the next order.
        if (product->StockWriteFailed()) product = std::make_unique<CProductRecord>(nullptr, &conn, FALSE, FALSE);
        // The call stands left of the &&, so it runs for each order even after an earlier one
        // failed; ok only remembers the failure.
        ok = MarkOneWithStock(conn, *product, id, paid, when, movedProducts) && ok;
    }
    return ok;
}

bool ReadRootBool(const char* name, bool fallback) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, fallback);
}

}  // namespace

// With the year first and fixed widths, as in "2024/03/05 09:07", stamps compared as text fall in
// order of time.
CString OrderStatusStamp() { return CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M"); }

bool MarkOrdersPaid(CDatabaseConnection& conn, const CString& orderIds, const CString& when, bool moveStock,
                    CString* movedProducts) {
    return Guarded([&]() -> bool {
        // Each command sets its own code before anything that can throw, so the code already
        // belongs to this command when the exception is reported.
        g_nErrorCode = -17201;
        // An empty or malformed list means there is nothing to do and counts as success. It has to
        // stop here because the list becomes part of the SQL text.
        if (!IsSqlIdList(orderIds)) return true;
        // Without stock, one statement marks the whole list. With stock, each order needs its own
        // affected-row count, so they go one by one.
        if (!moveStock) return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_PAID, orderIds), {BoundText(when)});
        return MarkEachWithStock(conn, orderIds, true, when, movedProducts);
    });
}

bool MarkOrdersUnpaid(CDatabaseConnection& conn, const CString& orderIds, bool moveStock, CString* movedProducts) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17204;
        if (!IsSqlIdList(orderIds)) return true;
        if (!moveStock) return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_UNPAID, orderIds), {BoundText("")});
        // The empty text is the date the unpaid statement writes, in both branches.
        return MarkEachWithStock(conn, orderIds, false, "", movedProducts);
    });
}

bool ShipOrders(CDatabaseConnection& conn, const CString& orderIds, bool ship, const CString& when, bool onlyTracked) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17202;
        if (!IsSqlIdList(orderIds)) return true;
        // The lines are touched only when the statement for the orders succeeded, and the result
        // is true only when both did.
        if (!ship)
            return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_UNSHIPPED, orderIds), {BoundText("")}) &&
                   ExecuteBound(conn, WithIdList(SQL_UNSHIP_ORDER_LINES, orderIds), {});
        // The order statement and the line statement are picked as a pair, so the tracking number
        // rule is the same for both. Changing one alone would ship lines of orders that stay
        // unshipped, or the reverse.
        const char* orders = onlyTracked ? SQL_MARK_TRACKED_ORDERS_SHIPPED : SQL_MARK_ORDERS_SHIPPED;
        const char* lines = onlyTracked ? SQL_SHIP_TRACKED_ORDER_LINES : SQL_SHIP_ORDER_LINES;
        return ExecuteBound(conn, WithIdList(orders, orderIds), {BoundText(when)}) &&
               ExecuteBound(conn, WithIdList(lines, orderIds), {});
    });
}

bool ShipOrderLines(CDatabaseConnection& conn, const CString& orderIds, const CString& lineIds, bool ship,
                    const CString& when, bool onlyTracked) {
    return Guarded([&]() -> bool {
        g_nErrorCode = -17205;
        if (!IsSqlIdList(orderIds)) return true;
        if (!ship) {
            // An empty lineIds skips the line statement and counts as success. The orders are
            // unshipped even when the line statement failed; ok carries that failure into the
            // result.
            bool ok = !IsSqlIdList(lineIds) || ExecuteBound(conn, WithIdList(SQL_UNSHIP_LINES, lineIds), {});
            return ExecuteBound(conn, WithIdList(SQL_MARK_ORDERS_UNSHIPPED, orderIds), {BoundText("")}) && ok;
        }
        // The lines have to be shipped first, because the sums below read nShipped as this
        // statement leaves it.
        if (IsSqlIdList(lineIds) && !ExecuteBound(conn, WithIdList(SQL_SHIP_LINES, lineIds), {})) return false;
        // One summed query for every order; an order ships once all its units have.
        std::vector<CStringArray> rows;
        if (!QueryBoundRows(conn,
                            WithIdList("SELECT nOrderSeq, SUM(nShipped), SUM(nQty) FROM TOrderLine WHERE nOrderSeq IN "
                                       "(%s) GROUP BY nOrderSeq",
                                       orderIds),
                            {}, rows))
            return false;
        CString complete;
        // An order with 5 units of which 3 are shipped fails 3 >= 5 and stays open; with all 5
        // shipped it joins the list. An order without lines forms no group, so it never gets here.
        for (const CStringArray& row : rows)
            if (row.GetSize() == 3 && atof(row[1]) >= atof(row[2])) complete = AppendToCommaList(complete, row[0]);
        // No complete order is a normal outcome of a part shipment: the lines stay shipped and the
        // orders wait for a later call.
        if (complete.IsEmpty()) return true;
        const char* orders = onlyTracked ? SQL_MARK_TRACKED_ORDERS_SHIPPED : SQL_MARK_ORDERS_SHIPPED;
        return ExecuteBound(conn, WithIdList(orders, complete), {BoundText(when)}) != FALSE;
    });
}

namespace {
// A failed query and a query without rows both give an empty list, so callers cannot tell them
// apart.
CString FirstColumnList(CDatabaseConnection& conn, const CString& sql) {
    std::vector<CStringArray> rows;
    CString list;
    if (!QueryBoundRows(conn, sql, {}, rows)) return list;
    for (const CStringArray& row : rows)
        if (row.GetSize() > 0) list = AppendToCommaList(list, row[0]);
    return list;
}
}  // namespace

CString UnshippedOrdersOf(CDatabaseConnection& conn, const CString& orderIds) {
    if (!IsSqlIdList(orderIds)) return CString();
    return FirstColumnList(
        conn, WithIdList("SELECT nOrderSeq FROM TOrder WHERE nShippedStatus = 0 AND nOrderSeq IN (%s) ORDER BY "
                         "nOrderSeq",
                         orderIds));
}

CString LinesOfOrders(CDatabaseConnection& conn, const CString& lineIds, const CString& orderIds) {
    // Both lists are needed: an empty one on either side gives an empty result without running a
    // query.
    if (!IsSqlIdList(lineIds) || !IsSqlIdList(orderIds)) return CString();
    // Each list is filled into its own fragment, one placeholder per call, and the two are then
    // joined.
    CString sql = WithIdList("SELECT nOrderLineSeq FROM TOrderLine WHERE nOrderLineSeq IN (%s)", lineIds);
    sql += WithIdList(" AND nOrderSeq IN (%s) ORDER BY nOrderLineSeq", orderIds);
    return FirstColumnList(conn, sql);
}

// One channel switched on is enough, and a setting that was never stored counts as off.
bool AnySellingChannelShipping() {
    for (const char* name :
         {"ShippingRemoteEnabled", "ShippingRemoteEnabled2", "ShippingRemoteEnabled3", "ShippingRemoteEnabled4"})
        if (ReadRootBool(name, false)) return true;
    return false;
}

void SendShippingToChannels(CDatabaseConnection& conn, CString& orders, time_t shipDate,
                            const OrderFieldOptions& options, bool quiet) {
    try {
        g_nErrorCode = -17206;
        // A confirmation that reached a shop is never sent again: shipped orders stay out.
        orders = UnshippedOrdersOf(conn, orders);
        if (orders.IsEmpty()) return;
        // orders is both input and result: it has been cut to the unshipped ones above, and what
        // it holds after this call is what the caller may ship.
        CRemoteProcess remote(quiet);
        remote.UpdateWebsitesAfterShipping(
            conn, orders, shipDate, options, ReadRootBool("ShippingRemoteEnabled", false),
            ReadRootBool("ShippingRemoteEnabled2", false), ReadRootBool("ShippingRemoteEnabled3", false),
            ReadRootBool("ShippingRemoteEnabled4", false), ReadRootBool("ShippingRemoteEnabled2Wait", true));
    } catch (...) {
        // Nothing is known to have reached the shops: nothing ships here.
        orders.Empty();
        ReportCurrentException();
    }
}

void SendStockLevelsToWebsites(CDatabaseConnection& conn, const CString& productIds) {
    try {
        g_nErrorCode = -17207;
        if (productIds.IsEmpty()) return;
        CRegistryKey reg;
        // Both settings default to off, so the stock levels go out only when the two have been
        // switched on.
        if (!reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", false) ||
            !reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStockRemote", false))
            return;
        CRemoteProcess remote(true);
        CString products = productIds;
        remote.UpdateWebsiteStockLevels(conn, products, nullptr, false, false, -1);
    } catch (...) {
        // The function has no result, so a failure ends here as a report and the caller's own work
        // goes on.
        ReportCurrentException();
    }
}

bool HighlightColourValueOf(CDatabaseConnection& conn, long colourId, long& value) {
    CHighlightColourTable colours;
    // value is written only when the colour is found; on each false return it keeps what the
    // caller had in it.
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
        // The colour is bound to the only question mark, while the ids are put into the text by
        // WithIdList.
        return ExecuteBound(conn, WithIdList(kColourUnpaidOrders, orderIds), {BoundLong(colourValue)});
    });
}
