// The check of products and their components.
#include "products/ProductValidation.h"

#include <cstdlib>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "products/ProductRecord.h"

namespace {

// Checks chosen products and the tree of components below them, and reports to the log and to
// m_lines. ValidateProducts starts ValidateProductComponents for each product with an empty path;
// that method calls itself for the components, and the path of ids above it reveals a product that
// contains itself. The indent is kept twice, in theLog and in m_nIndent, and both must be raised
// and lowered together or the two reports drift apart.
struct ValidatedProduct {
    CString sku, title, components, quantities;
    long packSize = 0, stock = 0;
    bool reorderWithoutDays = false;
};

// False when there is no such product.
bool ReadProduct(CDatabaseConnection& db, long id, ValidatedProduct& p) {
    std::vector<CStringArray> rows;
    // A query that fails counts the same as a product that does not exist.
    if (!QueryBoundRows(db,
                        "SELECT sSKU, nSellPackSize, nCurrentStock, bUseStockControl, bUseStockDays, nStockCalcMode, "
                        "nStockCalcDays, sComponentID, sComponentQty FROM TProductMain WHERE nID = ?",
                        {BoundLong(id)}, rows) ||
        rows.empty())
        return false;
    const CStringArray& r = rows[0];
    p.sku = r[0];
    p.packSize = atol(r[1]);
    p.stock = atol(r[2]);
    // True only when all three settings are 1 and the number of days is 0.
    p.reorderWithoutDays = atol(r[3]) == 1 && atol(r[4]) == 1 && atol(r[5]) == 1 && atol(r[6]) == 0;
    p.components = r[7];
    p.quantities = r[8];
    // The order makes the title that of the lowest platform number, and the lowest nSubID within
    // it.
    QueryBound(db, "SELECT sTitle FROM TProductMinor WHERE nID = ? ORDER BY nSellingPlatform, nSubID",
               {BoundLong(id)}, p.title);
    return true;
}

CString ProductLine(const ValidatedProduct& p, long quantity) {
    CString text;
    text.Format("Product [%s] : %s - Qty [%ld] - Stock [%ld]", p.sku.GetString(), p.title.GetString(), quantity,
                p.stock);
    return text;
}

}  // namespace

void CProductValidation::Line(const CString& text, bool force) {
    theLog.AppendLogLine(text, false, force);
    CString shown;
    // The log does its own indenting, so only the copy for m_lines gets the blanks: five for each
    // level, ten at level 2.
    for (int i = 0; i < m_nIndent; ++i) shown += "     ";
    m_lines.Add(shown + text);
}

bool CProductValidation::ValidateProducts(const CString& idList) {
    int errors = 0;
    std::vector<CStringArray> ids;
    try {
        // Ids without a product drop out of the result here and are not counted as errors.
        if (!QueryBoundRows(m_db, WithIdList("SELECT nID FROM TProductMain WHERE nID IN (%s) ORDER BY nID", idList),
                            {}, ids))
            return false;
    } catch (...) {
        ReportCurrentException();  // a list that holds anything but whole numbers
        return false;
    }
    Line("Validating selected products");
    theLog.Indent(1);
    ++m_nIndent;
    for (const CStringArray& row : ids) {
        const long id = atol(row[0]);
        ValidatedProduct p;
        if (!ReadProduct(m_db, id, p)) continue;
        Line(ProductLine(p, p.packSize));
        theLog.Indent(1);
        ++m_nIndent;
        // A bad pack size does not stop the check of the components, so one product can add two
        // errors.
        if (p.packSize < 1) {
            Line("ERROR! : [Stock] Pack size should be at 1");
            ++errors;
        }
        if (!ValidateProductComponents(id, p.packSize, "")) ++errors;
        theLog.Indent(-1);
        --m_nIndent;
    }
    theLog.Indent(-1);
    --m_nIndent;
    Line("*");
    Line("*");
    if (errors) Line("Errors found in some Products", true);
    else Line("All Products Correctly Validated!");
    Line("*");
    Line("*");
    return errors == 0;
}

// Returns false when this product or one anywhere below it is missing or contains itself. The path
// comes by value, so each branch sees only its own ancestors and two kits may share a component.
bool CProductValidation::ValidateProductComponents(long productId, long quantity, CString path) {
    CString key;
    key.Format("[%ld]", productId);
    ValidatedProduct p;
    // With path "[5][8]", meeting 5 again is a loop. The product is read only for the SKU and
    // title in the message.
    if (path.Find(key) >= 0) {
        ReadProduct(m_db, productId, p);
        CString text;
        text.Format("ERROR! : Product with SKU %s (%s) is already included and references itself", p.sku.GetString(),
                    p.title.GetString());
        Line(text, true);
        return false;
    }
    // Must be taken before the key is added, as the path is never empty afterwards. The top
    // product's line and indent come from ValidateProducts and are not repeated here.
    const bool top = path.IsEmpty();
    path += key;
    if (!ReadProduct(m_db, productId, p)) {
        // A kit whose component is gone cannot be built: an error of the kit.
        CString text;
        text.Format("ERROR! : A component product (%ld) can't be found", productId);
        Line(text, true);
        return false;
    }
    if (!top) {
        Line(ProductLine(p, quantity));
        theLog.Indent(1);
        ++m_nIndent;
    }
    if (p.reorderWithoutDays) Line("ERROR! : Product Stock Automatic Reorder Level Calculation has 0 days for calculation");
    bool result = true;
    if (!p.components.IsEmpty()) {
        const std::vector<long> components = CProductRecord::ComponentNumbers(p.components);
        const std::vector<long> quantities = CProductRecord::ComponentNumbers(p.quantities);
        CString text;
        text.Format("%ld components found", static_cast<long>(components.size()));
        Line(text);
        // A failure does not end the loop, so the report covers every component. Entries of 0 or
        // less are passed over, though the count logged above includes them.
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i] > 0 &&
                !ValidateProductComponents(components[i], i < quantities.size() ? quantities[i] : 0, path))
                result = false;
    }
    if (!top) {
        theLog.Indent(-1);
        --m_nIndent;
    }
    return result;
}
