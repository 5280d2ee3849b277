// The stock follow-up after orders were written.
#include "import/StockFollowUp.h"

#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"

CString RecalculateChangedStock(CString& changedProducts, bool verbose) {
    if (changedProducts.IsEmpty()) return CString();
    // One connection and one product record for both steps.
    CDatabaseConnection connection;
    CProductRecord products(nullptr, &connection, verbose ? TRUE : FALSE, FALSE);
    CString ids = changedProducts.Left(1) == "," ? changedProducts.Mid(1) : changedProducts;
    const CString kits = products.CheckComponentStock(ids, CString(), FALSE);
    if (!kits.IsEmpty()) changedProducts += "," + kits;
    ids = changedProducts.Left(1) == "," ? changedProducts.Mid(1) : changedProducts;
    return products.RecalculateReorderLevels(TRUE, ids);
}
