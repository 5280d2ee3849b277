// Products made from the lines of chosen orders: each line's product found
// or created (with the next automatic SKU for a blank one and the group as
// its product type), its platform SKU mapped, and the line linked to it.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

struct ProductsFromOrdersResult {
    long lines = 0;   // order lines read
    long linked = 0;  // lines given a product
};

// orderIds: order numbers joined with ",". nextSku: the first automatic SKU,
// empty for none; it is advanced past the SKUs handed out and, when it was
// given, stored as the next one ("ProductSKUValue"). Rows already written
// stay written when a later one fails.
ProductsFromOrdersResult CreateProductsFromOrders(CDatabaseConnection& connection, const CString& orderIds,
                                                  CString& nextSku, const CString& group);
