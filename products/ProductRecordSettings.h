// The settings a product record works by, read once by a caller that makes
// many records (an import makes one per order).
#pragma once

#include <memory>

#include "products/SkuPatterns.h"
#include "products/StockDefaults.h"

struct CProductRecordSettings {
    int holdsStock = 0;                  // "OtherProductHoldsStock"
    bool stockInBatchesOnReport = true;  // "OtherOptionsStockInBatchesOnReport"
    bool useCurrentStock = false;        // "OtherOptionsStockUseCurrentStock"
    bool logStockInfo = false;           // "OtherOptionsLogStockInfo"
    CSkuPatternSettings patterns;        // the SKU pattern match
    // The stock defaults of the products the records add; read at each add when not given.
    std::shared_ptr<const StockDefaultValues> stockDefaults;
};
CProductRecordSettings ReadProductRecordSettings();
