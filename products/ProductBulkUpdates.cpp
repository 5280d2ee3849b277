// CProductRecord: one field group of many products changed at once (stock
// settings, VAT rates, prices) and the supplier of a SKU.
#include <cstdlib>
#include <vector>

#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "platform/Window.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

// Ids per statement: a long list runs as several statements of one transaction.
constexpr int kIdsPerStatement = 500;

// The id list cut into lists of at most kIdsPerStatement ids; one empty list
// (every product) for an empty list.
std::vector<CString> IdChunks(const CString& ids) {
    // Splits on commas in one pass: i runs one step past the last character, so the end of the
    // text closes the last id just as a comma would. Blank items are dropped, so "4, ,7" gives the
    // chunk "4,7".
    std::vector<CString> chunks;
    CString chunk;
    int count = 0, start = 0;
    for (int i = 0; i <= ids.GetLength(); ++i) {
        if (i < ids.GetLength() && ids[i] != ',') continue;
        CString item = ids.Mid(start, i - start);
        start = i + 1;
        item.Trim();
        if (item.IsEmpty()) continue;
        // count is back at 0 whenever a chunk is started, so no chunk begins with a comma.
        chunk += CString(count ? "," : "") + item;
        if (++count == kIdsPerStatement) {
            chunks.push_back(chunk);
            chunk.Empty();
            count = 0;
        }
    }
    // Pushes the last, partly filled chunk: 1,001 ids give chunks of 500, 500 and 1. After exactly
    // 500 ids count is 0 and nothing is added, which matters because an empty chunk runs as an
    // UPDATE without a WHERE and so changes every product.
    if (count || chunks.empty()) chunks.push_back(chunk);
    return chunks;
}

