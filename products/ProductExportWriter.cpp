// The product export writer.
#include "products/ProductExportWriter.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/AtomicFile.h"
#include "products/ProductExportFormat.h"

namespace {

// Exports products by reading them in one forward-only pass, letting the layout turn each into
// cells and joining those into lines. The whole file is built in memory and written in one step at
// the end, so a failure while reading leaves the file at the path as it was. When the layout wants
// one row per SKU, the mapped SKUs are fetched beforehand in a single query and looked up by
// product ID during the pass. Both queries take their IDs from the same comma-joined list, such as
// 3,7,12.
CString IdList(const std::vector<long>& ids) {
    CString list;
    for (long id : ids) {
        CString one;
        one.Format("%ld", id);
        list += (list.IsEmpty() ? "" : ",") + one;
    }
    return list;
}

// The distinct SKUs mapped to each product, in the order first mapped, read
// in one query.
std::map<long, std::vector<CString>> MappedSkus(CDatabaseConnection& connection, const CString& idList) {
    std::vector<CStringArray> rows;
    std::map<long, std::vector<CString>> skus;
    // A failed query gives an empty map, and the export then goes on with each product's own SKU.
    if (!QueryBoundRows(
            connection,
            WithIdList("SELECT nProductID, sSKU FROM TProductMap WHERE nProductID IN (%s) ORDER BY nID", idList), {},
            rows))
        return skus;
    for (const CStringArray& row : rows) {
        if (row.GetSize() < 2) continue;
        CString sku = row[1];
        // Trimmed before the comparison, so that "AB1" and "AB1 " count as one SKU.
        sku.TrimRight();
        // Skipped before the map entry is created. A product with nothing but blank mappings
        // therefore has no entry and keeps its own SKU.
        if (sku.IsEmpty()) continue;
        std::vector<CString>& list = skus[atol(row[0])];
        if (std::find(list.begin(), list.end(), sku) == list.end()) list.push_back(sku);
    }
    return skus;
}

}  // namespace

bool WriteProductExport(CDatabaseConnection& connection, const std::vector<long>& productIds,
                        CProductExportFormat& layout, const CString& path, const ProductTemplateFiller& fill,
                        ProductExportCounts& counts, const std::function<void(long)>& progress) {
    // Cleared first, so the counts of an earlier export do not show through. After a failure they
    // may hold the rows handled until then, though no file was written.
    counts = ProductExportCounts();
    try {
        g_nErrorCode = -22950;
        const CString lineEnd = layout.GetLineEnd();
        if (layout.GetOutputKind() != 0) {
            theLog.AppendLogLine("The products can only be exported as delimited text", false, true);
            return false;
        }
        const CString delimiter = layout.GetDelimiter();
        const bool header = layout.WriteHeaderRow();
        const CString headerText = layout.GetHeader();
        const bool quoteText = layout.QuoteTextCells();
        const bool perSku = layout.OneRowPerSku();
        const CString quote = layout.GetQuote();
        if (!connection.IsOpen()) return false;
        std::string out;
        if (header) out += (headerText + lineEnd).GetString();
        // Without products there is no ID list to query by. The file then holds just the header,
        // if the layout has one, and the export succeeds.
        if (!productIds.empty()) {
            const CString idList = IdList(productIds);
            std::map<long, std::vector<CString>> mapped;
            if (perSku) mapped = MappedSkus(connection, idList);
            CDBProductDetails products(&connection.m_database);
            // Has to come before Open, which binds the columns.
            products.BindOnlyFieldTexts(layout.RowFieldTexts());
            // IN tests membership, so an ID given twice does not double its rows, and the order of
            // productIds has no influence on the file.
            products.m_strFilter = WithIdList("[TProductMain].[nID] IN (%s)", idList);
            products.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSubID]";
            products.Open(CRecordset::forwardOnly);
            std::vector<CExportCell> cells;
            for (; !products.IsEOF(); products.MoveNext()) {
                ++counts.products;
                std::vector<CString> skus;
                if (perSku)
                    if (auto found = mapped.find(products.m_nID); found != mapped.end()) skus = found->second;
                // Gives the inner loop at least one pass, so a product without mapped SKUs still
                // gets its line.
                if (skus.empty()) skus.push_back(products.m_sSKU);
                for (const CString& sku : skus) {
                    // The SKU is swapped in the record itself, so both the layout and the template
                    // filler see the mapped one. It is not saved, and the next MoveNext loads the
                    // next product's values.
                    products.m_sSKU = sku;
                    cells.clear();
                    long count = 0;
                    // A layout can leave a row out by returning false; the product stays counted,
                    // but no line is.
                    if (!layout.AddRowCells(cells, count, products, connection)) continue;
                    CString row;
                    for (size_t i = 0; i < cells.size(); ++i) {
                        CString value = cells[i].strValue;
                        if (cells[i].nType == CExportCell::Additional) {
                            if (!fill) {
                                theLog.AppendLogLine("The additional fields of a product export are not available yet",
                                                     false, true);
                                return false;
                            }
                            value = fill(value, products, &connection);
                        }
                        if (i) row += delimiter;
                        // The conditional covers the whole right side: a Text cell AB1 goes out as
                        // "AB1" in quotes, a price as plain 9.99.
                        row += cells[i].nType == CExportCell::Text && quoteText ? quote + value + quote : value;
                    }
                    out += (row + lineEnd).GetString();
                    ++counts.lines;
                }
                // Called once per product row read, after all its SKU lines, so the number follows
                // products and not lines.
                if (progress) progress(counts.products);
            }
            products.Close();
        }
        if (!WriteFileAtomically(path, out.data(), out.size())) {
            theLog.AppendLogLine("The products could not be written to " + path, false, true);
            return false;
        }
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
