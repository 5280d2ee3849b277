// Formatting of rule values for the test templates.
#include "orderprocessor/RuleValue.h"

#include "core/TextHelpers.h"

// Tells SQL fragments from plain values and quotes the plain ones; the words are matched as
// substrings, so "LIKE" also matches inside "UNLIKELY".
bool HasSqlKeyword(const CString& value) {
    static const char* const kWords[] = {"LEFT(",   " IN ",    "SELECT ", "RIGHT(", "MID(", " FROM ", " = ",
                                         "INSERT ", "UPDATE ", "WHERE",   "JOIN",   "LIKE", "INSTR"};
    CString upper = value;
    upper.MakeUpper();
    for (const char* word : kWords)
        if (upper.Find(word) >= 0) return true;
    return false;
}

CString FormatRuleValue(const CString& value) {
    CString bare = value;
    bare.Remove(',');
    bare.Remove(' ');
    const bool quoted = !value.IsEmpty() && (value[0] == '\'' || value[0] == '"');
    // Commas and blanks are dropped only for this test: "12, 15" is judged as "1215" but returned
    // as it came.
    if (IsNumericText(bare) || quoted) {
        CString result = value;
        if (value[0] == '"') result.Replace('"', '\'');
        return result;
    }
    CString result = "'";
    // AB,O'Neil becomes 'AB','O''Neil'; blanks after a comma stay inside the item.
    for (int i = 0; i < value.GetLength(); ++i) {
        char c = value[i];
        if (c == '\'') result += "''";
        else if (c == ',') result += "','";
        else result += c;
    }
    result += "'";
    return result;
}
