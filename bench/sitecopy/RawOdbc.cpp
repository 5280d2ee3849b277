// The MariaDB baseline of the site copy benchmark: the source read with
// SQLite's C API, written with prepared ODBC INSERTs, and the checksum of a
// MariaDB database read through ODBC.
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <map>

#include "BenchCopy.h"
#include "database/SiteSchema.h"
#include "platform/odbc/OdbcApi.h"

namespace {

// Moves rows from an SQLite file into MariaDB and hashes what arrived. CopyToOdbc connects through
// a Link and hands it to CopyTable for one table after another, committing after each. In
// CopyTable a value goes from the SQLite row into its Param, whose memory the driver reads when
// the INSERT is executed. OdbcChecksum reads the tables back as text; its seed, marker bytes and
// Fnv must stay equal to those of SqliteChecksum, or equal rows would give different sums.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc)) return;
    SQLCHAR state[6] = {0}, text[512] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
    BenchFail(std::string("ODBC ") + what + ": " + reinterpret_cast<char*>(text));
}

// Owns the environment and connection handles for its scope. Statement handles belong to the code
// that allocates them and are freed before the Link goes.
struct Link {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit Link(const std::string& connect) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        // ODBC wants the version declared before a connection handle is allocated from the
        // environment.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        // The API takes a non-const pointer, so a local copy of the text is handed over.
        std::string text = connect;
        Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                               SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc, "connect");
        // STRICT_ALL_TABLES makes a value that does not fit an error instead of a silently
        // shortened one, and PIPES_AS_CONCAT makes || join texts.
        Direct("SET SESSION sql_mode = 'PIPES_AS_CONCAT,NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES'");
    }
    ~Link() {
        // A connection has to be disconnected before its handle can be freed, and freed before its
        // environment.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // Runs one statement on a handle of its own; the SQL text doubles as the label in the error
    // message.
    void Direct(const std::string& sql) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        std::string text = sql;
        Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS), SQL_HANDLE_STMT, st, sql.c_str());
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
};

// Flags are written as the server keeps True (1), as the layer does.
bool IsFlag(const std::string& table, const char* column) {
    // Built from the schema on the first call and kept, with keys of the form table.column.
    static const std::map<std::string, bool> flags = [] {
        std::map<std::string, bool> m;
        for (const SiteTable& t : GetSiteTables())
            for (const SiteColumn& c : t.columns)
                if (strcasecmp(c.type, "Bit") == 0 || strcasecmp(c.type, "YESNO") == 0)
                    m[std::string(t.name) + "." + c.name] = true;
        return m;
    }();
    return flags.count(table + "." + column) > 0;
}

// One bound parameter, bound again only when its kind changes.
struct Param {
    // -1 is no SQLite type code, so the first row binds every column.
    int kind = -1;
    SQLBIGINT n = 0;
    double d = 0;
    std::vector<char> text;
    SQLLEN indicator = 0;
};

