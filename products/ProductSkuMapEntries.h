// A product's SKU maps as the product sheet holds them in memory: loaded from
// TProductMap, changed on the sheet, checked against their shops, and the
// per-platform SKU columns (product values 61-73) made from them.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/Collections.h"
#include "products/RemoteProcess.h"

class CDatabaseConnection;
class CProductRecord;

struct ProductSkuMapEntry {
    CString sku;
    long sellingPlatform = 0;  // the order type
    CString item;              // the shop's item id
    long connectId = -1;       // -1: no website connection
    CString name;              // shown as "Comment"
    bool removed = false;      // deleted on the sheet; the save deletes its row
    long mapId = -1;           // TProductMap.nID; -1 until the save inserts the row
    bool linkFailed = false;   // set by CheckSkuMapLinks
};

// Every map of the product (all of them, in nID order); empty for none or a failed read (reported).
std::vector<ProductSkuMapEntry> LoadProductSkuMaps(CDatabaseConnection& db, long productId);

// The 13 per-platform SKU lists in product value order (61 sActinic ... 73 sXCart): each live entry's SKU in
// brackets, once, in the column of its selling platform (SkuColumnOfNumber: 13 is sXCart, 0, 6 and 14 up are
// sTarvello); removed entries, empty SKUs and negative platforms are left out. A SKU that would take its list
// beyond 254 characters is left out whole and logged.
using PlatformSkuLists = std::array<CString, 13>;
PlatformSkuLists MakePlatformSkuLists(const std::vector<ProductSkuMapEntry>& entries);
// The lists into the record's product values 61-73.
void SetPlatformSkuValues(CStringArray& values, const PlatformSkuLists& lists);
// The product's 13 columns set to the lists in one bound UPDATE; throws CDBException* on failure.
void WritePlatformSkuColumns(CDatabaseConnection& db, long productId, const PlatformSkuLists& lists);
// The product's columns made again from its TProductMap rows, in one product write (combining products
// ends with it); FALSE, reported, when that failed.
BOOL RebuildPlatformSkuColumns(CDatabaseConnection& db, long productId);

// Checks every entry, removed ones included, with a connection id above 0 and an item id: linked when the item
// is known, else when the product record's FetchWebsiteDetails confirms it in check-only mode; each entry's
// linkFailed says the outcome. progress (may be empty) gets each entry's index after its check. Nothing is
// written or removed.
void CheckSkuMapLinks(CProductRecord& record, long productId, std::vector<ProductSkuMapEntry>& entries,
                      const std::function<void(int index)>& progress);
