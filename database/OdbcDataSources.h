// Data sources of the site databases: Access files (SQLite here), SQL Server
// and MySQL (MariaDB) databases.
#pragma once

#include "platform/Collections.h"

int CreateAccessDsn(const CString& dsn, const CString& databaseFile, const CString& description);
int CreateSqlServerDsn(const CString& dsn, const CString& server, const CString& database, BOOL trusted);
// The password is given at connect time and never written into the data source.
int CreateMySqlDsn(const CString& dsn, const CString& server, const CString& database, long port, const CString& user,
                   const CString& password);
bool ListMySqlDatabases(const CString& server, long port, const CString& user, const CString& password,
                        CStringArray& names, const CString& wanted);
