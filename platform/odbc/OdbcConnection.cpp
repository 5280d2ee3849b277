// A CDatabase connection through unixODBC: statements with bound parameters
// (kept prepared and bound in place), bound result columns and long values
// read in pieces.
#include "platform/odbc/OdbcConnection.h"

#include "platform/odbc/OdbcApi.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/odbc/ReadOnlyQuery.h"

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

// Throws the diagnostics of a handle as a CDBException*.
[[noreturn]] void ThrowOdbcError(short retCode, short handleType, void* handle) {
    CString error, state;
    SQLCHAR sqlState[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[2048] = {0};
    SQLSMALLINT len = 0;
    for (SQLSMALLINT rec = 1; rec <= 4; ++rec) {
        if (!Ok(SQLGetDiagRec(handleType, handle, rec, sqlState, &native, message, sizeof message, &len))) break;
        CString text = reinterpret_cast<const char*>(message);
        // "[vendor][driver]message": the bracketed prefix is the origin.
        int pos = 0;
        while (text.GetAt(pos) == '[') {
            int close = text.Find(']', pos);
            if (close < 0) break;
            pos = close + 1;
        }
        CString origin = text.Left(pos);
        error += text.Mid(pos) + "\n";
        CString line;
        line.Format("State:%s,Native:%ld,Origin:%s\n", reinterpret_cast<const char*>(sqlState),
                    static_cast<long>(native), origin.GetString());
        state += line;
    }
    if (error.IsEmpty()) error = "An unknown ODBC error occurred.\n";
    throw new CDBException(retCode, error, state);
}

// One statement handle with its bound parameters.
class COdbcStatement {
public:
    COdbcStatement(SQLHDBC hdbc, const DWORD* queryTimeout) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &h);
        if (!Ok(rc)) ThrowOdbcError(rc, SQL_HANDLE_DBC, hdbc);
        m_hstmt = h;
        if (queryTimeout && *queryTimeout)
            SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(*queryTimeout)),
                           0);
    }
    ~COdbcStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt); }
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

    void Prepare(const std::string& sql) {
        SQLRETURN rc = SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        if (!Ok(rc)) Fail(rc);
    }
    // Binds the values; a parameter bound before with room for its new value
    // keeps its binding and only its buffer changes.
    void Bind(const CDBParams& params) {
        if (params.size() != m_params.size()) {
            SQLFreeStmt(m_hstmt, SQL_RESET_PARAMS);
            m_params.clear();
            m_params.resize(params.size());
        }
        for (size_t i = 0; i < params.size(); ++i) BindOne(static_cast<SQLUSMALLINT>(i + 1), params[i], m_params[i]);
    }
    void Execute() {
        SQLRETURN rc = SQLExecute(m_hstmt);
        if (!Ok(rc) && rc != SQL_NO_DATA) Fail(rc);
    }
    void ExecDirect(const std::string& sql) {
        SQLRETURN rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        if (!Ok(rc) && rc != SQL_NO_DATA) Fail(rc);
    }
    long RowCount() {
        SQLLEN n = -1;
        if (!Ok(SQLRowCount(m_hstmt, &n))) return -1;
        return static_cast<long>(n);
    }
    void Close() { SQLFreeStmt(m_hstmt, SQL_CLOSE); }
    SQLHSTMT Handle() const { return m_hstmt; }
    [[noreturn]] void Fail(SQLRETURN rc) { ThrowOdbcError(rc, SQL_HANDLE_STMT, m_hstmt); }

