// The product sheet's save: the values its pages wrote into one product
// record and its SKU map entries, stored in one product write.
#pragma once

#include <vector>

#include "products/ProductSkuMapEntries.h"

// CProductRecord::SaveSheet stores the record as the product productId (-1: a new one, keyed by its SKU) for
// the details platform, then the map entries (removed ones deleted), the platform SKU columns made from them and
// the stock of the kits built from it, in one product write under the stock-log source "Manually changed - " and
// the computer's name. saveAsNew stores it as a new product whatever productId is. A new product whose SKU a live
// product has is asked about first ("No": nothing saved). A failure rolls back all of it and says so. On success
// the inserted entries get their map ids and the record's ID value holds the product's id.
struct ProductSheetSaveResult {
    bool saved = false;   // false: nothing was changed (refused, declined or rolled back); the sheet stays open
    long productId = -1;  // the product written; the sheet keeps it for its next save
    bool added = false;   // a new product was inserted
    CString kitsToCheck;  // CheckComponentStock's list for the product
};
