// Data sources of the site databases: Access files (SQLite here), SQL Server
// and MySQL (MariaDB) databases.
#pragma once

#include "platform/Collections.h"

class CDatabaseConnection;

int CreateAccessDsn(const CString& dsn, const CString& databaseFile, const CString& description);
int CreateSqlServerDsn(const CString& dsn, const CString& server, const CString& database, BOOL trusted);
// The password is given at connect time and never written into the data source.
int CreateMySqlDsn(const CString& dsn, const CString& server, const CString& database, long port, const CString& user,
                   const CString& password);
bool ListMySqlDatabases(const CString& server, long port, const CString& user, const CString& password, CStringArray& names,
                        const CString& wanted);
CString QueryScalarText(CDatabaseConnection& connection, const CString& sql);

// Where an installed SellerDeck keeps its sites; version -1 is the current one.
CString GetSellerDeckSitePath(const CString& siteName, const CString& folder, const CString& subFolder, int version);
CString GetSellerDeckSitesFolder(CString& siteName, int version);
