// The MariaDB side of the courier rules benchmark: the same orders on the test server, the courier rules
// through the layer against the same statements prepared through raw ODBC.
#include <unistd.h>

#include "BenchRules.h"
#include "bench/support/MariaDbBenchSite.h"
#include "couriers/framework/CourierRules.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

// Declared by hand and not through a header, so it has to be kept in step with its definition.
void PrintRatio(const char* engine, const char* baselineName, const std::vector<double>& ours,
                const std::vector<double>& baseline, bool goal);

namespace {

// A success that comes with a warning passes as well. The text given is all that is printed; the
// driver's own message is not fetched.
void Check(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc)) Fail(what);
}

// One prepared statement with its parameters bound by the caller before each run.
struct Statement {
    // ODBC stores the addresses of bound values and reads them only at execution. Whatever is
    // given to Long or Text, the length included, must therefore stay alive and in place until Run
    // or First returns. Copying is ruled out because the destructor frees the handle.
    SQLHSTMT st = SQL_NULL_HSTMT;
    Statement(SQLHDBC dbc, const std::string& sql) {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        Check(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS), sql.c_str());
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // The non-const reference keeps a caller from binding a temporary, whose address would be dead
    // by the time the statement runs.
    void Long(int n, SQLBIGINT& value) {
        SQLBindParameter(st, static_cast<SQLUSMALLINT>(n), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &value, 0,
                         nullptr);
    }
    void Text(int n, const std::string& value, SQLLEN& length) {
        length = static_cast<SQLLEN>(value.size());
        // The column size is one more than the text, so an empty string gives 1 and not 0. The
        // true length is read from the caller's variable.
        SQLBindParameter(st, static_cast<SQLUSMALLINT>(n), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR,
                         value.size() + 1, 0, const_cast<char*>(value.c_str()), 0, &length);
    }
    // Runs it; the first column of the first row (empty when none).
    std::string First() {
        Check(SQLExecute(st), "execute");
        std::string value;
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            char buffer[4096];
            SQLLEN got = 0;
            // A NULL column reports a negative length and gives an empty string. A value longer
            // than the buffer is cut to 4095 characters, since got may hold the full length.
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_CHAR, buffer, sizeof buffer, &got)) && got >= 0)
                value.assign(buffer, static_cast<size_t>(std::min<SQLLEN>(got, sizeof buffer - 1)));
        }
        // The cursor must be closed before the same statement can be executed again with new
        // values.
        SQLCloseCursor(st);
        return value;
    }
    long Run() {
        Check(SQLExecute(st), "execute");
        SQLLEN rows = 0;
        SQLRowCount(st, &rows);
        return static_cast<long>(rows);
    }
};

