// CDatabase and CRecordset over the ODBC C API (unixODBC). Statements are
// written in Access SQL; a connection to an SQLite file (the embedded site
// database) or to MariaDB translates them for its engine.
#include "platform/odbc/Database.h"

#include "platform/odbc/OdbcApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Utf8.h"
#include "platform/odbc/ConnectString.h"
#include "platform/odbc/OdbcInstaller.h"

static_assert(sizeof(SQLLEN) == sizeof(long), "SQLLEN is expected to be a long");

namespace {

SQLHENV Environment() {
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

CString Upper(const CString& s) {
    CString u = s;
    u.MakeUpper();
    return u;
}

// The rule for stored text on every engine: UTF-8 without NUL characters, or
// a database error (MariaDB could not keep other bytes as they are).
void CheckStoredTexts(const CDBParams& params) {
    for (const CDBValue& v : params) {
        if (v.kind != CDBValue::Text) continue;
        if (v.s.find('\0') != std::string::npos)
            throw new CDBException(SQL_ERROR, "A text value holds a NUL character; it is not stored.\n",
                                   "State:22018,Native:0,Origin:[TVLO]\n");
        if (!IsValidUtf8(v.s))
            throw new CDBException(SQL_ERROR, "A text value holds bytes that are not UTF-8; it is not stored.\n",
                                   "State:22018,Native:0,Origin:[TVLO]\n");
    }
}

}  // namespace

bool CDBValue::operator==(const CDBValue& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
    case Null: return true;
    case Long: return n == o.n;
    case Double: return d == o.d || (std::isnan(d) && std::isnan(o.d));
    default: return s == o.s;
    }
}

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() {
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CDatabase::Open(const char* dsn, BOOL exclusive, BOOL readOnly, const char* connect, BOOL useCursorLib) {
    CString text = connect ? connect : "";
    if (dsn && *dsn) {
        if (text.IsEmpty() || text == "ODBC;") text = "ODBC;";
        else if (text.Right(1) != ";") text += ";";
        text += CString("DSN=") + dsn;
    }
    DWORD options =
        (exclusive ? openExclusive : 0) | (readOnly ? openReadOnly : 0) | (useCursorLib ? CDatabase::useCursorLib : 0);
    return OpenEx(text, options | noOdbcDialog);
}

BOOL CDatabase::OpenEx(const char* connect, DWORD options) {
    Close();
    CString text = StripOdbcPrefix(connect ? connect : "");
    m_strConnect = text;

    // The embedded site database is an SQLite data source; it gets the Jet
    // functions, WAL mode and a busy time-out whatever its DSN says.
    CString dsn = GetConnectValue(text, "DSN");
    CString driver = GetConnectValue(text, "DRIVER");
    if (!dsn.IsEmpty() && driver.IsEmpty()) {
        // The data source is read here and handed to the driver as a
        // DRIVER= string, so that a data source made a moment ago is found.
        std::vector<std::pair<CString, CString>> attrs;
        if (GetDataSourceAttributes(dsn, attrs)) {
            // A database file given with the connect string replaces the data source's own.
            const bool fileGiven = !GetConnectValue(text, "DBQ").IsEmpty();
            CString expanded;
            for (auto& [k, v] : attrs) {
                if (k.CompareNoCase("Driver") == 0) driver = v;
                else if (fileGiven && k.CompareNoCase("Database") == 0) continue;
                else if (GetConnectValue(text, k).IsEmpty()) expanded += k + "=" + v + ";";
            }
            if (!driver.IsEmpty()) text = "DRIVER={" + driver + "};" + expanded + RemoveConnectKey(text, "DSN");
        }
    }
    if (Upper(driver).Find("SQLITE") >= 0) {
        if (text.Right(1) != ";" && !text.IsEmpty()) text += ";";
        // The Access driver's file key, for the SQLite driver.
        CString file = GetConnectValue(text, "DBQ");
        if (!file.IsEmpty() && GetConnectValue(text, "Database").IsEmpty()) {
            file.Replace('\\', '/');
            text += "Database=" + file + ";";
        }
        CString ext = GetJetExtensionPath();
        if (!ext.IsEmpty() && GetConnectValue(text, "LoadExt").IsEmpty()) text += "LoadExt=" + ext + ";";
        if (GetConnectValue(text, "JournalMode").IsEmpty()) text += "JournalMode=WAL;";
        if (GetConnectValue(text, "Timeout").IsEmpty()) text += "Timeout=30000;";
        if (GetConnectValue(text, "SyncPragma").IsEmpty()) text += "SyncPragma=NORMAL;";
    }

    SQLHDBC hdbc = SQL_NULL_HDBC;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &hdbc)))
        throw new CDBException(SQL_ERROR, "Unable to allocate an ODBC connection.\n",
                               "State:HY001,Native:0,Origin:[unixODBC]\n");
    SQLSetConnectAttr(hdbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_dwLoginTimeout)), 0);
    if (options & openReadOnly)
        SQLSetConnectAttr(hdbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnect(hdbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.GetString())),
                                    SQL_NTS, out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    if (!Ok(rc)) {
        try {
            ThrowError(rc, SQL_HANDLE_DBC, hdbc);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
            throw;
        }
    }
    m_hdbc = hdbc;
    char name[256] = {0};
    SQLSMALLINT len = 0;
    SQLGetInfo(hdbc, SQL_DBMS_NAME, name, sizeof name, &len);
    m_strDbms = name;
    CString dbms = Upper(m_strDbms);
    if (dbms.Find("SQLITE") >= 0) {
        m_target = SqlTarget::Sqlite;
        m_bStripMdb = true;
    } else if (dbms.Find("MYSQL") >= 0 || dbms.Find("MARIADB") >= 0) {
        m_target = SqlTarget::MySql;
        // "||" is the concatenation the translator writes for "&"; a value
        // too long for its column is an error, as it was with the Access driver.
        ExecuteSQL("SET SESSION sql_mode = 'PIPES_AS_CONCAT,NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES'");
    } else {
        m_target = SqlTarget::Jet;
    }
    return TRUE;
}

