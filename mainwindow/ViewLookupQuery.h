// The per-view lookup query of a column ("LookupSQL"): the values offered for
// the column, read only through a single SELECT.
#pragma once

#include "platform/Collections.h"

class CDatabaseConnection;

// The first column of every row; text that would do more than read is not
// run: no values, and one log line. False when nothing was read.
BOOL RunViewLookupQuery(CDatabaseConnection& connection, const CString& sql, CStringArray& values);
