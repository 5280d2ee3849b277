// The servers of the Database Details dialogs through the "SQLDBL" data
// source: the connection tests and new MySQL site databases.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/Types.h"

// True when the MySQL server answers its schema list. Errors are reported.
bool TestMySqlServer(const SiteServerOptions& options);

enum class CreateSiteDatabaseResult { NoConnection, Refused, Created };
// "CREATE DATABASE IF NOT EXISTS" for a checked site name on the server, in
// utf8mb4 with utf8mb4_general_ci; a database that is there keeps its own.
CreateSiteDatabaseResult CreateMySqlSiteDatabase(const SiteServerOptions& options, const CString& name);

// True when the SQL Server answers its database list. Windows authorisation
// can not reach a server from here: it fails with a log line saying so.
bool TestSqlServer(const CString& server, bool windowsAuthorisation, const CString& user, const CString& password);

// The connect string of "SQLDBL": the login given here, never in the data source.
CString SqlDblConnectString(const CString& user, const CString& password);
