// Removing chosen SKU maps.
#include "products/ProductSkuMapRemoval.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "products/ProductWrite.h"
#include "products/SellingPlatforms.h"
#include "products/SkuPatterns.h"

namespace {

struct MapRow {
    long id;
    CString sku;
    long platform;
};

// One product's maps out: its platform columns without their SKUs, then the rows.
bool RemoveMapsOfProduct(CDatabaseConnection& db, long productId, const std::vector<MapRow>& maps) {
    return RunProductWrite(db, "There was a problem updating the not used Order Type SKUS", [&]() {
        std::map<CString, CString> columns;  // column name (from the platform list) -> its text
        CString ids;
        for (const MapRow& m : maps) {
            const CString column = SkuColumnOfNumber(m.platform);
            if (!columns.count(column)) {
                CString text;
                ProductQuery(db, LockingRead("SELECT " + column + " FROM TProductMain WHERE nID = ?"),
                             {BoundLong(productId)}, text);
                columns[column] = text;
            }
            columns[column] = RemoveFromBracketList(columns[column], m.sku);
            ids.AppendFormat(ids.IsEmpty() ? "%ld" : ",%ld", m.id);
        }
        for (const auto& [column, text] : columns)
            ProductExec(db, "UPDATE TProductMain SET " + column + " = ? WHERE nID = ?",
                        {BoundText(text), BoundLong(productId)});
        ProductExec(db, WithIdList("DELETE FROM TProductMap WHERE nID IN (%s)", ids), {});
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
            if (batch.IsEmpty()) break;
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
            for (const CStringArray& r : rows) byProduct[atol(r[1])].push_back({atol(r[0]), r[2], atol(r[3])});
            for (const auto& [productId, maps] : byProduct)
                if (RemoveMapsOfProduct(db, productId, maps)) removed += static_cast<long>(maps.size());
        }
    } catch (...) {
        ReportCurrentException();
    }
    FreeSkuPatternCache();
    return removed;
}
