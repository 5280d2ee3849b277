// The SKU and product lists of the product manager's website commands.
#include "products/WebsiteProductLists.h"

#include <set>
#include <string>
#include <vector>

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"

// Builds "[sku]" lists from the map rows of chosen products or from typed text, and moves map rows
// to another connection in one update. Both list builders drop repeats through a set of their own
// and append to the caller's list, so what it already held stays and is not compared.
bool CollectWebsiteSkus(CDatabaseConnection& connection, const CString& ids, long connectId, CString& skuList,
                        CString* productIds) {
    std::vector<CStringArray> rows;
    const CString sql = WithIdList(
        "SELECT nProductID, sSKU FROM TProductMap WHERE nProductID IN (%s) AND nConnectID = ? ORDER BY nID", ids);
    if (!QueryBoundRows(connection, sql, {BoundLong(connectId)}, rows)) return false;
    std::set<std::string> seen;
    for (const CStringArray& row : rows) {
        if (row.GetSize() < 2) continue;
        const CString& sku = row[1];
        if (sku.IsEmpty() || !seen.insert(sku.str()).second) continue;
        skuList += "[" + sku + "]";
        // One id is added per listed SKU, so a product with two SKUs on this connection appears
        // twice.
        if (productIds) *productIds += CString(productIds->IsEmpty() ? "" : ",") + row[0];
    }
    return true;
}

bool SplitEnteredSkus(const CString& text, CString& skuList, CString& refused) {
    // One comma anywhere makes the comma the only separator; line breaks then stay inside the
    // pieces.
    const std::string separator = text.Find(',') >= 0 ? "," : "\r\n";
    std::string all = text.str();
    if (all.empty() || all.back() != separator.back()) all += separator;
    std::set<std::string> seen;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(separator, start);
        // A line break typed without its carriage return still ends a line.
        if (separator != ",") {
            const size_t lf = all.find('\n', start);
            if (lf != std::string::npos && (end == std::string::npos || lf < end)) end = lf;
        }
        if (end == std::string::npos) end = all.size();
        std::string piece = all.substr(start, end - start);
        // Steps over the whole separator, or over one character at a lone line feed. In "A\nB\r\n"
        // the first piece ends at 1 and the next starts at 2; that one ends at 3 and the scan
        // stops at 5.
        start = end + (all.compare(end, separator.size(), separator) == 0 ? separator.size() : 1);
        if (piece.empty()) continue;
        if (piece.find_first_of("[]") != std::string::npos) {
            // The pieces before the refused one are already in skuList.
            refused = piece.c_str();
            return false;
        }
        if (seen.insert(piece).second) skuList += CString("[") + piece.c_str() + "]";
    }
    return true;
}

long UpdateWebsiteLinks(CDatabaseConnection& connection, const CString& ids, long connectId, int type,
                        const CString& name) {
    const CString sql = WithIdList(
        "UPDATE TProductMap SET nConnectID = ? WHERE nProductID IN (%s) AND nSellingPlatform = ? AND sName = ?", ids);
    // The values are bound in the order of the question marks: new connection, type, name. A
    // result of 0 means that no map matched, unlike -1.
    if (!ExecuteBound(connection, sql, {BoundLong(connectId), BoundLong(type), BoundText(name)})) return -1;
    return RowsAffected(connection);
}
