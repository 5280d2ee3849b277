// The field groups of the order list's columns: their fixed names by code and
// the code of the group a field's text names.
#pragma once

#include "platform/CString.h"

// The group name of a code, or "%ld Unknown" for any other number.
CString ExportFieldGroupName(long code);
// The code of the first group name found inside the text ("OrderDetail" first,
// then codes 1 to 9, then 11 to 15), or 0.
long ParseExportFieldGroup(const CString& text);
