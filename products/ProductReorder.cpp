// CProductRecord: reorder and out-of-stock levels calculated from recent sales.
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "resources/tvlo/ViewsResource.h"

namespace {
// The kit loop looks at no more than this many components, so a product listed eleventh or later
// in a kit gets none of that kit's sales.
constexpr int kMaxKitComponents = 10;

// Sums the quantities on the order lines of orders in state 0 dated strictly after from, which is
// bound as text. An empty sum becomes 0 through atol.
long SalesSince(CDatabaseConnection& db, long productId, const CString& from) {
    CString value;
    QueryBound(db,
               "SELECT SUM(TOrderLine.nQty) FROM TOrder INNER JOIN TOrderLine ON TOrder.nOrderSeq = "
               "TOrderLine.nOrderSeq WHERE TOrderLine.nProductSeq = ? AND TOrder.sOrderDate > ? AND TOrder.nState = 0",
               {BoundLong(productId), BoundText(from)}, value);
    return atol(value);
}

// Guards the id list that RecalculateReorderLevels joins into its SQL text, where it cannot be a
// bound value. An empty list passes, and the caller then applies no id filter.
bool IsIdList(const CString& list) {
    for (int i = 0; i < list.GetLength(); ++i)
        if (!(list[i] == ',' || list[i] == '-' || (list[i] >= '0' && list[i] <= '9'))) return false;
    return true;
}
}  // namespace

// Sets the level from the product's own sales plus those made through kits containing it. Mode 0
// counts sales over the reorder days, with the lead time if asked; mode 1 counts over calcDays and
// scales the result to the reorder period; mode 2 counts over the lead time alone. Any other mode
// leaves days at 0, so only today's sales count. outOfStockLevel may be null; otherwise it can
// only be lowered, never raised.
long CProductRecord::CalculateReorderLevel(int mode, long reorderDays, long calcDays, long packSize, BOOL addLeadTime,
                                           long leadTimeDays, long productId, long minimumLevel, long* outOfStockLevel,
                                           long currentStock) {
    (void)packSize;
    long sales = 0;
    try {
        g_nErrorCode = -1247;
        CDatabaseConnection& db = *Connection();
        long days = 0;
        if (mode == 0) days = reorderDays + (addLeadTime ? leadTimeDays : 0);
        if (mode == 1) days = calcDays < 1 ? 1 : calcDays;
        if (mode == 2) days = leadTimeDays;
        CTime today = CTime::GetCurrentTime();
        // Counting back from midnight gives whole past days plus today so far, whatever time the
        // calculation runs.
        CTime midnight(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0);
        CString from = (midnight - CTimeSpan(days, 0, 0, 0)).Format("%Y/%m/%d %H:%M");
        sales = SalesSince(db, productId, from);
        struct Kit {
            long id;
            CString ids, qtys;
        };
        // The kits are collected first so that this recordset is closed before SalesSince runs a
        // query for each of them.
        std::vector<Kit> kits;
        {
            CRecordset rs(&db.m_database);
            CString key;
            // The brackets make the match exact: "[12]" is not found inside "[112]" or "[123]", as
            // a bare 12 would be.
            key.Format("[%ld]", productId);
            rs.m_params = {BoundText(key)};
            rs.Open(CRecordset::forwardOnly,
                    "SELECT nID, sComponentID, sComponentQty FROM TProductMain WHERE INSTR(sComponentID, ?) > 0 AND "
                    "bComponentsOnOrder = 0 AND nState = 0",
                    CRecordset::none);
            CString v;
            for (; !rs.IsEOF(); rs.MoveNext()) {
                Kit kit;
                rs.GetFieldValue(0, v);
                kit.id = atol(v);
                rs.GetFieldValue(1, kit.ids);
                rs.GetFieldValue(2, kit.qtys);
                kits.push_back(kit);
            }
        }
        for (const Kit& kit : kits) {
            long kitSales = SalesSince(db, kit.id, from);
            if (kitSales <= 0) continue;
            std::vector<long> ids = ComponentNumbers(kit.ids), qtys = ComponentNumbers(kit.qtys);
            // Ids and quantities pair by position, and a missing quantity counts as 0. With
            // components 5 and 9 in quantities 2 and 3, four kits sold add 12 to product 9. Only
            // the first place a product has in the kit counts.
            for (size_t i = 0; i < ids.size() && i < kMaxKitComponents; ++i) {
                if (ids[i] != productId) continue;
                sales += (i < qtys.size() ? qtys[i] : 0) * kitSales;
                break;
            }
        }
        // Multiplying before the whole-number division keeps the precision: 60 sold in 30 days,
        // for 14 reorder days plus 7 lead days, gives 60 * 21 / 30 = 42.
        if (mode == 1) sales = sales * (reorderDays + (addLeadTime ? leadTimeDays : 0)) / (calcDays < 1 ? 1 : calcDays);
        // The order of these three steps matters. Taking 50 in stock from 42 gives -8, a minimum
        // of 5 lifts that to 5, and only then is an out-of-stock level of 10 brought down to 5.
        if (m_bUseCurrentStock) sales -= currentStock;
        if (sales < minimumLevel) sales = minimumLevel;
        if (outOfStockLevel && *outOfStockLevel > sales) *outOfStockLevel = sales;
    } catch (...) {
        ReportCurrentException();
    }
    return sales;
}

