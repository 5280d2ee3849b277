// Removing chosen SKU maps.
#include "products/ProductSkuMapRemoval.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/ProductRecordsets.h"
#include "products/ProductWrite.h"
#include "products/SellingPlatforms.h"
#include "products/SkuPatterns.h"

namespace {

// Deletes chosen rows of TProductMap, takes their SKUs out of the platform columns of
// TProductMain, and can log such rows as a section. The ids are taken off the list batch by batch,
// the rows of a batch are grouped by product, and each group gets its own RunProductWrite call.
// Inside that call the map rows go first, so that the query for the remaining maps returns just
// those that stay. The SKU pattern cache is freed once, after the last batch.
struct MapRow {
    long id;
    CString sku;
    long platform;
};

// One product's maps out: the rows, then its platform columns without their SKUs; a SKU that a map left in
// place still holds in the same column (a duplicate's original) stays.
bool RemoveMapsOfProduct(CDatabaseConnection& db, long productId, const std::vector<MapRow>& maps) {
    return RunProductWrite(db, "There was a problem updating the not used Order Type SKUS", [&]() {
        CString ids;
        // The first id goes in bare and later ones with a leading comma, so 7, 9 and 12 become
        // "7,9,12".
        for (const MapRow& m : maps) ids.AppendFormat(ids.IsEmpty() ? "%ld" : ",%ld", m.id);
        ProductExec(db, WithIdList("DELETE FROM TProductMap WHERE nID IN (%s)", ids), {});
        std::vector<CStringArray> kept;
        // A failed read has to end the write here: an empty kept list would look as if no map held
        // the SKUs any more.
        if (!QueryBoundRows(db, "SELECT sSKU, nSellingPlatform FROM TProductMap WHERE nProductID = ?",
                            {BoundLong(productId)}, kept))
            return false;
        std::map<CString, CString> columns;  // column name (from the platform list) -> its text
        for (const MapRow& m : maps) {
            const CString column = SkuColumnOfNumber(m.platform);
            // Each column is read once and then edited in memory. With two maps on one column, the
            // second removal works on the text that the first one left.
            if (!columns.count(column)) {
                CString text;
                ProductQuery(db, LockingRead("SELECT " + column + " FROM TProductMain WHERE nID = ?"),
                             {BoundLong(productId)}, text);
                columns[column] = text;
            }
            // Columns are compared, not platform numbers, so a remaining map of another platform
            // number still protects the SKU when both numbers lead to the same column.
            const bool stillMapped = std::any_of(kept.begin(), kept.end(), [&](const CStringArray& k) {
                return k[0] == m.sku && SkuColumnOfNumber(atol(k[1])) == column;
            });
            if (!stillMapped) columns[column] = RemoveFromBracketList(columns[column], m.sku);
        }
        for (const auto& [column, text] : columns)
            ProductExec(db, "UPDATE TProductMain SET " + column + " = ? WHERE nID = ?",
                        {BoundText(text), BoundLong(productId)});
        return true;
    }) != FALSE;
}

}  // namespace

long RemoveProductSkuMaps(CDatabaseConnection& db, const CString& mapIds, int batchSize,
                          std::vector<int>* batchSizes) {
    long removed = 0;
    try {
        g_nErrorCode = -22814;
        CString rest = mapIds;
        while (!rest.IsEmpty()) {
            CString batch;
            rest = TakeListItems(rest, batch, batchSize);
            // A rest that yields no items would otherwise keep the loop running.
            if (batch.IsEmpty()) break;
            // One more than the commas: "4,8,15" counts as 3. These are the ids asked for, whether
            // or not a row exists for each.
            if (batchSizes)
                batchSizes->push_back(static_cast<int>(std::count(batch.str().begin(), batch.str().end(), ',')) + 1);
            std::vector<CStringArray> rows;
            if (!QueryBoundRows(db,
                                WithIdList("SELECT nID, nProductID, sSKU, nSellingPlatform FROM TProductMap WHERE nID "
                                           "IN (%s) ORDER BY nProductID, nID",
                                           batch),
                                {}, rows))
                continue;
            std::map<long, std::vector<MapRow>> byProduct;
            // Ids without a row drop out here and are not counted as removed.
            for (const CStringArray& r : rows) byProduct[atol(r[1])].push_back({atol(r[0]), r[2], atol(r[3])});
            for (const auto& [productId, maps] : byProduct)
                if (RemoveMapsOfProduct(db, productId, maps)) removed += static_cast<long>(maps.size());
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Placed after the catch, so the cache is also freed when an exception cut the work short; the
    // count then covers the products done before it.
    FreeSkuPatternCache();
    return removed;
}

void LogSkuMapSection(CDatabaseConnection& db, const CString& mapIds, const char* title, const char* dashes) {
    // The ids become part of the filter text, not bound values, so a list that IsSqlIdList rejects
    // logs nothing.
    if (mapIds.IsEmpty() || !IsSqlIdList(mapIds)) return;
    CDBProductMapping maps(&db.m_database);
    maps.m_strFilter = WithIdList("[TProductMap].[nID] IN (%s)", mapIds);
    maps.m_strSort = "nProductID";
    if (!maps.Open()) return;
    for (const char* line : {"*", "*", title, dashes, "*", "*"}) theLog.AppendLogLine(line, false, false);
    for (; !maps.IsEOF(); maps.MoveNext()) {
        CString line;
        line.Format("%s: SKU = %s : ID : %s", maps.m_sName.GetString(), maps.m_sSKU.GetString(),
                    maps.m_sItem.GetString());
        theLog.AppendLogLine(line, false, false);
    }
    maps.Close();
    for (const char* line : {"*", "*"}) theLog.AppendLogLine(line, false, false);
}
