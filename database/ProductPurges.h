// The two purges of product data: products marked deleted (with their places
// in other products' component lists) and old stock-log rows.
#pragma once

#include "database/DatabaseConnection.h"

// Default of "StockLogKeepTime".
constexpr int kDefaultStockLogKeepDays = 719;

// Deletes the products marked deleted with their details and SKU maps, and
// takes them out of the component lists of live products. No connection: one
// of its own.
void PurgeDeletedProducts(CDatabaseConnection* database);
// Deletes the stock-log rows dated before the start of the day days + 1 days
// ago; days -1 takes "StockLogKeepTime" and shows no wait window. No
// connection: one of its own.
void PurgeStockLog(int days, CDatabaseConnection* database);
// The cut-off of PurgeStockLog for a number of days, "%Y-%m-%d %H:%M:%S".
CString StockLogCutOff(int days, const COleDateTime& now);
