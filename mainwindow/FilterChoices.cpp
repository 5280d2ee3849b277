// The entries of the date and shop combos above the order list.
#include "mainwindow/FilterChoices.h"

#include "core/ImportTypes.h"
#include "core/RegistryKey.h"

namespace {

// Builds the entries of the date and shop combos and the label of the date column. Date entries
// are picked from this table by a bit mask and keep the table's order. Shop entries come either
// from the sales names saved in the registry or from the import types that CImportTypeFlags
// offers, and TypeOfListIndex turns a list position back into a type code using the same flags.
const CDateChoice kDateChoices[] = {
    {"Today", 8, 7},
    {"Yesterday", 16, 8},
    {"On or before", 1, 4},
    {"On or after", 2, 5},
    {"On or between", 4, 6},
    {"Equals", 32, 9},
    {"This Week", 64, 21},
    {"Last Week", 512, 24},
    {"This Month", 128, 22},
    {"Last Month", 1024, 25},
    {"This Year", 256, 23},
    {"Last Year", 2048, 26},
    {"Last 7 days", 4096, 27},
    {"Last 10 days", 8192, 28},
    {"Last 30 days", 16384, 29},
    {"Last 60 days", 32768, 30},
    {"Last 90 days", 65536, 31},
    {"More than 7 days", 131072, 32},
    {"More than 10 days", 262144, 33},
    {"More than 30 days", 524288, 34},
    {"More than 60 days", 1048576, 35},
    {"More than 90 days", 2097152, 36},
    {"This week last year", 4194304, 37},
    {"This month last year", 8388608, 38},
};

}  // namespace

std::vector<CDateChoice> GetDateChoices(int mask, bool withIgnore) {
    std::vector<CDateChoice> choices;
    // Its bit is 0, which no mask can select, so it needs its own switch. With mask 9 (8 + 1) the
    // table then gives "Today" and "On or before".
    if (withIgnore) choices.push_back({"Ignore", 0, 0});
    for (const CDateChoice& c : kDateChoices)
        if (mask & c.bit) choices.push_back(c);
    return choices;
}

CString GetDateColumnLabel(int dateFormatToUse) {
    switch (dateFormatToUse) {
    case 1: return "Payment Date:";
    case 2: return "Dispatch Date:";
    case 3: return "Import Date:";
    default: return "Checkout Date:";
    }
}

std::vector<CString> ReadSavedSalesNames() {
    std::vector<CString> names;
    CRegistryKey reg;
    for (int i = 0;; ++i) {
        CString key;
        key.Format("ImportSettings%d", i);
        const CString value = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", key, "");
        // The first empty value ends the search, so the numbering must have no gaps: with
        // ImportSettings2 empty, ImportSettings3 is never read.
        if (value.IsEmpty()) break;
        // The name is taken from the last "[" on: "A [B] [C]" gives "C", and an unclosed "A [B"
        // gives "B". A value without "[" is skipped but does not end the search.
        const int open = value.ReverseFind('[');
        if (open < 0) continue;
        const int close = value.Find(']', open + 1);
        names.push_back(close < 0 ? value.Mid(open + 1) : value.Mid(open + 1, close - open - 1));
    }
    return names;
}

std::vector<CShopChoice> GetShopChoices(bool bySalesName, const CImportTypeFlags& offered) {
    std::vector<CShopChoice> choices{{"All", 0}};
    if (bySalesName) {
        // Sales names all carry code 0, as "All" does, so only the name tells these entries apart.
        for (const CString& name : ReadSavedSalesNames()) choices.push_back({name, 0});
        return choices;
    }
    for (int code = 1; code <= 28; ++code) {
        if (!offered.offered[code]) continue;
        const CString name = ReadImportTypes(code);
        // A type that is not offered is skipped, but an offered one with an empty name ends the
        // list, and later codes are not looked at.
        if (name.IsEmpty()) break;
        choices.push_back({name, code});
    }
    return choices;
}

CImportTypeFlags::CImportTypeFlags() {
    for (bool& on : offered) on = true;
    offered[12] = offered[14] = offered[15] = false;
}

// Counts the offered codes from code 0 up. With the constructor's flags, positions 0 to 11 give
// the same codes, position 12 gives 13 and position 13 gives 16. A position outside the list gives
// 0, the same as position 0.
int CImportTypeFlags::TypeOfListIndex(int position) const {
    int count = 0;
    for (int code = 0; code < 29; ++code) {
        if (!offered[code]) continue;
        if (count++ == position) return code;
    }
    return 0;
}
