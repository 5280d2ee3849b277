// CProductRecord: the stock movement of order lines (with their components)
// and the stock log rows it leaves.
#include <cstdlib>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OwnConnection.h"
#include "database/SqlDialect.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"

namespace {
// Component lists are read this far.
constexpr int kMaxStockComponents = 10;
constexpr int kStockLogMessageChars = 254;

// The details platform (TProductMinor.nSellingPlatform) of an order line's platform index.
int DetailsPlatformOf(int platformIndex) {
    switch (platformIndex) {
    case 0: return 1;
    case 1:
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 8: return 4;
    case 10: return 9;
    case 11: return 7;
    default: return 0;
    }
}

struct StockRow {
    long id = -1, subId = -1, useStock = 0, fromComponents = 0, current = 0, outOfStock = 0, packSize = 0, site = 0;
    CString sku, componentIds, componentQtys;
};

bool ReadStockRow(CDatabaseConnection& db, const CString& condition, const CDBParams& params, StockRow& row) {
    CRecordset rs(&db.m_database);
    rs.m_params = params;
    rs.Open(CRecordset::forwardOnly,
            "SELECT TProductMain.nID, TProductMinor.nSubID, TProductMain.bUseStockControl, "
            "TProductMain.bUpdateFromComponents, TProductMain.nCurrentStock, TProductMain.nOutOfStockLvl, "
            "TProductMain.nSellPackSize, TProductMinor.nSiteStock, TProductMain.sSKU, TProductMain.sComponentID, "
            "TProductMain.sComponentQty FROM TProductMain INNER JOIN TProductMinor ON TProductMain.nID = "
            "TProductMinor.nID WHERE " +
                condition + " ORDER BY TProductMinor.nSubID",
            CRecordset::none);
    if (rs.IsEOF()) return false;
    CString v;
    long* numbers[] = {&row.id,      &row.subId,      &row.useStock, &row.fromComponents,
                       &row.current, &row.outOfStock, &row.packSize, &row.site};
    for (short i = 0; i < 8; ++i) {
        rs.GetFieldValue(i, v);
        *numbers[i] = atol(v);
    }
    rs.GetFieldValue(8, row.sku);
    rs.GetFieldValue(9, row.componentIds);
    rs.GetFieldValue(10, row.componentQtys);
    return true;
}
}  // namespace

void CProductRecord::LogDetail(const CString& text) const {
    if (m_bLogDetails) theLog.AppendLogLine(text, false, false);
}

std::vector<long> CProductRecord::ComponentNumbers(const CString& list) {
    std::vector<long> numbers;
    int position = -2;
    while (static_cast<int>(numbers.size()) < kMaxStockComponents) {
        CString item = GetNextDelimited(list, position);
        if (position == -1) break;
        numbers.push_back(atol(item));
    }
    return numbers;
}

