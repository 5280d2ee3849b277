// The product facts that an import's lines look up, kept while no product write happens.
#include "import/LineProductFacts.h"

#include <cstdlib>

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/ProductDataHelpers.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductWrite.h"

// Keeps the answers of product queries in maps so that repeated lines of an import don't ask the
// database again. The public lookups and the Remember methods first compare the product write
// count with the one noted by Clear, and a difference empties all the maps at once. Most lookups
// run their query on a miss and store the answer themselves. For line products and SKU matches the
// caller works out the answer and hands it back through the Remember methods. A new map must be
// emptied in Clear too, or it would outlive a product change.
void CLineProductFacts::Clear() {
    m_nWrites = ProductWriteCount();
    m_skuIds.clear();
    m_costs.clear();
    m_packSizes.clear();
    m_components.clear();
    m_lineProducts.clear();
    m_skuMatches.clear();
    m_weights.clear();
    m_linkedIds.clear();
    m_sizes.clear();
}

// If the maps were filled at count 5 and a product write makes it 6, the next call drops
// everything and notes 6. Without this call first, a lookup could return facts from before the
// write.
void CLineProductFacts::CheckCurrent() {
    if (m_nWrites != ProductWriteCount()) Clear();
}

long CLineProductFacts::IdOfSku(CDatabaseConnection& db, const CString& sku) {
    CheckCurrent();
    if (auto known = m_skuIds.find(sku); known != m_skuIds.end()) return known->second;
    CString value;
    bool found = false;
    // A failed query also gives -1 but isn't stored, so the next line with this SKU asks again.
    if (!QueryBound(db, "SELECT nID FROM TProductMain WHERE sSKU = ?", {BoundText(sku)}, value, &found)) return -1;
    const long id = found && !value.IsEmpty() ? atol(value) : -1;
    // An unknown SKU is stored as -1, which spares the query for its later lines.
    m_skuIds[sku] = id;
    return id;
}

bool CLineProductFacts::CostPrice(CDatabaseConnection& db, long productId, CString& cost) {
    CheckCurrent();
    if (auto known = m_costs.find(productId); known != m_costs.end()) {
        cost = known->second.second;
        return known->second.first;
    }
    bool found = false;
    if (!QueryBound(db, "SELECT dCostPrice FROM TProductMain WHERE nID = ? AND nState = 0", {BoundLong(productId)},
                    cost, &found))
        return false;
    // The found flag is kept beside the price, so a product without a row, or with nState other
    // than 0, gives the same false from the map.
    m_costs[productId] = {found, cost};
    return found;
}

long CLineProductFacts::PackSize(CDatabaseConnection& db, long productId) {
    CheckCurrent();
    if (auto known = m_packSizes.find(productId); known != m_packSizes.end()) return known->second;
    CString value;
    bool found = false;
    if (!QueryBound(db, "SELECT nSellPackSize FROM TProductMain WHERE nID = ? AND nState = 0", {BoundLong(productId)},
                    value, &found))
        return 1;
    // A product that isn't found counts as a pack of 1 and is remembered so; the 1 returned above
    // for a failed query is not.
    const long size = found ? atol(value) : 1;
    m_packSizes[productId] = size;
    return size;
}

bool CLineProductFacts::Components(CDatabaseConnection& db, long productId, CString& ids, CString& quantities,
                                   CString& onOrder) {
    CheckCurrent();
    auto known = m_components.find(productId);
    // A miss fills the map and points known at the new entry, so both ways share the copying
    // below.
    if (known == m_components.end()) {
        // Only the component columns are needed (no sort of the product's details rows).
        ComponentColumns columns;
        CRecordset rs(&db.m_database);
        rs.m_params = {BoundLong(productId)};
        rs.Open(CRecordset::forwardOnly,
                "SELECT sComponentID, sComponentQty, bComponentsOnOrder FROM TProductMain WHERE nID = ? AND "
                "nState = 0 AND EXISTS (SELECT 1 FROM TProductMinor WHERE TProductMinor.nID = TProductMain.nID)",
                CRecordset::none);
        // With no row the columns stay empty and not found, and that is stored as well.
        if (!rs.IsEOF()) {
            columns.found = true;
            rs.GetFieldValue(static_cast<short>(0), columns.ids);
            rs.GetFieldValue(static_cast<short>(1), columns.quantities);
            rs.GetFieldValue(static_cast<short>(2), columns.onOrder);
        }
        known = m_components.emplace(productId, columns).first;
    }
    ids = known->second.ids;
    quantities = known->second.quantities;
    onOrder = known->second.onOrder;
    return known->second.found;
}

// On a miss sku and productId are left untouched. The caller then finds them and passes them to
// RememberLineProduct under the same key.
bool CLineProductFacts::LineProduct(const CString& key, CString& sku, long& productId) {
    CheckCurrent();
    auto known = m_lineProducts.find(key);
    if (known == m_lineProducts.end()) return false;
    sku = known->second.first;
    productId = known->second.second;
    return true;
}

void CLineProductFacts::RememberLineProduct(const CString& key, const CString& sku, long productId) {
    // Empties outdated maps before storing; otherwise the next lookup would see the old count and
    // drop this entry with the rest.
    CheckCurrent();
    m_lineProducts[key] = {sku, productId};
}

// The key's first letter keeps the two kinds apart: SKU "AB1" is "SAB1" and title "AB1" is "TAB1".
// Lines with the same SKU share one weight even if their titles differ.
double CLineProductFacts::Weight(CDatabaseConnection& db, const CString& sku, const CString& title) {
    CheckCurrent();
    // The title only counts when there is no SKU (a key of one text: a pair of
    // texts would compare their pointers).
    const CString key = sku.IsEmpty() ? "T" + title : "S" + sku;
    if (auto known = m_weights.find(key); known != m_weights.end()) return known->second;
    const double weight = GetProductWeight(db, sku, title, -1, 0, false);
    m_weights[key] = weight;
    return weight;
}

CProductSizes CLineProductFacts::Sizes(CDatabaseConnection& db, long productId) {
    CheckCurrent();
    if (auto known = m_sizes.find(productId); known != m_sizes.end()) return known->second;
    const CProductSizes sizes = ReadProductSizes(db, productId);
    m_sizes[productId] = sizes;
    return sizes;
}

long CLineProductFacts::LinkedId(CDatabaseConnection& db, const CString& sku, const CString& title) {
    CheckCurrent();
    // Built as in Weight, but the ids have their own map, so equal keys don't mix.
    const CString key = sku.IsEmpty() ? "T" + title : "S" + sku;
    if (auto known = m_linkedIds.find(key); known != m_linkedIds.end()) return known->second;
    const long id = LineProductId(db, sku, title);
    m_linkedIds[key] = id;
    return id;
}

// Works like LineProduct: false leaves match as it was, and the caller supplies the result through
// RememberLineSkuMatch.
bool CLineProductFacts::LineSkuMatch(const CString& key, SkuMatch& match) {
    CheckCurrent();
    auto known = m_skuMatches.find(key);
    if (known == m_skuMatches.end()) return false;
    match = known->second;
    return true;
}

void CLineProductFacts::RememberLineSkuMatch(const CString& key, const SkuMatch& match) {
    CheckCurrent();
    // A second result for the same key replaces the first.
    m_skuMatches[key] = match;
}
