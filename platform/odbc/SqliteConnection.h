// A CDatabase connection to an embedded site file through SQLite's own C API,
// with the Jet functions registered in-process.
#pragma once

#include "platform/odbc/DbConnection.h"

struct SqliteOpenOptions {
    CString file;
    int busyTimeoutMs = 30000;
    CString journalMode = "WAL";
    CString syncPragma = "NORMAL";
    bool readOnly = false;
    bool noCreate = false;
    bool foreignKeys = false;
};

// Reads the SQLite3 driver's options (Database, Timeout, JournalMode,
// SyncPragma, ReadOnly, NoCreat, FKSupport) from a connect string.
SqliteOpenOptions SqliteOptionsFromConnect(const CString& connect);

// Opens the file; a failure throws the CDBException* the SQLite3 ODBC driver gives.
std::shared_ptr<CDbConnection> OpenSqliteConnection(const SqliteOpenOptions& options);
