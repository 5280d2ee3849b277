// The MariaDB side of the order filter benchmark: the same orders on the test server, the layer's filtered order
// selection against the hand-written SELECT through raw ODBC.
#include <unistd.h>

#include "BenchFilter.h"
#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/RunSpread.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"

// Seeds a MariaDB site with generated orders and times one filtered selection two ways, through
// raw ODBC and through the layer. RunMariaDb drives it: the orders are written once, then the
// sides take turns, and the rows of both must match in every run before PrintRatio gets the
// timings. Without a configured test server nothing happens.
void PrintRatio(const char* engine, const char* baselineName, const std::vector<double>& ours,
                const std::vector<double>& baseline, const Rows& rows, bool goal);

namespace {

// A success with information, such as a driver's warning, is accepted; any other code ends the
// bench.
void Check(SQLRETURN rc, const char* what) {
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) Fail(what);
}

void WriteOrders(const std::string& connect) {
    MariaDbRawLink link(connect, Fail);
    // Puts all the inserts into one transaction; with autocommit on, the server would commit each
    // row separately.
    SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    Check(SQLPrepare(st,
                     reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                         "INSERT INTO TOrder (nOrderSeq, sOrderID, sPostalService, sOrderDate, dGrandTotal, nState) "
                         "VALUES (?, ?, ?, ?, ?, ?)")),
                     SQL_NTS),
          "prepare");
    // The driver reads these variables by address at each SQLExecute, so they are bound once and
    // must stay in place until the last row is written.
    SQLINTEGER seq = 0, state = 0;
    double total = 0;
    char id[32], service[64], date[32];
    // Tells the driver to find each text's length by its terminator, so the lengths may vary from
    // row to row.
    SQLLEN nts[3] = {SQL_NTS, SQL_NTS, SQL_NTS};
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &seq, 0, nullptr);
    SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, id, sizeof id, &nts[0]);
    SQLBindParameter(st, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 60, 0, service, sizeof service, &nts[1]);
    SQLBindParameter(st, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, date, sizeof date, &nts[2]);
    SQLBindParameter(st, 5, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &total, 0, nullptr);
    SQLBindParameter(st, 6, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &state, 0, nullptr);
    // Order 201, for example, goes by Royal Mail, lies 21 days back, totals 201.5 and is not
    // deleted, so it passes the filter.
    for (int i = 1; i <= kRows; ++i) {
        seq = i;
        std::snprintf(id, sizeof id, "A-%06d", i);
        std::snprintf(service, sizeof service, "%s", ServiceOf(i));
        std::snprintf(date, sizeof date, "%s", DayText(i % 90, i % 24, i % 60).c_str());
        total = TotalOf(i);
        state = StateOf(i);
        Check(SQLExecute(st), "insert");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    // With autocommit off, the rows are kept only by this commit.
    SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT);
}

// Connecting is part of the time. Closing is not, because link is destroyed after the return value
// has been worked out.
double ThroughRawOdbc(const std::string& connect, Rows& rows) {
    auto start = std::chrono::steady_clock::now();
    MariaDbRawLink link(connect, Fail);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    // The column order and the ORDER BY both matter: Rows compares ids in sequence, and its hash
    // depends on the order of the values.
    std::string sql = "SELECT nOrderSeq, sOrderID, sPostalService, sOrderDate, dGrandTotal FROM TOrder WHERE " +
                      HandWrittenWhere() + " ORDER BY nOrderSeq";
    Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "select");
    SQLINTEGER seq = 0;
    double total = 0;
    char id[256], service[256], date[256];
    // Each fetch overwrites the bound buffers, so a row is added to rows before the next one is
    // fetched.
    SQLLEN r[5];
    SQLBindCol(st, 1, SQL_C_SLONG, &seq, 0, &r[0]);
    SQLBindCol(st, 2, SQL_C_CHAR, id, sizeof id, &r[1]);
    SQLBindCol(st, 3, SQL_C_CHAR, service, sizeof service, &r[2]);
    SQLBindCol(st, 4, SQL_C_CHAR, date, sizeof date, &r[3]);
    SQLBindCol(st, 5, SQL_C_DOUBLE, &total, 0, &r[4]);
    while (SQL_SUCCEEDED(SQLFetch(st))) rows.Add(seq, id, service, date, total);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return Since(start);
}

}  // namespace

void RunMariaDb(View& view) {
    if (!MariaDbBenchServerSet("")) return;
    MariaDbBenchSite site("tvlobench_of_", Fail);
    const std::string& connect = site.connect;
    WriteOrders(connect);
    std::vector<double> ours, baseline;
    Rows expected;
    for (int run = 0; run < kRuns; ++run) {
        Rows a, b;
        baseline.push_back(ThroughRawOdbc(connect, b));
        ours.push_back(ThroughTheLayer(view, ("ODBC;" + connect).c_str(), a));
        // The first raw ODBC result is the reference for both sides in all runs, so a change from
        // one run to the next is caught as well.
        if (run == 0) expected = b;
        if (!(a == expected) || !(b == expected)) {
            std::fprintf(stderr, "MariaDB: the sides gave different rows: layer %zu, raw ODBC %zu\n", a.ids.size(),
                         b.ids.size());
            std::exit(1);
        }
    }
    PrintRatio(" MariaDB", "raw ODBC", ours, baseline, expected, false);
}