void CDatabase::ClosePrepared() {
    for (auto& [sql, st] : m_prepared) delete st;
    m_prepared.clear();
}

COdbcStatement* CDatabase::PreparedStatement(const std::string& sql) {
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        if (m_prepared[i].first != sql) continue;
        if (i)
            std::rotate(m_prepared.begin(), m_prepared.begin() + static_cast<long>(i),
                        m_prepared.begin() + static_cast<long>(i) + 1);
        return m_prepared.front().second;
    }
    auto st = std::make_unique<COdbcStatement>(this);
    st->Prepare(sql);
    if (m_prepared.size() >= 8) {
        delete m_prepared.back().second;
        m_prepared.pop_back();
    }
    m_prepared.insert(m_prepared.begin(), {sql, st.release()});
    return m_prepared.front().second;
}

void CDatabase::Close() {
    ClosePrepared();
    if (!m_hdbc) return;
    if (m_bInTransaction) {
        SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
        m_bInTransaction = false;
    }
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = nullptr;
    m_strDbms.Empty();
    m_target = SqlTarget::Jet;
}

const std::vector<std::string>& CDatabase::Translate(const char* sql) const {
    return TranslateJetSqlCached(sql ? sql : "", m_target);
}

void CDatabase::ExecuteSQL(const char* sql) { ExecuteSQL(sql, CDBParams()); }

