// Quoting of outside text for SQL literals on the current site's engine.
#include "database/SqlQuoting.h"

#include "database/SqlDialect.h"
#include "platform/odbc/Database.h"

// On a MySQL site a backslash would escape the closing quote.
CString EscapeSqlQuotes(const CString& text) { return EscapeSqlText(text, GetMySqlSetting()); }
