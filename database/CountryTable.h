// The country table of the expression language: country codes from names and
// names from codes, over the program's country list.
#pragma once

#include "platform/CString.h"

// Builds the table once from the country list (nothing happens when it is built).
void LoadCountryTable();
// The code of a country name ("uk" gives "GB"); the input when not found.
CString LookupCountryCode(const CString& name);
// The name of a code, in lower case; the input when not found.
CString LookupCountryName(const CString& code);
// Forgets the table (program state reset).
void ResetCountryTable();
