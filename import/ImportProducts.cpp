// COrderConverter: the product of each imported line, its stock movement, its
// component lines and the products' VAT rates.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/ConverterLog.h"
#include "import/OrderConverter.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/SkuPatterns.h"
#include "products/StockLogSource.h"

namespace {
CString Cut(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }

CString LongText(long value) { return WholeClassic(value); }

// AppendToCommaList in place: the lists of an import grow line by line.
void AppendInPlace(CString& list, const CString& item) {
    // An empty item adds nothing, so callers can pass a result without testing it and no stray
    // comma gets in: "12", then "", then "15" gives "12,15".
    if (item.IsEmpty()) return;
    if (!list.IsEmpty()) list += ",";
    list += item;
}

}  // namespace

// Searches from the most specific place to the most general and stops at the first hit: SKU
// pattern, product map, the source's own SKU column, then the plain product SKU. Source -1 has no
// mapping and goes straight to the last. It only reads. "failed" tells a read error from a plain
// miss, which LookupProduct needs before it remembers the answer.
CLineProductFacts::SkuMatch COrderConverter::MatchLineSku(CDatabaseConnection& db, const CString& sku, long platform,
                                                          bool& failed) {
    failed = false;
    // QueryBoundLong's answer, noting a read that failed.
    auto idOf = [&](const CString& sql, const CDBParams& params) {
        CString text;
        bool found = false;
        if (!QueryBound(db, sql, params, text, &found)) failed = true;
        // No row and an empty value both count as -1, the value that lets the next search run.
        return !found || text.IsEmpty() ? -1L : atol(text);
    };
    CLineProductFacts::SkuMatch match;
    long id = -1;
    const CString column = SkuMapColumnOfSource(m_nSourceCode);
    if (m_nSourceCode != -1) {
        id = MatchSkuPattern(db, sku, LineProductRecord().PatternSettings());
        if (id == -1)
            id = idOf(SqlLimitOne("SELECT TOP 1 nProductID FROM TProductMap WHERE sSKU = ? AND nSellingPlatform = ?"),
                      {BoundText(sku), BoundLong(platform)});
        // The brackets make this a whole-entry match in a column that can hold several SKUs:
        // "[AB1]" is not found inside "[AB12]", while a bare AB1 would be. The next search covers
        // a column that holds just the plain SKU.
        if (id == -1)
            id = idOf("SELECT nID FROM TProductMain WHERE INSTR(" + column + ", ?) > 0 AND nState = 0",
                      {BoundText("[" + sku + "]")});
        if (id == -1)
            id = idOf("SELECT nID FROM TProductMain WHERE " + column + " = ? AND nState = 0", {BoundText(sku)});
    }
    if (id == -1) id = idOf("SELECT nID FROM TProductMain WHERE sSKU = ? AND nState = 0", {BoundText(sku)});
    match.productId = id;
    // The product map is searched without a look at nState, so its id may belong to a product that
    // this query does not return. The match then keeps its id with "live" unset, and the caller
    // takes over the id but not the SKU.
    if (id != -1 && !QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ? AND nState = 0", {BoundLong(id)},
                                match.sku, &match.live))
        failed = true;
    return match;
}