void CDatabase::ExecuteSQL(const char* sql, const CDBParams& params) {
    if (!m_hdbc)
        throw new CDBException(SQL_ERROR, "The database is not open.\n", "State:08003,Native:0,Origin:[TVLO]\n");
    m_lRowsAffected = -1;
    CheckStoredTexts(params);
    const std::vector<std::string>& statements = Translate(sql);
    long total = 0;
    for (const std::string& s : statements) {
        if (params.empty()) {
            COdbcStatement st(this);
            st.ExecDirect(s, params);
            long n = st.RowCount();
            if (n > 0) total += n;
            continue;
        }
        COdbcStatement* st = PreparedStatement(s);
        st->Bind(params);
        try {
            st->Execute();
        } catch (CDBException*) {
            st->Close();
            throw;
        }
        long n = st->RowCount();
        if (n > 0) total += n;
        st->Close();
    }
    m_lRowsAffected = total;
}

BOOL CDatabase::BeginTrans() {
    if (!m_hdbc || m_bInTransaction) return FALSE;
    SQLRETURN rc = SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (!Ok(rc)) ThrowError(rc, SQL_HANDLE_DBC, m_hdbc);
    m_bInTransaction = true;
    return TRUE;
}

BOOL CDatabase::CommitTrans() {
    if (!m_hdbc || !m_bInTransaction) return FALSE;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    if (!Ok(rc)) ThrowError(rc, SQL_HANDLE_DBC, m_hdbc);
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_bInTransaction = false;
    return TRUE;
}

BOOL CDatabase::Rollback() {
    if (!m_hdbc || !m_bInTransaction) return FALSE;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_bInTransaction = false;
    if (!Ok(rc)) ThrowError(rc, SQL_HANDLE_DBC, m_hdbc);
    return TRUE;
}

CString CDatabase::GetDatabaseName() const {
    if (!m_hdbc) return CString();
    char name[1280] = {0};
    SQLSMALLINT len = 0;
    SQLGetInfo(m_hdbc, SQL_DATABASE_NAME, name, sizeof name, &len);
    CString result = name;
    if (m_bStripMdb && result.GetLength() > 4 && result.Right(4).CompareNoCase(".mdb") == 0)
        result = result.Left(result.GetLength() - 4);
    return result;
}

CString EscapeSqlText(const CString& text) {
    std::string r;
    r.reserve(text.str().size());
    for (char c : text.str()) {
        if (c == '\'') r += "''";
        else r += c;
    }
    return CString(r);
}

CString CDatabase::QuoteText(const char* text) const { return "'" + EscapeSqlText(text ? text : "") + "'"; }

void CDatabase::ThrowError(short retCode, short handleType, void* handle) const {
    CString error, state;
    SQLCHAR sqlState[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[2048] = {0};
    SQLSMALLINT len = 0;
    for (SQLSMALLINT rec = 1; rec <= 4; ++rec) {
        if (!Ok(SQLGetDiagRec(handleType, handle, rec, sqlState, &native, message, sizeof message, &len))) break;
        CString text = reinterpret_cast<const char*>(message);
        CString origin;
        // "[vendor][driver]message": the bracketed prefix is the origin.
        int pos = 0;
        while (text.GetAt(pos) == '[') {
            int close = text.Find(']', pos);
            if (close < 0) break;
            pos = close + 1;
        }
        origin = text.Left(pos);
        error += text.Mid(pos) + "\n";
        CString line;
        line.Format("State:%s,Native:%ld,Origin:%s\n", reinterpret_cast<const char*>(sqlState),
                    static_cast<long>(native), origin.GetString());
        state += line;
    }
    if (error.IsEmpty()) error = "An unknown ODBC error occurred.\n";
    throw new CDBException(retCode, error, state);
}

// --- COdbcStatement ------------------------------------------------------

COdbcStatement::COdbcStatement(CDatabase* db) : m_db(db) {
    if (!db || !db->IsOpen())
        throw new CDBException(SQL_ERROR, "The database is not open.\n", "State:08003,Native:0,Origin:[TVLO]\n");
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, db->GetConnectionHandle(), &h);
    if (!Ok(rc)) db->ThrowError(rc, SQL_HANDLE_DBC, db->GetConnectionHandle());
    m_hstmt = h;
    if (db->m_dwQueryTimeout)
        SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(db->m_dwQueryTimeout)), 0);
}