void WriteOrders(SQLHDBC dbc) {
    // With autocommit off, the 20,000 inserts (two customers, an order and a line for each of
    // 5,000 orders) form one transaction.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    Statement customer(dbc, "INSERT INTO TCustomer (nCustSeq, sName, sCountry, sPostCode) VALUES (?, ?, ?, ?)");
    Statement order(dbc,
                    "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, nInvoiceSeq, nDeliverySeq, dGrandTotal, "
                    "nCourier, nService, nState) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)");
    Statement line(dbc, "INSERT INTO TOrderLine (nOrderSeq, sSKU, nQty) VALUES (?, 'SKU', 1)");
    for (int i = 1; i <= kOrders; ++i) {
        for (int who = 0; who < 2; ++who) {
            // Buyers get 10001 to 15000 and delivery customers 20001 to 25000. The ranges stay
            // apart while kOrders is below 10000, and the order below uses the same offsets to
            // point at them.
            SQLBIGINT seq = (who ? 20000 : 10000) + i;
            const std::string name = who ? "Delivery " + std::to_string(i) : "Buyer " + std::to_string(i);
            const std::string country = CountryOf(i), postcode = PostcodeOf(i);
            SQLLEN l[3];
            customer.Long(1, seq);
            customer.Text(2, name, l[0]);
            customer.Text(3, country, l[1]);
            customer.Text(4, postcode, l[2]);
            customer.Run();
        }
        SQLBIGINT seq = i, invoice = 10000 + i, delivery = 20000 + i;
        double total = TotalOf(i);
        const std::string id = "A-" + std::to_string(i);
        SQLLEN l[2];
        order.Long(1, seq);
        order.Text(2, id, l[0]);
        order.Text(3, id, l[1]);
        order.Long(4, invoice);
        order.Long(5, delivery);
        // The total is bound directly as a double, as Statement has helpers only for whole numbers
        // and text.
        SQLBindParameter(order.st, 6, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &total, 0, nullptr);
        order.Run();
        line.Long(1, seq);
        line.Run();
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// Puts the whole table into one string, a line per order in number order, so that two states can
// be compared with a single test.
std::string Outcome(SQLHDBC dbc) {
    Statement st(dbc,
                 "SELECT nOrderSeq, nCourier, nService, sCourierAct, sTrackingInfoAct, mNotes FROM TOrder ORDER BY "
                 "nOrderSeq");
    Check(SQLExecute(st.st), "outcome");
    std::string out;
    while (SQL_SUCCEEDED(SQLFetch(st.st))) {
        for (SQLUSMALLINT c = 1; c <= 6; ++c) {
            char buffer[4096];
            SQLLEN got = 0;
            std::string value;
            if (SQL_SUCCEEDED(SQLGetData(st.st, c, SQL_C_CHAR, buffer, sizeof buffer, &got)) && got >= 0)
                value.assign(buffer, static_cast<size_t>(std::min<SQLLEN>(got, sizeof buffer - 1)));
            if (c == 6) {
                // A note is compared only from after its first " :", as the part before it may
                // differ between the sides: "10:05 : Set" becomes " Set".
                const size_t stamp = value.find(" :");
                if (stamp != std::string::npos) value = value.substr(stamp + 2);
            }
            out += value + (c == 6 ? "\n" : "|");
        }
    }
    return out;
}

// Both sides need the orders without a courier and without notes, so this runs before each of
// them.
void Reset(SQLHDBC dbc) {
    Statement st(dbc,
                 "UPDATE TOrder SET nCourier = 0, nService = 0, sCourierAct = '', sTrackingInfoAct = '', mNotes = ''");
    st.Run();
}

double RawRun(const std::string& connect, const std::string& idList) {
    const auto start = std::chrono::steady_clock::now();
    // The link and all the prepares fall inside the measured time, as does the opening of the
    // connection on our side.
    MariaDbRawLink link(connect, Fail);
    Statement field0(link.dbc, FieldQuery(0)), field1(link.dbc, FieldQuery(1)), field2(link.dbc, FieldQuery(2));
    // The position in this array is the field number that FieldQuery and fieldValue use.
    Statement* fields[3] = {&field0, &field1, &field2};
    Statement update(link.dbc,
                     "UPDATE TOrder SET sCourierAct = ?, nCourier = ?, sTrackingInfoAct = ?, nService = ? WHERE "
                     "nOrderSeq = ? AND (sTrackingIDAct = '' OR sTrackingIDAct IS NULL)");
    // This has the same tracking test as the UPDATE above, so both agree on which orders have no
    // shipment yet.
    Statement unsent(link.dbc,
                     "SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = ? AND (sTrackingIDAct = '' OR sTrackingIDAct IS "
                     "NULL)");
    Statement notes(link.dbc, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?");
    Statement setEmpty(link.dbc,
                       "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND (mNotes IS NULL OR mNotes = '')");
    // A note is replaced only while it still holds the text read earlier, and setEmpty writes only
    // while it is still empty. A note changed in between is left as it is.
    Statement setOver(link.dbc, "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND mNotes = ?");
    RawStatements raw;
    raw.salesNumbers = [&](const std::string& ids, std::vector<std::pair<long, std::string>>& rows) {
        // The list of ids is part of the SQL text, so this statement is prepared for each call and
        // cannot be reused like the others.
        Statement st(link.dbc, "SELECT nOrderSeq, sSalesNum FROM TOrder WHERE nOrderSeq IN (" + ids + ")");
        Check(SQLExecute(st.st), "sales numbers");
        SQLINTEGER seq = 0;
        char sales[256];
        SQLLEN r[2];
        // Each fetch refills the two bound variables. A NULL number has a length below 0 and gives
        // an empty string, not what the row before left in the buffer.
        SQLBindCol(st.st, 1, SQL_C_SLONG, &seq, 0, &r[0]);
        SQLBindCol(st.st, 2, SQL_C_CHAR, sales, sizeof sales, &r[1]);
        while (SQL_SUCCEEDED(SQLFetch(st.st))) rows.emplace_back(seq, r[1] > 0 ? sales : "");
    };
    raw.fieldValue = [&](int field, long order) {
        SQLBIGINT o = order;
        fields[field]->Long(1, o);
        return fields[field]->First();
    };
    raw.setCourier = [&](long order, long courier, long service, const std::string& name, const std::string& sname) {
        SQLBIGINT o = order, c = courier, s = service;
        SQLLEN l[2];
        // The numbers follow the question marks of the UPDATE: courier name, courier, service
        // name, service, order.
        update.Text(1, name, l[0]);
        update.Long(2, c);
        update.Text(3, sname, l[1]);
        update.Long(4, s);
        update.Long(5, o);
        return update.Run();
    };
    raw.unsentRows = [&](long order) {
        SQLBIGINT o = order;
        unsent.Long(1, o);
        return atol(unsent.First().c_str());
    };
    raw.notes = [&](long order) {
        SQLBIGINT o = order;
        notes.Long(1, o);
        return notes.First();
    };
    raw.setNotes = [&](long order, const std::string& text, bool wasEmpty, const std::string& old) {
        Statement& st = wasEmpty ? setEmpty : setOver;
        SQLBIGINT o = order;
        SQLLEN l[2];
        st.Text(1, text, l[0]);
        st.Long(2, o);
        // Only setOver has a third parameter, the old text it compares with.
        if (!wasEmpty) st.Text(3, old, l[1]);
        st.Run();
    };
    RunRawRules(raw, idList);
    return Since(start);
}

}  // namespace

void RunMariaDb(const std::string& idList) {
    // Without a test server this side is left out quietly and does not count as a failure.
    if (!MariaDbBenchServerSet(" ")) return;
    MariaDbBenchSite site("tvlobench_cr_", Fail);
    const std::string& connect = site.connect;
    {
        MariaDbRawLink link(connect, Fail);
        WriteOrders(link.dbc);
    }
    std::vector<double> ours, raw;
    std::string expected;
    for (int run = 0; run < kRuns; ++run) {
        std::string rawOutcome, ourOutcome;
        {
            MariaDbRawLink link(connect, Fail);
            Reset(link.dbc);
        }
        raw.push_back(RawRun(connect, idList));
        {
            MariaDbRawLink link(connect, Fail);
            rawOutcome = Outcome(link.dbc);
            // The raw result is read before this second reset, which gives our side the same
            // starting rows.
            Reset(link.dbc);
        }
        const auto start = std::chrono::steady_clock::now();
        {
            CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
            if (!conn.IsOpen()) Fail("the MariaDB site does not open");
            long courier = 0, service = 0;
            // courier and service are filled by the call but not read here; the result is judged
            // by the rows in the table.
            if (!ApplyCourierRules(idList.c_str(), false, courier, service, conn)) Fail("the rules run failed");
        }
        ours.push_back(Since(start));
        {
            MariaDbRawLink link(connect, Fail);
            ourOutcome = Outcome(link.dbc);
        }
        // The first raw result is the measure for all runs, so a side that changes from one run to
        // the next fails as well.
        if (run == 0) expected = rawOutcome;
        if (rawOutcome != expected || ourOutcome != expected)
            Fail("MariaDB: the sides left different couriers or notes");
    }
    PrintRatio(" MariaDB", "raw ODBC, same statements", ours, raw, false);
}
