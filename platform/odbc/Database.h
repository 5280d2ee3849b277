// CDatabase: a connection to a site database, an embedded SQLite file through
// SQLite's own C API or a server through unixODBC. Statements are written in
// Access SQL; each engine gets them translated.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collections.h"
#include "platform/Exceptions.h"
#include "platform/Time.h"
#include "platform/odbc/JetSql.h"

// One value of a row or of a bound parameter.
struct CDBValue {
    enum Kind { Null, Long, Double, Text, Timestamp };
    Kind kind = Null;
    long long n = 0;
    double d = 0;
    std::string s;  // Text; Timestamp as "YYYY-MM-DD HH:MM:SS"
    bool truncated = false;

    static CDBValue FromLong(long long v) {
        CDBValue x;
        x.kind = Long;
        x.n = v;
        return x;
    }
    static CDBValue FromDouble(double v) {
        CDBValue x;
        x.kind = Double;
        x.d = v;
        return x;
    }
    static CDBValue FromText(const char* v) {
        CDBValue x;
        x.kind = Text;
        x.s = v ? v : "";
        return x;
    }
    // Byte-exact: a NUL inside the text is kept.
    static CDBValue FromText(const std::string& v) {
        CDBValue x;
        x.kind = Text;
        x.s = v;
        return x;
    }
    static CDBValue FromNull() { return CDBValue(); }
    bool operator==(const CDBValue& o) const;
    bool operator!=(const CDBValue& o) const { return !(*this == o); }
};
using CDBParams = std::vector<CDBValue>;

// The longest text value a statement may store, the same on every engine:
// well below a server's packet size (MariaDB drops the connection on a longer
// one), so a longer value is refused and the connection stays.
constexpr size_t kMaxStoredTextBytes = 4 * 1024 * 1024;

// Text for inside a quoted literal of an Access statement: quotes doubled.
// The translation for the connection's engine writes the literal in that
// engine's form (backslashes escaped on MariaDB), once.
CString EscapeSqlText(const CString& text);

class CDbConnection;

class CDatabase {
public:
    enum DbOpenOptions {
        openExclusive = 0x0001,
        openReadOnly = 0x0002,
        useCursorLib = 0x0004,
        noOdbcDialog = 0x0008,
        forceOdbcDialog = 0x0010,
    };

    CDatabase();
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // connect: "ODBC;DSN=...;..." (the "ODBC;" prefix is optional). A failure
    // throws CDBException*.
    virtual BOOL Open(const char* dsn, BOOL exclusive = FALSE, BOOL readOnly = FALSE, const char* connect = "ODBC;",
                      BOOL useCursorLib = TRUE);
    virtual BOOL OpenEx(const char* connect, DWORD options = 0);
    virtual void Close();
    BOOL IsOpen() const { return m_conn != nullptr; }

    // Runs a statement (Access SQL); throws CDBException* on failure.
    void ExecuteSQL(const char* sql);
    void ExecuteSQL(const char* sql, const CDBParams& params);
    // Rows changed by the last ExecuteSQL (-1 when the driver does not say).
    long GetRowsAffected() const { return m_lRowsAffected; }

    // Runs a single SELECT (Access SQL) where the engine cannot write and gives
    // the first column of its first row; FALSE when there is no row. Any other
    // statement is refused. Throws CDBException* on refusal or failure.
    BOOL QueryReadOnly(const char* sql, CString& value);

    BOOL CanTransact() const { return IsOpen(); }
    BOOL BeginTrans();
    BOOL CommitTrans();
    BOOL Rollback();
    BOOL IsInTransaction() const { return m_bInTransaction; }

    void SetQueryTimeout(DWORD seconds) { m_dwQueryTimeout = seconds; }
    DWORD GetQueryTimeout() const { return m_dwQueryTimeout; }
    void SetLoginTimeout(DWORD seconds) { m_dwLoginTimeout = seconds; }

    // The database the driver names (for the embedded site database the file
    // path without its ".mdb").
    CString GetDatabaseName() const;
    CString GetDbmsName() const { return m_strDbms; }
    SqlTarget GetSqlTarget() const { return m_target; }
    // A text literal of an Access statement for this connection: EscapeSqlText
    // in quotes. Run through ExecuteSQL or a recordset, the translation writes
    // it for the engine, so no text can leave its literal.
    CString QuoteText(const char* text) const;
    // The statements that carry out an Access statement on this engine.
    const std::vector<std::string>& Translate(const char* sql) const;

    // The engine of the open connection (nullptr when closed); for CRecordset.
    const std::shared_ptr<CDbConnection>& GetConnection() const { return m_conn; }

    DWORD m_dwQueryTimeout = 15;
    DWORD m_dwLoginTimeout = 15;
    CString m_strConnect;  // as given to OpenEx; never logged

private:
    std::shared_ptr<CDbConnection> m_conn;
    SqlTarget m_target = SqlTarget::Jet;
    CString m_strDbms;
    bool m_bStripMdb = false;
    bool m_bInTransaction = false;
    long m_lRowsAffected = -1;
};