COdbcStatement::~COdbcStatement() {
    if (m_hstmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
}

void COdbcStatement::Prepare(const std::string& sql) {
    SQLRETURN rc = SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    if (!Ok(rc)) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
}

void COdbcStatement::Bind(const CDBParams& params) {
    SQLFreeStmt(m_hstmt, SQL_RESET_PARAMS);
    m_paramBuffers.clear();
    m_paramLengths.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const CDBValue& v = params[i];
        SQLUSMALLINT number = static_cast<SQLUSMALLINT>(i + 1);
        SQLLEN* ind = reinterpret_cast<SQLLEN*>(&m_paramLengths[i]);
        SQLRETURN rc;
        switch (v.kind) {
        case CDBValue::Long: {
            m_paramBuffers.emplace_back(new char[sizeof(SQLBIGINT)]);
            std::memcpy(m_paramBuffers.back().get(), &v.n, sizeof(SQLBIGINT));
            *ind = 0;
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  m_paramBuffers.back().get(), 0, ind);
            break;
        }
        case CDBValue::Double: {
            m_paramBuffers.emplace_back(new char[sizeof(double)]);
            std::memcpy(m_paramBuffers.back().get(), &v.d, sizeof(double));
            *ind = 0;
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                  m_paramBuffers.back().get(), 0, ind);
            break;
        }
        case CDBValue::Text:
        case CDBValue::Timestamp: {
            size_t n = v.s.size();
            m_paramBuffers.emplace_back(new char[n + 1]);
            std::memcpy(m_paramBuffers.back().get(), v.s.c_str(), n + 1);
            *ind = static_cast<SQLLEN>(n);
            SQLULEN columnSize = n > 255 ? n : 255;
            rc =
                SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, n > 8000 ? SQL_LONGVARCHAR : SQL_VARCHAR,
                                 columnSize, 0, m_paramBuffers.back().get(), static_cast<SQLLEN>(n + 1), ind);
            break;
        }
        default:
            *ind = SQL_NULL_DATA;
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, nullptr, 0, ind);
            break;
        }
        if (!Ok(rc)) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
    }
}

void COdbcStatement::Execute() {
    SQLRETURN rc = SQLExecute(m_hstmt);
    if (!Ok(rc) && rc != SQL_NO_DATA) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
}

void COdbcStatement::ExecDirect(const std::string& sql, const CDBParams& params) {
    if (params.empty()) {
        SQLRETURN rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        if (!Ok(rc) && rc != SQL_NO_DATA) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
        return;
    }
    Prepare(sql);
    Bind(params);
    Execute();
}

long COdbcStatement::RowCount() {
    SQLLEN n = -1;
    if (!Ok(SQLRowCount(m_hstmt, &n))) return -1;
    return static_cast<long>(n);
}

short COdbcStatement::ColumnCount() {
    SQLSMALLINT n = 0;
    SQLNumResultCols(m_hstmt, &n);
    return n;
}

void COdbcStatement::BindColumn(int column, short cType, void* buffer, long bufferLength, long* indicator) {
    SQLRETURN rc = SQLBindCol(m_hstmt, static_cast<SQLUSMALLINT>(column), cType, buffer,
                              static_cast<SQLLEN>(bufferLength), reinterpret_cast<SQLLEN*>(indicator));
    if (!Ok(rc)) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
}

bool COdbcStatement::Fetch() {
    SQLRETURN rc = SQLFetch(m_hstmt);
    if (rc == SQL_NO_DATA) return false;
    if (!Ok(rc)) m_db->ThrowError(rc, SQL_HANDLE_STMT, m_hstmt);
    return true;
}

void COdbcStatement::Close() { SQLFreeStmt(m_hstmt, SQL_CLOSE); }
