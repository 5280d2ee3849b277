// The engine behind an open CDatabase: a server connection through ODBC or an
// embedded site file through SQLite's own C API. Only CDatabase and
// CRecordset use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/odbc/Database.h"

// How one result column is read.
struct DbColumnRead {
    enum As { Long, Double, Text, Timestamp, RowId };
    As as = Text;
    // A bound text keeps at most this many characters (a cut value is marked
    // truncated); 0 reads the whole value.
    int maxChars = 0;
};

// The rows of one running query.
class CDbCursor {
public:
    virtual ~CDbCursor() = default;
    virtual int ColumnCount() = 0;
    virtual CString ColumnName(int column) = 0;
    // The column's ODBC SQL type (SQL_INTEGER, SQL_VARCHAR, ...); 0 when the engine does not say.
    virtual int ColumnType(int) { return 0; }
    // How each column is read; called once before the first Fetch.
    virtual void SetReads(const std::vector<DbColumnRead>& reads) = 0;
    // The next row, one value per column (the vector is reused); false at the end.
    virtual bool Fetch(std::vector<CDBValue>& row) = 0;
};

class CDbConnection : public std::enable_shared_from_this<CDbConnection> {
public:
    virtual ~CDbConnection() = default;
    // Runs one statement; the rows it changed, -1 when unknown. Throws CDBException*.
    virtual long Execute(const std::string& sql, const CDBParams& params) = 0;
    virtual std::unique_ptr<CDbCursor> Query(const std::string& sql, const CDBParams& params) = 0;
    // Runs one query where the engine cannot write, within the read-only bounds
    // (platform/odbc/ReadOnlyQuery.h): its first rowsWanted rows (0: all), read
    // whole when the reads are set. Throws CDBException*.
    virtual std::unique_ptr<CDbCursor> QueryReadOnly(const std::string& sql, const CDBParams& params,
                                                     size_t rowsWanted) = 0;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
    virtual CString DbmsName() = 0;
    virtual CString DatabaseName() = 0;
};

// A value's text as a query gives it (NULL empty, numbers in C form); in place.
CDBValue& ValueAsText(CDBValue& value);

// Cuts a UTF-8 text to at most n characters; true when it was longer.
bool CutToCharacters(std::string& s, int n);