private:
    struct Param {
        CDBValue::Kind kind = CDBValue::Null;
        bool bound = false;
        std::vector<char> buffer;
        SQLLEN indicator = 0;
    };
    void BindOne(SQLUSMALLINT number, const CDBValue& v, Param& p) {
        bool text = v.kind == CDBValue::Text || v.kind == CDBValue::Timestamp;
        size_t need = text ? v.s.size() + 1 : sizeof(double) > sizeof(SQLBIGINT) ? sizeof(double) : sizeof(SQLBIGINT);
        bool rebind = !p.bound || p.kind != v.kind || p.buffer.size() < need ||
                      (text && (v.s.size() > 8000) != (p.buffer.size() > 8001));
        if (rebind) p.buffer.assign(text ? std::max<size_t>(need, 256) : need, 0);
        switch (v.kind) {
        case CDBValue::Long:
            std::memcpy(p.buffer.data(), &v.n, sizeof(SQLBIGINT));
            p.indicator = 0;
            break;
        case CDBValue::Double:
            std::memcpy(p.buffer.data(), &v.d, sizeof(double));
            p.indicator = 0;
            break;
        case CDBValue::Text:
        case CDBValue::Timestamp:
            std::memcpy(p.buffer.data(), v.s.data(), v.s.size());
            p.buffer[v.s.size()] = 0;
            p.indicator = static_cast<SQLLEN>(v.s.size());
            break;
        default: p.indicator = SQL_NULL_DATA; break;
        }
        if (!rebind) return;
        SQLRETURN rc;
        switch (v.kind) {
        case CDBValue::Long:
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, p.buffer.data(), 0,
                                  &p.indicator);
            break;
        case CDBValue::Double:
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, p.buffer.data(), 0,
                                  &p.indicator);
            break;
        case CDBValue::Text:
        case CDBValue::Timestamp: {
            size_t room = p.buffer.size() - 1;
            SQLULEN columnSize = room > 255 ? room : 255;
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_CHAR,
                                  room > 8000 ? SQL_LONGVARCHAR : SQL_VARCHAR, columnSize, 0, p.buffer.data(),
                                  static_cast<SQLLEN>(p.buffer.size()), &p.indicator);
            break;
        }
        default:
            rc = SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, nullptr, 0,
                                  &p.indicator);
            break;
        }
        if (!Ok(rc)) Fail(rc);
        p.kind = v.kind;
        p.bound = true;
    }

    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::vector<Param> m_params;
};

