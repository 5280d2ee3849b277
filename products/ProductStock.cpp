// CProductRecord: the stock movement of order lines (with their components),
// one product's change and the manual addition of stock; each move is one
// transaction that computes from the stock stored at that moment.
#include <cstdlib>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/Window.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/SellingPlatforms.h"
#include "products/StockLogSource.h"

namespace {
// Moves stock for order lines and for manual changes. UpdateStockForOrder opens one transaction in
// which MoveStock handles the product and then, by recursion, its components; a product that keeps
// its own stock goes on to MoveOneProduct, which draws on site stock before current stock.
// AdjustStock enters at MoveOneProduct for a single known product, while FindOrAskStockControl
// writes the current stock itself. A positive quantity takes stock out on the first two paths and
// adds it on the last. The text returned by the first two lists the ids of products at or below
// their out-of-stock level.
struct StockRow {
    long id = -1, subId = -1, useStock = 0, fromComponents = 0, outOfStock = 0, current = 0, site = 0, logs = 0;
    CString sku, componentIds, componentQtys;
};

// The first product row of a live product with its details row of the
// details platform, else of platform 0, with its stock log flag; throws on failure.
bool ReadStockRow(CDatabaseConnection& db, const CString& condition, const CDBParams& params, StockRow& row,
                  bool locking) {
    CRecordset rs(&db.m_database);
    rs.m_params = params;
    auto read = [locking](const CString& sql) { return locking ? LockingRead(sql) : sql; };
    // The descending platform order puts the row of the details platform before that of platform
    // 0: with rows for 3 and 0, the one for 3 is read. The inner join means that a product without
    // a matching details row is not found at all.
    rs.Open(CRecordset::forwardOnly,
            read("SELECT TProductMain.nID, TProductMinor.nSubID, TProductMain.bUseStockControl, "
                 "TProductMain.bUpdateFromComponents, TProductMain.nOutOfStockLvl, TProductMain.nCurrentStock, "
                 "TProductMinor.nSiteStock, TProductMain.sSKU, TProductMain.sComponentID, "
                 "TProductMain.sComponentQty, TProductMain.bLogStock FROM TProductMain INNER JOIN "
                 "TProductMinor ON TProductMain.nID = "
                 "TProductMinor.nID WHERE " +
                 condition +
                 " AND TProductMain.nState = 0 ORDER BY TProductMinor.nSellingPlatform DESC, "
                 "TProductMinor.nSubID"),
            CRecordset::none);
    if (rs.IsEOF()) return false;
    CString v;
    // The order must match the first seven columns of the SELECT, since the loop pairs them by
    // position. The texts and the log flag follow as columns 7 to 10.
    long* numbers[] = {&row.id,         &row.subId,   &row.useStock, &row.fromComponents,
                       &row.outOfStock, &row.current, &row.site};
    for (short i = 0; i < 7; ++i) {
        rs.GetFieldValue(i, v);
        *numbers[i] = atol(v);
    }
    rs.GetFieldValue(static_cast<short>(7), row.sku);
    rs.GetFieldValue(static_cast<short>(8), row.componentIds);
    rs.GetFieldValue(static_cast<short>(9), row.componentQtys);
    rs.GetFieldValue(static_cast<short>(10), v);
    row.logs = atol(v);
    return true;
}

// A product's stock and its details row's site stock as stored now (0 for a
// missing row or value), both rows locked on a server in that order: the
// product row first, as every stock write takes them.
void ReadLockedStock(CDatabaseConnection& db, long productId, long subId, long& currentStock, long& siteStock) {
    CRecordset rs(&db.m_database);
    // Parameters are bound in the order of their marks in the text: the details id stands in the
    // join, ahead of the product id in the WHERE.
    rs.m_params = {CDBValue::FromLong(subId), CDBValue::FromLong(productId)};
    // The left join keeps the product row when it has no details row, so its current stock is
    // still read and locked.
    rs.Open(
        CRecordset::forwardOnly,
        AdaptSqlDialect(LockingRead("SELECT TProductMain.nCurrentStock, TProductMinor.nSiteStock FROM TProductMain "
                                    "LEFT JOIN TProductMinor ON TProductMinor.nSubID = ? WHERE TProductMain.nID = ?")),
        CRecordset::none);
    if (rs.IsEOF()) {
        // No product row: its details row on its own.
        currentStock = 0;
        siteStock = ProductQueryLong(db, LockingRead("SELECT nSiteStock FROM TProductMinor WHERE nSubID = ?"),
                                     {CDBValue::FromLong(subId)}, 0);
        return;
    }
    CString value;
    rs.GetFieldValue(static_cast<short>(0), value);
    currentStock = atol(value);
    rs.GetFieldValue(static_cast<short>(1), value);
    siteStock = atol(value);
}
}  // namespace

