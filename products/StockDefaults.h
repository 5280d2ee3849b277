// The stock-control values of new products from the registry section
// "\ProductDetails" of the product key.
#pragma once

#include <vector>

#include "platform/Collections.h"

// One stock default as text, by its setting name ("StockReorderLevel", ...): a number kept as a DWORD as "%ld";
// empty for a name that is no stock default.
CString ReadStockDefaultText(const char* name);

// The defaults as read at one time, in a fixed order.
using StockDefaultValues = std::vector<CString>;
StockDefaultValues ReadStockDefaultValues();
// Puts the defaults into the product values: every one (all) or only those that
// are empty; read now, or those read before when given.
void ApplyStockDefaultValues(CStringArray& values, bool all, const StockDefaultValues* read = nullptr);