// One UPDATE of table with the SET list and its values, for every product or
// the listed ones (as whole numbers, a statement per chunk), in one product
// write; the message window while it runs, the message after it.
BOOL RunBulkUpdate(CDatabaseConnection& db, const char* table, const CString& set, const CDBParams& params,
                   const CString& ids) {
    {
        // Lives in the inner block so that it is destroyed before the closing message box opens.
        CWaitWindow wait(GetActiveWindow(), IDD_MESSAGE_WINDOW, "Please wait while the product details are updated",
                         FALSE, "Tarvello Order Processing");
        // table and set become part of the SQL text, so they must come from literals in the code;
        // values belong in params, one for each "?".
        const CString update = CString("UPDATE ") + table + " SET " + set;
        const std::vector<CString> chunks = IdChunks(ids);
        // An id list that holds anything but whole numbers is refused before anything is written.
        for (const CString& chunk : chunks)
            if (!chunk.IsEmpty() && !IsSqlIdList(chunk)) throw new CInvalidArgException();
        if (!RunProductWrite(db, "Unable to update the products", [&]() {
                // The ids go in as text, not as placeholders, so the same params fit each chunk's
                // statement, with or without the WHERE.
                for (const CString& chunk : chunks)
                    ProductExec(db, chunk.IsEmpty() ? update : WithIdList(update + " WHERE nID IN (%s)", chunk),
                                params);
                return true;
            }))
            return FALSE;
    }
    AfxMessageBox(ids.IsEmpty() ? "All products have been updated" : "Selected products have been updated",
                  MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// Adds the placeholder and its value together, which keeps params in the order of the "?" marks.
// Two calls give a list such as "nReorderDays = ?, bLogStock = ?".
void AddSet(CString& set, CDBParams& params, const char* column, long value) {
    set += CString(set.IsEmpty() ? "" : ", ") + column + " = ?";
    params.push_back(BoundLong(value));
}

}  // namespace

// Each set... flag decides whether the value after it is written; a value whose flag is off is
// ignored and its column keeps what it has. All columns here are in TProductMain, so one SET list
// serves them.
BOOL CProductRecord::UpdateStockSettings(BOOL setStockControl, int stockControl, BOOL setFromComponents,
                                         int fromComponents, BOOL setAutoReorder, int autoReorder, BOOL setReorderLevel,
                                         const CString& reorderLevel, BOOL setMinimumLevel, const CString& minimumLevel,
                                         BOOL setOutOfStock, const CString& outOfStockLevel, BOOL setLeadTime,
                                         const CString& leadTimeDays, BOOL setPackSize, const CString& packSize,
                                         BOOL setReorderDays, const CString& reorderDays, BOOL setCalculation,
                                         int calcMode, int addLeadTime, const CString& calcDays, BOOL setDisplayLevel,
                                         const CString& displayLevel, BOOL setLogStock, int logStock,
                                         const CString& ids) {
    try {
        g_nErrorCode = -1248;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return FALSE;
        CString set;
        CDBParams params;
        if (setStockControl) AddSet(set, params, "bUseStockControl", stockControl);
        if (setFromComponents) AddSet(set, params, "bUpdateFromComponents", fromComponents);
        if (setAutoReorder) AddSet(set, params, "bUseStockDays", autoReorder);
        // The levels and day counts arrive as text and go through atol: "12 pcs" is written as 12,
        // and an empty or non-numeric text as 0, not skipped.
        if (setReorderLevel) AddSet(set, params, "nReorderStockLvl", atol(reorderLevel));
        if (setMinimumLevel) AddSet(set, params, "nMinimumLevel", atol(minimumLevel));
        if (setOutOfStock) AddSet(set, params, "nOutOfStockLvl", atol(outOfStockLevel));
        if (setLeadTime) AddSet(set, params, "nLeadTimeDays", atol(leadTimeDays));
        if (setPackSize) AddSet(set, params, "nStockPackSize", atol(packSize));
        if (setReorderDays) AddSet(set, params, "nReorderDays", atol(reorderDays));
        // One flag covers the calculation mode, the lead time switch and the day count, so these
        // three are written together or not at all.
        if (setCalculation) {
            AddSet(set, params, "nStockCalcMode", calcMode);
            AddSet(set, params, "bAddLeadTime", addLeadTime);
            AddSet(set, params, "nStockCalcDays", atol(calcDays));
        }
        if (setDisplayLevel) AddSet(set, params, "nDisplayStockLevel", atol(displayLevel));
        if (setLogStock) AddSet(set, params, "bLogStock", logStock);
        // With no flag set there is nothing to put after SET, which would not be valid SQL, so no
        // statement is run. The user sees the same message as after an update and the caller gets
        // TRUE.
        if (set.IsEmpty()) {
            AfxMessageBox(ids.IsEmpty() ? "All products have been updated" : "Selected products have been updated",
                          MB_OK | MB_ICONINFORMATION);
            return TRUE;
        }
        return RunBulkUpdate(db, "TProductMain", set, params, ids);
    } catch (...) {
        // The exception for a refused id list ends here too, so the caller sees FALSE and not a
        // throw.
        ReportCurrentException();
        return FALSE;
    }
}

BOOL CProductRecord::SetVatRate(double vatRate, const CString& ids) {
    try {
        g_nErrorCode = -1249;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return FALSE;
        return RunBulkUpdate(db, "TProductMinor", "dVATRate = ?", {BoundDouble(vatRate)}, ids);
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

// percentage is the size of the change and increase picks its direction: with 20, a price of 50
// becomes 50 x 120 x 0.01 = 60, or 50 x 80 x 0.01 = 40. It works on the stored price, so a second
// run compounds (60 becomes 72), and lowering 60 by 20 gives 48, not 50. The VAT rate is
// overwritten in the same statement.
BOOL CProductRecord::AdjustPrices(double percentage, BOOL increase, double vatRate, const CString& ids) {
    try {
        g_nErrorCode = -1250;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return FALSE;
        // dPrice x (100 +- percentage) x 0.01, in that order, unrounded.
        return RunBulkUpdate(
            db, "TProductMinor", "dVATRate = ?, dPrice = dPrice * ? * ?",
            {BoundDouble(vatRate), BoundDouble(increase ? 100 + percentage : 100 - percentage), BoundDouble(0.01)},
            ids);
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

void CProductRecord::SetSupplierForSKU(const CString& sku, const CString& supplier, BOOL overwrite) {
    try {
        g_nErrorCode = -1245;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return;
        // The steps return true on each path, so an unknown SKU or a supplier that is kept does
        // not count as a failed write.
        RunProductWrite(db, "Unable to set the supplier", [&]() {
            CString id;
            // If several products share the SKU, just the one with the lowest nID is looked at and
            // changed.
            if (!ProductQuery(db, "SELECT TOP 1 nID FROM TProductMain WHERE sSKU = ? ORDER BY nID", {BoundText(sku)},
                              id))
                return true;
            CString current;
            ProductQuery(db, "SELECT sSupplier FROM TProductMain WHERE nID = ?", {BoundLong(atol(id))}, current);
            // An empty supplier is filled in whatever overwrite says; the flag matters only when
            // one is already there.
            if (!current.IsEmpty() && !overwrite) return true;
            ProductExec(
                db, "UPDATE TProductMain SET sSupplier = ? WHERE nID = ?",
                {ProductColumnValue(GetProductColumn(ProductValue::Supplier), supplier, false), BoundLong(atol(id))});
            return true;
        });
    } catch (...) {
        ReportCurrentException();
    }
}
