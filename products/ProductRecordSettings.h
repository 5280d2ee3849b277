// The settings a product record works by, read once by a caller that makes
// many records (an import makes one per order).
#pragma once

#include "products/SkuPatterns.h"

struct CProductRecordSettings {
    int holdsStock = 0;                  // "OtherProductHoldsStock"
    bool stockInBatchesOnReport = true;  // "OtherOptionsStockInBatchesOnReport"
    bool useCurrentStock = false;        // "OtherOptionsStockUseCurrentStock"
    bool logStockInfo = false;           // "OtherOptionsLogStockInfo"
    CSkuPatternSettings patterns;        // the SKU pattern match
};
CProductRecordSettings ReadProductRecordSettings();
