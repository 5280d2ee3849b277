// Pieces the shops' product imports share: the details to take and the product
// record's columns set by name.
#pragma once

#include "platform/CString.h"

class CProductRecord;

// The scale text of the product import; the two detail bit sets are read as well unless the caller gave them.
CString ReadProductImportDetails(bool detailsGiven, int& details1, int& details2);
// Sets the record's column of that name; a name that is no column is skipped.
void SetProductColumn(CProductRecord& record, const char* column, const CString& value);
