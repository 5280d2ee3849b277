// Combining products: the other products' SKU maps given to the main product,
// kits re-pointed at it, stock added up, the others removed or their stock
// control switched off, and the main product's platform SKU columns rebuilt;
// all of it one transaction.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

struct ProductCombineChoices {
    long nMainID = -1;
    bool bCombineStock = false;
    bool bSwitchOffStock = false;  // else the other products are removed
};

// Folds the products with these ids (the main one among them) into the main
// product on the connection, in one transaction; combinedIds receives the
// others, joined with ",". False, reported and with nothing changed, when any
// step failed. Removed products are purged afterwards when
// "OtherAutoPurgeProducts" is on.
bool CombineProducts(CDatabaseConnection& db, const std::vector<long>& ids, const ProductCombineChoices& choices,
                     CString& combinedIds);
