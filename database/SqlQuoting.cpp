// Quoting of outside text for SQL literals.
#include "database/SqlQuoting.h"

#include <cctype>

#include "platform/odbc/Database.h"

CString EscapeSqlQuotes(const CString& text) { return EscapeSqlText(text); }

namespace {

// The quote that is open at the end of a statement's text: '\'', '"', ']'
// (a bracketed name), '`', or 0 outside any.
char OpenQuoteAt(const CString& before) {
    const std::string& s = before.str();
    char open = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i] == '{' ? '[' : s[i] == '}' ? ']' : s[i];
        if (open == 0) {
            if (c == '\'' || c == '"' || c == '`') open = c;
            else if (c == '[') open = ']';
        } else if (c == open) {
            // A doubled quote stays inside its literal.
            if (open != ']' && i + 1 < s.size() && s[i + 1] == open) ++i;
            else open = 0;
        }
    }
    return open;
}

// Digits with at most one point, optionally signed.
bool IsPlainNumber(const CString& text) {
    const std::string& s = text.str();
    size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') digit = true;
        else if (s[i] == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

CString Doubled(const CString& text, char quote) {
    std::string r;
    for (char c : text.str()) {
        r += c;
        if (c == quote) r += c;
    }
    return CString(r);
}

}  // namespace

CString SqlValueForPlace(const CString& before, const CString& value, char next) {
    const char open = OpenQuoteAt(before);
    if (open == '\'' || open == '"') return Doubled(value, open);
    if (open != 0) {
        for (char c : value.str())
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ' ') return CString();
        return value;
    }
    CString number = value;
    number.Trim();
    if (IsPlainNumber(number)) return number[0] == '+' || number[0] == '-' ? "(" + number + ")" : number;
    // Apart from a literal beside it, which it would otherwise join.
    const std::string& b = before.str();
    const bool quoteBefore = !b.empty() && (b.back() == '\'' || b.back() == '"');
    const bool quoteAfter = next == '\'' || next == '"';
    return CString(quoteBefore ? " '" : "'") + EscapeSqlQuotes(value) + (quoteAfter ? "' " : "'");
}

std::string ContainsLikePattern(const CString& text) {
    std::string pattern = "%";
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '!' || c == '%' || c == '_' || c == '[') pattern += '!';
        pattern += c;
    }
    return pattern + "%";
}
