// The SQL dialect flags of the current site database and the rewrites for its engine.
#include "database/SqlDialect.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/ProgramState.h"
#include "platform/odbc/JetSql.h"

BYTE g_bMySqlAllowed = 1;

namespace {
BYTE g_bMySqlSetting = 0;
BYTE g_bSqlServer = 0;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetSqlDialectFlags);
}  // namespace

void SetMySqlSetting(BOOL on) { g_bMySqlSetting = on ? 1 : 0; }
BOOL GetMySqlSetting() { return g_bMySqlSetting; }

BOOL SetMySqlMode(BOOL on) {
    BOOL previous = g_bMySqlAllowed;
    g_bMySqlAllowed = on ? 1 : 0;
    return previous;
}

BOOL IsMySqlMode() { return g_bMySqlSetting && g_bMySqlAllowed ? TRUE : FALSE; }

void SetSqlServerMode(BOOL on) { g_bSqlServer = on ? 1 : 0; }
BOOL IsSqlServerMode() { return g_bSqlServer; }

void ResetSqlDialectFlags() {
    g_bMySqlSetting = 0;
    g_bMySqlAllowed = 1;
    g_bSqlServer = 0;
}

namespace {
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Words after which a "-1" is a value, not the end of a subtraction.
bool IsValueKeyword(std::string word) {
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* k : {"SELECT", "WHERE", "AND", "OR", "NOT", "THEN", "ELSE", "WHEN", "BETWEEN", "DEFAULT", "SET"})
        if (word == k) return true;
    return false;
}

// Whether the "-1" at pos of the text so far stands as a value: it follows an
// operator, an opening parenthesis, a comma or a keyword, and no digit follows.
bool IsMinusOneValue(const std::string& before, const std::string& run, size_t pos) {
    if (pos + 2 < run.size() && IsWordByte(run[pos + 2])) return false;
    std::string left = before + run.substr(0, pos);
    size_t end = left.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return true;
    char c = left[end];
    if (std::strchr("(,=<>+-*/", c)) return true;
    if (!IsWordByte(c)) return false;
    size_t start = end;
    while (start > 0 && IsWordByte(left[start - 1])) --start;
    return IsValueKeyword(left.substr(start, end - start + 1));
}
}  // namespace

CString SqlTrueValue(CString sql) {
    if (!IsMySqlMode()) return sql;
    std::string out;
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) {
        if (part != SqlPart::Text) {
            out += text;
            return;
        }
        std::string run;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "-1") == 0 && IsMinusOneValue(out, text, i)) {
                run += "1";
                ++i;
                continue;
            }
            run += text[i];
        }
        out += run;
    });
    return CString(out);
}

int SqlBoolValue(const int* value) {
    if (!value) return 0;
    if (!IsMySqlMode()) return *value;
    return *value ? 1 : 0;
}

CString SqlLimitOne(CString sql) {
    if (!IsMySqlMode()) return sql;
    // "SELECT TOP 10" is no "TOP 1"; without a "TOP 1" there is nothing to limit.
    CString out = ReplaceOutsideLiterals(sql, "SELECT TOP 1", "SELECT", true);
    return out == sql ? sql : out + " LIMIT 1";
}

// Characters, not bytes: LENGTH counts the bytes of a UTF-8 text on MySQL.
CString SqlLengthFunction(CString sql) {
    return IsMySqlMode() ? ReplaceOutsideLiterals(sql, "LEN(", "CHAR_LENGTH(", true) : sql;
}

CString SqlIifFunction(CString sql) { return IsMySqlMode() ? ReplaceOutsideLiterals(sql, "IIF(", "IF(", true) : sql; }

CString SqlMemoType(CString sql) { return IsMySqlMode() ? ReplaceOutsideLiterals(sql, "Memo", "Blob", true) : sql; }

CString SqlConcatArguments(CString sql) { return IsMySqlMode() ? ReplaceOutsideLiterals(sql, "+", ",") : sql; }

CString SqlStripBrackets(CString sql) {
    // Only the brackets of names go; a "[" inside a quoted value stays.
    CString out;
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) {
        if (part == SqlPart::Literal) {
            out += text;
            return;
        }
        for (char c : text)
            if (c != '[' && c != ']') out += c;
    });
    return out;
}

CString AdaptSqlDialect(const CString& sql) {
    CString out = sql;
    if (g_bSqlServer) {
        // Whole words outside literals: a value "Truelove" or a column
        // "bTrueName" is left as it is.
        for (const char* f : {"false", "False", "FALSE"}) out = ReplaceOutsideLiterals(out, f, " 0", true);
        for (const char* t : {"true", "True", "TRUE"}) out = ReplaceOutsideLiterals(out, t, " 1", true);
    }
    // Backslashes stay: the connection writes each literal for its engine.
    return out;
}

CString GetDropStatement(BOOL view) {
    if (g_bSqlServer) return view ? "DROP VIEW" : "DROP TABLE";
    if (IsMySqlMode()) return view ? "DROP VIEW IF EXISTS" : "DROP TABLE IF EXISTS";
    return "DROP TABLE";
}

CString GetAddColumnKeyword() { return g_bSqlServer ? "Add " : "Add Column "; }