// A query's rows: bound columns for the recordset's fields, the others (and
// every long value) read with SQLGetData in pieces until the driver has no more.
class COdbcCursor : public CDbCursor {
public:
    COdbcCursor(std::shared_ptr<CDbConnection> owner, std::unique_ptr<COdbcStatement> st, bool accessFile)
        : m_owner(std::move(owner)), m_st(std::move(st)), m_accessFile(accessFile) {
        SQLSMALLINT n = 0;
        SQLNumResultCols(m_st->Handle(), &n);
        m_columns = n;
    }
    ~COdbcCursor() override {
        if (!m_giveBack || !m_st) return;
        // A prepared query goes back to its connection for the next run, closed and unbound.
        SQLFreeStmt(m_st->Handle(), SQL_CLOSE);
        SQLFreeStmt(m_st->Handle(), SQL_UNBIND);
        try {
            m_giveBack(std::move(m_st));
        } catch (...) {}
    }
    // Where the statement goes when the cursor ends.
    void GiveBackTo(std::function<void(std::unique_ptr<COdbcStatement>)> giveBack) { m_giveBack = std::move(giveBack); }
    int ColumnCount() override { return m_columns; }
    CString ColumnName(int column) override {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(m_st->Handle(), static_cast<SQLUSMALLINT>(column + 1), name, sizeof name, &nameLen, &type, &size,
                       &digits, &nullable);
        return reinterpret_cast<const char*>(name);
    }
    int ColumnType(int column) override {
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(m_st->Handle(), static_cast<SQLUSMALLINT>(column + 1), nullptr, 0, &nameLen, &type, &size,
                       &digits, &nullable);
        return type;
    }
    void SetReads(const std::vector<DbColumnRead>& reads) override {
        m_reads = reads;
        m_reads.resize(static_cast<size_t>(m_columns));
        m_bound.assign(m_reads.size(), {});
        m_bits.assign(m_reads.size(), false);
        if (m_accessFile) {
            for (size_t c = 0; c < m_reads.size(); ++c) m_bits[c] = ColumnType(static_cast<int>(c)) == SQL_BIT;
        }
        // Columns are bound up to the first one read by SQLGetData; from there on
        // all are read by SQLGetData, in order, as every driver allows.
        bool binding = true;
        for (size_t c = 0; c < m_reads.size(); ++c) {
            const DbColumnRead& r = m_reads[c];
            Bound& b = m_bound[c];
            bool bindable = r.as == DbColumnRead::Long || r.as == DbColumnRead::Double ||
                            r.as == DbColumnRead::Timestamp || (r.as == DbColumnRead::Text && r.maxChars > 0);
            // The Access files' driver fails the fetch of a bound column that is NULL.
            binding = binding && bindable && !m_accessFile;
            if (!binding) continue;
            b.bound = true;
            if (r.as == DbColumnRead::Long) {
                b.cType = SQL_C_SLONG;
                b.buffer.assign(sizeof(SQLINTEGER), 0);
            } else if (r.as == DbColumnRead::Double) {
                b.cType = SQL_C_DOUBLE;
                b.buffer.assign(sizeof(double), 0);
            } else {
                b.cType = SQL_C_CHAR;
                b.buffer.assign(r.as == DbColumnRead::Timestamp ? 64 : static_cast<size_t>(r.maxChars) * 4 + 1, 0);
            }
            SQLRETURN rc = SQLBindCol(m_st->Handle(), static_cast<SQLUSMALLINT>(c + 1), b.cType, b.buffer.data(),
                                      static_cast<SQLLEN>(b.buffer.size()), &b.indicator);
            if (!Ok(rc)) m_st->Fail(rc);
        }
    }
    bool Fetch(std::vector<CDBValue>& row) override {
        if (m_done) return false;
        SQLRETURN rc = SQLFetch(m_st->Handle());
        if (rc == SQL_NO_DATA) {
            m_done = true;
            m_st->Close();
            return false;
        }
        if (!Ok(rc)) m_st->Fail(rc);
        row.resize(static_cast<size_t>(m_columns));
        for (size_t c = 0; c < m_reads.size(); ++c) {
            CDBValue& v = row[c];
            v.truncated = false;
            if (m_bound[c].bound) ReadBound(m_bound[c], m_reads[c], v);
            else ReadData(static_cast<SQLUSMALLINT>(c + 1), m_reads[c], v);
            if (m_bits[c]) SetJetTrue(v);
        }
        return true;
    }

private:
    static void NumberFromText(const DbColumnRead& r, CDBValue& v) {
        const char* begin = v.s.data();
        const char* end = begin + v.s.size();
        if (r.as == DbColumnRead::Double) {
            v.d = 0;
            std::from_chars(begin, end, v.d);
            v.kind = CDBValue::Double;
        } else {
            // A whole number may come as "12.00" (currency): its whole part.
            v.n = 0;
            auto [rest, ec] = std::from_chars(begin, end, v.n);
            if (ec == std::errc() && rest != end && *rest == '.') {
                double d = 0;
                std::from_chars(begin, end, d);
                v.n = static_cast<long long>(d);
            }
            v.kind = CDBValue::Long;
        }
    }
    // A true Yes/No value as Access keeps it: -1.
    static void SetJetTrue(CDBValue& v) {
        if (v.kind == CDBValue::Long && v.n != 0) v.n = -1;
        else if (v.kind == CDBValue::Text && !v.s.empty() && v.s != "0") v.s = "-1";
    }
    struct Bound {
        bool bound = false;
        SQLSMALLINT cType = SQL_C_CHAR;
        std::vector<char> buffer;
        SQLLEN indicator = 0;
    };
    static void ReadBound(const Bound& b, const DbColumnRead& r, CDBValue& v) {
        if (b.indicator == SQL_NULL_DATA) {
            v.kind = CDBValue::Null;
            return;
        }
        const char* buf = b.buffer.data();
        if (b.cType == SQL_C_SLONG) {
            SQLINTEGER n;
            std::memcpy(&n, buf, sizeof n);
            v.kind = CDBValue::Long;
            v.n = n;
        } else if (b.cType == SQL_C_DOUBLE) {
            v.kind = CDBValue::Double;
            std::memcpy(&v.d, buf, sizeof(double));
        } else {
            // A cut value may come without its terminating NUL: never read past the buffer.
            size_t size = b.buffer.size();
            bool cut = b.indicator == SQL_NO_TOTAL || b.indicator >= static_cast<SQLLEN>(size);
            v.kind = r.as == DbColumnRead::Timestamp ? CDBValue::Timestamp : CDBValue::Text;
            v.s.assign(buf, cut ? strnlen(buf, size) : static_cast<size_t>(b.indicator));
            v.truncated = cut;
            if (r.as == DbColumnRead::Text && r.maxChars > 0 && CutToCharacters(v.s, r.maxChars)) v.truncated = true;
        }
    }
    void ReadData(SQLUSMALLINT column, const DbColumnRead& r, CDBValue& v) {
        SQLHSTMT h = m_st->Handle();
        SQLLEN ind = 0;
        if (m_accessFile && r.as != DbColumnRead::Text && r.as != DbColumnRead::Timestamp) {
            // The Access files' driver gives numbers as text only.
            ReadData(column, DbColumnRead{}, v);
            if (v.kind != CDBValue::Null) NumberFromText(r, v);
            return;
        }
        if (r.as == DbColumnRead::Long || r.as == DbColumnRead::RowId) {
            SQLBIGINT n = 0;
            SQLRETURN rc = SQLGetData(h, column, SQL_C_SBIGINT, &n, sizeof n, &ind);
            if (!Ok(rc)) m_st->Fail(rc);
            v.kind = ind == SQL_NULL_DATA ? CDBValue::Null : CDBValue::Long;
            v.n = n;
            return;
        }
        if (r.as == DbColumnRead::Double) {
            SQLRETURN rc = SQLGetData(h, column, SQL_C_DOUBLE, &v.d, sizeof v.d, &ind);
            if (!Ok(rc)) m_st->Fail(rc);
            v.kind = ind == SQL_NULL_DATA ? CDBValue::Null : CDBValue::Double;
            return;
        }
        v.s.clear();
        v.kind = r.as == DbColumnRead::Timestamp ? CDBValue::Timestamp : CDBValue::Text;
        char piece[8192];
        for (;;) {
            SQLRETURN rc = SQLGetData(h, column, SQL_C_CHAR, piece, sizeof piece, &ind);
            if (rc == SQL_NO_DATA) break;
            if (!Ok(rc)) m_st->Fail(rc);
            if (ind == SQL_NULL_DATA) {
                v.kind = CDBValue::Null;
                return;
            }
            bool more =
                rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof piece));
            size_t n = more ? strnlen(piece, sizeof piece) : std::min<size_t>(static_cast<size_t>(ind), sizeof piece);
            v.s.append(piece, n);
            if (!more) break;
        }
        if (r.maxChars > 0 && CutToCharacters(v.s, r.maxChars)) v.truncated = true;
    }

    std::shared_ptr<CDbConnection> m_owner;
    std::unique_ptr<COdbcStatement> m_st;
    int m_columns = 0;
    bool m_done = false;
    bool m_accessFile = false;
    std::vector<bool> m_bits;
    std::vector<DbColumnRead> m_reads;
    std::vector<Bound> m_bound;
    std::function<void(std::unique_ptr<COdbcStatement>)> m_giveBack;
};

