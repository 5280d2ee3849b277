// The connection to the current site's database, with its statement and
// query helpers, the naming of the site's data source and the error box.
#include "database/DatabaseConnection.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "core/SystemInfo.h"
#include "database/OdbcDataSources.h"
#include "database/ServerLoginDetails.h"
#include "database/SiteLock.h"
#include "database/SqlDialect.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/ReadOnlyQuery.h"
#include "platform/odbc/Recordset.h"

// Keeps the program-wide connection settings and gives the rest of the program its way to the
// site's database. The settings become a connect string, the constructor opens m_database with it,
// and the helpers adapt SQL to the engine, run it and turn database exceptions into return values.
// Most failures go through ShowDatabaseError, which shows, logs or holds the message and sets the
// connection's error flags. The naming functions read the same globals, so the remote and login
// settings have to be in place before a site's data source is named, tested or created.
CString g_strDsnBaseName = "website1";
// Set by CreateSiteDsn to the name it tested or created.
CString g_strSiteDsnName;
CString g_strDbServer;
int g_nDbPort = 0;
CString g_strDbUser;
CString g_strDbPassword;
// Puts an "X" in front of generated data source names, so a remote site and a local one of the
// same name do not share a data source.
BYTE g_bRemoteDatabase = 0;
// With this set, TestDsnConnection passes an empty user name.
BYTE g_bWindowsSecurity = 0;

namespace {
// The constant exists so that the registration runs during static initialisation, before any code
// asks for a reset.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetConnectionSettings);
const bool kBoundsResetRegistered = RegisterProgramStateReset(ResetReadOnlyQueryBounds);
}

// Has to give every setting the value it is defined with above; a setting added there needs its
// line here too, or it would survive a reset.
void ResetConnectionSettings() {
    g_strDsnBaseName = "website1";
    g_strSiteDsnName.Empty();
    g_strDbServer.Empty();
    g_nDbPort = 0;
    g_strDbUser.Empty();
    g_strDbPassword.Empty();
    g_bRemoteDatabase = 0;
    g_bWindowsSecurity = 0;
}

CString GetDsnBaseName() { return g_strDsnBaseName; }

void SetDsnBaseName(const CString& baseName) { g_strDsnBaseName = baseName; }

// The generation number follows the base name directly: "website1" with a generation of 7 gives
// the data source "website17".
CString GetDefaultConnectString() {
    CString dsn;
    dsn.Format("%s%d", GetDsnBaseName().GetString(), GetProductGeneration());
    return MakeDsnConnectString(dsn, g_strDbUser, g_strDbPassword);
}

