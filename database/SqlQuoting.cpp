// Quoting of outside text for SQL literals on the current site's engine.
#include "database/SqlQuoting.h"

#include "database/SqlDialect.h"

CString EscapeSqlQuotes(const CString& text) {
    CString s(text);
    // On a MySQL site a backslash would escape the closing quote.
    if (GetMySqlSetting()) s.Replace("\\", "\\\\");
    s.Replace("'", "''");
    return s;
}
