// The second baseline of the database benchmark: raw ODBC prepared statements
// with bound buffers through the SQLite3 driver, as outside tools use the file.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "BenchSides.h"
#include "platform/odbc/OdbcApi.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// SQL_SUCCESS_WITH_INFO counts as success, since it only adds a diagnostic message to a call that
// worked.
void Check(SQLRETURN rc, const char* what) {
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) return;
    std::fprintf(stderr, "raw ODBC failed: %s\n", what);
    std::exit(1);
}

// Owns the environment and the connection for one run. Statements made on the connection must be
// freed before this goes out of scope.
struct Link {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit Link(const std::string& file) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        // The ODBC version has to be set before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        std::string connect = "DRIVER={SQLite3};Database=" + file + ";JournalMode=WAL;Timeout=30000;SyncPragma=NORMAL;";
        Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS, nullptr, 0, nullptr,
                               SQL_DRIVER_NOPROMPT),
              "connect");
    }
    ~Link() {
        // Release runs in reverse: disconnect, then the connection handle, then the environment it
        // came from.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

// Binds every column once; each fetch then writes the next row into the same variables.
BenchChecksum Read(SQLHDBC dbc) {
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT " BENCH_COLUMNS " FROM TOrder")),
                        SQL_NTS),
          "select");
    SQLINTEGER seq, state, shipped;
    double total, paid;
    // Static because the notes buffer alone is about 80 KB, which is better kept off the stack.
    // The buffers are shared between calls, so two reads must not run at the same time.
    static char source[1021], num[1021], id[1021], date[1021], notes[80001];
    // Receives the length of each column's value, counted from 0 while ODBC counts columns from 1:
    // column 10, the notes, reports in r[9].
    SQLLEN r[10];
    SQLBindCol(st, 1, SQL_C_SLONG, &seq, 0, &r[0]);
    SQLBindCol(st, 2, SQL_C_CHAR, source, sizeof source, &r[1]);
    SQLBindCol(st, 3, SQL_C_CHAR, num, sizeof num, &r[2]);
    SQLBindCol(st, 4, SQL_C_CHAR, id, sizeof id, &r[3]);
    SQLBindCol(st, 5, SQL_C_CHAR, date, sizeof date, &r[4]);
    SQLBindCol(st, 6, SQL_C_DOUBLE, &total, 0, &r[5]);
    SQLBindCol(st, 7, SQL_C_DOUBLE, &paid, 0, &r[6]);
    SQLBindCol(st, 8, SQL_C_SLONG, &state, 0, &r[7]);
    SQLBindCol(st, 9, SQL_C_SLONG, &shipped, 0, &r[8]);
    SQLBindCol(st, 10, SQL_C_CHAR, notes, sizeof notes, &r[9]);
    BenchChecksum sum;
    // An empty text reports length 0 and NULL reports a negative value; both become an empty
    // string, as on the C API side, so the hashes agree.
    auto text = [&r](const char* buf, int i) { return r[i] > 0 ? std::string(buf, static_cast<size_t>(r[i])) : ""; };
    // The next fetch overwrites the bound variables, so the row is added to the checksum first.
    while (SQLFetch(st) == SQL_SUCCESS)
        sum.Add(seq, text(source, 1), text(num, 2), text(id, 3), text(date, 4), total, paid, state, shipped,
                text(notes, 9));
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return sum;
}

}  // namespace

BenchTimes RunOdbc(const std::string& file, int rows) {
    BenchTimes t;
    Link link(file);
    SQLHDBC dbc = link.dbc;
    auto start = std::chrono::steady_clock::now();
    // With autocommit on, each insert would be its own transaction. Off, the first insert opens
    // one that lasts until SQLEndTran.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    Check(SQLPrepare(st,
                     reinterpret_cast<SQLCHAR*>(
                         const_cast<char*>("INSERT INTO TOrder (" BENCH_COLUMNS ") VALUES (?,?,?,?,?,?,?,?,?,?)")),
                     SQL_NTS),
          "prepare");
    // 64 bits wide to match SQL_C_SBIGINT in the bindings below.
    SQLBIGINT seq = 0, state = 0, shipped = 0;
    double total = 0, paid = 0;
    // Sized for what MakeBenchRow produces: the longest note has 24 characters and a date 16, plus
    // the terminating zero. Longer bench texts need larger buffers here.
    char source[32], num[32], id[32], date[32], notes[64];
    // SQL_NTS tells the driver to find the end of a text by its terminating zero; the number
    // columns carry 0. The driver reads this array at each execute, so it must outlive the loop.
    SQLLEN ind[10] = {0, SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS, 0, 0, 0, 0, SQL_NTS};
    // Binding stores addresses, not values. That is why it is done once, and the loop only has to
    // change the variables.
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &seq, 0, &ind[0]);
    SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, source, sizeof source, &ind[1]);
    SQLBindParameter(st, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, num, sizeof num, &ind[2]);
    SQLBindParameter(st, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, id, sizeof id, &ind[3]);
    SQLBindParameter(st, 5, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, date, sizeof date, &ind[4]);
    SQLBindParameter(st, 6, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &total, 0, &ind[5]);
    SQLBindParameter(st, 7, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &paid, 0, &ind[6]);
    SQLBindParameter(st, 8, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &state, 0, &ind[7]);
    SQLBindParameter(st, 9, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &shipped, 0, &ind[8]);
    SQLBindParameter(st, 10, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, notes, sizeof notes, &ind[9]);
    BenchRow r;
    for (int i = 0; i < rows; ++i) {
        MakeBenchRow(i, r);
        seq = r.seq;
        std::strcpy(source, r.source.c_str());
        std::strcpy(num, r.num.c_str());
        std::strcpy(id, r.id.c_str());
        std::strcpy(date, r.date.c_str());
        total = r.total;
        paid = r.paid;
        state = r.state;
        shipped = r.shipped;
        std::strcpy(notes, r.notes.c_str());
        // Sends whatever the bound variables hold now. An INSERT leaves no cursor open, so the
        // statement can run again directly.
        Check(SQLExecute(st), "insert");
    }
    // The commit is part of the measured write, as on the other sides.
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    t.write = Since(start);
    start = std::chrono::steady_clock::now();
    t.checksum = Read(dbc);
    t.read = Since(start);
    return t;
}

// The read frees its statement before link is destroyed, so the connection can be closed.
BenchChecksum ReadOdbc(const std::string& file) {
    Link link(file);
    return Read(link.dbc);
}
