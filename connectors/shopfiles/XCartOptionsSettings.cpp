// Reading and writing the X-Cart options of an import type, and the prefix of a file.
#include "connectors/shopfiles/XCartOptionsSettings.h"

#include "core/TextHelpers.h"
#include "core/TypeSettings.h"

namespace {
// Keeps the options of one import type and picks an order prefix from a file's name. The
// constructor and Load fill empty rows from the same two defaults, so new and loaded settings
// agree. Rows count from 0 in the stored names but from 1 in the defaults: row 0 is stored as
// "XCartOFilename0" and defaults to "orders1".
CString DefaultFilePrefix(int row) { return AppendNumber("orders", row + 1); }
CString DefaultOrderPrefix(int row) { return AppendNumber("ORD", row + 1); }
}  // namespace

CXCartOptionsSettings::CXCartOptionsSettings() {
    for (int r = 0; r < kRows; ++r) {
        strFilePrefix[r] = DefaultFilePrefix(r);
        strOrderPrefix[r] = DefaultOrderPrefix(r);
    }
}

void CXCartOptionsSettings::Load(long id) {
    CTypeSettings v(id);
    bUseMapping = v.Bool("XCartUseMapping", false);
    bNotesAsShipping = v.Bool("XCartNotesAsShipping", true);
    bUseGifts = v.Bool("XCartUseGifts", false);
    nGiftsCustom = v.Int("XCartUseGiftsCustom", 10);
    for (int r = 0; r < kRows; ++r) {
        strFilePrefix[r] = v.Text(AppendNumber("XCartOFilename", r), "");
        // Clearing a row does not switch it off, since an emptied prefix comes back as the default
        // at the next load.
        if (strFilePrefix[r].IsEmpty()) strFilePrefix[r] = DefaultFilePrefix(r);
        strOrderPrefix[r] = v.Text(AppendNumber("XCartOPrefix", r), "");
        if (strOrderPrefix[r].IsEmpty()) strOrderPrefix[r] = DefaultOrderPrefix(r);
    }
}

void CXCartOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    for (int r = 0; r < kRows; ++r) {
        v.Put(AppendNumber("XCartOFilename", r), strFilePrefix[r]);
        v.Put(AppendNumber("XCartOPrefix", r), strOrderPrefix[r]);
    }
    v.Put("XCartUseMapping", bUseMapping);
    v.Put("XCartNotesAsShipping", bNotesAsShipping);
    v.Put("XCartUseGifts", bUseGifts);
    v.Put("XCartUseGiftsCustom", nGiftsCustom);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", AppendNumberToKey("SettingsUpgraded", 12), true);
}

CString CXCartOptionsSettings::OrderPrefixForFile(const CString& fileName) const {
    if (!bUseMapping) return "|";
    CString name = fileName;
    name.MakeUpper();
    // The first matching row wins, so a longer prefix has to stand above a shorter one that it
    // begins with: "shopnew" before "shop".
    for (int r = 0; r < kRows; ++r) {
        CString prefix = strFilePrefix[r];
        prefix.MakeUpper();
        // An empty prefix would match every file name and hide the rows after it.
        if (prefix.IsEmpty()) continue;
        if (name.Left(prefix.GetLength()) == prefix) return strOrderPrefix[r];
    }
    return "";
}
