// The condition part of an SQL statement.
#include "database/StripWhere.h"

CString StripWhere(const CString& sql) {
    for (const char* keyword : {"WHERE ", "where "}) {
        int at = sql.Find(keyword);
        if (at >= 0) return sql.Mid(at + 6);
    }
    return sql;
}
