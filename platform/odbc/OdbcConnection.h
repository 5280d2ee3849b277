// A CDatabase connection through unixODBC (MariaDB, SQL Server and any other
// ODBC data source that is not an embedded site file).
#pragma once

#include "platform/odbc/DbConnection.h"

// Connects with a "DRIVER=..." or "DSN=..." string; throws CDBException*.
// accessFile: the mdbtools driver of Access files, which fails the fetch of a
// bound column that is NULL and gives numbers only as text: every column is
// read as text by SQLGetData, and a true Yes/No (bit) reads as -1, as Access keeps it.
std::shared_ptr<CDbConnection> OpenOdbcConnection(const CString& connect, DWORD options, DWORD loginTimeout,
                                                  const DWORD* queryTimeout, bool accessFile = false);