// Works on the current line in place: field 2 (SKU), 3 (quantity), 11 (product id) and 26 (cost)
// may all change. With product details on, a product may be created or overwritten; otherwise the
// SKU is only matched. A costPrice of -1 means none was given, and the cost of the product found
// is used.
void COrderConverter::LookupProduct(double costPrice, long itemFlag) {
    try {
        g_nErrorCode = -13040;
        CStringArray& line = m_arrLineFields;
        // The quantity and SKU as read are kept in fields 21 and 22 before the mapping below can
        // replace them.
        line[21] = line[3];
        line[22] = line[2];
        const CString skuAsRead = line[2];
        CDatabaseConnection* db = m_pConnection;
        if (!db || !db->IsOpen()) return;
        const long platform = PlatformOfSource(m_nSourceCode);
        if (m_bImportProductDetails) {
            CProductRecord& product = LineProductRecord();
            CString connection = !line[23].IsEmpty() ? line[23] : ImportConnectionText(m_arrOrderFields[42]);
            long connectId = ConnectionIdOf(connection);
            CString item;
            if (m_nSourceCode == 0 || (m_nSourceCode == 4 && itemFlag != -1)) item = line[0];
            if (m_nSourceCode == 2) item = line[2];
            SetStockLogSource(PlatformTypeName(platform) + ":" + m_arrOrderFields[1]);
            BOOL created = FALSE;
            long id = -1;
            CString sku;
            // A look-up that wrote nothing gives the same for the same key until a product is
            // written: the SKU, else the EAN (not for source 0), else the title.
            const bool keep = !m_bVerbose && !m_bOverwriteProducts;
            CString key;
            if (keep) {
                const bool bySku = !line[2].IsEmpty(), byEan = !bySku && !line[0].IsEmpty() && m_nSourceCode != 0;
                // The letter and the source keep keys of different kinds apart: SKU "AB1" of
                // source 2 gives "S2|AB1", so an EAN or title with the same text cannot hit it.
                key = CString(bySku ? "S" : byEan ? "E" : "T") + LongText(m_nSourceCode) + "|" +
                      line[bySku ? 2 : byEan ? 0 : 1];
            }
            if (!keep || !ProductFacts().LineProduct(key, sku, id)) {
                // Taken before the call, so that a write made inside it shows up as a changed
                // count afterwards.
                const unsigned long writes = ProductWriteCount();
                sku = product.FindOrCreateLineProduct(&created, line, Cut(m_arrOrderFields[21], 50),
                                                      m_strProductSection, &id, m_nSourceCode, m_bOverwriteProducts,
                                                      costPrice, item, connectId, Cut(m_strSalesName, 50), -1);
                // An answer is remembered only if the call created nothing, wrote nothing and had
                // no failed stock write. A remembered answer skips the call for later lines, and
                // with it any write the call would have made.
                if (keep && !created && !product.StockWriteFailed() && ProductWriteCount() == writes)
                    ProductFacts().RememberLineProduct(key, sku, id);
            }
            if (product.StockWriteFailed()) FailOrder();
            if (!sku.IsEmpty()) line[2] = Cut(sku, 50);
            if (id != -1) line[11] = LongText(id);
        } else if (!line[2].IsEmpty()) {
            // Reads only: the same SKU finds the same product until a product is written.
            const CString key = LongText(m_nSourceCode) + "|" + line[2];
            CLineProductFacts::SkuMatch match;
            if (!ProductFacts().LineSkuMatch(key, match)) {
                bool failed = false;
                match = MatchLineSku(*db, line[2], platform, failed);
                // After a read error the miss is not kept; otherwise one failed query would leave
                // the SKU unmatched for later lines too.
                if (!failed) ProductFacts().RememberLineSkuMatch(key, match);
            }
            if (match.productId != -1) {
                line[11] = LongText(match.productId);
                if (match.live) line[2] = Cut(match.sku, 50);
            }
        }
        if (costPrice == -1 && !line[11].IsEmpty() && atol(line[11]) >= 0) {
            CString cost;
            if (ProductFacts().CostPrice(*db, atol(line[11]), cost))
                line[26] = FormatClassic("%0.2f", AtofClassic(cost));
        }
        // A changed SKU means the line was sold under another code, so its quantity is converted
        // by the pack size: 2 sold with a pack size of 6 become 12, while field 21 still says 2.
        // Without a product id the quantity stays as it is.
        if (line[2] != skuAsRead) {
            LogVerbose(m_bVerbose, "SKU " + skuAsRead + " mapped to " + line[2]);
            long id = atol(line[11]);
            if (id > 0) line[3] = LongText(ProductFacts().PackSize(*db, id) * atol(line[3]));
        }
        // Looks the product up once more by the line's final SKU, or by EAN or title when there is
        // none. A hit replaces the id found above; a miss leaves that id alone.
        long confirmed = -1;
        if (!line[2].IsEmpty()) confirmed = ProductFacts().IdOfSku(*db, line[2]);
        else if (!line[0].IsEmpty() && m_nSourceCode != 0)
            confirmed = QueryBoundLong(*db, "SELECT nID FROM TProductMain WHERE sEAN = ?", {BoundText(line[0])});
        else confirmed = QueryBoundLong(*db, "SELECT nID FROM TProductMinor WHERE sTitle = ?", {BoundText(line[1])});
        if (confirmed != -1) {
            line[11] = LongText(confirmed);
            // The comma goes before each id, so the list can start with one, and an id is added
            // again for each line that hits it.
            m_strChangedProducts += "," + LongText(confirmed);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Returns true on every path, so the result says nothing about success: a failed stock write or an
// exception is passed on through FailOrder. The line must have been through LookupProduct first,
// since the pack size depends on the id in field 11.
bool COrderConverter::AdjustStockForLine(bool deferred, long orderSeq) {
    try {
        g_nErrorCode = -13041;
        CStringArray& line = m_arrLineFields;
        if (m_bVerbose) {
            CLogIndentScope indent(theLog);
            CString sku = line[2].IsEmpty() ? CString() : "[" + line[2] + "] ";
            theLog.AppendLogLine("* " + sku + Cut(line[1], 100), false, false);
        }
        // Comes after the verbose entry, so the log lists the line even when no stock is moved.
        if (!m_bUpdateStock || !m_bOrderWritten) return true;
        CProductRecord& product = LineProductRecord();
        if (!m_bImportProductDetails) {
            // The answer replaces the line's SKU even when it is empty; the stock update below
            // then gets only the title to go by.
            line[2] = product.FindProduct(m_nSourceCode, line[2], line[2]);
            if (!line[2].IsEmpty()) LogVerbose(m_bVerbose, "SKU (" + line[2] + ") found for stock to check");
        }
        if (m_bStockOnlyPaid && m_arrOrderFields[26] != "10") return true;
        // With "only unshipped" on, a deferred call moves no stock and just notes the order
        // number, once per line, so a number can repeat in the list. With it off, a deferred call
        // moves stock at once like any other. A call that is not deferred checks field 27 of the
        // order instead.
        if (deferred) {
            if (m_bStockOnlyUnshipped) {
                AppendInPlace(m_strDeferredStockOrders, LongText(orderSeq));
                return true;
            }
        } else if (m_bStockOnlyUnshipped && m_arrOrderFields[27] != "0") {
            return true;
        }
        long packSize = 1;
        long id = atol(line[11]);
        if (id > 0) {
            packSize = ProductFacts().PackSize(*m_pConnection, id);
            LogVerbose(m_bVerbose, "Pack size found (" + LongText(packSize) + ")");
        }
        CString message =
            "Order Received from " + PlatformTypeName(PlatformOfSource(m_nSourceCode)) + ":" + m_arrOrderFields[1];
        CString low = product.UpdateStockForOrder(-1, line[2], line[1], 1, m_nSourceCode, packSize, atol(line[3]),
                                                  CString(), message);
        if (product.StockWriteFailed()) FailOrder();
        AppendInPlace(m_strOutOfStockProducts, low);
        return true;
    } catch (...) {
        ReportCurrentException();
        FailOrder();
        return true;
    }
}

// Id and quantity are passed by value because AddComponentLines reuses the line fields for each
// component. Afterwards those fields no longer hold the original line if a component was written.
void COrderConverter::ExpandLineComponents() {
    CString visited;
    AddComponentLines(atol(m_arrLineFields[11]), atol(m_arrLineFields[3]), false, visited);
}

// Walks the component tree depth first, writing a product's line before those of its components.
// writeLine is false just for the ordered product itself, and "visited" is shared by the whole
// walk.
void COrderConverter::AddComponentLines(long productId, long quantity, bool writeLine, CString& visited) {
    try {
        g_nErrorCode = -13042;
        if (productId <= 0 || !m_pConnection) return;
        CDatabaseConnection& db = *m_pConnection;
        // The brackets keep id 12 from being found inside 123.
        CString key = "[" + LongText(productId) + "]";
        // This ends the recursion: if product 5 contains 7 and 7 contains 5, the second arrival at
        // 5 is logged and goes no deeper.
        if (visited.Find(key) >= 0) {
            CString sku, title;
            QueryBound(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {BoundLong(productId)}, sku);
            QueryBound(db, "SELECT sTitle FROM TProductMinor WHERE nID = ?", {BoundLong(productId)}, title);
            theLog.AppendLogLine(
                "ERROR! : Product with SKU " + sku + " (" + title + ") contains components that reference itself",
                false, true);
            return;
        }
        visited += key;
        CString ean, title, sku, ids, qtys, onOrder;
        if (!writeLine) {
            // The line's own product: only its component columns are needed.
            if (!ProductFacts().Components(db, productId, ids, qtys, onOrder)) return;
        } else {
            CRecordset rs(&db.m_database);
            rs.m_params = {BoundLong(productId)};
            // The join can give one row per nSubID, but only the first is read, so the title comes
            // from the lowest one. The column order must match the "out" array below.
            rs.Open(CRecordset::forwardOnly,
                    "SELECT TProductMain.sEAN, TProductMinor.sTitle, TProductMain.sSKU, TProductMain.sComponentID, "
                    "TProductMain.sComponentQty, TProductMain.bComponentsOnOrder FROM TProductMain INNER JOIN "
                    "TProductMinor ON TProductMain.nID = TProductMinor.nID WHERE TProductMain.nID = ? AND "
                    "TProductMain.nState = 0 ORDER BY TProductMinor.nSubID",
                    CRecordset::none);
            if (rs.IsEOF()) return;
            CString* out[] = {&ean, &title, &sku, &ids, &qtys, &onOrder};
            for (short i = 0; i < 6; ++i) rs.GetFieldValue(i, *out[i]);
        }
        // A product without a title gets no line of its own, yet its components are still
        // followed. Fields 4 to 9 are reset because they would otherwise carry over the values of
        // the line written before.
        if (writeLine && !title.IsEmpty()) {
            CStringArray& line = m_arrLineFields;
            line[0] = ean;
            line[1] = title;
            line[2] = sku;
            line[3] = LongText(quantity);
            for (int i = 4; i <= 9; ++i) line[i] = "0.0";
            line[11] = LongText(productId);
            line[12].Empty();
            line[13] = LongText(quantity);
            line[14].Empty();
            line[25] = "1";
            WriteOrderLine();
        }
        // Tested after the line is written: a component with this flag off still appears on the
        // order, but its own components do not.
        if (atol(onOrder) == 0) return;
        std::vector<long> componentIds = CProductRecord::ComponentNumbers(ids);
        std::vector<long> componentQtys = CProductRecord::ComponentNumbers(qtys);
        for (size_t i = 0; i < componentIds.size(); ++i) {
            // Skipped without removing it, as ids and quantities are paired by position.
            if (componentIds[i] <= 0) continue;
            long each = i < componentQtys.size() ? componentQtys[i] : 1;
            // Quantities multiply on the way down: 2 ordered, with 3 of a component that itself
            // holds 4 of another, give lines of 6 and 24. A missing quantity counts as 1.
            AddComponentLines(componentIds[i], each * quantity, true, visited);
        }
    } catch (...) {
        ReportCurrentException();
        FailOrder();
    }
}

// Finds the product by product map, then the source's SKU column, then the plain SKU. Whenever it
// returns false, whether switched off, not found or failed, "rate" holds the default, so a caller
// can use it without checking the result.
bool COrderConverter::GetProductVatRate(double defaultRate, const CString& sku, double& rate) {
    rate = defaultRate;
    if (!m_bUseProductVat || !m_pConnection) return false;
    try {
        g_nErrorCode = -13043;
        CDatabaseConnection& db = *m_pConnection;
        long id = -1;
        if (m_nSourceCode != -1) {
            id = QueryBoundLong(
                db, SqlLimitOne("SELECT TOP 1 nProductID FROM TProductMap WHERE sSKU = ? AND nSellingPlatform = ?"),
                {BoundText(sku), BoundLong(PlatformOfSource(m_nSourceCode))});
            if (id == -1)
                id = QueryBoundLong(
                    db, "SELECT nID FROM TProductMain WHERE " + SkuMapColumnOfSource(m_nSourceCode) + " = ?",
                    {BoundText(sku)});
        }
        if (id == -1) id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE sSKU = ?", {BoundText(sku)});
        if (id == -1) return false;
        CString value;
        QueryBound(db, "SELECT dVATRate FROM TProductMinor WHERE nID = ?", {BoundLong(id)}, value);
        rate = AtofClassic(value);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
