// The live products and SKU maps of an order's line SKUs, read for all lines at once.
#include "orders/SaveProductSkus.h"

#include <cstdlib>

#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "orders/OrderSaveSession.h"
#include "products/ProductWrite.h"

namespace {
// SKUs bound in one statement.
constexpr size_t kSkusPerRead = 100;

// Whether the database could find the two texts equal. Both engines compare
// SKUs without case (MariaDB also without trailing blanks); any text with a
// character outside ASCII may compare equal by rules of its own, so it might equal anything.
bool MightEqual(const std::string& a, const std::string& b) {
    for (const std::string* s : {&a, &b})
        for (char c : *s)
            if (static_cast<unsigned char>(c) >= 0x80) return true;
    size_t n = a.size(), m = b.size();
    while (n > 0 && a[n - 1] == ' ') --n;
    while (m > 0 && b[m - 1] == ' ') --m;
    if (n != m) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

bool CSaveProductSkus::Read(CDatabaseConnection& db, const std::vector<CString>& skus) {
    m_bRead = false;
    m_asked.clear();
    m_live.clear();
    m_mapped.clear();
    std::vector<CString> distinct;
    for (const CString& sku : skus)
        if (!sku.IsEmpty() && m_asked.insert(sku.str()).second) distinct.push_back(sku);
    m_nWrites = ProductWriteCount();
    for (size_t start = 0; start < distinct.size(); start += kSkusPerRead) {
        const size_t count = std::min(kSkusPerRead, distinct.size() - start);
        CDBParams params;
        for (size_t i = start; i < start + count; ++i) params.push_back(CDBValue::FromText(distinct[i].str()));
        const int marks = static_cast<int>(count);
        for (auto [sql, rows] :
             {std::pair{WithPlaceholders("SELECT nID, sSKU FROM TProductMain WHERE nState = 0 AND sSKU IN (%s)", marks),
                        &m_live},
              std::pair{WithPlaceholders("SELECT nProductID, sSKU FROM TProductMap WHERE sSKU IN (%s)", marks),
                        &m_mapped}}) {
            std::vector<CStringArray> read;
            if (!ReadOrderRows(db, sql, params, read)) {
                m_asked.clear();
                return false;
            }
            for (const CStringArray& row : read) rows->push_back({row[0].IsEmpty() ? -1 : atol(row[0]), row[1].str()});
        }
    }
    m_bRead = true;
    return true;
}

bool CSaveProductSkus::Current() const { return m_bRead && m_nWrites == ProductWriteCount(); }

bool CSaveProductSkus::Decide(const std::vector<Row>& rows, const std::set<std::string>& asked, const CString& sku,
                              long& id) {
    if (!asked.count(sku.str())) return false;
    const Row* only = nullptr;
    for (const Row& row : rows) {
        if (!MightEqual(row.sku, sku.str())) continue;
        // Two rows that may match: which one the single query gives first is the engine's choice.
        if (only) return false;
        only = &row;
    }
    if (!only) {
        id = -1;
        return true;
    }
    // The one row that may match surely does only when it holds the same text.
    if (only->sku != sku.str()) return false;
    id = only->id;
    return true;
}

bool CSaveProductSkus::LiveProductId(const CString& sku, long& id) const {
    return Current() && Decide(m_live, m_asked, sku, id);
}

bool CSaveProductSkus::MappedProductId(const CString& sku, long& id) const {
    return Current() && Decide(m_mapped, m_asked, sku, id);
}
