// Products made from the lines of chosen orders.
#include "products/ProductsFromOrders.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/StockLogSource.h"

namespace {

// Columns of the line query, in order.
enum LineColumn {
    LineSeq,
    ItemId,
    ItemTitle,
    Sku,
    Price,
    Vat,
    PnP,
    Weight,
    LineConnect,
    SalesSource,
    OrderConnect,
    SalesNum,
    Currency,
    SalesName,
    kLineColumns
};

// The selected columns must stay in the order of LineColumn, because rows are read by those
// indexes. The %s takes the order ids.
const char kLineQuery[] =
    "SELECT TOrderLine.nOrderLineSeq, TOrderLine.sItemID, TOrderLine.sItemTitle, TOrderLine.sSKU, "
    "TOrderLine.dPrice, TOrderLine.dVAT, TOrderLine.dPnP, TOrderLine.dWeight, TOrderLine.nConnectID2, "
    "TOrder.sSalesSource, TOrder.nConnectID, TOrder.sSalesNum, TOrder.sCurrency, TOrder.sSalesName "
    "FROM TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq "
    "WHERE TOrder.nOrderSeq IN (%s) ORDER BY TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";

// Cuts blanks at the end only; leading ones stay part of the value.
CString Trimmed(const CString& text) {
    CString t = text;
    t.TrimRight();
    return t;
}

// Rewrites a number with two decimals, so 12.5 becomes 12.50; weights are rounded this way too.
CString Amount(const CString& text) { return FormatClassic("%.2f", AtofClassic(text)); }

}  // namespace

ProductsFromOrdersResult CreateProductsFromOrders(CDatabaseConnection& connection, const CString& orderIds,
                                                  CString& nextSku, const CString& group) {
    ProductsFromOrdersResult result;
    // Noted before the loop, because the product record holds a pointer to nextSku and may change
    // it.
    const bool autoSku = !nextSku.IsEmpty();
    try {
        g_nErrorCode = -22970;
        if (!connection.IsOpen() || orderIds.IsEmpty()) return result;
        std::vector<CStringArray> rows;
        if (!QueryBoundRows(connection, WithIdList(kLineQuery, orderIds), {}, rows)) return result;
        // One record serves all lines, so an automatic SKU used for one line is not offered again
        // to the next.
        CProductRecord product(&nextSku, &connection, FALSE, FALSE);
        for (const CStringArray& row : rows) {
            if (row.GetSize() < kLineColumns) continue;
            ++result.lines;
            CStringArray line;
            // Indexes 0 to 12 of the product values; those not filled below stay empty.
            line.SetSize(13);
            line[0] = Trimmed(row[ItemId]);
            line[1] = Trimmed(row[ItemTitle]);
            line[2] = Trimmed(row[Sku]);
            line[4] = Amount(row[Price]);
            line[5] = Amount(row[Vat]);
            line[7] = Amount(row[PnP]);
            line[12] = Amount(row[Weight]);
            const CString source = Trimmed(row[SalesSource]);
            const int code = GetImportTypeCode(source);
            const long lineConnect = atol(row[LineConnect]);
            const long connectId = lineConnect > 0 ? lineConnect : atol(row[OrderConnect]);
            CString item;
            // The platform item is the item id for codes 0 and 22 and the SKU for code 2; for
            // other codes it stays empty.
            if (code == 0 || code == 22) item = line[0];
            else if (code == 2) item = line[2];
            // Set before the product call, so that the source already names this order while the
            // call runs. A negative code uses the first import type's name instead of the order's
            // own text.
            SetStockLogSource((code >= 0 ? source : ReadImportTypes(0)) + ":" + Trimmed(row[SalesNum]));
            long id = -1;
            BOOL added = FALSE;
            // Codes above 12 are passed as 4; code 22 is also handed over as the last argument, so
            // it can still be told apart.
            const CString sku = product.FindOrCreateLineProduct(&added, line, Trimmed(row[Currency]), group, &id,
                                                                code > 12 ? 4 : code, FALSE, -1.0, item, connectId,
                                                                Trimmed(row[SalesName]), code == 22 ? 22 : -1);
            // Without a product the line counts in lines but not in linked.
            if (id == -1) continue;
            if (ExecuteBound(
                    connection, "UPDATE TOrderLine SET sSKU = ?, nProductSeq = ? WHERE nOrderLineSeq = ?",
                    {BoundText(CString(Utf8Left(sku.str(), 50))), BoundLong(id), BoundLong(atol(row[LineSeq]))}))
                ++result.linked;
        }
    } catch (...) {
        // An exception ends the loop, but the counts reached so far are still returned.
        ReportCurrentException();
    }
    // Also reached after an exception, so SKUs already handed out are not given again by a later
    // run. The early returns above skip it, as no SKU has been used by then.
    if (autoSku) CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUValue", nextSku);
    return result;
}
