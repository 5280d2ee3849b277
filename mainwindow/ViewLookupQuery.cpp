// The per-view lookup query of a column.
#include "mainwindow/ViewLookupQuery.h"

#include "core/Log.h"
#include "database/DatabaseConnection.h"

// Empties values, runs the query through the read-only path and collects the first column, so a
// failed query leaves no values from an earlier one.
BOOL RunViewLookupQuery(CDatabaseConnection& connection, const CString& sql, CStringArray& values) {
    values.RemoveAll();
    std::vector<std::vector<CString>> rows;
    CString reason;
    if (!connection.QueryReadOnlyRows(sql, {}, 0, rows, reason)) {
        theLog.AppendLogLine("The lookup query of the view was not run: " + reason, false, true);
        return FALSE;
    }
    // A row without columns adds an empty string, keeping one value per row.
    for (const std::vector<CString>& row : rows) values.Add(row.empty() ? CString() : row[0]);
    return TRUE;
}
