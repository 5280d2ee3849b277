// The display text of stored field values, and stored dates and amounts read
// back as numbers.
#include "database/FieldValueFormat.h"

#include <cstdlib>

#include "database/ViewField.h"

CString FormatFieldValue(const CString& value, const CViewField& /*field*/, int /*decimals*/,
                         const CString& /*prefix*/) {
    return value == "~~" ? CString() : value;
}

CString FormatDateForDisplay(const CString& stored, int /*withTime*/) { return stored; }

double ParseStoredDate(const CString& /*stored*/) { return 0; }

double DivideBy100Rounded(const CString& number, int /*decimals*/) { return atof(number) * 0.01; }

long GetDataCountryCode() { return 0; }
