// SKU patterns of the SKU map: wildcard ("?") and partial ("CARTON#") platform
// SKUs matched against an order line's SKU, with their program-wide cache.
#pragma once

#include "database/DatabaseConnection.h"

// The product id of the first map row whose SKU matches (exactly, as a
// partial SKU ending in the marker, or with "?" wildcards), or -1; -1 unless
// "OtherUseWildCards" is on.
long MatchSkuPattern(CDatabaseConnection& connection, const CString& sku);
// The three settings of the match, for callers that read them once.
struct CSkuPatternSettings {
    bool wildcards = false;  // "OtherUseWildCards"
    bool partial = false;    // "OtherUsePartialSKUs"
    CString marker;          // "OtherUsePartialSKUsText"
};
CSkuPatternSettings ReadSkuPatternSettings();
long MatchSkuPattern(CDatabaseConnection& connection, const CString& sku, const CSkuPatternSettings& settings);
// Reads the map rows into the cache; marker is the partial-SKU marker text.
void LoadSkuPatternCache(CDatabaseConnection& connection, const CString& marker);
// Forgets the cache when TProductMap has changed since it was built (its row
// count or highest id differ), so the maps other programs added match too.
void CheckSkuPatternCache(CDatabaseConnection& connection);
// Forgets the cache (after map rows are added or removed); built again at the next match.
void FreeSkuPatternCache();
