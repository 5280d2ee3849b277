// Quoting of outside text for SQL literals.
#pragma once

#include <string>

#include "platform/CString.h"

// Text for inside a quoted literal of an Access statement: quotes doubled,
// nothing else changed. The same on every engine: the connection that runs
// the statement writes each literal in its engine's form (on MariaDB with its
// backslashes escaped), so no engine flag decides the quoting.
CString EscapeSqlQuotes(const CString& text);

// The SQL that puts an outside value into a statement at the end of before (the
// statement's text up to that place, "{" and "}" read as "[" and "]"; next is
// the character that follows the place). Inside a quoted literal: the value
// with that literal's quote doubled. Inside a bracketed or back-quoted name:
// the value only when it is letters, digits, "_" and blanks, else nothing.
// Anywhere else: a plain number as a number (in parentheses when it has a
// sign), any other value as one quoted literal. So a value never adds SQL.
CString SqlValueForPlace(const CString& before, const CString& value, char next);

// A LIKE pattern of escape character '!' for a bound value beside
// "LIKE ? ESCAPE '!'": text containing the given text as typed, its "%", "_",
// "[" and "!" no wildcards.
std::string ContainsLikePattern(const CString& text);
