// The per-platform SKU lists of one product (13 bracketed lists gathered from
// its TProductMap rows) and the removal of one SKU from a stored list column.
#pragma once

#include "database/DatabaseConnection.h"

constexpr int kPlatformSkuListCount = 13;

void ClearPlatformSkuLists();
// Adds "[sku]" to the platform's list (above 12 counts as 6) unless it is
// there; 0 when handled, else the (mapped) platform for a negative platform
// or an empty SKU.
int AddToPlatformSkuList(const CString& sku, int platform);
// The list of platform 0 to 12 (empty for others), at most 254 characters.
CString GetPlatformSkuList(int platform);
// The per-platform SKU list column of platform 0 to 12 (sEbay ... sXCart).
const char* PlatformSkuColumnOfIndex(int platform);
// The per-platform SKU list column of TProductMain with that name, spelt as
// the table does; empty when the name is none of them.
CString PlatformSkuColumn(const CString& name);
// Takes the bracketed item out of the list and stores the list in the column
// (one of the per-platform SKU list columns) of the product. Always FALSE.
BOOL RemoveFromProductList(CDatabaseConnection& database, const CString& column, CString list, const CString& item,
                           long productId);
