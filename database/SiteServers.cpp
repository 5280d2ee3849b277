// The servers of the Database Details dialogs through "SQLDBL".
#include "database/SiteServers.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/OdbcDataSources.h"
#include "database/SiteNames.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/Recordset.h"

namespace {
// Reaches database servers through one ODBC data source, which each operation redefines for its
// own server before opening it. The two tests count a server as working once its list of databases
// can be queried, while CreateMySqlSiteDatabase issues a statement over the same kind of
// connection. As the data source name is shared, the definition has to directly precede the open.
const char kDsn[] = "SQLDBL";

bool OpenMySql(const SiteServerOptions& o, CDatabase& db) {
    // information_schema exists on every MySQL server, so this connects before any site database
    // has been made.
    if (!CreateMySqlDsn(kDsn, o.server, "information_schema", o.port, o.user, o.password)) return false;
    return db.OpenEx(SqlDblConnectString(o.user, o.password), CDatabase::noOdbcDialog | CDatabase::useCursorLib) !=
           FALSE;
}

// Only the opening counts: a list with no rows still gives true. Exceptions pass to the caller.
bool QueryOpens(CDatabase& db, const char* sql) {
    CRecordset rs(&db);
    bool opened = rs.Open(CRecordset::forwardOnly, sql) != FALSE;
    rs.Close();
    return opened;
}
}  // namespace

CString SqlDblConnectString(const CString& user, const CString& password) {
    return MakeDsnConnectString(kDsn, user, password);
}

bool TestMySqlServer(const SiteServerOptions& options) {
    try {
        g_nErrorCode = -1182;
        CDatabase db;
        if (!OpenMySql(options, db)) return false;
        bool answered = QueryOpens(db, "SELECT SCHEMA_NAME AS `Database` FROM INFORMATION_SCHEMA.SCHEMATA");
        db.Close();
        return answered;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The name is checked first, so a bad one gives Refused even when the server can't be reached.
// Created also covers a database that already existed.
CreateSiteDatabaseResult CreateMySqlSiteDatabase(const SiteServerOptions& options, const CString& name) {
    CString message;
    if (!CheckSiteName(name, message)) return CreateSiteDatabaseResult::Refused;
    CDatabase db;
    try {
        g_nErrorCode = -1183;
        if (!OpenMySql(options, db)) return CreateSiteDatabaseResult::NoConnection;
    } catch (...) {
        ReportCurrentException();
        return CreateSiteDatabaseResult::NoConnection;
    }
    // A separate try block, so that a failing statement gives Refused, unreported, while a failure
    // to connect gives NoConnection.
    try {
        // The site's character set whatever the server's default (latin1 without a configuration file).
        db.ExecuteSQL("CREATE DATABASE IF NOT EXISTS " + QuoteMySqlName(name) +
                      " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    } catch (CException* e) {
        e->Delete();
        return CreateSiteDatabaseResult::Refused;
    }
    db.Close();
    return CreateSiteDatabaseResult::Created;
}

bool TestSqlServer(const CString& server, bool windowsAuthorisation, const CString& user, const CString& password) {
    if (windowsAuthorisation) {
        // FreeTDS has no Windows single sign-on: the login would silently be another one.
        theLog.AppendLogLine(
            "SQL Server test: Windows authorisation is not available here; use SQL Server "
            "authorisation",
            true, true);
        return false;
    }
    try {
        g_nErrorCode = -1184;
        if (!CreateSqlServerDsn(kDsn, server, "master", FALSE)) return false;
        CDatabase db;
        // noOdbcDialog makes an incomplete login fail here instead of prompting the user.
        if (!db.OpenEx(SqlDblConnectString(user, password), CDatabase::noOdbcDialog | CDatabase::useCursorLib))
            return false;
        bool answered = QueryOpens(db, "SELECT name FROM master..sysdatabases ORDER BY (name)");
        db.Close();
        return answered;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
