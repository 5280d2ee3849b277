// The stock-control values of new products from the registry section
// "\ProductDetails" of the product key.
#pragma once

#include "platform/Collections.h"

// Puts the defaults into the product values: every one (all) or only those that are empty.
void ApplyStockDefaultValues(CStringArray& values, bool all);

// One stock default as text, by its setting name ("StockReorderLevel", ...): a number kept as a DWORD as "%ld";
// empty for a name that is no stock default.
CString ReadStockDefaultText(const char* name);