// Returns the ids of products that are now at or below their out-of-stock level, joined with
// commas. An empty text can mean that none is, or that the move failed; m_bStockWriteFailed tells
// the two apart after a failed write.
CString CProductRecord::UpdateStockForOrder(long productId, const CString& sku, const CString& title, long quantity,
                                            int platformIndex, long sellPackSize, long multiplier, CString visited,
                                            const CString& message) {
    (void)sellPackSize;
    CString result;
    try {
        g_nErrorCode = -1243;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return result;
        if (!RunProductWrite(db, "Unable to update the stock", [&]() {
                result = MoveStock(db, productId, sku, title, quantity, platformIndex, multiplier, visited, message);
                return true;
            })) {
            m_bStockWriteFailed = TRUE;
            // The ids were gathered during a move that did not take effect, so they must not reach
            // the caller.
            result.Empty();
        }
    } catch (...) {
        ReportCurrentException();
        m_bStockWriteFailed = TRUE;
    }
    return result;
}

// Handles one product and calls itself for each component. On the way down quantity is the
// component's number per kit and multiplier the number of kits, so their product is the change in
// pieces.
CString CProductRecord::MoveStock(CDatabaseConnection& db, long productId, const CString& sku, const CString& title,
                                  long quantity, int platformIndex, long multiplier, const CString& visited,
                                  const CString& message) {
    CString result;
    CString key;
    // The brackets keep ids apart in the path: "[1]" is not found in "[12]", while a bare 1 would
    // be.
    key.Format("[%ld]", productId);
    // A product that is already above itself would send the walk round without end. Only this
    // branch stops; the moves made so far and the other components go on.
    if (visited.Find(key) >= 0) {
        CString ownSku, ownTitle;
        ProductSkuAndTitle(db, productId, ownSku, ownTitle);
        CString line;
        line.Format("ERROR! : Product with SKU %s (%s) contains components that reference itself", ownSku, ownTitle);
        theLog.AppendLogLine(line, false, true);
        return result;
    }
    // The products above this one; each component walks down with its own copy.
    const CString path = visited + key;
    // With neither id, SKU nor title there is nothing to search by.
    if (productId == -1 && sku.IsEmpty() && title.IsEmpty()) return result;
    g_nErrorCode = -1244;
    // The restriction also holds for components, as they pass through the same search. A product
    // without stock control is then not found, so its own components are not visited either.
    const CString holds = m_nHoldsStock ? " AND TProductMain.bUseStockControl <> 0" : "";
    // Found by id, SKU or title, live products only.
    // The row of the line's details platform, else of the default platform 0, in one read.
    // The line's product that the look under the lock found: this transaction's
    // plain reads may not see it on a server, so it is read (and locked) as stored now.
    const bool locking = m_found.current && (productId != -1 ? productId == m_found.id : sku == m_found.sku);
    // The first key given decides, in the order id, SKU, title; when it finds nothing, the next
    // one is not tried. The search by title never locks.
    auto find = [&](int detailsPlatform, StockRow& row) {
        const CString platform = " AND TProductMinor.nSellingPlatform IN (?, 0)" + holds;
        if (productId != -1)
            return ReadStockRow(db, "TProductMain.nID = ?" + platform,
                                {CDBValue::FromLong(productId), CDBValue::FromLong(detailsPlatform)}, row, locking);
        if (!sku.IsEmpty())
            return ReadStockRow(db, "TProductMain.sSKU = ?" + platform,
                                {CDBValue::FromText(sku.str()), CDBValue::FromLong(detailsPlatform)}, row, locking);
        return ReadStockRow(db, "TProductMinor.sTitle = ?" + platform,
                            {CDBValue::FromText(title.str()), CDBValue::FromLong(detailsPlatform)}, row, false);
    };
    StockRow row;
    // A product that is not found ends this branch without an error, and nothing is moved for it.
    if (!find(DetailsPlatformOfIndex(platformIndex), row)) return result;
    LogDetail("Product found (" + row.sku + ")");
    // Both cases without a move of their own still go on to the components below.
    if (!row.useStock) {
        LogDetail("Stock control NOT enabled (" + row.sku + ")");
    } else if (row.fromComponents) {
        LogDetail("No need to update stock as components will be updated (" + row.sku + ")");
    } else {
        LogDetail("Stock control enabled, update stock (" + row.sku + ")");
        // On SQLite the transaction holds the write lock, so the row read is the
        // stock as stored; a server reads it again with the rows locked.
        const bool server = IsMySqlMode();
        result = JoinWithComma(
            result, MoveOneProduct(db, multiplier * quantity, row.id, row.subId, row.outOfStock, row.sku, message,
                                   server ? nullptr : &row.current, server ? nullptr : &row.site, &row.logs));
    }
    // Two lists matched by position: the quantity of the third id is the third number.
    std::vector<long> ids = ComponentNumbers(row.componentIds);
    std::vector<long> qtys = ComponentNumbers(row.componentQtys);
    bool anyComponent = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Skipping leaves the position alone, so the ids after an unusable entry keep their own
        // quantities.
        if (ids[i] <= 0) continue;
        anyComponent = true;
        // A quantity list that is too short counts as 0 and so ends up as 1: ids 11 and 12 with
        // the single quantity 2 use 2 and 1.
        long componentQty = i < qtys.size() ? qtys[i] : 0;
        if (componentQty == 0) {
            CString line;
            line.Format("Product with SKU %s has no quantity for its component %ld: 1 is used", row.sku, ids[i]);
            theLog.AppendLogLine(line, false, true);
            componentQty = 1;
        }
        LogDetail("Component found - checking Stock control");
        // The multiplier grows with each level. Three kits sold, each with 2 of a part that itself
        // holds 4 screws, give a change of 2 * 3 = 6 parts and then 4 * 6 = 24 screws.
        result = JoinWithComma(
            result, MoveStock(db, ids[i], "", "", componentQty, platformIndex, quantity * multiplier, path, message));
    }
    if (!anyComponent) LogDetail("No components found");
    return result;
}