// Recalculates the products in ids and their components, or with an empty list every live product
// under stock control by days. Returns the ids of those whose levels changed and whose new
// out-of-stock level is above their current stock.
CString CProductRecord::RecalculateReorderLevels(BOOL quiet, const CString& ids) {
    CString result;
    try {
        g_nErrorCode = -1246;
        CDatabaseConnection& db = *Connection();
        // Quiet runs report through the log; others show the message window
        // (installed by the window layer) and end with a message.
        std::unique_ptr<CWaitWindow> wait;
        std::unique_ptr<CLogIndentScope> indent;
        if (quiet) {
            theLog.AppendLogLine("Automatic Stock Reorder Levels being Calculated", false, false);
            indent = std::make_unique<CLogIndentScope>(theLog);
        } else {
            wait = std::make_unique<CWaitWindow>(GetActiveWindow(), IDD_MESSAGE_WINDOW,
                                                 "Please wait while the stock details are updated", FALSE,
                                                 "Tarvello Order Processing");
        }
        CString list = ids;
        // A list such as ",5,7" would otherwise put an empty item first in the IN clause.
        list.TrimLeft(",");
        if (!IsIdList(list)) return result;
        LogDetail("Getting all components for products");
        // Kit sales feed the component levels, so components are recalculated along with the
        // products asked for. An empty list stays empty because it already covers every product.
        if (!list.IsEmpty()) list = AppendToCommaList(list, CollectComponentIds(list, 0));
        CString sql =
            "SELECT nID, nStockCalcMode, nReorderDays, nStockCalcDays, nStockPackSize, bAddLeadTime, nLeadTimeDays, "
            "nMinimumLevel, nReorderStockLvl, nOutOfStockLvl, nCurrentStock FROM TProductMain WHERE "
            "bUseStockControl <> 0 AND bUseStockDays <> 0 AND nState = 0";
        if (!list.IsEmpty()) sql += " AND nID IN (" + list + ")";
        struct Level {
            long id, reorder, outOfStock;
        };
        std::vector<Level> changed;
        std::vector<std::vector<long>> rows;
        {
            CRecordset rs(&db.m_database);
            rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
            CString v;
            for (; !rs.IsEOF(); rs.MoveNext()) {
                // The index follows the SELECT list, so r[8] and r[9] are the stored reorder and
                // out-of-stock levels and r[10] the current stock. A column added anywhere but at
                // the end shifts them.
                std::vector<long> row(11);
                for (short i = 0; i < 11; ++i) {
                    rs.GetFieldValue(i, v);
                    row[static_cast<size_t>(i)] = atol(v);
                }
                rows.push_back(row);
            }
        }
        for (const std::vector<long>& r : rows) {
            long outOfStock = r[9];
            long reorder = CalculateReorderLevel(static_cast<int>(r[1]), r[2], r[3], r[4], r[5] != 0, r[6], r[0], r[7],
                                                 &outOfStock, r[10]);
            // Products already at their calculated levels are neither written nor returned, even
            // when their stock is low.
            if (reorder == r[8] && outOfStock == r[9]) continue;
            changed.push_back({r[0], reorder, outOfStock});
            if (outOfStock > r[10]) {
                CString id;
                id.Format("%ld", r[0]);
                result = AppendToCommaList(result, id);
            }
        }
        // Takes the wait window down before a message box can appear.
        wait.reset();
        if (changed.empty()) {
            if (quiet) theLog.AppendLogLine("No products need their stock reorder levels updating", false, false);
            else AfxMessageBox("No Products were found to update reorder levels for", MB_OK | MB_ICONINFORMATION);
        } else {
            CString line;
            line.Format("%ld products need their stock updating", static_cast<long>(changed.size()));
            if (quiet) theLog.AppendLogLine(line, false, false);
            for (const Level& l : changed)
                ExecuteBound(db,
                             "UPDATE TProductMain SET nReorderStockLvl = ?, nOutOfStockLvl = ? WHERE nID = ? AND "
                             "nState = 0",
                             {BoundLong(l.reorder), BoundLong(l.outOfStock), BoundLong(l.id)});
            if (!quiet) AfxMessageBox("Products reorder levels have been updated", MB_OK | MB_ICONINFORMATION);
        }
        // Ends the log indent first, so the closing line stands level with the opening one.
        indent.reset();
        if (quiet) theLog.AppendLogLine("Completed Automatic Stock Reorder Levels Calculations", false, false);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
