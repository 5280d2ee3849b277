// A CDatabase connection to an Access file of another program (Jet or ACE),
// read-only through the mdbtools ODBC driver: the plain reads of whole tables
// run, every write and every other statement is refused.
#pragma once

#include "platform/odbc/DbConnection.h"

// The refusal of every statement that would write to such a file.
#define JET_FILE_READ_ONLY_TEXT \
    "This database is an Access file from another program; it can be read but not changed here."

// Whether the statement is one of the reads such a file answers: SELECT *,
// count(*) or a list of columns FROM one table, with no condition, order or
// join (the driver's own conditions can miss rows). reason says why not;
// table, when given, receives the table's name.
bool IsSupportedJetFileRead(const std::string& sql, CString& reason, CString* table = nullptr);

// Opens the file through the mdbtools driver after checking its pages; a
// damaged file or a missing driver throws CDBException*.
std::shared_ptr<CDbConnection> OpenJetFileConnection(const CString& file, DWORD loginTimeout,
                                                     const DWORD* queryTimeout);