// Takes change pieces out of one product's stock; a negative change puts them back. It opens no
// transaction itself, so the caller must have one for the locks to last until both tables are
// written.
CString CProductRecord::MoveOneProduct(CDatabaseConnection& db, long change, long productId, long subId,
                                       long outOfStockLevel, const CString& sku, const CString& message,
                                       const long* lockedStock, const long* lockedSiteStock, const long* logsStock) {
    CString line;
    line.Format("Stock %s being adjusted by %ld", sku, change);
    LogDetail(line);
    // The stock as stored now, its rows locked until the move commits (read
    // already by the caller when it gives them).
    long currentStock = 0, siteStock = 0;
    // With no figures given, both rows are read in one statement that locks the product row first.
    // When only one figure is given, just the other is read.
    if (!lockedStock && !lockedSiteStock) {
        ReadLockedStock(db, productId, subId, currentStock, siteStock);
    } else {
        currentStock = lockedStock
                           ? *lockedStock
                           : ProductQueryLong(db, LockingRead("SELECT nCurrentStock FROM TProductMain WHERE nID = ?"),
                                              {CDBValue::FromLong(productId)}, 0);
        siteStock = lockedSiteStock
                        ? *lockedSiteStock
                        : ProductQueryLong(db, LockingRead("SELECT nSiteStock FROM TProductMinor WHERE nSubID = ?"),
                                           {CDBValue::FromLong(subId)}, 0);
    }
    // The part of the change that falls on current stock. Without site stock that is all of it: a
    // change of 4 turns a current stock of 10 into 6.
    long rest = change;
    // Remembered before the subtraction, because the later update of the details row depends on
    // whether there was site stock to begin with.
    const bool fromSiteStock = siteStock > 0;
    if (fromSiteStock) {
        siteStock -= change;
        // Only what site stock cannot cover is left: 5 held and a change of 2 leaves 0, a change
        // of 8 leaves 3. A negative change raises site stock and also leaves 0.
        rest = siteStock < 0 ? -siteStock : 0;
    }
    currentStock -= rest;
    ProductExec(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?",
                {CDBValue::FromLong(currentStock), CDBValue::FromLong(productId)});
    // Site stock of 0 or less is left as stored.
    if (fromSiteStock)
        ProductExec(db, "UPDATE TProductMinor SET nSiteStock = ? WHERE nSubID = ?",
                    {CDBValue::FromLong(siteStock), CDBValue::FromLong(subId)});
    // The product's own log flag, when the caller read it with the row, spares the log its look-up.
    if (logsStock && *logsStock == 0) SetStockLogSource(CString());
    else
        LogStockRow(&db, logsStock != nullptr, sku, productId, rest > 0 ? 4 : (rest < 0 ? 2 : 1), message,
                    rest < 0 ? -rest : rest, currentStock);
    line.Format("%s stock updated. %ld remaining (site stock (%ld))", sku, currentStock, siteStock);
    LogDetail(line);
    // Reaching the level is enough: with a level of 2, a stock of 2 returns the id and a stock of
    // 3 returns nothing. Site stock plays no part in the comparison.
    if (currentStock > outOfStockLevel) return CString();
    CString id;
    id.Format("%ld", productId);
    return id;
}

