// Quoting of outside text for SQL literals.
#pragma once

#include <string>

#include "platform/CString.h"

// Text for inside a quoted literal of an Access statement: quotes doubled,
// nothing else changed. The same on every engine: the connection that runs
// the statement writes each literal in its engine's form (on MariaDB with its
// backslashes escaped), so no engine flag decides the quoting.
CString EscapeSqlQuotes(const CString& text);

// A LIKE pattern of escape character '!' for a bound value beside
// "LIKE ? ESCAPE '!'": text containing the given text as typed, its "%", "_",
// "[" and "!" no wildcards.
std::string ContainsLikePattern(const CString& text);
