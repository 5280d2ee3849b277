// CProductRecord: kit stock kept in step with the stock of its components,
// walking down the component lists and up through the kits that use them.
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"

namespace {
// Marks the record's kit walk as running inside its own transaction; what the
// walk read of the kits and the kits it climbed go with it (a walk that runs
// again reads and climbs them again).
template <class Rows>
struct CKitWriteScope {
    CKitWriteScope(BOOL& flag, Rows& rows, CString& processed) : m_flag(flag), m_rows(rows), m_processed(processed) {
        m_flag = TRUE;
        m_rows.reset();
        m_processed.Empty();
    }
    ~CKitWriteScope() {
        m_flag = FALSE;
        m_rows.reset();
    }
    BOOL& m_flag;
    Rows& m_rows;
    CString& m_processed;
};

// One level more of kits climbed, for as long as the climb runs.
struct CClimbDepth {
    explicit CClimbDepth(int& depth) : m_depth(++depth) {}
    ~CClimbDepth() { --m_depth; }
    int& m_depth;
};

// Kits above kits followed at most when a kit is climbed again.
constexpr int kMaxClimbDepth = 100;

// A kit never shows more than this.
constexpr long kMaxKitStock = 32767;
// Component levels followed at most.
constexpr int kMaxCollectDepth = 50;

CString Key(long id) {
    CString key;
    key.Format("[%ld]", id);
    return key;
}

// Ids of a comma list, whole numbers only (the list goes into an IN clause).
CString WholeNumberList(const CString& list) {
    CString clean;
    int start = 0;
    for (int i = 0; i <= list.GetLength(); ++i) {
        if (i < list.GetLength() && list[i] != ',') continue;
        CString item = list.Mid(start, i - start);
        item.Trim();
        start = i + 1;
        if (item.IsEmpty()) continue;
        bool number = true;
        for (int k = 0; k < item.GetLength(); ++k)
            if (!(item[k] >= '0' && item[k] <= '9') && !(k == 0 && item[k] == '-')) number = false;
        if (!number) continue;
        // Appended in place: an import's list of changed products runs to many thousand ids.
        if (!clean.IsEmpty()) clean += ",";
        clean += item;
    }
    return clean;
}

struct KitRow {
    long id = 0, stock = 0;
    CString sku, title, ids, qtys;
};

// Live products with their default details row, by a fixed condition and bound values.
std::vector<KitRow> ReadProducts(CDatabaseConnection& db, const CString& condition, const CDBParams& params) {
    std::vector<KitRow> rows;
    CRecordset rs(&db.m_database);
    rs.m_params = params;
    rs.Open(CRecordset::forwardOnly,
            "SELECT TProductMain.nID, TProductMain.nCurrentStock, TProductMain.sSKU, TProductMinor.sTitle, "
            "TProductMain.sComponentID, TProductMain.sComponentQty FROM TProductMain INNER JOIN TProductMinor ON "
            "TProductMain.nID = TProductMinor.nID WHERE " +
                condition + " ORDER BY TProductMain.nID, TProductMinor.nSubID",
            CRecordset::none);
    CString v;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        KitRow row;
        rs.GetFieldValue(0, v);
        row.id = atol(v);
        if (!rows.empty() && rows.back().id == row.id) continue;  // one row per product
        rs.GetFieldValue(1, v);
        row.stock = atol(v);
        rs.GetFieldValue(2, row.sku);
        rs.GetFieldValue(3, row.title);
        rs.GetFieldValue(4, row.ids);
        rs.GetFieldValue(5, row.qtys);
        rows.push_back(row);
    }
    return rows;
}

// The kits whose component list names the product.
std::vector<KitRow> KitsNaming(const std::vector<KitRow>& kits, long id) {
    std::vector<KitRow> found;
    const CString key = Key(id);
    for (const KitRow& kit : kits)
        if (kit.ids.Find(key) >= 0) found.push_back(kit);
    return found;
}
}  // namespace

struct CProductRecord::KitParents {
    std::vector<KitRow> rows;
};

const CProductRecord::KitParents& CProductRecord::KitsFollowingComponents(CDatabaseConnection& db) {
    if (!m_pKitParents) {
        // Every row the per-component condition INSTR(sComponentID, '[id]') can match holds a "[".
        auto parents = std::make_shared<KitParents>();
        parents->rows = ReadProducts(db,
                                     "INSTR(TProductMain.sComponentID, ?) > 0 AND TProductMain.bUseStockControl <> 0 "
                                     "AND TProductMain.bUpdateFromComponents <> 0 AND TProductMain.nState = 0",
                                     {BoundText("[")});
        m_pKitParents = std::move(parents);
    }
    return *m_pKitParents;
}

