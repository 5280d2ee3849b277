// Statements and one-value queries on a site connection with their values
// bound as parameters; a failure gives the connection's database error box.
#include "database/BoundQuery.h"

#include <charconv>
#include <cstdlib>

#include "core/Log.h"
#include "database/SqlDialect.h"
#include "platform/odbc/Recordset.h"

namespace {
// Runs SQL with bound parameters and hands results back as texts or numbers. Each function first
// passes the statement through AdaptSqlDialect, then executes it or opens a forward-only
// recordset, and turns a CDBException into its own failure value. The adapted text, not the
// caller's, appears in error messages. QueryBound and QueryScalarDouble share FirstValue, and
// QueryBoundLong builds on QueryBound.
CString RunFailedText(const CString& sql) {
    CString text;
    text.Format("Unable to run the SQL <%s>", sql);
    return text;
}

// Runs the query and gives the first column of the first row; throws CDBException*.
bool FirstValue(CDatabaseConnection& connection, const CString& sql, const CDBParams& params, CString& value) {
    CRecordset rs(&connection.m_database);
    // The parameters must be in place before Open, which runs the query with them.
    rs.m_params = params;
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
    // Without a row value is left as the caller passed it.
    if (rs.IsEOF()) return false;
    rs.GetFieldValue(0, value);
    return true;
}
}  // namespace

BOOL ExecuteBound(CDatabaseConnection& connection, const char* sql, const CDBParams& params, BOOL quiet) {
    // A closed connection gives FALSE with no error box, even when quiet is not set.
    if (!connection.IsOpen()) return FALSE;
    CString adapted = AdaptSqlDialect(sql);
    try {
        connection.m_database.ExecuteSQL(adapted, params);
        return TRUE;
    } catch (CDBException* e) {
        if (!quiet) connection.ShowDatabaseError(RunFailedText(adapted), e);
        // The exception is caught by pointer, so the handler must free it, and only after the
        // error box has used it.
        e->Delete();
        return FALSE;
    }
}

long RowsAffected(CDatabaseConnection& connection) { return connection.m_database.GetRowsAffected(); }

BOOL QueryBound(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CString& value, bool* found,
                BOOL quiet) {
    // Cleared first, so no early return leaves an old value behind. An empty value with TRUE can
    // mean no row or an empty column, and found tells them apart.
    value.Empty();
    if (found) *found = false;
    if (!connection.IsOpen()) return FALSE;
    CString adapted = AdaptSqlDialect(sql);
    try {
        bool any = FirstValue(connection, adapted, params, value);
        if (found) *found = any;
        return TRUE;
    } catch (CDBException* e) {
        if (!quiet) connection.ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        return FALSE;
    }
}

// TRUE with an empty array means that the query ran but gave no row. If a later column fails, the
// earlier ones are already in values, so the result must be checked before they are used.
BOOL QueryBoundRow(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CStringArray& values,
                   BOOL quiet) {
    values.RemoveAll();
    if (!connection.IsOpen()) return FALSE;
    CString adapted = AdaptSqlDialect(sql);
    try {
        CRecordset rs(&connection.m_database);
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, adapted, CRecordset::none);
        if (rs.IsEOF()) return TRUE;
        const short columns = rs.GetODBCFieldCount();
        CString value;
        for (short i = 0; i < columns; ++i) {
            rs.GetFieldValue(i, value);
            values.Add(value);
        }
        return TRUE;
    } catch (CDBException* e) {
        if (!quiet) connection.ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        return FALSE;
    }
}

long QueryBoundLong(CDatabaseConnection& connection, const char* sql, const CDBParams& params) {
    CString text;
    bool found = false;
    // A stored -1 cannot be told from the failure value. As quiet is not passed on, a failed query
    // shows the error box.
    if (!QueryBound(connection, sql, params, text, &found) || !found || text.IsEmpty()) return -1;
    // atol takes the leading whole number: "12.50" gives 12, and text without leading digits gives
    // 0, not -1.
    return atol(text);
}

double QueryScalarDouble(CDatabaseConnection& connection, const char* sql, const CDBParams& params) {
    if (!connection.IsOpen()) return 0;
    CString adapted = AdaptSqlDialect(sql);
    try {
        CString text;
        // A text column that holds a number reads as that number.
        if (!FirstValue(connection, adapted, params, text)) return 0;
        text.Trim();
        double value = 0;
        const char* end = text.GetString() + text.GetLength();
        auto [stop, error] = std::from_chars(text.GetString(), end, value);
        // The whole trimmed text must be a number. " 12.5 " gives 12.5, but "12.5 kg" stops at the
        // blank and gives 0, as does an empty text. from_chars expects a point as decimal sign
        // whatever the locale.
        return error == std::errc() && stop == end ? value : 0;
    } catch (CDBException* e) {
        // The reason is copied before Delete frees the exception, and its line breaks become
        // blanks to keep the log entry on one line.
        CString reason = e->m_strError;
        reason.Trim();
        reason.Replace("\n", " ");
        e->Delete();
        CString line;
        line.Format("The value of <%s> could not be read: %s", adapted, reason);
        theLog.WriteToFile(line, true);
        return 0;
    }
}

bool QueryBoundRows(CDatabaseConnection& connection, const CString& sql, const CDBParams& params,
                    std::vector<CStringArray>& rows, size_t limit) {
    rows.clear();
    const CString adapted = AdaptSqlDialect(sql);
    try {
        CRecordset rs(&connection.m_database);
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, adapted, CRecordset::none);
        // Stops at the end of the data or at limit rows, whichever comes first; a limit of 0 reads
        // none. When a later fetch fails, the rows read so far stay in rows although the result is
        // false.
        for (; !rs.IsEOF() && rows.size() < limit; rs.MoveNext()) {
            // The reference is valid until the next emplace_back, which may move the rows, so each
            // row is filled completely within its own pass.
            CStringArray& row = rows.emplace_back();
            for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                CString value;
                rs.GetFieldValue(i, value);
                row.Add(value);
            }
        }
        return true;
    } catch (CDBException* e) {
        CString text;
        text.Format("Unable to run the SQL <%s>", adapted);
        connection.ShowDatabaseError(text, e);
        e->Delete();
        return false;
    }
}
