// Quoting of outside text for SQL literals.
#include "database/SqlQuoting.h"

#include "platform/odbc/Database.h"

CString EscapeSqlQuotes(const CString& text) { return EscapeSqlText(text); }
