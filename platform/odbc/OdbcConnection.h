// A CDatabase connection through unixODBC (MariaDB, SQL Server and any other
// ODBC data source that is not an embedded site file).
#pragma once

#include "platform/odbc/DbConnection.h"

// Connects with a "DRIVER=..." or "DSN=..." string; throws CDBException*.
// jetYesNo: a true Yes/No (bit) column reads as -1, as Access keeps it.
std::shared_ptr<CDbConnection> OpenOdbcConnection(const CString& connect, DWORD options, DWORD loginTimeout,
                                                  const DWORD* queryTimeout, bool jetYesNo = false);
