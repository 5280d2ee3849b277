// The stock follow-up after orders were written: the kits made of the changed
// products and the reorder levels of them all.
#pragma once

#include "platform/CString.h"

// changedProducts: the comma list of the products whose stock the orders
// changed (a leading "," allowed); the kits made of them are appended. Gives
// the products that fell below their reorder levels.
CString RecalculateChangedStock(CString& changedProducts, bool verbose);
