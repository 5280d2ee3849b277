// The display text of a stored field value by the field's type code, and the
// stored forms of dates and money amounts read back as numbers.
#pragma once

#include "database/DataCountryCode.h"
#include "platform/CString.h"

class CViewField;

// The display text of value by the field's FilterType; decimals is the count
// of type 10, prefix the money text of type 15. "~~" becomes empty.
CString FormatFieldValue(const CString& value, const CViewField& field, int decimals, const CString& prefix);
// The same into out (neither value nor prefix itself), in the storage it has, for a loop over many values.
void FormatFieldValueInto(CString& out, const CString& value, const CViewField& field, int decimals,
                          const CString& prefix);

// A stored date ("2019/05/21 14:30") day first ("21 May 2019 14:30") or, with
// the data country code 1, month first; the time only when withTime is 1 and
// it is not midnight. Out-of-range parts give the value unchanged.
CString FormatDateForDisplay(const CString& stored, int withTime);

// The stored date text as a date value (days since 30 December 1899, the time
// as fraction); an empty text gives 0.
double ParseStoredDate(const CString& stored);
// The order list's name for ParseStoredDate.
inline double ParseDisplayDate(const CString& stored) { return ParseStoredDate(stored); }

// The number text divided by 100 (stored amounts are hundredths), rounded to
// the count of decimals.
double DivideBy100Rounded(const CString& number, int decimals);
// The order list's name for DivideBy100Rounded.
inline double ParseStoredMoney(const CString& text, int decimals) { return DivideBy100Rounded(text, decimals); }
