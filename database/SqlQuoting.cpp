// Quoting of outside text for SQL literals.
#include "database/SqlQuoting.h"

#include "platform/odbc/Database.h"

CString EscapeSqlQuotes(const CString& text) { return EscapeSqlText(text); }

std::string ContainsLikePattern(const CString& text) {
    std::string pattern = "%";
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '!' || c == '%' || c == '_' || c == '[') pattern += '!';
        pattern += c;
    }
    return pattern + "%";
}
