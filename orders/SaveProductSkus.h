// The live products and SKU maps of an order's line SKUs, read for all lines
// at once when a save starts, so that lines whose SKU has no product need no
// look-up of their own; kept while no product write happens.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

class CSaveProductSkus {
public:
    // Reads the live products (TProductMain, nState 0) and the SKU maps of the
    // non-empty SKUs given, a few statements for all of them. False when a read failed (nothing known).
    bool Read(CDatabaseConnection& db, const std::vector<CString>& skus);
    // Whether the answers still hold: read, and no product written since.
    bool Current() const;
    // "SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0" for a SKU that was read: its answer (-1 for
    // no row) when the rows read decide it, as the database compares texts; false when only that query can tell.
    bool LiveProductId(const CString& sku, long& id) const;
    // The same for "SELECT nProductID FROM TProductMap WHERE sSKU = ?".
    bool MappedProductId(const CString& sku, long& id) const;

private:
    struct Row {
        long id;
        std::string sku;
    };
    static bool Decide(const std::vector<Row>& rows, const std::set<std::string>& asked, const CString& sku, long& id);
    bool m_bRead = false;
    unsigned long m_nWrites = 0;
    std::set<std::string> m_asked;
    std::vector<Row> m_live, m_mapped;
};
