// Statements and one-value queries on a site connection with their values
// bound as parameters; a failure gives the connection's database error box.
#pragma once

#include <vector>

#include "database/DatabaseConnection.h"

// Runs a statement; FALSE (after the error box unless quiet) when it fails.
BOOL ExecuteBound(CDatabaseConnection& connection, const char* sql, const CDBParams& params, BOOL quiet = FALSE);
// Rows the last ExecuteBound of the connection changed.
long RowsAffected(CDatabaseConnection& connection);
// The first column of the first row as text; found says whether there was a
// row. FALSE (after the error box unless quiet) when the query fails.
BOOL QueryBound(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CString& value,
                bool* found = nullptr, BOOL quiet = FALSE);
// The columns of the first row as text (none when there is no row); FALSE
// (after the error box unless quiet) when the query fails.
BOOL QueryBoundRow(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CStringArray& values,
                   BOOL quiet = FALSE);
// Every row of a query as texts, at most limit rows; false when it fails (after the error box).
bool QueryBoundRows(CDatabaseConnection& connection, const CString& sql, const CDBParams& params,
                    std::vector<CStringArray>& rows, size_t limit = static_cast<size_t>(-1));
// The first column of the first row as a whole number; -1 when there is no
// row, the value is empty or the query fails.
long QueryBoundLong(CDatabaseConnection& connection, const char* sql, const CDBParams& params);
// The first column of the first row as a number; 0 when there is no row, the
// value is not a number or the query fails. A failure is logged, not shown.
double QueryScalarDouble(CDatabaseConnection& connection, const char* sql, const CDBParams& params = {});

inline CDBValue BoundLong(long value) { return CDBValue::FromLong(value); }
inline CDBValue BoundText(const CString& value) { return CDBValue::FromText(value.str()); }
inline CDBValue BoundDouble(double value) { return CDBValue::FromDouble(value); }
