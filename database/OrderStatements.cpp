// Order and product statements and the WHERE fragments of the order commands.
// Values go in as bound parameters ("?", bound in the order the comment
// gives); "%s" stands for a list filled by WithIdList or WithPlaceholders, or
// for a table name filled by WithTableName, so no outside text is ever pasted
// into the SQL.
#include "database/OrderStatements.h"

#include "platform/Exceptions.h"

namespace {
CString ReplaceListMark(const char* statement, const CString& text) {
    CString s(statement);
    int at = s.Find("%s");
    if (at < 0) return s;
    return s.Left(at) + text + s.Mid(at + 2);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

CString SqlIdList(const CUIntArray& ids) {
    CString list;
    for (UINT id : ids) {
        if (!list.IsEmpty()) list += ",";
        list.AppendFormat("%u", id);
    }
    return list;
}

bool IsSqlIdList(const CString& list) {
    const std::string& s = list.str();
    size_t i = 0;
    bool any = false;
    while (true) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i < s.size() && s[i] == '-') ++i;
        size_t digits = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == digits) return false;
        any = true;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) return any;
        if (s[i] != ',') return false;
        ++i;
    }
}

CString WithIdList(const char* statement, const CString& idList) {
    if (!IsSqlIdList(idList)) throw new CInvalidArgException();
    return ReplaceListMark(statement, idList);
}

CString WithPlaceholders(const char* statement, int count) {
    CString marks;
    for (int i = 0; i < count; ++i) marks += i ? ",?" : "?";
    return ReplaceListMark(statement, marks);
}

CString WithTableName(const char* statement, const CString& table) {
    bool ok = !table.IsEmpty() && !IsDigit(table[0]);
    for (char c : table.str())
        if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) ok = false;
    if (!ok) throw new CInvalidArgException();
    return ReplaceListMark(statement, table);
}