// A null or empty connect text means the default data source. A failed open is reported but not
// thrown, so the object exists either way and callers learn the outcome from m_database.IsOpen().
CDatabaseConnection::CDatabaseConnection(BOOL logOnly, const char* connect, BOOL useCursorLib) {
    m_bLogOnly = logOnly ? 1 : 0;
    m_bErrorOccurred = 0;
    CString text = connect && *connect ? CString(connect) : GetDefaultConnectString();
    try {
        g_nErrorCode = -3300;
        m_database.OpenEx(text, CDatabase::noOdbcDialog | (useCursorLib ? CDatabase::useCursorLib : 0));
        bool serverLogin = false;
        CString user, password;
        // The longer limit, in seconds, applies only when the login details could be read and name
        // a server login.
        if (GetServerLoginDetails(serverLogin, user, password) && serverLogin) m_database.SetQueryTimeout(1500);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CDatabaseConnection::Reconnect() {
    // A copy, because OpenEx works on the very object that owns this text.
    const CString connect = m_database.m_strConnect;
    try {
        g_nErrorCode = -3301;
        m_database.OpenEx(connect, CDatabase::noOdbcDialog | CDatabase::useCursorLib);
        return TRUE;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}

// No exception may leave a destructor, so both handlers end here. Held messages are written first,
// as this is their last chance to reach the log.
CDatabaseConnection::~CDatabaseConnection() {
    LogHeldErrors();
    try {
        // Needs the open connection, so it has to come before Close.
        RemoveOwnLockRow(*this);
        if (m_database.IsOpen()) m_database.Close();
    } catch (CDBException* e) {
        theLog.WriteToFile(e->m_strError, true);
        e->Delete();
    } catch (...) {
        ReportCurrentException();
    }
}

// Accepts a null exception and then prints 0 and empty texts. The number in brackets is whatever
// g_nErrorCode was last set to, so code that wants a telling number sets it before it touches the
// database.
CString CDatabaseConnection::FormatDatabaseError(const char* text, CDBException* e) {
    CString out;
    out.Format("%s(%ld)\n\nThe error returned by the database is:\n\nODBC Error: %d: %sNative Error: %s\n", text,
               static_cast<long>(g_nErrorCode), e ? static_cast<int>(e->m_nRetCode) : 0, e ? e->m_strError : CString(),
               e ? e->m_strStateNativeOrigin : CString());
    return out;
}

// Tells whether running the work again may succeed. The exception must not be null.
bool IsRetryableDbError(const CDBException* e) {
    const CString& s = e->m_strStateNativeOrigin;
    // 5 and 6 are SQLite's busy and locked codes. The comma belongs to the search text: without it
    // "Native:5" would also match 51. Returning here keeps the server error numbers below from
    // being looked for in SQLite messages.
    if (s.Find("[SQLite]") >= 0) return s.Find("Native:5,") >= 0 || s.Find("Native:6,") >= 0;
    // 1243, 2014: a prepared statement of a session that has ended, inside a
    // transaction (outside one the connection prepares it again): it ran
    // nothing, and the transaction ended with the session.
    return s.Find("State:40001") >= 0 || s.Find("Native:1213,") >= 0 || s.Find("Native:1205,") >= 0 ||
           s.Find("Native:1243,") >= 0 || s.Find("Native:2014,") >= 0;
}

// Called from catch blocks, so a failure while reporting sets g_bErrorFlag instead of throwing
// again. The exception may be null and stays the caller's to delete. m_bErrorOccurred is set
// whether the message was shown, logged or held.
void CDatabaseConnection::ShowDatabaseError(const char* text, CDBException* e) {
    try {
        CLogToFileScope toFile(theLog);
        CString message = FormatDatabaseError(text, e);
        const bool retryable = e && IsRetryableDbError(e);
        if (retryable) m_bRetryableError = 1;
        // A held message is neither shown nor logged yet; it waits for LogHeldErrors. Errors that
        // cannot be retried are reported at once even in quiet mode.
        if (retryable && m_bQuietRetryableErrors) HoldRetryableError(message);
        else if (!m_bLogOnly) theLog.ShowAndLog(message, "Database error", MB_OK);
        else theLog.WriteToFile(message, true);
        m_bErrorOccurred = 1;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

void CDatabaseConnection::HoldRetryableError(const CString& text) {
    if (m_bQuietRetryableErrors) m_heldErrors.push_back(text);
    else theLog.WriteToFile(text, true);
}

void CDatabaseConnection::LogHeldErrors() {
    if (m_heldErrors.empty()) return;
    try {
        CLogToFileScope toFile(theLog);
        for (const CString& text : m_heldErrors) theLog.WriteToFile(text, true);
    } catch (...) {
        g_bErrorFlag = 1;
    }
    // Cleared even when writing failed, so a later call or the destructor does not write the same
    // messages twice.
    m_heldErrors.clear();
}

namespace {
// Runs a statement whose failure the caller only needs to know, not report.
BOOL ExecuteQuietly(CDatabase& database, const CString& sql) {
    try {
        database.ExecuteSQL(sql);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

CString RunFailedText(const char* sql) {
    CString t;
    t.Format("Unable to run the SQL <%s>", sql);
    return t;
}
}  // namespace

// Quiet leaves out more than the box: ShowDatabaseError is not called, so the error flags stay as
// they were and the return value is the only sign of failure. Exceptions other than database
// errors pass through to the caller.
BOOL CDatabaseConnection::ExecuteSQL(const char* sql, BOOL quiet) {
    // A connection that did not open has run nothing.
    if (!m_database.IsOpen()) return FALSE;
    CString adapted = AdaptSqlDialect(sql);
    try {
        m_database.ExecuteSQL(adapted);
        return TRUE;
    } catch (CDBException* e) {
        if (!quiet) ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        return FALSE;
    }
}

// Runs a query forward-only and hands the open recordset to read; a database
// error gives the SQL error box (unless quiet) and false.
template <class Read>
bool CDatabaseConnection::RunQuery(const char* sql, BOOL quiet, Read&& read) {
    CString adapted = AdaptSqlDialect(sql);
    try {
        CRecordset rs(&m_database);
        rs.Open(CRecordset::forwardOnly, adapted, CRecordset::none);
        // Runs inside the try, so an error while fetching rows also ends in false. What the reader
        // stored before that point stays in the caller's variables.
        read(rs);
        return true;
    } catch (CDBException* e) {
        if (!quiet) ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        return false;
    }
}

// TRUE means the query ran, not that it found a row: without a row, value keeps what the caller
// put in it.
BOOL CDatabaseConnection::QueryString(const char* sql, CString& value, BOOL quiet) {
    if (!m_database.IsOpen()) return FALSE;
    return RunQuery(sql, quiet, [&](CRecordset& rs) {
        if (!rs.IsEOF()) rs.GetFieldValue(0, value);
    });
}

// Unlike QueryString this empties value first, so neither a failure nor an empty result leaves an
// old text behind.
BOOL CDatabaseConnection::QueryReadOnly(const char* sql, CString& value) {
    value.Empty();
    std::vector<std::vector<CString>> rows;
    CString reason;
    if (!QueryReadOnlyRows(sql, {}, 1, rows, reason)) {
        // A closed connection returns FALSE without a log line; other refusals are logged with
        // their reason.
        if (m_database.IsOpen()) theLog.WriteToFile("Embedded query not run: " + reason, true);
        return FALSE;
    }
    if (!rows.empty() && !rows[0].empty()) value = rows[0][0];
    return TRUE;
}

// Shows no box and leaves the error flags alone: the caller gets the cause in reason. On failure
// rows is empty, even if some had been read before the error.
BOOL CDatabaseConnection::QueryReadOnlyRows(const char* sql, const CDBParams& params, size_t rowsWanted,
                                            std::vector<std::vector<CString>>& rows, CString& reason) {
    rows.clear();
    reason.Empty();
    if (!m_database.IsOpen()) {
        reason = "the database is not open";
        return FALSE;
    }
    try {
        m_database.QueryReadOnlyRows(AdaptSqlDialect(sql), params, rowsWanted, rows);
        return TRUE;
    } catch (CDBException* e) {
        rows.clear();
        reason = e->m_strError;
        // Trimmed before the line breaks are replaced, so a trailing break does not turn into a
        // blank. The result fits on one log line.
        reason.Trim();
        reason.Replace("\n", " ");
        e->Delete();
        return FALSE;
    }
}

BOOL CDatabaseConnection::QueryDouble(const char* sql, double& value, BOOL quiet) {
    CString text;
    BOOL ok = QueryString(sql, text, quiet);
    // An empty text, from no row or an empty field, leaves value unchanged though the result is
    // TRUE. Callers therefore set their default beforehand.
    if (ok && !text.IsEmpty()) value = atof(text);
    return ok;
}

long CDatabaseConnection::QueryLong(const char* sql) { return QueryLongValue(sql); }

// -1 stands for a closed connection, a failed query, no row and an empty field alike, so it cannot
// be told apart from a stored -1.
long CDatabaseConnection::QueryLongValue(const char* sql) {
    if (!m_database.IsOpen()) return -1;
    long value = -1;
    RunQuery(sql, FALSE, [&](CRecordset& rs) {
        if (rs.IsEOF()) return;
        CString text;
        rs.GetFieldValue(0, text);
        if (!text.IsEmpty()) value = atol(text);
    });
    return value;
}

BOOL CDatabaseConnection::QueryIntPairs(const char* sql, CUIntArray& first, CUIntArray& second) {
    first.RemoveAll();
    second.RemoveAll();
    if (!m_database.IsOpen()) return FALSE;
    return RunQuery(sql, FALSE, [&](CRecordset& rs) {
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A row that cannot be read is skipped and flagged, and the loop goes on. Both fields
            // are read before either is added, which keeps the two arrays the same length.
            try {
                CString a, b;
                rs.GetFieldValue(0, a);
                rs.GetFieldValue(1, b);
                first.Add(static_cast<UINT>(atoi(a)));
                second.Add(static_cast<UINT>(atoi(b)));
            } catch (CException* e) {
                g_bErrorFlag = 1;
                e->Delete();
            }
        }
    });
}

// Appends to values without emptying it, unlike QueryIntPairs, so results of several queries can
// be collected in one array.
BOOL CDatabaseConnection::QueryStringList(const char* sql, CStringArray& values) {
    if (!m_database.IsOpen()) return FALSE;
    return RunQuery(sql, FALSE, [&](CRecordset& rs) {
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString v;
            rs.GetFieldValue(0, v);
            values.Add(v);
        }
    });
}

namespace {
// What the database holds under a name: 1 a view, 0 a table, -1 nothing or
// an engine that cannot say.
int ObjectIsView(CDatabase& database, const char* name) {
    CString bare = name ? name : "";
    // The catalogues hold bare names: "[TOrder]" has to be looked up as "TOrder".
    bare.Remove('[');
    bare.Remove(']');
    CString sql;
    if (database.GetSqlTarget() == SqlTarget::Sqlite)
        sql = "SELECT type FROM sqlite_master WHERE type IN ('table', 'view') AND name = " + database.QuoteText(bare);
    else if (database.GetSqlTarget() == SqlTarget::MySql)
        sql = "SELECT TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
              database.QuoteText(bare);
    else return -1;
    try {
        CRecordset rs(&database);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
        if (rs.IsEOF()) return -1;
        CString type;
        rs.GetFieldValue(0, type);
        // SQLite answers "view" and MySQL "VIEW", so the comparison ignores case; other types
        // count as a table.
        return type.CompareNoCase("view") == 0 ? 1 : 0;
    } catch (CDBException* e) {
        e->Delete();
        return -1;
    }
}
}  // namespace

// The view argument matters only when the catalogue gives no answer; otherwise the kind found
// there picks the statement. A failed drop is not reported, only returned as FALSE.
BOOL CDatabaseConnection::DropObject(const char* name, BOOL view) {
    if (!m_database.IsOpen()) return FALSE;
    // The object is dropped as what it is, whatever the caller thought.
    int isView = ObjectIsView(m_database, name);
    CString keyword = GetDropStatement(view);
    if (isView >= 0) {
        keyword = isView ? "DROP VIEW" : "DROP TABLE";
        if (m_database.GetSqlTarget() == SqlTarget::MySql) keyword += " IF EXISTS";
    }
    CString sql;
    sql.Format("%s %s", keyword, name);
    return ExecuteQuietly(m_database, sql);
}

// The format needs one "%s" for the name, and a percent sign meant literally has to be doubled.
// The result of the drop is ignored, since on a first run there may be nothing to drop.
BOOL CDatabaseConnection::CreateTable(const char* name, const char* format, BOOL dropFirst, BOOL view) {
    if (!m_database.IsOpen()) return FALSE;
    if (dropFirst) DropObject(name, view);
    CString sql;
    sql.Format(format, name);
    return ExecuteQuietly(m_database, sql);
}

void CDatabaseConnection::AddColumnIfMissing(const char* table, const char* column, const char* type) {
    try {
        g_nErrorCode = -3301;
        CString probe;
        // The condition is never true, so no rows are read, but the engine still has to resolve
        // the column name and refuses the query when the column is missing.
        probe.Format("SELECT %s from %s where TRUE = FALSE", column, table);
        probe = AdaptSqlDialect(probe);
        try {
            CRecordset rs(&m_database);
            rs.Open(CRecordset::forwardOnly, probe, CRecordset::none);
            return;
        } catch (CDBException* e) {
            // Any database error of the probe counts as a missing column. If the cause was
            // something else, such as a missing table, the ALTER fails too and is reported by the
            // outer handler.
            e->Delete();
        }
        CString alter;
        alter.Format("ALTER TABLE %s %s %s %s ", table, GetAddColumnKeyword(), column, type);
        m_database.ExecuteSQL(alter);
    } catch (...) {
        ReportCurrentException();
    }
}

CString CDatabaseConnection::GetDatabaseFileName() {
    CString name = m_database.GetDatabaseName();
    return name.IsEmpty() ? CString() : name + ".mdb";
}

// --- data source naming -----------------------------------------------------

CString MakeLocationTag(const CString& location) {
    if (location.IsEmpty()) return CString();
    CString tag;
    if (location.Left(2) == "\\\\") {
        CString rest = location.Mid(2);
        int slash = rest.Find('\\');
        tag.Format("R%s", slash >= 0 ? rest.Left(slash) : rest);
    } else {
        tag.Format("R%s", location.Left(1));
    }
    return tag;
}

namespace {
CString CompactSiteName(const CString& siteName, bool* longName) {
    CString name = siteName;
    name.Remove(' ');
    // Measured after the blanks are gone and before the cut: 25 characters still fit, 26 are cut.
    if (longName) *longName = name.GetLength() > 25;
    return name.Left(25);
}
}  // namespace

// Sets the base name without a number; GetDefaultConnectString adds the generation. The pattern
// has to stay in step with MakeSiteDsnName, or the default connection would look for a data source
// that CreateSiteDsn never made.
void MakeSiteDatabaseName(const CString& siteName, const CString& location, const CString& prefix, int) {
    g_strDsnBaseName.Format("%s%s%s_%s", g_bRemoteDatabase ? "X" : "", prefix, MakeLocationTag(location),
                            CompactSiteName(siteName, nullptr));
}

CString MakeSiteDsnName(const CString& siteName, const CString& location, int number, BOOL warn,
                        const CString& prefix) {
    bool longName = false;
    CString name = CompactSiteName(siteName, &longName);
    if (longName && warn)
        MessageBox(
            nullptr,
            "Warning ... your site name is quite long, please make sure that you do not have sites where the first 25 "
            "characters (excluding spaces) are unique",
            TVLO_VERSION_TEXT, MB_OK);
    CString dsn;
    // Site "My Shop" on D: with prefix "VN" and number 7 gives "VNRD_MyShop7", and "XVNRD_MyShop7"
    // for a remote database.
    dsn.Format("%s%s%s_%s%d", g_bRemoteDatabase ? "X" : "", prefix, MakeLocationTag(location), name, number);
    return dsn;
}

// Opens and closes a connection of its own and reports nothing: a data source that does not exist
// yet is an expected answer here.
BOOL TestDsnConnection(const CString& dsn) {
    const bool login = g_bRemoteDatabase && !g_bWindowsSecurity;
    CString connect = MakeDsnConnectString(dsn, login ? g_strDbUser : CString(), g_strDbPassword);
    try {
        CDatabase db;
        db.OpenEx(connect, CDatabase::noOdbcDialog | CDatabase::useCursorLib);
        db.Close();
        return TRUE;
    } catch (CDBException* e) {
        e->Delete();
        return FALSE;
    }
}

namespace {
CString SlashPath(const CString& path) {
    CString p = path;
    p.Replace('\\', '/');
    // Repeats until nothing is replaced, because one pass may leave pairs behind: "a////b" becomes
    // "a//b" and then "a/b". A leading double slash shrinks as well, which is harmless as both
    // sides of a comparison go through here.
    while (p.Replace("//", "/")) {}
    return p;
}

bool IsInFolder(const CString& file, const CString& folder) {
    CString f = SlashPath(folder);
    if (f.IsEmpty()) return false;
    // The closing slash keeps "C:/Data" from matching a file in "C:/Database".
    if (f.Right(1) != "/") f += "/";
    return SlashPath(file).Left(f.GetLength()) == f;
}

// Whether the site's data source names a file of another program folder (one
// that shares the ODBC settings and has a site of the same name), not this
// site's file. A file of this folder's sites stays as it is: two sites whose
// names differ only in blanks share one data source, as they always have.
bool DsnNamesAnotherFoldersFile(const CString& dsn, const CString& file, const CString& location) {
    CString written = GetDataSourceAttribute(dsn, "Database");
    // The file can stand under either attribute, depending on the driver. With neither present the
    // answer is false, and the connection test in CreateSiteDsn decides.
    if (written.IsEmpty()) written = GetDataSourceAttribute(dsn, "DBQ");
    if (written.IsEmpty() || SlashPath(written) == SlashPath(file)) return false;
    return !IsInFolder(written, GetProgramFilePath("")) && !IsInFolder(written, location);
}
}  // namespace

BOOL CreateSiteDsn(const CString& siteName, const CString& location, int number, const CString& relativePath) {
    CString path = location.IsEmpty() ? GetProgramFilePath("") : location;
    if (path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
    path += relativePath;
    bool mySqlServer = IsMySqlMode() && g_bRemoteDatabase;
    // A site on a MySQL server has no local file to wait for. For the others, no data source is
    // named or created until the file is there.
    if (!mySqlServer && !WaitForFile(path, 1, 1000)) return FALSE;
    g_strSiteDsnName = MakeSiteDsnName(siteName, location, number, TRUE, "VN");
    CString description;
    description.Format("Database Connection for %s (%s)", siteName, location.IsEmpty() ? "" : "Remote");
    // The file named by the data source is checked before the connection is tried: a data source
    // pointing into another program folder would open without trouble, but onto the wrong site's
    // data.
    if ((!mySqlServer && DsnNamesAnotherFoldersFile(g_strSiteDsnName, path, location)) ||
        !TestDsnConnection(g_strSiteDsnName)) {
        if (mySqlServer)
            CreateMySqlDsn(g_strSiteDsnName, g_strDbServer, siteName, g_nDbPort, g_strDbUser, g_strDbPassword);
        else CreateAccessDsn(g_strSiteDsnName, path, description);
    }
    return TRUE;
}
