// FastPick's order look-up and comment store.
#include "commands/FastPickOrders.h"

#include <algorithm>

#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/SiteLock.h"
#include "database/SqlDialect.h"
#include "platform/Utf8.h"

namespace {

// Cut to the limit in whole characters: a column counts characters, and half a character is refused.
CString Clipped(const CString& text) { return CString(Utf8Left(text.str(), kFastPickTextLimit)); }

}  // namespace

long FindFastPickOrder(CDatabaseConnection& db, const CString& number, bool byInvoice) {
    // An empty scan (a lone end character, Enter in an empty box) is no order, not the first order without a number.
    if (number.IsEmpty()) return -1;
    const char* sql = byInvoice ? "SELECT nOrderSeq FROM TOrder WHERE sInvoiceNumber = ?"
                                : "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?";
    return QueryBoundLong(db, sql, {BoundText(Clipped(number))});
}

CString FastPickCustomColumn(int customId) {
    CString column;
    column.Format("C%d", std::clamp(customId, 1, 50));
    return column;
}

bool StoreFastPickComment(CDatabaseConnection& db, long orderSeq, const CString& comment, bool toMemo, int customId) {
    if (toMemo) {
        AppendOrderNote(orderSeq, comment, &db);
        return true;
    }
    const char* addRow =
        "INSERT INTO TCustomValues (nOrderSeq) SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = ? AND NOT EXISTS "
        "(SELECT 1 FROM TCustomValues WHERE nOrderSeq = ?)";
    const CString setColumn = "UPDATE TCustomValues SET " + FastPickCustomColumn(customId) + " = ? WHERE nOrderSeq = ?";
    const CDBParams rowParams = {BoundLong(orderSeq), BoundLong(orderSeq)};
    const CDBParams columnParams = {BoundText(Clipped(comment)), BoundLong(orderSeq)};
    // An embedded site's single INSERT is whole by itself.
    if (!IsMySqlMode()) return ExecuteBound(db, addRow, rowParams) && ExecuteBound(db, setColumn, columnParams);
    // Two programs making custom-value rows at once (on any computer or cluster node) take turns on the site's
    // lock row, as the rule run does, so no order gets two rows; both statements are one transaction, run again
    // when the server turns it back.
    return RunUnderSiteLock(
               db, SiteLockRow::CustomRows, 60,
               [&] {
                   db.m_database.ExecuteSQL(AdaptSqlDialect(addRow), rowParams);
                   db.m_database.ExecuteSQL(AdaptSqlDialect(setColumn), columnParams);
                   return TRUE;
               },
               "Unable to add the custom value rows") != FALSE;
}
