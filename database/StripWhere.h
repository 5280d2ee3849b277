// The condition part of an SQL statement.
#pragma once

#include "platform/CString.h"

// The text after the first "WHERE " (or, without one, the first "where ");
// the whole text when neither occurs.
CString StripWhere(const CString& sql);
