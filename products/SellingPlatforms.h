// The numberings of the selling platforms: platform index, selling platform
// number (TProductMap.nSellingPlatform), per-platform SKU column of
// TProductMain and the details platform number of a stock move.
#pragma once

#include "platform/CString.h"
#include "platform/odbc/Database.h"

// Index 13 and above go on as the further order types; a negative index counts as 0.
long SellingPlatformOfIndex(int platformIndex);
// The platform index of a selling platform number; -1 for a number no platform has.
int PlatformIndexOfNumber(long sellingPlatform);
// The per-platform SKU column of an index (negative counts as 0; 13 and above: sTarvello).
CString SkuColumnOfIndex(int platformIndex);
// The column of a selling platform number (0, 6, 14 and above: sTarvello).
CString SkuColumnOfNumber(long sellingPlatform);
// The TProductMinor details platform a stock move of an order line of that platform index uses.
int DetailsPlatformOfIndex(int platformIndex);
// The platform index of a product value 61-73 (the per-platform columns), else -1.
int PlatformIndexOfValue(int valueIndex);

// The live product a TProductMap row maps the platform SKU of that selling
// platform number to: the statement and its values.
CString PlatformMapQuery();
CDBParams PlatformMapParams(const CString& sku, long sellingPlatform);

// The live product whose per-platform column holds "[sku]" in its bracketed
// list: the statement and its values. Lists begin with "[", so only values
// from "[" up to "\\" are searched (an index range where the column has one).
CString PlatformListQuery(const CString& column);
CDBParams PlatformListParams(const CString& sku);
