// The entries of the date and shop combos above the order list: what each
// offers and the value its item stands for.
#pragma once

#include <vector>

#include "platform/CString.h"

struct CDateChoice {
    const char* text;
    // The bit of "MasterDateCriteria" that offers it, and its date range code.
    int bit;
    int code;
};
// The entries a "MasterDateCriteria" mask offers, in combo order; with the
// "Ignore" flag first "Ignore" (code 0).
std::vector<CDateChoice> GetDateChoices(int mask, bool withIgnore);
// The label of the date combo for "DateFormatToUse".
CString GetDateColumnLabel(int dateFormatToUse);

// Which import types (codes 0 to 28) the shop-type list offers: all but 12, 14 and 15.
struct CImportTypeFlags {
    bool offered[29];
    CImportTypeFlags();
    // The code at a position of the list, counting only the offered codes; 0 for a position past them or below 0.
    int TypeOfListIndex(int position) const;
};

struct CShopChoice {
    CString text;
    // The import type the entry stands for (0 for "All" and sales names).
    int importTypeCode = 0;
};
// "All", then the offered import types 1 to 28 that have a name (by type),
// or the sales names of the saved import settings (by sales name). A type
// without a name ends the types file, so the entries' positions stay those
// of `CImportTypeFlags::TypeOfListIndex`.
std::vector<CShopChoice> GetShopChoices(bool bySalesName, const CImportTypeFlags& offered = CImportTypeFlags());
// The sales names of the saved import settings "ImportSettings0", 1 ... up to
// the first empty one: each the text between its last "[" and the next "]".
std::vector<CString> ReadSavedSalesNames();
