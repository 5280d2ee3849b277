// Condition tests of print fields: the condition fields, the text, number and
// date tests of an order value against a check value, and the choice of a row.
#pragma once

#include "platform/Collections.h"
#include "platform/Time.h"

// Number of condition fields, and the numbers with a rule of their own.
constexpr int kConditionFieldCount = 111;
constexpr int kPostalServiceAndDeliveryCountry = 5;
constexpr int kPostalServiceAndListedOn = 6;
constexpr int kTemplateNameCondition = 110;

// The 111 condition field names in their fixed order (the position is the number).
CStringArray* GetConditionFieldList();

// The order values a condition field tests, by field number: entry n is the
// value field n tests; the two-part fields test [%POSTAL_SERVICE%] (entry 0)
// and then their own entry ([%DEL_COUNTRY%] for 5, [%LISTED_ON%] for 6);
// entry 110 is the template's file name in lower case.
struct CConditionValues {
    CString values[kConditionFieldCount];
};

// The value of the first row whose condition holds, else the first row without
// a condition field, else empty. A test that fails with an error does not pass.
CString EvaluateConditionRows(const CStringArray& fieldList, const CStringArray& fieldNames,
                              const CStringArray& checkValues, const CStringArray& rowValues,
                              const CConditionValues& orderValues);

BOOL TestTextCondition(const CString& orderValue, const CString& checkValue);
BOOL TestNumberCondition(const CString& orderValue, const CString& checkValue);
BOOL TestDateCondition(const CString& orderValue, const CString& checkValue);

// Splits at the first of " AND ", "&&", " + ", "||" that occurs.
BOOL SplitConditionPair(const CString& checkValue, CString& left, CString& right);
// left and right of the first separator, trimmed of spaces; both emptied when it does not occur.
BOOL SplitAtSeparator(const CString& text, const CString& separator, CString& left, CString& right);

BOOL IsNumberConditionField(const CString& name);
BOOL IsDateConditionField(const CString& name);
BOOL IsTemplateNameConditionField(const CString& name);
BOOL IsTextConditionField(const CString& name);

// Whether the 3 characters from the 4th of the text are found in the
// month-name string (a text shorter than 4 characters counts as one).
BOOL IsConditionDateText(const CString& text);
// "05 Jan 2024 14:30" (the time optional) as a date-time; invalid when empty.
COleDateTime ParseConditionDate(const CString& text);

// A copy of one element; empty outside the array.
CString GetStringArrayItem(const CStringArray& array, int index);
