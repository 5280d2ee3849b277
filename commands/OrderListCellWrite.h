// A value edited in the order list written to its table, with the product's
// stock log when it is the product's current stock.
#pragma once

#include "views/ListFieldUpdate.h"

// WriteListField, then for TProductMain.nCurrentStock a stock-log row with the
// source "Orders View"; false when the value was not written.
bool WriteOrderListCell(CDatabaseConnection& db, const CListFieldTarget& target, const CDBValue& value);
