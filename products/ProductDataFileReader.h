// CProductDataFileReader: reads product data files (a product file the user
// picks, or a website's stock download) into the products, columns matched by
// name, with counters of the products added, updated and maps added.
#pragma once

#include "products/ProductFileReader.h"

class CProductDataFileReader : public CProductFileReader {
public:
    // skuFilter: "[sku]" entries, only their rows are read; replacementHeader:
    // when given, replaces the file's first line.
    CProductDataFileReader(const CString& path, int mode, BOOL onlyNonEmpty, const CString& skuFilter,
                           const CString& replacementHeader);
    // The rows processed; importedIds receives the ids written, joined with ",".
    int Import(CString& importedIds, long connectId, const CString& name) override;
    // The header this reader expects: the product data file's, with "NASellingPlatform".
    static CString ExpectedHeader();

    int m_nUpdated = 0;
    int m_nAdded = 0;
    int m_nMapsAdded = 0;
    BOOL m_bStockOnly = FALSE;
    int m_nPlatform = -1;
    CString m_strSkuFilter;
    CString m_strReplacementHeader;
};
