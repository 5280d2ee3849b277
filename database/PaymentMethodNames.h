// The payment method names of a site or shop catalog, kept in one map per
// process until ClearValueMap.
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CDatabase;

// The name of a payment method code, or the code itself when it has none.
// Loads every method first (database null = the current site; version -1 =
// the product generation).
CString LookupValueText(const CString& code, CDatabase* database = nullptr, int version = -1);
// Fills the cache once until ClearValueMap: below version 5 the six built-in
// methods, else the PaymentMethods table (with enabledOnly, the enabled and
// customer-only ones). The first caller's choice holds until ClearValueMap.
void LoadPaymentMethods(BOOL enabledOnly, CDatabase* database = nullptr, int version = -1);
// Empties the cache (a site change, a catalog import).
void ClearValueMap();

// The cached methods as (number, name) in number order; loads them from the
// current site first.
const std::vector<std::pair<long, CString>>& GetPaymentMethods(BOOL enabledOnly);
