// The targets and writes of order-list cells.
#include "views/ListFieldUpdate.h"

#include <cstdlib>

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"

namespace {

// A column name of the catalogue: letters, digits and "_" only.
bool IsPlainName(const CString& name) {
    // An empty name would leave nothing between SET and "=" in the UPDATE, so it fails here. This
    // is the case for "TOrder.", where no text follows the dot.
    if (name.IsEmpty()) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        // Column names go into the SQL as text because a "?" can only stand for a value. A space,
        // quote, bracket or second dot fails the name, so "TOrder.a.b" is refused for its column
        // "a.b".
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// Folds every result of zero or less into 0, which GetListFieldTarget turns into "no target". An
// order with 0 as its invoice customer thus has no invoice cell to write.
long QueryKey(CDatabaseConnection& db, const char* sql, long key) {
    const long value = QueryBoundLong(db, sql, {BoundLong(key)});
    return value > 0 ? value : 0;
}

// These types are written as the number of the chosen entry. They share no number with
// IsNumberType or the date type 2, so the order of the tests in ListFieldValue does not matter; a
// type in none of them is written as text.
bool IsCodedListType(long type) {
    switch (type) {
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
    case 21:
    case 23:
    case 24:
    case 25: return true;
    default: return false;
    }
}

// Whole numbers (18, 19) are typed or picked from the value list as their text.
bool IsNumberType(long type) {
    return type == 3 || type == 10 || type == 14 || type == 15 || type == 18 || type == 19 || type == 20 || type == 22;
}

}  // namespace

bool GetListFieldTarget(CDatabaseConnection& db, const CViewField& field, long orderSeq, long orderLineSeq,
                        CListFieldTarget& target) {
    // Clears what an earlier call left. A failure further down can still leave the target partly
    // filled, so callers must go by the result.
    target = CListFieldTarget();
    const int dot = field.m_sFieldSQL.Find('.');
    // Covers both a missing dot (-1) and a leading one (0), which would give an empty table name.
    if (dot <= 0) return false;
    const CString table = field.m_sFieldSQL.Left(dot);
    const CString column = field.m_sFieldSQL.Mid(dot + 1);
    if (!IsPlainName(column) || orderSeq <= 0) return false;
    target.strColumn = column;
    // The table and key column are set from fixed names, so the column is the one catalogue text
    // that reaches the statements of WriteListField.
    if (table == "TOrder" || table == "TCustomValues") {
        target.strTable = table;
        target.strKeyColumn = "nOrderSeq";
        target.nKey = orderSeq;
    } else if (table == "Invoice" || table == "Delivery") {
        // Both are roles of a TCustomer row whose key is held by the order. If order 12 has
        // nDeliverySeq 40, a "Delivery" field is written to the customer with nCustSeq 40, and
        // other orders that point to that customer share the change.
        target.strTable = "TCustomer";
        target.strKeyColumn = "nCustSeq";
        target.nKey = QueryKey(db,
                               table == "Invoice" ? "SELECT nInvoiceSeq FROM TOrder WHERE nOrderSeq = ?"
                                                  : "SELECT nDeliverySeq FROM TOrder WHERE nOrderSeq = ?",
                               orderSeq);
    } else if (table == "TOrderLine") {
        target.strTable = table;
        target.strKeyColumn = "nOrderLineSeq";
        target.nKey = orderLineSeq;
    } else if (table == "TProductMain" || table == "TProductMinor") {
        target.strTable = table;
        target.strKeyColumn = "nID";
        target.nKey = orderLineSeq > 0
                          ? QueryKey(db, "SELECT nProductSeq FROM TOrderLine WHERE nOrderLineSeq = ?", orderLineSeq)
                          : 0;
    } else {
        return false;
    }
    return target.nKey > 0;
}

CDBValue ListFieldValue(long filterType, const CString& text, const CString& numberText, const CString& dateText,
                        long choiceId) {
    if (IsCodedListType(filterType)) return BoundLong(choiceId);
    // The text stands in when no separate number was given. Text that does not start with a number
    // is written as 0.
    if (IsNumberType(filterType)) return BoundDouble(std::atof(numberText.IsEmpty() ? text : numberText));
    if (filterType == 2) {
        // "yyyy/mm/dd HH:MM" from the editor, stored as the database's date text.
        CString date = dateText;
        // "2024/03/05 14:30" ends up as "2024-03-05 14:30:00"; an empty date becomes NULL, which
        // clears the column.
        date.Replace("/", "-");
        if (date.IsEmpty()) return CDBValue::FromNull();
        CDBValue value;
        value.kind = CDBValue::Timestamp;
        value.s = (date + ":00").str();
        return value;
    }
    return BoundText(text);
}

bool WriteListField(CDatabaseConnection& db, const CListFieldTarget& target, const CDBValue& value) {
    if (target.strTable.IsEmpty() || !IsPlainName(target.strColumn) || target.nKey <= 0) return false;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s WHERE %s = ?", target.strTable.GetString(), target.strKeyColumn.GetString());
    // An UPDATE that matches no row still succeeds, so without this count a vanished row would be
    // reported as written.
    if (QueryBoundLong(db, sql, {BoundLong(target.nKey)}) <= 0) {
        // A row that is gone (or a product without its minor row) takes nothing; custom values get their row.
        if (target.strTable != "TCustomValues") return false;
        if (!ExecuteBound(db, "INSERT INTO TCustomValues (nOrderSeq) VALUES (?)", {BoundLong(target.nKey)}, TRUE))
            return false;
    }
    // The value is bound before the key, in the order of the two "?" marks.
    sql.Format("UPDATE %s SET %s = ? WHERE %s = ?", target.strTable.GetString(), target.strColumn.GetString(),
               target.strKeyColumn.GetString());
    return ExecuteBound(db, sql, {value, BoundLong(target.nKey)}, TRUE) != FALSE;
}
