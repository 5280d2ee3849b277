// A website's downloaded product data file read into the products.
#include "products/WebsiteProductFile.h"

#include <algorithm>

#include "products/ProductDataFileReader.h"

// Turns the caller's settings into one run of CProductDataFileReader and the reader's counters
// into a summary line. With stockOnly the match mode is 1, updating is on and the replacement
// header is dropped, whatever the caller set. Otherwise matchMode is held to 0 to 2, so 5 becomes
// 2.
int ImportWebsiteProductFile(const WebsiteProductFile& file, CString& summary, CString* importedIds) {
    // Stock levels match by SKU; only the non-empty values are written.
    const int mode = file.stockOnly ? 1 : std::clamp(file.matchMode, 0, 2);
    CProductDataFileReader reader(file.path, mode, file.stockOnly || file.updateExisting ? TRUE : FALSE, file.skuList,
                                  file.stockOnly ? CString() : file.replacementHeader);
    // Set before Import, which does the reading.
    reader.m_bStockOnly = file.stockOnly ? TRUE : FALSE;
    reader.m_nPlatform = file.platform;
    CString ids;
    // A negative result becomes 0, in the summary as well as in the return value.
    const int processed = std::max(0, reader.Import(ids, file.connectId, file.websiteName));
    if (importedIds) *importedIds = ids;
    if (file.stockOnly) {
        summary.Format("%ld stock level%s updated", static_cast<long>(reader.m_nUpdated),
                       reader.m_nUpdated == 1 ? "" : "s");
    } else {
        summary.Format("%ld product%s processed (%ld added, %ld updated, %ld SKUs added)", static_cast<long>(processed),
                       processed == 1 ? "" : "s", static_cast<long>(reader.m_nAdded),
                       static_cast<long>(reader.m_nUpdated), static_cast<long>(reader.m_nMapsAdded));
    }
    return processed;
}
