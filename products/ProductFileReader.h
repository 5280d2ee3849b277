// CProductFileReader: the base of the product and stock file readers: the
// file, its import mode, one row of values, the product record that writes
// the rows, and the mapping of any delimited file with a header line onto
// one fixed column layout.
#pragma once

#include "platform/Collections.h"
#include "products/ProductRecord.h"

class CProductFileReader {
public:
    // mode 0: only new products; 1: add or update, matched by SKU (IDs ignored);
    // 2: add or update, matched by ID. kind: 4 product data files, 2 the
    // Amazon product downloads (the only kind that uses an ID list).
    CProductFileReader(const CString& path, int mode, BOOL onlyNonEmpty, int kind);
    virtual ~CProductFileReader();
    CProductFileReader(const CProductFileReader&) = delete;
    CProductFileReader& operator=(const CProductFileReader&) = delete;

    virtual int Import(CString& importedIds, long connectId, const CString& name) = 0;

    // The path of the file in the expected layout: path itself when its header
    // is already expectedHeader, else path + "RM" rewritten column by column
    // (the source deleted once the rewrite is written whole).
    CString ReadProductStockFile(const CString& path, const CString& expectedHeader, const CString& mainField,
                                 char quote, bool keepQuotes, char delimiter, bool quotesOnlyAtStart, CString idList);
    // The value without the quotes around it (the last character goes only when it is a quote too).
    static CString StripQuotes(const CString& value);

protected:
    int m_nMode;
    BOOL m_bOnlyNonEmpty;
    int m_nKind;
    CString m_strPath;
    CStringArray m_astrValues;
    CString m_strNextSku;
    CProductRecord m_product;
};