CString CProductRecord::RunKitWrite(CDatabaseConnection& db, const char* failureText,
                                    const std::function<CString()>& walk) {
    CString result;
    // The whole walk is one transaction (or runs in the caller's): a failure
    // anywhere in it leaves no kit half recomputed.
    if (!RunProductWrite(db, failureText, [&]() {
            CKitWriteScope scope(m_bInKitWrite, m_pKitParents, m_strProcessedIds);
            m_nClimbDepth = 0;
            result = walk();
            return true;
        })) {
        m_bStockWriteFailed = TRUE;
        result.Empty();
    }
    return result;
}

CString CProductRecord::CheckComponentStock(const CString& ids, CString visited, BOOL reportUnchanged) {
    CString result;
    try {
        g_nErrorCode = -1258;
        CDatabaseConnection& db = *Connection();
        CString list = WholeNumberList(ids);
        if (list.IsEmpty() || !db.IsOpen()) return result;
        if (!m_bInKitWrite)
            return RunKitWrite(db, "Unable to update the stock of kits",
                               [&]() { return CheckComponentStock(ids, visited, reportUnchanged); });
        if (list.Find(',') < 0) visited += Key(atol(list));
        for (const KitRow& row :
             ReadProducts(db, "TProductMain.nID IN (" + list + ") AND TProductMain.nState = 0", {})) {
            LogDetail(row.sku + ":" + row.title + " needs its stock level checking");
            bool any = false;
            int position = -2;
            for (;;) {
                CString item = GetNextDelimited(row.ids, position);
                if (position == -1) break;
                long component = atol(item);
                if (component <= 0) continue;
                if (!any) LogDetail("There are components that need checking");
                any = true;
                if (visited.Find(Key(component)) >= 0) {
                    LogDetail("This product has already been used as a component of this product");
                    continue;
                }
                result = AppendToCommaList(result,
                                           CheckComponentStock(ProductNumberText(component), visited, reportUnchanged));
            }
            if (!any) {
                LogDetail("There are no components so update all products that use this product as component");
                m_strProcessedIds += Key(row.id);
                result =
                    AppendToCommaList(result, UpdateParentsOfComponent(ProductNumberText(row.id), reportUnchanged));
            }
        }
    } catch (...) {
        // Inside the walk a failure goes to its transaction, which rolls back and tries again when busy.
        if (m_bInKitWrite) throw;
        ReportCurrentException();
    }
    return result;
}

CString CProductRecord::UpdateParentsOfComponent(CString ids, BOOL reportUnchanged) {
    CString result;
    try {
        g_nErrorCode = -1259;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return result;
        if (!m_bInKitWrite)
            return RunKitWrite(db, "Unable to update the stock of kits",
                               [&]() { return UpdateParentsOfComponent(ids, reportUnchanged); });
        CClimbDepth depth(m_nClimbDepth);
        CString list = WholeNumberList(ids);
        int start = 0;
        for (int i = 0; i <= list.GetLength(); ++i) {
            if (i < list.GetLength() && list[i] != ',') continue;
            long id = atol(list.Mid(start, i - start));
            start = i + 1;
            // Found among the kits read once for the walk, not by a search of every product for each id.
            std::vector<KitRow> kits = KitsNaming(KitsFollowingComponents(db).rows, id);
            if (kits.empty() && m_bLogDetails) {
                CString sku, title;
                ProductSkuAndTitle(db, id, sku, title);
                LogDetail(sku + ":" + title + " is not used as a component");
            }
            for (const KitRow& kit : kits) {
                LogDetail(kit.sku + ":" + kit.title + " needs its stock level checking");
                LogDetail("All components have been updated so update stock for this product");
                m_bKitWritten = FALSE;
                result = AppendToCommaList(
                    result, UpdateStockFromComponents(kit.id, kit.ids, kit.qtys, kit.stock, reportUnchanged));
                // A kit this walk climbed already is climbed again only when its
                // stock changed (another path up reached it): a cycle of kits stops
                // once their stock settles.
                if (m_strProcessedIds.Find(Key(kit.id)) >= 0) {
                    if (!m_bKitWritten) continue;
                    if (m_nClimbDepth >= kMaxClimbDepth) {
                        CString line;
                        line.Format("Kit %ld is not climbed again: its kits go deeper than %d levels", kit.id,
                                    kMaxClimbDepth);
                        theLog.AppendLogLine(line, false, true);
                        continue;
                    }
                } else {
                    m_strProcessedIds += Key(kit.id);
                }
                result =
                    AppendToCommaList(result, UpdateParentsOfComponent(ProductNumberText(kit.id), reportUnchanged));
            }
        }
    } catch (...) {
        // Inside the walk a failure goes to its transaction, which rolls back and tries again when busy.
        if (m_bInKitWrite) throw;
        ReportCurrentException();
    }
    return result;
}