CString CProductRecord::UpdateStockForOrder(long productId, const CString& sku, const CString& title, long quantity,
                                            int platformIndex, long sellPackSize, long multiplier, CString visited,
                                            const CString& message) {
    CString result;
    try {
        g_nErrorCode = -1243;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return result;
        CString key;
        key.Format("[%ld]", productId);
        if (visited.Find(key) >= 0) {
            CString ownSku, ownTitle;
            QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {BoundLong(productId)}, ownSku);
            QueryBound(db, "SELECT sTitle FROM TProductMinor WHERE nID = ?", {BoundLong(productId)}, ownTitle);
            CString line;
            line.Format("ERROR! : Product with SKU %s (%s) contains components that reference itself", ownSku,
                        ownTitle);
            theLog.AppendLogLine(line, false, true);
            return result;
        }
        visited += key;
        if (productId == -1 && sku.IsEmpty() && title.IsEmpty()) return result;
        g_nErrorCode = -1244;
        CString holds = m_nHoldsStock ? " AND TProductMain.bUseStockControl <> 0" : "";
        auto find = [&](int detailsPlatform, StockRow& row) {
            if (productId != -1)
                return ReadStockRow(db,
                                    "TProductMain.nID = ? AND TProductMinor.nSellingPlatform = ?" + holds +
                                        " AND TProductMain.nState = 0",
                                    {BoundLong(productId), BoundLong(detailsPlatform)}, row);
            if (!sku.IsEmpty())
                return ReadStockRow(db, "TProductMain.sSKU = ? AND TProductMinor.nSellingPlatform = ?" + holds,
                                    {BoundText(sku), BoundLong(detailsPlatform)}, row);
            return ReadStockRow(db, "TProductMinor.sTitle = ? AND TProductMinor.nSellingPlatform = ?" + holds,
                                {BoundText(title), BoundLong(detailsPlatform)}, row);
        };
        StockRow row;
        if (!find(DetailsPlatformOf(platformIndex), row) && !find(0, row)) return result;
        LogDetail("Product found (" + row.sku + ")");
        if (!row.useStock) {
            LogDetail("Stock control NOT enabled (" + row.sku + ")");
        } else if (row.fromComponents) {
            LogDetail("No need to update stock as components will be updated (" + row.sku + ")");
        } else {
            LogDetail("Stock control enabled, update stock (" + row.sku + ")");
            result = JoinWithComma(result, AdjustStock(multiplier, quantity, row.site, row.current, row.packSize,
                                                       row.outOfStock, row.id, row.subId, row.sku, message));
        }
        std::vector<long> ids = ComponentNumbers(row.componentIds);
        std::vector<long> qtys = ComponentNumbers(row.componentQtys);
        bool anyComponent = false;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] <= 0) continue;
            anyComponent = true;
            // A component listed without its quantity is needed once.
            long componentQty = i < qtys.size() ? qtys[i] : 1;
            LogDetail("Component found - checking Stock control");
            result = JoinWithComma(result, UpdateStockForOrder(ids[i], "", "", componentQty, platformIndex,
                                                               sellPackSize, quantity * multiplier, visited, message));
        }
        if (!anyComponent) LogDetail("No components found");
        return result;
    } catch (...) {
        ReportCurrentException();
        return result;
    }
}

CString CProductRecord::AdjustStock(long multiplier, long quantity, long siteStock, long currentStock,
                                    long sellPackSize, long outOfStockLevel, long productId, long subId,
                                    const CString& sku, const CString& message) {
    (void)sellPackSize;
    try {
        g_nErrorCode = -1252;
        CDatabaseConnection& db = *Connection();
        long change = multiplier * quantity;
        CString line;
        line.Format("Stock %s being adjusted by %ld", sku, change);
        LogDetail(line);
        long rest = change;
        if (siteStock > 0) {
            siteStock -= change;
            rest = siteStock < 0 ? -siteStock : 0;
        }
        currentStock -= rest;
        if (!LogStockChange(&db, FALSE, sku, productId, rest > 0 ? 4 : (rest < 0 ? 2 : 1), message,
                            rest < 0 ? -rest : rest, currentStock))
            m_bStockWriteFailed = TRUE;
        line.Format("%s stock updated. %ld remaining (site stock (%ld))", sku, currentStock, siteStock);
        LogDetail(line);
        if (!ExecuteBound(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?",
                          {BoundLong(currentStock), BoundLong(productId)}) ||
            !ExecuteBound(db, "UPDATE TProductMinor SET nSiteStock = ? WHERE nSubID = ?",
                          {BoundLong(siteStock), BoundLong(subId)})) {
            m_bStockWriteFailed = TRUE;
            return CString();
        }
        if (currentStock > outOfStockLevel) return CString();
        CString id;
        id.Format("%ld", productId);
        return id;
    } catch (...) {
        ReportCurrentException();
        m_bStockWriteFailed = TRUE;
        return CString();
    }
}

BOOL CProductRecord::LogStockChange(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                    long changeCode, const CString& message, long change, long stock) {
    try {
        g_nErrorCode = -1261;
        CRegistryKey reg;
        if (!reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", false)) return TRUE;
        COwnConnection db(connection);
        if (!forced) {
            CString flag;
            bool found = false;
            QueryBound(*db, "SELECT bLogStock FROM TProductMain WHERE nID = ?", {BoundLong(productId)}, flag, &found);
            if (found && atol(flag) == 0) return TRUE;
        }
        CString text(message);
        text.Trim();
        CDBValue when;
        when.kind = CDBValue::Timestamp;
        when.s = COleDateTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S").str();
        return ExecuteBound(*db,
                            "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, "
                            "dtDateTime) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {BoundText(sku), BoundLong(productId), BoundLong(changeCode),
                             BoundText(CString(Utf8Left(text.str(), kStockLogMessageChars))), BoundLong(stock),
                             BoundLong(change), when});
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}
