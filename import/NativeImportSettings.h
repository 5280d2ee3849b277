// The options of a native import type: the 24 values the options dialog edits
// and the native importer reads, named "NA" + name + the type's id.
#pragma once

#include "platform/CString.h"

struct NativeImportPreset;

struct CNativeImportSettings {
    int nDateFormat = 0;
    CString strNewHeading;  // the standard header when empty or missing
    CString strIgnoreLines = "0";
    CString strSeparator = ",";
    CString strOrderPrefix;
    int nUseNewHeading = 0;
    bool bDontSplitVat = false;
    CString strDontSplitVatLocations = "Guernsey,Jersey,Alderney";
    CString strVatCountryCodes =
        "Belgium,Bulgaria,Czech Republic,Denmark,Germany,Estonia,Ireland,Spain,France,Greece,Italy,Cyprus,Latvia,"
        "Lithuania,Luxembourg,Hungary,Malta,Austria,Poland,Portugal,Romania,Slovenia,Slovak Republic,Finland,Sweden,"
        "United Kingdom,Great Britain,Netherlands";
    bool bSplitVat = false;
    bool bRetailPrices = false;
    bool bVatExclusive = false;
    int nPreset = 0;                        // "NativeImportFormat"
    bool bDifferentInvoiceNumbers = false;  // one plain value shared by every type
    bool bFixupTotals = true;
    bool bNegateDiscount = true;
    int nDiscountTaxRate = 0;  // 0 same tax as orders, 1 the rate below
    CString strDiscountTaxRateRate = "20.0";
    CString strPaidValues;
    CString strUnpaidValues;
    bool bMarkAsPaid = false;
    int nEncoding = 0;  // "NativeUseUTFFormat": 0 ANSI, 1 UTF-8, 2 UTF-16
    bool bUseActualGrandTotal = true;
    bool bUseCustomerDetails = false;

    CNativeImportSettings();
    // "NA" (or "CC" for CubeCart files) + name, with the id when it is above 0.
    static CString ValueName(const char* name, long typeId, const char* prefix = "NA");
    void Load(long typeId, const char* prefix = "NA");
    // Writes the 24 values in their table order.
    void Save(long typeId, const char* prefix = "NA") const;
    // The values a file format preset sets (1 to 22; 0 changes nothing).
    void ApplyPreset(int preset);
};
