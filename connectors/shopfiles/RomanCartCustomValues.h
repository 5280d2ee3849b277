// The Roman Cart extra fields of the site (table TRomanCartV): each name of a
// shop's extra field tied to one of the fifty custom order values, and the
// first number handed to a new name while none is tied.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

struct RomanCartCustomValue {
    CString name;
    long number = 0;
};

// Makes the site's table when it has none yet.
void EnsureRomanCartCustomValuesTable(CDatabaseConnection& conn);

// The ties in table order (the table is made when the site has none); false when it cannot be read.
bool ReadRomanCartCustomValues(CDatabaseConnection& conn, std::vector<RomanCartCustomValue>& values);
// Gives each named tie its number, all in one transaction; false (nothing changed) when a statement failed.
bool WriteRomanCartCustomValues(CDatabaseConnection& conn, const std::vector<RomanCartCustomValue>& values);

// "RomanCartCustomNum" of the import type, 1 when it lies outside 1 to 50.
int ReadRomanCartStartNumber(long importTypeId);

// The custom value number tied to an extra-field name (cut to 250 characters);
// a new name gets the highest number + 1 (1 above 50), or startNumber while none
// is tied, and is stored (the table must exist). 0 when a statement failed.
long RomanCartNumberForName(CDatabaseConnection& conn, const CString& name, int startNumber);
