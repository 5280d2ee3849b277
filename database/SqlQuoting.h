// Quoting of outside text for SQL literals on the current site's engine.
#pragma once

#include "platform/CString.h"

// Text for inside an SQL literal: quotes doubled, and on a MySQL site backslashes too.
CString EscapeSqlQuotes(const CString& text);