class COdbcLink : public CDbConnection {
public:
    COdbcLink(SQLHDBC hdbc, const DWORD* queryTimeout, bool accessFile)
        : m_hdbc(hdbc), m_queryTimeout(queryTimeout), m_accessFile(accessFile) {}
    ~COdbcLink() override {
        m_prepared.clear();
        m_idleQueries.clear();
        if (m_inTransaction) SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
        SQLDisconnect(m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    }
    long Execute(const std::string& sql, const CDBParams& params) override {
        return InTransaction([&] { return ExecuteNow(sql, params); });
    }
    std::unique_ptr<CDbCursor> Query(const std::string& sql, const CDBParams& params) override {
        return InTransaction([&] { return QueryNow(sql, params); });
    }
    long ExecuteNow(const std::string& sql, const CDBParams& params) {
        EndManualCommit();
        if (params.empty()) {
            COdbcStatement st(m_hdbc, m_queryTimeout);
            st.ExecDirect(sql);
            return st.RowCount();
        }
        COdbcStatement* st = Prepared(sql);
        bool preparedAgain = false;
        try {
            RunPrepared(st, params, [&] {
                st = Prepared(sql);
                preparedAgain = true;
            });
        } catch (CDBException*) {
            if (preparedAgain) ForgetPrepared(sql);
            throw;
        }
        long n = st->RowCount();
        st->Close();
        return n;
    }
    std::unique_ptr<CDbCursor> QueryNow(const std::string& sql, const CDBParams& params) {
        EndManualCommit();
        if (params.empty()) {
            auto st = std::make_unique<COdbcStatement>(m_hdbc, m_queryTimeout);
            st->ExecDirect(sql);
            return std::make_unique<COdbcCursor>(shared_from_this(), std::move(st), m_accessFile);
        }
        // Queries with parameters are prepared once and kept while no cursor uses them.
        std::unique_ptr<COdbcStatement> st = TakeIdleQuery(sql);
        if (!st) {
            st = std::make_unique<COdbcStatement>(m_hdbc, m_queryTimeout);
            st->Prepare(sql);
        }
        RunPrepared(st, params, [&] {
            st = std::make_unique<COdbcStatement>(m_hdbc, m_queryTimeout);
            st->Prepare(sql);
        });
        auto cursor = std::make_unique<COdbcCursor>(shared_from_this(), std::move(st), m_accessFile);
        cursor->GiveBackTo([this, sql, session = m_session](std::unique_ptr<COdbcStatement> done) {
            if (session != m_session) return;  // prepared in a session the server has ended
            m_idleQueries.insert(m_idleQueries.begin(), {sql, std::move(done)});
            if (m_idleQueries.size() > kIdleQueries) m_idleQueries.pop_back();
        });
        return cursor;
    }
    // Inside a read-only transaction of its own, so the server refuses any write;
    // on MariaDB the server also ends it at its time and sends no more rows than
    // are read.
    std::unique_ptr<CDbCursor> QueryReadOnly(const std::string& sql, const CDBParams& params,
                                             size_t rowsWanted) override {
        if (m_inTransaction)
            throw new CDBException(SQL_ERROR, "A read-only query cannot run inside a transaction.\n",
                                   "State:25000,Native:0,Origin:[TVLO]\n");
        // The session's bounds for this one statement (the driver takes a
        // statement that begins with SET for one without rows, so no SET STATEMENT).
        const bool bounded = IsMariaDb();
        if (bounded) {
            const CReadOnlyQueryBounds& bounds = GetReadOnlyQueryBounds();
            char set[128];
            std::snprintf(set, sizeof set, "SET SESSION max_statement_time = %d.%03d, sql_select_limit = %zu",
                          bounds.milliseconds / 1000, bounds.milliseconds % 1000,
                          rowsWanted ? rowsWanted : bounds.rows + 1);
            Execute(set, {});
        }
        auto self = std::static_pointer_cast<COdbcLink>(shared_from_this());
        auto end = [self, bounded] {
            for (const char* sql :
                 {"COMMIT", bounded ? "SET SESSION max_statement_time = DEFAULT, sql_select_limit = DEFAULT" : ""}) {
                if (!*sql) continue;
                try {
                    self->Execute(sql, {});
                } catch (CDBException* e) {
                    e->Delete();
                }
            }
        };
        std::unique_ptr<CDbCursor> rows;
        try {
            Execute("START TRANSACTION READ ONLY", {});
            rows = Query(sql, params);
        } catch (...) {
            end();
            throw;
        }
        return std::make_unique<CReadOnlyRows>(std::move(rows), rowsWanted, end);
    }
    // A MariaDB server (not MySQL): it takes SET STATEMENT.
    bool IsMariaDb() {
        if (m_mariaDb < 0) {
            CString name = Info(SQL_DBMS_NAME) + " " + Info(SQL_DBMS_VER);
            name.MakeUpper();
            m_mariaDb = name.Find("MARIADB") >= 0 ? 1 : 0;
        }
        return m_mariaDb == 1;
    }
    // A transaction that follows the last one finds manual commit still on.
    void BeginTrans() override {
        m_lostError.Empty();
        if (!m_manualCommit || !m_commitModeKnown) {
            SQLRETURN rc =
                SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
            if (!Ok(rc)) ThrowOdbcError(rc, SQL_HANDLE_DBC, m_hdbc);
            m_manualCommit = true;
            m_commitModeKnown = true;
        }
        m_inTransaction = true;
    }
    void CommitTrans() override {
        if (!m_lostError.IsEmpty()) {
            // Nothing of the transaction is left to commit: what ran after its loss is taken back too.
            SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
            m_inTransaction = false;
            ThrowLost();
        }
        SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
        if (!Ok(rc)) ThrowOdbcError(rc, SQL_HANDLE_DBC, m_hdbc);
        m_inTransaction = false;
    }
    void Rollback() override {
        m_lostError.Empty();
        SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
        m_inTransaction = false;
        if (!Ok(rc)) ThrowOdbcError(rc, SQL_HANDLE_DBC, m_hdbc);
    }
    CString DbmsName() override { return Info(SQL_DBMS_NAME); }
    CString DatabaseName() override { return Info(SQL_DATABASE_NAME); }

private:
    // A statement of a transaction that the server rolled back whole (a deadlock,
    // or a cluster's other node that won the rows), or whose session ended (the
    // connection was lost, or the server no longer knows a prepared statement):
    // the server would run the statements after it in a new transaction of their
    // own, or in a new session outside any, so they fail unrun, and so does the
    // commit, until the caller rolls back.
    template <class Run>
    auto InTransaction(Run&& run) -> decltype(run()) {
        if (m_inTransaction && !m_lostError.IsEmpty()) ThrowLost();
        try {
            return run();
        } catch (CDBException* e) {
            const CString& state = e->m_strStateNativeOrigin;
            const bool newSession = state.Find("State:08S01") >= 0 || IsUnknownStatement(e);
            // A session the driver opened again starts in autocommit, whatever the driver was told before.
            if (newSession) m_commitModeKnown = false;
            if (m_inTransaction && (newSession || state.Find("State:40001") >= 0)) {
                m_lostError = e->m_strError;
                m_lostState = state;
            }
            throw;
        }
    }
    [[noreturn]] void ThrowLost() {
        throw new CDBException(SQL_ERROR, "The transaction was lost on the server: " + m_lostError, m_lostState);
    }
    CString m_lostError, m_lostState;
    // Back to autocommit before anything runs outside a transaction (left on
    // at the end of one, so that one transaction after another costs no switches).
    void EndManualCommit() {
        if (m_inTransaction || (!m_manualCommit && m_commitModeKnown)) return;
        m_manualCommit = false;
        m_commitModeKnown = true;
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    CString Info(SQLUSMALLINT what) {
        EndManualCommit();
        char name[1280] = {0};
        SQLSMALLINT len = 0;
        SQLGetInfo(m_hdbc, what, name, sizeof name, &len);
        return name;
    }
    std::unique_ptr<COdbcStatement> TakeIdleQuery(const std::string& sql) {
        for (auto it = m_idleQueries.begin(); it != m_idleQueries.end(); ++it) {
            if (it->first != sql) continue;
            std::unique_ptr<COdbcStatement> st = std::move(it->second);
            m_idleQueries.erase(it);
            return st;
        }
        return nullptr;
    }
    // A prepared statement of a session that has ended: the server's "Unknown
    // prepared statement handler" (a session the driver opened again does not
    // know it), or the driver's "Commands out of sync" for a statement it kept
    // from before it connected again. Neither ran.
    static bool IsUnknownStatement(const CDBException* e) {
        const CString& s = e->m_strStateNativeOrigin;
        return s.Find(",Native:1243,") >= 0 || s.Find(",Native:2014,") >= 0;
    }
    // Binds and runs a prepared statement. One the server no longer knows ran
    // nothing: outside a transaction it is prepared again (prepareAgain puts the
    // new one in st; st of the kept ones is gone) and run once more. Inside one the server has most likely
    // ended the session, and the transaction with it, so a run in place would
    // write outside the transaction: the error goes to the transaction's owner,
    // which runs the whole transaction again.
    template <class Statement, class PrepareAgain>
    void RunPrepared(Statement& st, const CDBParams& params, PrepareAgain&& prepareAgain) {
        st->Bind(params);
        try {
            st->Execute();
            return;
        } catch (CDBException* e) {
            st->Close();
            if (!IsUnknownStatement(e)) throw;
            // A new session under the connection: it knows none of the statements kept.
            ForgetAllPrepared();
            if (m_inTransaction) throw;
            e->Delete();
        }
        prepareAgain();
        st->Bind(params);
        try {
            st->Execute();
        } catch (CDBException*) {
            st->Close();
            throw;
        }
    }
    void ForgetAllPrepared() {
        m_prepared.clear();
        m_idleQueries.clear();
        ++m_session;
    }
    void ForgetPrepared(const std::string& sql) {
        for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
            if (it->first == sql) {
                m_prepared.erase(it);
                return;
            }
    }
    // Statements with parameters stay prepared for the next run (most recent first).
    COdbcStatement* Prepared(const std::string& sql) {
        for (size_t i = 0; i < m_prepared.size(); ++i) {
            if (m_prepared[i].first != sql) continue;
            if (i)
                std::rotate(m_prepared.begin(), m_prepared.begin() + static_cast<long>(i),
                            m_prepared.begin() + static_cast<long>(i) + 1);
            return m_prepared.front().second.get();
        }
        auto st = std::make_unique<COdbcStatement>(m_hdbc, m_queryTimeout);
        st->Prepare(sql);
        if (m_prepared.size() >= kPreparedWrites) m_prepared.pop_back();
        m_prepared.insert(m_prepared.begin(), {sql, std::move(st)});
        return m_prepared.front().second.get();
    }

    SQLHDBC m_hdbc;
    const DWORD* m_queryTimeout;
    int m_mariaDb = -1;  // not yet asked
    bool m_accessFile;
    bool m_inTransaction = false;
    bool m_manualCommit = false;  // autocommit is off
    bool m_commitModeKnown = true;  // false after the session may have been replaced
    std::vector<std::pair<std::string, std::unique_ptr<COdbcStatement>>> m_prepared;
    // Prepared queries no cursor uses now (most recent first).
    static constexpr size_t kIdleQueries = 32, kPreparedWrites = 16;
    std::vector<std::pair<std::string, std::unique_ptr<COdbcStatement>>> m_idleQueries;
    // Counts the server sessions the kept statements were prepared in.
    unsigned m_session = 0;
};

}  // namespace

std::shared_ptr<CDbConnection> OpenOdbcConnection(const CString& connect, DWORD options, DWORD loginTimeout,
                                                  const DWORD* queryTimeout, bool accessFile) {
    SQLHDBC hdbc = SQL_NULL_HDBC;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &hdbc)))
        throw new CDBException(SQL_ERROR, "Unable to allocate an ODBC connection.\n",
                               "State:HY001,Native:0,Origin:[unixODBC]\n");
    SQLSetConnectAttr(hdbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeout)),
                      0);
    if (options & CDatabase::openReadOnly)
        SQLSetConnectAttr(hdbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnect(hdbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect.GetString())),
                                    SQL_NTS, out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    if (!Ok(rc)) {
        try {
            ThrowOdbcError(rc, SQL_HANDLE_DBC, hdbc);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
            throw;
        }
    }
    return std::make_shared<COdbcLink>(hdbc, queryTimeout, accessFile);
}
