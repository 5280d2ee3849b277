// A CDatabase connection to an Access file of another program (Jet or ACE),
// read-only through the mdbtools ODBC driver: every write is refused; a read
// runs on a private SQLite copy of the tables it names.
#pragma once

#include "platform/odbc/DbConnection.h"

// The refusal of every statement that would write to such a file.
#define JET_FILE_READ_ONLY_TEXT \
    "This database is an Access file from another program; it can be read but not changed here."

// The tables a statement reads: the names after each FROM (a list of them
// included) and JOIN, in order, each once.
std::vector<CString> GetStatementTables(const std::string& sql);

// Opens the file through the mdbtools driver after checking its pages; a
// damaged file or a missing driver throws CDBException*. A statement copies
// the tables it names that this connection has not copied yet (values as
// text, typed as a site's columns, dates as "YYYY-MM-DD HH:MM:SS") into one
// SQLite file in a private folder (0700, the file 0600) of the runtime folder,
// then runs there through the translator. The copy is removed when the
// connection closes and after any failure; a table the file lacks is an error
// naming it.
std::shared_ptr<CDbConnection> OpenJetFileConnection(const CString& file, DWORD loginTimeout,
                                                     const DWORD* queryTimeout);