CString CProductRecord::UpdateStockFromComponents(long kitId, const CString& componentIds, const CString& componentQtys,
                                                  long currentStock, BOOL reportUnchanged) {
    try {
        g_nErrorCode = -1260;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return CString();
        if (!m_bInKitWrite)
            return RunKitWrite(db, "Unable to update the stock of a kit", [&]() {
                return UpdateStockFromComponents(kitId, componentIds, componentQtys, currentStock, reportUnchanged);
            });
        CLogIndentScope indent(theLog);
        LogDetail("Checking components of product");
        std::vector<long> ids = ComponentNumbers(componentIds);
        std::vector<long> qtys = ComponentNumbers(componentQtys);
        long kitStock = kMaxKitStock;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] <= 0) continue;
            long needed = i < qtys.size() ? qtys[i] : 0;
            if (needed == 0) {
                CString line;
                line.Format("Kit %ld has no quantity for its component %ld: 1 is used", kitId, ids[i]);
                theLog.AppendLogLine(line, false, true);
                needed = 1;
            }
            // The component's stock as stored now, locked until the kit is written.
            CString value;
            bool found =
                ProductQuery(db, LockingRead("SELECT nCurrentStock FROM TProductMain WHERE nID = ? AND nState = 0"),
                             {BoundLong(ids[i])}, value);
            long stock = found ? atol(value) : 0;
            long quotient = stock / needed;
            CString sku, title, line;
            ProductSkuAndTitle(db, ids[i], sku, title);
            line.Format("%s:%s has a stock level of %ld and %ld are needed for this product (=%ld)", sku, title, stock,
                        needed, quotient);
            LogDetail(line);
            if (quotient < kitStock) kitStock = quotient;
        }
        if (kitStock < 0) kitStock = 0;
        CString line;
        // Compared with the kit's stock as stored now (the caller's value may be older).
        CString stored;
        if (ProductQuery(db, LockingRead("SELECT nCurrentStock FROM TProductMain WHERE nID = ?"), {BoundLong(kitId)},
                         stored))
            currentStock = atol(stored);
        if (kitStock == currentStock) {
            line.Format("Stock level has not changed (%ld)", kitStock);
            LogDetail(line);
            return reportUnchanged ? ProductNumberText(kitId) : CString();
        }
        line.Format("Update stock level to %ld", kitStock);
        LogDetail(line);
        ProductExec(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?",
                    {BoundLong(kitStock), BoundLong(kitId)});
        m_bKitWritten = TRUE;
        if (m_pKitParents)
            for (KitRow& kit : m_pKitParents->rows)
                if (kit.id == kitId) kit.stock = kitStock;
        LogStockRow(&db, FALSE, "", kitId, 1, "Components", 0, kitStock);
        return ProductNumberText(kitId);
    } catch (...) {
        // Inside the walk a failure goes to its transaction, which rolls back and tries again when busy.
        if (m_bInKitWrite) throw;
        ReportCurrentException();
        return CString();
    }
}

CString CProductRecord::CollectComponentIds(CString ids, int depth) {
    CString result;
    try {
        if (++depth >= kMaxCollectDepth) return result;
        CString list = WholeNumberList(ids);
        if (list.IsEmpty()) return result;
        CDatabaseConnection& db = *Connection();
        for (const KitRow& row : ReadProducts(db,
                                              "TProductMain.bUseStockControl <> 0 AND TProductMain.bUseStockDays <> 0 "
                                              "AND TProductMain.nID IN (" +
                                                  list + ")",
                                              {})) {
            LogDetail("New Component found ([" + row.sku + "]:" + row.title + ")");
            int position = -2;
            for (;;) {
                CString item = GetNextDelimited(row.ids, position);
                if (position == -1) break;
                if (atol(item) > 0) result = AppendToCommaList(result, ProductNumberText(atol(item)));
            }
        }
        result = AppendToCommaList(result, CollectComponentIds(result, depth));
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
