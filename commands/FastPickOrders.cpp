// FastPick's order look-up and comment store.
#include "commands/FastPickOrders.h"

#include <algorithm>

#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/SqlDialect.h"
#include "platform/Utf8.h"

namespace {

// Two programs making custom-value rows at once take turns on a server site (the rule run takes the same lock);
// an embedded site's single INSERT is whole by itself.
class CustomRowLock {
public:
    explicit CustomRowLock(CDatabaseConnection& db) : m_db(db), m_held(IsMySqlMode()) {
        if (m_held) m_held = m_db.QueryLong("SELECT GET_LOCK(CONCAT('tvlo_custom_rows_', DATABASE()), 60)") == 1;
    }
    ~CustomRowLock() {
        if (m_held) m_db.QueryLong("SELECT RELEASE_LOCK(CONCAT('tvlo_custom_rows_', DATABASE()))");
    }
    CustomRowLock(const CustomRowLock&) = delete;
    CustomRowLock& operator=(const CustomRowLock&) = delete;

private:
    CDatabaseConnection& m_db;
    bool m_held;
};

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
    {
        CustomRowLock lock(db);
        if (!ExecuteBound(db,
                          "INSERT INTO TCustomValues (nOrderSeq) SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = ? AND "
                          "NOT EXISTS (SELECT 1 FROM TCustomValues WHERE nOrderSeq = ?)",
                          {BoundLong(orderSeq), BoundLong(orderSeq)}))
            return false;
    }
    const CString sql = "UPDATE TCustomValues SET " + FastPickCustomColumn(customId) + " = ? WHERE nOrderSeq = ?";
    return ExecuteBound(db, sql, {BoundText(Clipped(comment)), BoundLong(orderSeq)}) != FALSE;
}
