// CProductRecord: the rows of the stock log (TStockLog).
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OwnConnection.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/StockLogSource.h"

namespace {
// Writes the rows of TStockLog and clears the program-wide source text whether or not a row is
// written. LogStockChange asks the registry at each call, while LogStockRow goes by the record's
// own m_bLogStockInfo; both then hand over to WriteStockLogRow, which can still skip a product
// whose own flag is off. LogStockLevel is a LogStockChange with a change of 0.
constexpr int kStockLogMessageChars = 254;

// Clears in its destructor, so every way out of WriteStockLogRow, by return or by exception, drops
// the source.
struct ClearSourceAtEnd {
    ~ClearSourceAtEnd() { SetStockLogSource(CString()); }
};
}  // namespace

BOOL CProductRecord::LogStockChange(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                    long changeCode, const CString& message, long change, long stock) {
    // Logging switched off counts as success. The source is cleared here because WriteStockLogRow,
    // which clears it otherwise, is not reached.
    if (!CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", false)) {
        SetStockLogSource(CString());
        return TRUE;
    }
    return WriteStockLogRow(connection, forced, sku, productId, changeCode, message, change, stock);
}

BOOL CProductRecord::LogStockRow(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                 long changeCode, const CString& message, long change, long stock) {
    if (!m_bLogStockInfo) {
        SetStockLogSource(CString());
        return TRUE;
    }
    return WriteStockLogRow(connection, forced, sku, productId, changeCode, message, change, stock);
}

BOOL CProductRecord::WriteStockLogRow(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                      long changeCode, const CString& message, long change, long stock) {
    ClearSourceAtEnd clear;
    try {
        g_nErrorCode = -1261;
        COwnConnection db(connection);
        try {
            // Only a flag that was read and converts to 0 stops the row; when the query returns
            // false, the row is written.
            if (!forced) {
                CString flag;
                if (ProductQuery(*db, "SELECT bLogStock FROM TProductMain WHERE nID = ?", {BoundLong(productId)},
                                 flag) &&
                    atol(flag) == 0)
                    return TRUE;
            }
            // Trimmed before the cut, so outer spaces do not use up the 254 characters.
            CString text(message);
            text.Trim();
            CDBValue when;
            when.kind = CDBValue::Timestamp;
            when.s = COleDateTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S").str();
            // The columns take the stock before the change, the reverse of the parameter order;
            // the bound values follow the columns.
            ProductExec(*db,
                        "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, "
                        "dtDateTime) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {BoundText(sku), BoundLong(productId), BoundLong(changeCode),
                         BoundText(CString(Utf8Left(text.str(), kStockLogMessageChars))), BoundLong(stock),
                         BoundLong(change), when});
            return TRUE;
        } catch (CDBException* e) {
            // A deadlock or busy engine undid the whole transaction, the move with
            // it: the write goes again. Any other failure is reported and the move stays.
            if (db->m_database.IsInTransaction() && IsRetryableDbError(e)) throw;
            db->ShowDatabaseError("Unable to add the stock log row", e);
            e->Delete();
            return FALSE;
        }
    } catch (CDBException*) {
        // Lets the rethrown exception past the catch-all below, which would turn it into FALSE and
        // hide from the caller that its transaction is gone.
        throw;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

BOOL CProductRecord::LogStockLevel(CDatabaseConnection* connection, BOOL forced, const CString& sku, long productId,
                                   long changeCode, const CString& message, long stock) {
    return LogStockChange(connection, forced, sku, productId, changeCode, message, 0, stock);
}
