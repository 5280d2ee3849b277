// The SQL condition of a stored order filter.
#include "views/StoredFilterCondition.h"

#include "platform/odbc/JetSql.h"

CString ShownFilterCondition(const CString& sql) {
    CString shown = sql;
    const int at = shown.Find("1=1");
    if (at >= 0) shown = shown.Left(at) + shown.Mid(at + 3);
    shown.Trim(" ");
    if (shown.Left(4) == "AND " || shown.Left(4) == "and ") shown = shown.Mid(4);
    return shown;
}

bool CheckFilterCondition(const CString& sql, CString& message) {
    bool refused = false;
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) {
        if (part != SqlPart::Text) return;
        if (text.find(';') != std::string::npos || text.find("--") != std::string::npos ||
            text.find("/*") != std::string::npos || text.find("*/") != std::string::npos)
            refused = true;
    });
    if (refused)
        message =
            "The filter can only hold the condition that selects the orders: a \";\" or a comment (\"--\", "
            "\"/*\") outside quotes is not allowed.";
    return !refused;
}
