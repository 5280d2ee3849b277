// Writing one order-list cell back to its table: the table, key and column a view field of a row is stored in,
// and the value in the form of the field's type, always as a bound parameter.
#pragma once

#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;
class CViewField;

struct CListFieldTarget {
    CString strTable;
    CString strKeyColumn;
    CString strColumn;
    long nKey = 0;
};

// The row's target for the field (by its catalogue column: TOrder, the invoice or delivery customer, the order
// line, the custom values or the line's product); false for a field or row that has none.
bool GetListFieldTarget(CDatabaseConnection& db, const CViewField& field, long orderSeq, long orderLineSeq,
                        CListFieldTarget& target);

// The value the editor gave, in the field type's form: a chosen entry's number for coded types, a number for
// number and price types, a date for dates, else the text.
CDBValue ListFieldValue(long filterType, const CString& text, const CString& numberText, const CString& dateText,
                        long choiceId);

// Writes the value into the target; a custom values row is made first when the order has none. False when the
// target's row is not there (an order deleted meanwhile) or the statement fails.
bool WriteListField(CDatabaseConnection& db, const CListFieldTarget& target, const CDBValue& value);