void CopyTable(Link& link, sqlite3* source, const std::string& table) {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(source, ("SELECT * FROM " + table).c_str(), -1, &read, nullptr) != SQLITE_OK)
        BenchFail("cannot read " + table);
    int columns = sqlite3_column_count(read);
    std::string sql = "INSERT INTO " + table + " (", marks;
    std::vector<bool> flag(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        // Naming the columns matches values by name, whatever order the destination table has them
        // in.
        sql += std::string(c ? ", " : "") + sqlite3_column_name(read, c);
        marks += c ? ", ?" : "?";
        flag[static_cast<size_t>(c)] = IsFlag(table, sqlite3_column_name(read, c));
    }
    sql += ") VALUES (" + marks + ")";
    // A DELETE belongs to the transaction that CopyToOdbc commits, so emptying and refilling the
    // table take effect together.
    link.Direct("DELETE FROM " + table);
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    Check(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT, st, "prepare");
    // Sized once before the loop, as growing it later would move the bound members.
    std::vector<Param> params(static_cast<size_t>(columns));
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            Param& p = params[static_cast<size_t>(c)];
            int type = sqlite3_column_type(read, c);
            SQLUSMALLINT number = static_cast<SQLUSMALLINT>(c + 1);
            // A column holding 5, NULL, 7, 8 is bound on the first three rows; the fourth only
            // stores a new number.
            bool rebind = type != p.kind;
            switch (type) {
            case SQLITE_INTEGER:
                p.n = sqlite3_column_int64(read, c);
                // A source value of -1 is written as 1; 0 stays 0.
                if (flag[static_cast<size_t>(c)] && p.n) p.n = 1;
                p.indicator = 0;
                if (rebind)
                    SQLBindParameter(st, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.n, 0,
                                     &p.indicator);
                break;
            case SQLITE_FLOAT:
                p.d = sqlite3_column_double(read, c);
                p.indicator = 0;
                if (rebind)
                    SQLBindParameter(st, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.d, 0,
                                     &p.indicator);
                break;
            case SQLITE_NULL:
                p.indicator = SQL_NULL_DATA;
                if (rebind)
                    SQLBindParameter(st, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, nullptr, 0,
                                     &p.indicator);
                break;
            default: {
                // The text is fetched before its size, so that sqlite3_column_bytes reports the
                // length of that UTF-8 text. Blobs take this branch too.
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
                size_t n = static_cast<size_t>(sqlite3_column_bytes(read, c));
                if (p.text.size() < n + 1) {
                    p.text.resize(std::max<size_t>(n + 1, 1024));
                    // Resizing can move the buffer, and the driver would go on reading the old
                    // address. With the 1,024 byte minimum, a 200 byte text followed by one of 900
                    // needs no new binding, but one of 2,000 does.
                    rebind = true;
                }
                std::memcpy(p.text.data(), v, n);
                p.text[n] = 0;
                p.indicator = static_cast<SQLLEN>(n);
                if (rebind)
                    SQLBindParameter(st, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, p.text.size() - 1, 0,
                                     p.text.data(), static_cast<SQLLEN>(p.text.size()), &p.indicator);
                break;
            }
            }
            p.kind = type;
        }
        Check(SQLExecute(st), SQL_HANDLE_STMT, st, "insert");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    sqlite3_finalize(read);
}

// Takes the hash so far and returns it extended, so hashing a value in pieces gives the same
// result as hashing it whole. The multiplication wraps, which is defined for unsigned types.
unsigned long long Fnv(unsigned long long h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

}  // namespace

double CopyToOdbc(const std::string& connect, const std::string& source) {
    sqlite3* db = nullptr;
    if (sqlite3_open(source.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + source);
    auto start = std::chrono::steady_clock::now();
    {
        // The inner block ends the Link before the clock is read, so connecting and disconnecting
        // are both part of the time.
        Link link(connect);
        // Without this each INSERT would be committed by itself.
        SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        for (const std::string& t : CopiedTables()) {
            CopyTable(link, db, t);
            Check(SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT), SQL_HANDLE_DBC, link.dbc, "commit");
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

CopyChecksum OdbcChecksum(const std::string& connect) {
    Link link(connect);
    CopyChecksum sum;
    std::vector<char> buffer(1 << 16);
    for (const std::string& t : CopiedTables()) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
        std::string sql = "SELECT * FROM " + t;
        Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT, st, "read");
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st, &columns);
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            // Starting from the table name makes the same row count differently in another table.
            unsigned long long h = Fnv(1469598103934665603ULL, t.data(), t.size());
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                SQLLEN length = 0;
                SQLRETURN rc =
                    SQLGetData(st, c, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &length);
                // NULL adds the byte 1, while a present value adds 2 and then its bytes, so NULL
                // and an empty text hash differently.
                if (length == SQL_NULL_DATA) {
                    h = Fnv(h, "\x01", 1);
                    continue;
                }
                h = Fnv(h, "\x02", 1);
                while (SQL_SUCCEEDED(rc)) {
                    // When more is left than fits, the driver fills the buffer up to its
                    // terminator, 65,535 bytes. A text of 70,000 bytes comes as 65,535 and then
                    // 4,465.
                    size_t got = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(buffer.size())
                                     ? buffer.size() - 1
                                     : static_cast<size_t>(length);
                    h = Fnv(h, buffer.data(), got);
                    // SQL_SUCCESS_WITH_INFO signals a cut value with more to fetch; plain success
                    // means this was the last piece.
                    if (rc != SQL_SUCCESS_WITH_INFO) break;
                    rc = SQLGetData(st, c, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &length);
                }
            }
            // The SELECT has no ORDER BY, so row hashes are added, which gives the same sum in any
            // order.
            sum.sum += h;
            ++sum.rows;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    return sum;
}
