// The connection to the current site's database, with its statement and
// query helpers, the naming of the site's data source and the error box.
#pragma once

#include <vector>

#include "platform/Collections.h"
#include "platform/odbc/Database.h"

// Connection settings of the current site.
extern CString g_strDsnBaseName;
extern CString g_strSiteDsnName;
extern CString g_strDbServer;
extern int g_nDbPort;
extern CString g_strDbUser;
extern CString g_strDbPassword;
extern BYTE g_bRemoteDatabase;
extern BYTE g_bWindowsSecurity;
// Back to the start-up values (tests).
void ResetConnectionSettings();

class CDatabaseConnection {
public:
    explicit CDatabaseConnection(BOOL logOnly = FALSE, const char* connect = "", BOOL useCursorLib = TRUE);
    virtual ~CDatabaseConnection();
    CDatabaseConnection(const CDatabaseConnection&) = delete;
    CDatabaseConnection& operator=(const CDatabaseConnection&) = delete;

    BOOL IsOpen() const { return m_database.IsOpen(); }
    // Opens the connection again with the connect string it was opened with
    // (after the server dropped it); FALSE, reported, when that fails.
    BOOL Reconnect();
    BOOL ExecuteSQL(const char* sql, BOOL quiet = FALSE);
    BOOL QueryString(const char* sql, CString& value, BOOL quiet = FALSE);
    // A single SELECT run where the engine cannot write (embedded queries of
    // views and templates): the first column of its first row, else empty. A
    // refused or failed query logs one line and shows nothing.
    BOOL QueryReadOnly(const char* sql, CString& value);
    // The rows of such a query (its first rowsWanted, 0: all), each value as
    // text, within the read-only bounds; FALSE with the reason when it was
    // refused or failed (the caller logs it).
    BOOL QueryReadOnlyRows(const char* sql, const CDBParams& params, size_t rowsWanted,
                           std::vector<std::vector<CString>>& rows, CString& reason);
    BOOL QueryDouble(const char* sql, double& value, BOOL quiet = FALSE);
    long QueryLong(const char* sql);
    long QueryLongValue(const char* sql);
    BOOL QueryIntPairs(const char* sql, CUIntArray& first, CUIntArray& second);
    BOOL QueryStringList(const char* sql, CStringArray& values);
    BOOL DropObject(const char* name, BOOL view);
    BOOL CreateTable(const char* name, const char* format, BOOL dropFirst, BOOL view);
    void AddColumnIfMissing(const char* table, const char* column, const char* type);
    CString GetDatabaseFileName();

    static CString FormatDatabaseError(const char* text, CDBException* e);
    // The box and the log line of a database error; a deadlock or busy engine
    // also sets m_bRetryableError, and only logs while m_bQuietRetryableErrors.
    void ShowDatabaseError(const char* text, CDBException* e);

    CDatabase m_database;
    BYTE m_bErrorOccurred = 0;
    BYTE m_bLogOnly = 0;
    // Set by the caller that will roll back and run its transaction again after a deadlock.
    BYTE m_bQuietRetryableErrors = 0;
    BYTE m_bRetryableError = 0;
    // A retryable error's text while m_bQuietRetryableErrors, or the caller's own
    // text of one: held, not logged, until the caller knows whether its work
    // succeeded on a later try (DropHeldErrors) or failed (LogHeldErrors).
    void HoldRetryableError(const CString& text);
    void DropHeldErrors() { m_heldErrors.clear(); }
    void LogHeldErrors();
    // The connection's own row of the site's lock table (database/SiteLock.h): its id once a commit stored it, the
    // id the open transaction adds, and the value the last take wrote into it. No row: 0.
    struct OwnLockRow {
        long id = 0;
        long pending = 0;
        long value = 0;
    };
    OwnLockRow m_ownLockRow;

private:
    std::vector<CString> m_heldErrors;
    template <class Read>
    bool RunQuery(const char* sql, BOOL quiet, Read&& read);
};

// Whether a database error is one that a rollback and a second try may mend:
// the engine broke a deadlock, gave up a lock wait or was busy.
bool IsRetryableDbError(const CDBException* e);

CString GetDefaultConnectString();
CString GetDsnBaseName();
// Makes the base name of every later default connection (the order processor's own data source).
void SetDsnBaseName(const CString& baseName);

CString MakeLocationTag(const CString& location);
void MakeSiteDatabaseName(const CString& siteName, const CString& location, const CString& prefix, int number);
CString MakeSiteDsnName(const CString& siteName, const CString& location, int number, BOOL warn, const CString& prefix);
BOOL TestDsnConnection(const CString& dsn);
BOOL CreateSiteDsn(const CString& siteName, const CString& location, int number, const CString& relativePath);
