// The settings a product record works by, read from the registry.
#include "products/ProductRecordSettings.h"

#include "core/RegistryKey.h"

// Each registry read falls back to the value the struct's own member starts with; the SKU patterns
// come from ReadSkuPatternSettings, and stockDefaults is left null for the caller to fill.
CProductRecordSettings ReadProductRecordSettings() {
    CProductRecordSettings s;
    CRegistryKey reg;
    s.holdsStock = reg.ReadInt(REG_PRODUCT_TVLO, "", "OtherProductHoldsStock", 0);
    s.stockInBatchesOnReport = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsStockInBatchesOnReport", true);
    s.useCurrentStock = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsStockUseCurrentStock", false);
    s.logStockInfo = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", false);
    s.patterns = ReadSkuPatternSettings();
    return s;
}
