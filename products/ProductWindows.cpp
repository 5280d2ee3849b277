// The table of the product windows and the entries over it.
#include "products/ProductWindows.h"

#include <utility>

#include "platform/Window.h"

namespace {
ProductWindows& Table() {
    static ProductWindows table;
    return table;
}

const char* kNoManager = "The product manager is not available yet.";
}  // namespace

void SetProductWindows(const ProductWindows& windows) { Table() = windows; }
const ProductWindows& GetProductWindows() { return Table(); }

BOOL PickProduct(CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection) {
    // A copy, so that a window that installs another table meanwhile does not pull the function away.
    const auto pick = Table().pick;
    if (!pick) {
        AfxMessageBox(kNoManager, MB_OK);
        return FALSE;
    }
    return pick(parent, products, connection);
}

bool ShowProductList(CWnd* parent, const CString& productIds, CDatabaseConnection* connection) {
    const auto show = Table().showList;
    if (!show) {
        AfxMessageBox(kNoManager, MB_OK);
        return false;
    }
    return show(parent, productIds, connection);
}

bool ShowProductSheet(long productId, int platform, CDatabaseConnection* connection, bool askCopyBack, bool saveAsNew) {
    const auto show = Table().showSheet;
    if (!show) {
        AfxMessageBox("The product details sheet is not available yet.", MB_OK);
        return false;
    }
    return show(productId, platform, connection, askCopyBack, saveAsNew);
}
