// A website's downloaded product data file read into the products.
#include "products/WebsiteProductFile.h"

#include <algorithm>

#include "core/TextFiles.h"
#include "products/ProductDataFileReader.h"

namespace {

// The file's own header with every column but the SKU and the stock renamed, so that a stock-level import reads
// nothing else of the website's products.
CString StockOnlyHeader(const CString& path) {
    CTextFile in;
    CString header;
    if (!in.Open(path, 1)) return header;
    in.ReadLine(header);
    CString kept;
    int start = 0, column = 0;
    for (int i = 0; i <= header.GetLength(); ++i) {
        if (i < header.GetLength() && header[i] != ',') continue;
        CString name = header.Mid(start, i - start);
        name.Trim();
        name.Trim('"');
        start = i + 1;
        if (name.CompareNoCase("SKU") != 0 && name.CompareNoCase("CurrentStock") != 0) name.Format("NotRead%d", column);
        kept += CString(column++ ? "," : "") + name;
    }
    return kept;
}

}  // namespace

int ImportWebsiteProductFile(const WebsiteProductFile& file, CString& summary, CString* importedIds) {
    // Stock levels match by SKU and leave every other value as it is.
    const int mode = file.stockOnly ? 1 : std::clamp(file.matchMode, 0, 2);
    CProductDataFileReader reader(file.path, mode, file.stockOnly || file.updateExisting ? TRUE : FALSE, file.skuList,
                                  file.stockOnly ? StockOnlyHeader(file.path) : file.replacementHeader);
    reader.m_bStockOnly = file.stockOnly ? TRUE : FALSE;
    reader.m_nPlatform = file.platform;
    CString ids;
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
