// The SKU and product lists of the product manager's website commands: the
// ticked products' maps of one website connection, the SKUs a user types, and
// the ticked products' maps moved to another connection.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// Appends to skuList the "[sku]" of each map of ids (a comma list of whole numbers) on connectId, each SKU once,
// in map order; productIds receives, when given, the product id of each SKU's first map (comma list). False when
// the maps could not be read (reported).
bool CollectWebsiteSkus(CDatabaseConnection& connection, const CString& ids, long connectId, CString& skuList,
                        CString* productIds = nullptr);

// Splits typed SKUs: at "," when the text holds one, else at line breaks; each non-empty piece as typed, once,
// into the "[sku]" list. A piece holding "[" or "]" cannot be listed: refused receives it and the result is false.
bool SplitEnteredSkus(const CString& text, CString& skuList, CString& refused);

// Points the maps of the products on one website (type and name) at connectId; the rows changed, -1 on failure.
long UpdateWebsiteLinks(CDatabaseConnection& connection, const CString& ids, long connectId, int type,
                        const CString& name);
