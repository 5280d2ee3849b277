// The product windows as lower folders reach them: the product manager to pick one
// product among several or to show a set of products, and the product sheet. The
// windows live in products/ui; the main window installs them here at start-up.
// Without them each entry says that the window is not available yet and returns
// its "nothing done" result.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/Types.h"

class CWnd;
class CDBProductDetails;
class CDatabaseConnection;

struct ProductWindows {
    // The manager in pick mode over an open recordset of several products: TRUE with the recordset left on the
    // product the user picked.
    std::function<BOOL(CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection)> pick;
    // The manager in list mode over the products of a comma list of ids (whole numbers; a leading or doubled
    // comma is allowed); connection may be null (the window opens its own). False when nothing was shown.
    std::function<bool(CWnd* parent, const CString& productIds, CDatabaseConnection* connection)> showList;
    // The product sheet of one product (-1: a new one) for one details platform number; connection may be null.
    // True when the user saved and, when askCopyBack, answered Yes to copying the changes back.
    std::function<bool(long productId, int platform, CDatabaseConnection* connection, bool askCopyBack, bool saveAsNew)>
        showSheet;
};

// Replaces the whole table (an empty entry stays empty).
void SetProductWindows(const ProductWindows& windows);
const ProductWindows& GetProductWindows();

// The entries callers use. Unset: a plain message "The product manager is not available yet." or "The product
// details sheet is not available yet.", and FALSE / false.
BOOL PickProduct(CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection);
bool ShowProductList(CWnd* parent, const CString& productIds, CDatabaseConnection* connection);
bool ShowProductSheet(long productId, int platform, CDatabaseConnection* connection, bool askCopyBack, bool saveAsNew);
