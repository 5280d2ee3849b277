// The stock follow-up after orders were written.
#include "import/StockFollowUp.h"

#include <string_view>
#include <unordered_set>

#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"

namespace {
// The ids of a comma list, each once in the order first given (an import names
// a product once a line). A list naming one product more than once keeps two
// of it, as a single id is walked differently from a list.
CString DistinctIds(const CString& list) {
    const std::string& text = list.str();
    std::unordered_set<std::string_view> seen;
    std::string out;
    size_t entries = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') continue;
        const std::string_view item(text.data() + start, i - start);
        start = i + 1;
        if (item.empty()) continue;
        ++entries;
        if (!seen.insert(item).second) continue;
        if (!out.empty()) out += ',';
        out += item;
    }
    if (seen.size() == 1 && entries > 1) out += "," + std::string(*seen.begin());
    return CString(std::move(out));
}
}  // namespace

CString RecalculateChangedStock(CString& changedProducts, bool verbose) {
    if (changedProducts.IsEmpty()) return CString();
    // One connection and one product record for both steps.
    CDatabaseConnection connection;
    CProductRecord products(nullptr, &connection, verbose ? TRUE : FALSE, FALSE);
    const CString kits = products.CheckComponentStock(DistinctIds(changedProducts), CString(), FALSE);
    if (!kits.IsEmpty()) changedProducts += "," + kits;
    return products.RecalculateReorderLevels(TRUE, DistinctIds(changedProducts));
}
