// The per-view lookup query of a column.
#include "mainwindow/ViewLookupQuery.h"

#include "core/Log.h"
#include "database/DatabaseConnection.h"
#include "platform/odbc/JetSql.h"

BOOL RunViewLookupQuery(CDatabaseConnection& connection, const CString& sql, CStringArray& values) {
    values.RemoveAll();
    CString reason;
    if (!IsReadOnlySelect(sql, reason)) {
        theLog.AppendLogLine("The lookup query of the view was not run: " + reason, false, true);
        return FALSE;
    }
    return connection.QueryStringList(sql, values);
}
