// The product of an order line: added or amended, and found by a part of its SKU.
#include "views/OrderItemProduct.h"

#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "views/OrderItemValues.h"

namespace {
CString Cut(const CString& text, size_t chars) { return CString(Utf8Left(text.str(), chars)); }

double Rounded(const char* format, double value) { return AtofClassic(FormatClassic(format, value)); }

// The next id of a column that is not counted by the engine.
long NextId(CDatabaseConnection& db, const char* sql) {
    // A negative result is taken as a table without ids and gives 1; a highest id of 41 gives 42.
    const long top = QueryBoundLong(db, sql, {});
    return top < 0 ? 1 : top + 1;
}

// Runs several statements and stops at the first that fails, so the caller must hold a transaction
// and roll it back on false. The id may already be set by then and counts only when the result is
// true.
bool WriteProduct(CDatabaseConnection& db, const COrderItemValues& line, long& id) {
    const CString sku = Cut(line.m_sCode, 255), title = Cut(line.m_sTitle, 255);
    const double price = Rounded("%.2f", line.Amount(line.m_sPrice));
    const double pnp = Rounded("%.2f", line.Amount(line.m_sPnP));
    const double rate = Rounded("%.2f", line.Amount(line.m_sRate));
    const double cost = Rounded("%.2f", line.Amount(line.m_sCostPrice));
    const double weight = AtofClassic(LineWeightPerUnit(line));
    const CString currency = Cut(line.m_format.CopyString(), 10);
    // The SKU is cut before the look-up so that it is compared in the form in which it is stored.
    // A product in another state does not match, and the line then gets a new product.
    id = QueryBoundLong(db, "SELECT nID FROM TProductMain WHERE nState = 0 AND sSKU = ?", {BoundText(sku)});
    if (id == -1) {
        id = NextId(db, "SELECT MAX(nID) FROM TProductMain");
        const CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
        // A new product starts without stock control or stock and with a pack size of 1. Amending
        // an existing one changes just its weight and cost price here.
        if (!ExecuteBound(db,
                          "INSERT INTO TProductMain (nID, sSKU, sEAN, dWeight, sType, dCostPrice, bUseStockControl, "
                          "nCurrentStock, nReorderStockLvl, nOutOfStockLvl, nState, nSellPackSize, sUpdateDate) "
                          "VALUES (?, ?, '', ?, '', ?, 0, 0, 0, 0, 0, 1, ?)",
                          {BoundLong(id), BoundText(sku), BoundDouble(weight), BoundDouble(cost), BoundText(now)}))
            return false;
    } else if (!ExecuteBound(db, "UPDATE TProductMain SET dWeight = ?, dCostPrice = ? WHERE nID = ?",
                             {BoundDouble(weight), BoundDouble(cost), BoundLong(id)})) {
        return false;
    }
    // The selling row is updated first and inserted only when none was there. Currency is not
    // among the updated columns, so an existing row keeps its own.
    if (!ExecuteBound(db,
                      "UPDATE TProductMinor SET sTitle = ?, dPrice = ?, dShipCost = ?, dVATRate = ? "
                      "WHERE nID = ? AND nSellingPlatform = 0 AND nState = 0",
                      {BoundText(title), BoundDouble(price), BoundDouble(pnp), BoundDouble(rate), BoundLong(id)}))
        return false;
    // Must directly follow the UPDATE, since another statement would replace the row count.
    if (RowsAffected(db) > 0) return true;
    const long subId = NextId(db, "SELECT MAX(nSubID) FROM TProductMinor");
    return ExecuteBound(db,
                        "INSERT INTO TProductMinor (sTitle, dPrice, dShipCost, dVATRate, sCurrency, nSellingPlatform, "
                        "nSubID, nID, nSiteStock, nState) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, 0)",
                        {BoundText(title), BoundDouble(price), BoundDouble(pnp), BoundDouble(rate), BoundText(currency),
                         BoundLong(subId), BoundLong(id)}) != FALSE;
}
}  // namespace

// The line holds the weight of its whole quantity: "3.0000KG" for 4 units gives "0.7500", without
// the unit.
CString LineWeightPerUnit(const COrderItemValues& line) {
    const double weight = line.Amount(line.m_sWeight), quantity = line.Amount(line.m_sQuantity);
    return FormatClassic("%.4f", quantity != 0 ? weight / quantity : weight);
}

long AddOrAmendLineProduct(CDatabaseConnection& connection, const COrderItemValues& line) {
    bool open = false;
    try {
        g_nErrorCode = -1147;
        if (!connection.IsOpen() || !connection.m_database.BeginTrans()) return -1;
        // Tells the handler below that a transaction has to be rolled back if something throws.
        open = true;
        long id = -1;
        if (!WriteProduct(connection, line, id)) {
            connection.m_database.Rollback();
            return -1;
        }
        // Cleared before the commit, so an exception from the commit itself does not lead to a
        // rollback in the handler; a commit that returns failure is rolled back right here.
        open = false;
        if (!connection.m_database.CommitTrans()) {
            connection.m_database.Rollback();
            return -1;
        }
        return id;
    } catch (...) {
        if (open) connection.m_database.Rollback();
        ReportCurrentException();
        return -1;
    }
}

BOOL OpenProductsBySku(CDBProductDetails& products, const CString& skuPart) {
    try {
        g_nErrorCode = -1146;
        // InStr looks for plain text, so "%" or "_" in the part match only themselves. The filter
        // and its bound value must be set before Open, which runs the query with them.
        products.m_strFilter = "InStr(1, [TProductMain].[sSKU], ?) > 0 AND [TProductMain].[nState] = 0";
        products.m_params = {CDBValue::FromText(skuPart.str())};
        return products.Open(CRecordset::snapshot);
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}
