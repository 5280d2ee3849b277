// The product of an order line in the order item editor: the line's product added to or amended in the product
// tables, and the look-up of active products by a part of their SKU.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;
class CDBProductDetails;
class COrderItemValues;

// The line weight per unit as the product record takes it ("%.4f"); with quantity 0 the line weight itself.
CString LineWeightPerUnit(const COrderItemValues& line);

// Amends the active product with the line's SKU (its main row and its selling row of platform 0) or adds a new
// one, in one transaction; the product's id, or -1 when nothing was written.
long AddOrAmendLineProduct(CDatabaseConnection& connection, const COrderItemValues& line);

// Opens the records of the active products whose SKU holds skuPart as it stands (no pattern characters); an
// empty part finds every active product. FALSE when the recordset does not open.
BOOL OpenProductsBySku(CDBProductDetails& products, const CString& skuPart);
