// The product facts that an import's lines look up (a SKU's product, its cost
// price, pack size, weight, sizes and components, the product a line was found
// to be), kept while no product write happens.
#pragma once

#include <map>

#include "database/ProductDataHelpers.h"
#include "platform/Collections.h"

class CDatabaseConnection;

class CLineProductFacts {
public:
    // The product of a main SKU (any state); -1 when there is none.
    long IdOfSku(CDatabaseConnection& db, const CString& sku);
    // The live product's cost price as stored; false when there is none.
    bool CostPrice(CDatabaseConnection& db, long productId, CString& cost);
    // The live product's pack size; 1 when there is none.
    long PackSize(CDatabaseConnection& db, long productId);
    // The component columns of a live product that has its details row; false
    // when there is none. Throws CDBException* when the read fails.
    bool Components(CDatabaseConnection& db, long productId, CString& ids, CString& quantities, CString& onOrder);
    // LineProductId of a SKU (or title without one).
    long LinkedId(CDatabaseConnection& db, const CString& sku, const CString& title);
    // GetProductWeight of a SKU (or title without one), without components on order.
    double Weight(CDatabaseConnection& db, const CString& sku, const CString& title);
    // ReadProductSizes of a product.
    CProductSizes Sizes(CDatabaseConnection& db, long productId);
    // The main SKU and id that finding a line's product gave without writing
    // anything, by the line's look-up key; false when not kept.
    bool LineProduct(const CString& key, CString& sku, long& productId);
    void RememberLineProduct(const CString& key, const CString& sku, long productId);
    // What matching a line's SKU against the site's products and SKU maps gave,
    // by the line's look-up key: the product (-1: none) and, when it is live, its main SKU.
    struct SkuMatch {
        long productId = -1;
        bool live = false;
        CString sku;
    };
    bool LineSkuMatch(const CString& key, SkuMatch& match);
    void RememberLineSkuMatch(const CString& key, const SkuMatch& match);
    void Clear();

private:
    struct ComponentColumns {
        bool found = false;
        CString ids, quantities, onOrder;
    };
    // Forgets everything once a product was written since the facts were read.
    void CheckCurrent();
    unsigned long m_nWrites = 0;
    std::map<CString, long> m_skuIds;
    std::map<long, std::pair<bool, CString>> m_costs;
    std::map<long, long> m_packSizes;
    std::map<long, ComponentColumns> m_components;
    std::map<CString, std::pair<CString, long>> m_lineProducts;
    std::map<CString, SkuMatch> m_skuMatches;
    std::map<CString, long> m_linkedIds;  // keyed as the weights
    std::map<CString, double> m_weights;  // by "S" and the SKU, or "T" and the title
    std::map<long, CProductSizes> m_sizes;
};