// The stock figures passed in are not used; MoveOneProduct reads the stored ones under a lock, so
// figures that have gone stale in the caller do no harm.
CString CProductRecord::AdjustStock(long multiplier, long quantity, long siteStock, long currentStock,
                                    long sellPackSize, long outOfStockLevel, long productId, long subId,
                                    const CString& sku, const CString& message) {
    (void)siteStock;
    (void)currentStock;
    (void)sellPackSize;
    CString result;
    try {
        g_nErrorCode = -1252;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return result;
        if (!RunProductWrite(db, "Unable to update the stock", [&]() {
                // No log flag is handed over, so MoveOneProduct calls LogStockRow whatever the
                // product's flag is.
                result = MoveOneProduct(db, multiplier * quantity, productId, subId, outOfStockLevel, sku, message);
                return true;
            })) {
            m_bStockWriteFailed = TRUE;
            result.Empty();
        }
    } catch (...) {
        ReportCurrentException();
        m_bStockWriteFailed = TRUE;
    }
    return result;
}

// Adds quantity to the current stock of a live product found by id, else by SKU, else by EAN. The
// first key given decides, and site stock is not touched.
void CProductRecord::FindOrAskStockControl(const CString& sku, const CString& ean, long quantity, long productId) {
    try {
        g_nErrorCode = -1251;
        CDatabaseConnection& db = *Connection();
        if (!db.IsOpen()) return;
        CString condition;
        CDBParams params;
        if (productId != -1) {
            condition = "nID = ?";
            params.push_back(CDBValue::FromLong(productId));
        } else if (!sku.IsEmpty()) {
            condition = "sSKU = ?";
            params.push_back(CDBValue::FromText(sku.str()));
        } else {
            condition = "sEAN = ?";
            params.push_back(CDBValue::FromText(ean.str()));
        }
        long id = -1, useStock = 0;
        {
            // The inner block closes this recordset before the message box appears and before the
            // write begins.
            CRecordset rs(&db.m_database);
            rs.m_params = params;
            rs.Open(CRecordset::forwardOnly,
                    "SELECT nID, bUseStockControl FROM TProductMain WHERE " + condition + " AND nState = 0",
                    CRecordset::none);
            // An unknown product ends here, before any question is put to the user.
            if (rs.IsEOF()) return;
            CString v;
            rs.GetFieldValue(static_cast<short>(0), v);
            id = atol(v);
            rs.GetFieldValue(static_cast<short>(1), v);
            useStock = atol(v);
        }
        // The question comes before the write, so no lock waits on the user.
        bool switchOn = false;
        // Only a product with stock control off is asked about. No and Cancel have the same
        // effect: control stays off, but the stock is added all the same.
        if (!useStock) {
            CString title, text;
            QueryBound(db, "SELECT sTitle FROM TProductMinor WHERE nID = ?", {CDBValue::FromLong(id)}, title);
            text.Format("Would you like to turn stock control on for this product (%s)", title);
            switchOn = AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
        }
        RunProductWrite(db, "Unable to add the stock", [&]() {
            CString v;
            // Read only now and with a lock, since the stock may have changed while the question
            // was open. A stored 10 and a quantity of 5 give 15; a negative quantity lowers the
            // stock.
            long stored = ProductQueryLong(db, LockingRead("SELECT nCurrentStock FROM TProductMain WHERE nID = ?"),
                                           {CDBValue::FromLong(id)}, 0);
            long logs =
                ProductQueryLong(db, "SELECT bLogStock FROM TProductMain WHERE nID = ?", {CDBValue::FromLong(id)}, 0);
            long newStock = stored + quantity;
            if (switchOn)
                ProductExec(db, "UPDATE TProductMain SET nCurrentStock = ?, bUseStockControl = 1 WHERE nID = ?",
                            {CDBValue::FromLong(newStock), CDBValue::FromLong(id)});
            else
                ProductExec(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?",
                            {CDBValue::FromLong(newStock), CDBValue::FromLong(id)});
            if (logs) LogStockRow(&db, TRUE, sku, id, quantity >= 0 ? 2 : 4, "Manually", quantity, newStock);
            return true;
        });
    } catch (...) {
        ReportCurrentException();
    }
}
