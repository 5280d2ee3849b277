// The conditions of the filter choices above the order list.
#include "mainwindow/OrderListConditions.h"

#include "core/ImportTypes.h"
#include "database/SqlQuoting.h"
#include "views/DateCriterionRange.h"

// Turns the date, shop and state choices into pieces of SQL text that BuildFromAndWhere joins into
// the list's WHERE part. The shop and state pieces start with " AND", so they can follow another
// condition. An empty text means that the choice sets no condition. Shop and import type names
// pass through EscapeSqlQuotes before they are put between quotes.
CString GetDateFilterColumn(int dateFormatToUse) {
    switch (dateFormatToUse) {
    case 1: return "[TOrder].[sPaymentDate]";
    case 2: return "[TOrder].[sDispatchDate]";
    case 3: return "[TOrder].[sImportDate]";
    default: return "[TOrder].[sCheckoutDate]";
    }
}

CString BuildDateFilterCondition(int code, int dateFormatToUse, const COleDateTime& now) {
    CString from, to, older, twoBound, condition;
    GetDateRange(code, from, to, older, twoBound, now);
    const CString column = GetDateFilterColumn(dateFormatToUse);
    // GetDateRange supplies the patterns and their dates, and the pattern with one date is tried
    // first. The other takes the column twice, once for each bound.
    if (!older.IsEmpty() && !from.IsEmpty()) condition.Format(older, column, from);
    else if (!twoBound.IsEmpty() && !from.IsEmpty() && !to.IsEmpty())
        condition.Format(twoBound, column, from, column, to);
    return condition;
}

CString BuildSalesSourceCondition(int importTypeCode) {
    if (importTypeCode < 1 || importTypeCode > 28) return CString();
    const CString name = ReadImportTypes(importTypeCode);
    if (name.IsEmpty()) return CString();
    return " AND [sSalesSource] = '" + EscapeSqlQuotes(name) + "' ";
}

CString BuildSalesNameCondition(const CString& shopName) {
    if (shopName.IsEmpty() || shopName == "All") return CString();
    return " AND [sSalesName] = '" + EscapeSqlQuotes(shopName) + "' ";
}

CString BuildStateCondition(int displayDeletedOptions) {
    if (displayDeletedOptions == 0) return " AND TOrder.nState <> 2";
    if (displayDeletedOptions == 1) return " AND TOrder.nState = 0";
    // Any value other than 0 and 1 shows the orders in state 1.
    return " AND TOrder.nState = 1";
}
