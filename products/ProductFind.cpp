// CProductRecord: the platform tables and the product look-up by platform SKU.
#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "products/ProductRecord.h"

namespace {
// Translates a platform index into the platform number and SKU column used by the product tables,
// and finds a product's main SKU from a platform's SKU. Both tables are read by the same index but
// differ in length, so each look-up has its own fallback. The order is not plain counting: index 4
// is platform 6 and index 5 is platform 5.
const long kSellingPlatforms[] = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 20, 13};
const char* const kSkuColumns[] = {"sEbay",       "sAmazon_mp",  "sAmazon_sc",  "sPlaytrade", "sTarvello",
                                   "sRoman_cart", "sEbid",       "sOscommerce", "sActinic",   "sCube_cart",
                                   "sInterspire", "sEdirectory", "sXCart"};
}  // namespace

long CProductRecord::SellingPlatformOfIndex(int platformIndex) {
    if (platformIndex < 0) platformIndex = 0;
    // Index 15 gives 14, and a negative index is read as 0, giving platform 1.
    const int listed = static_cast<int>(sizeof(kSellingPlatforms) / sizeof(kSellingPlatforms[0]));
    // 15 and above: the further order types 14 on.
    return platformIndex < listed ? kSellingPlatforms[platformIndex] : platformIndex - 1;
}

CString CProductRecord::SkuColumnOfIndex(int platformIndex) {
    if (platformIndex < 0) platformIndex = 0;
    const int listed = static_cast<int>(sizeof(kSkuColumns) / sizeof(kSkuColumns[0]));
    return platformIndex < listed ? kSkuColumns[platformIndex] : "sTarvello";
}

CString CProductRecord::FindProduct(int platformIndex, const CString& platformSku, const CString& defaultSku) {
    if (platformIndex == -1 || platformSku.IsEmpty()) return defaultSku;
    try {
        g_nErrorCode = -1241;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return defaultSku;
        // A column name cannot be a bound parameter, so it is joined into the SQL; it comes only
        // from the fixed table, never from the caller's text.
        CString column = SkuColumnOfIndex(platformIndex);
        long id = QueryBoundLong(
            db, SqlLimitOne("SELECT TOP 1 nProductID FROM TProductMap WHERE sSKU = ? AND nSellingPlatform = ?"),
            {BoundText(platformSku), BoundLong(SellingPlatformOfIndex(platformIndex))});
        // Tried when the SKU map has no match. The column may hold several SKUs in brackets: [AB1]
        // is found in [AB1][AB2] but not in [AB12].
        if (id == -1)
            id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE INSTR(" + column + ", ?) > 0 AND nState = 0",
                                {BoundText("[" + platformSku + "]")});
        if (id == -1)
            id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE " + column + " = ? AND nState = 0",
                                {BoundText(platformSku)});
        if (id == -1) return defaultSku;
        CString sku;
        bool found = false;
        // The map query does not look at the state, so a mapped product whose state is not 0 drops
        // out here and gives the default SKU.
        QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ? AND nState = 0", {BoundLong(id)}, sku, &found);
        return found ? sku : defaultSku;
    } catch (...) {
        ReportCurrentException();
        return defaultSku;
    }
}
