// The country list: names and codes read once from "QW_Countries.ini".
#pragma once

#include "platform/CString.h"

struct CountryEntry {
    CString Code;
    CString Name;
};

// The cached country array and its count (at least 260; entries of missing
// sections are empty and the last entry always is). Read on the first call.
const CountryEntry* GetCountryList(long& count);
// Forgets the cached list (program state reset).
void ResetCountryList();
