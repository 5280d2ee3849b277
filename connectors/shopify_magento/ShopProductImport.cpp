// Pieces the shops' product imports share.
#include "connectors/shopify_magento/ShopProductImport.h"

#include "core/RegistryKey.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"

// Reads the import's detail settings from the registry and fills record columns by name. Detail
// numbers the caller gave stay untouched, while the scale text is read on every call.
CString ReadProductImportDetails(bool detailsGiven, int& details1, int& details2) {
    CRegistryKey key;
    if (!detailsGiven) {
        details1 = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 65527);
        details2 = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 3);
    }
    return key.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "30");
}

void SetProductColumn(CProductRecord& record, const char* column, const CString& value) {
    // A negative index means an unknown name and must not reach the array.
    const int index = FindProductColumn(column);
    if (index >= 0) record.m_astrValues[index] = value;
}
