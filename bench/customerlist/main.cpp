// Times the customer and supplier manager opening offscreen with all details
// on 100,000 customers (fill and sort), against reading the same rows and
// columns into memory and sorting them: SQLite's C API on an SQLite site, raw
// ODBC on a MariaDB site (when the test server's variables are set). Both
// sides' rows are compared equal before a ratio is printed.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/MariaDbBenchSite.h"
#include "bench/support/RunSpread.h"
#include "core/AssistantMessage.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/ui/CustomerManager.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/ui/UiApp.h"

namespace {

// CustomerOf multiplies by 7919, which shares no factor with this count, so all buyer IDs differ.
// A new count must keep that, fit the six digits of the ID and keep the product within an int.
const int kRows = 100000;
const int kRuns = 5;
using Row = std::vector<std::string>;

// Leaves through exit, so the cleanup at the end of main does not run and the temporary folder
// stays behind.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "customerlist: %s\n", what);
    std::exit(1);
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The values of customer i, in the order of the insert statements below.
struct Customer {
    // Fixed arrays keep their addresses when a whole Customer is assigned, and WriteOdbcCustomers
    // relies on this because it binds them only once.
    char id[32], name[64], company[64], address[64], postCode[16], tel[32], email[64], code[16], fax[32];
    int type, wholesale, mailings;
};
// Derives everything from i, so both databases get the same customers. The IDs are scattered to
// give the sort real work: customer 1 is C-007919 and customer 13 is C-002947.
Customer CustomerOf(int i) {
    static const char* const kNames[] = {"Zoë Müller", "O'Brien \\", "Straße GmbH", "Émile Durand", "Ann Lee"};
    Customer c{};
    std::snprintf(c.id, sizeof c.id, "C-%06d", (i * 7919) % kRows);
    std::snprintf(c.name, sizeof c.name, "%s %d", kNames[i % 5], i);
    // Every third company is empty; the format then has no placeholder and the extra argument is
    // ignored. Customer 979 gets Company 2.
    std::snprintf(c.company, sizeof c.company, i % 3 ? "Company %d" : "", i % 977);
    std::snprintf(c.address, sizeof c.address, "%d High Street", i % 300);
    std::snprintf(c.postCode, sizeof c.postCode, "AB%d %dCD", i % 99, i % 9);
    std::snprintf(c.tel, sizeof c.tel, "0161 %06d", i);
    std::snprintf(c.email, sizeof c.email, "buyer%d@example.com", i);
    std::snprintf(c.code, sizeof c.code, "K%d", i % 50);
    // Only every fourth customer has a fax, so customer 8 gets 0161 900008 and customer 9 an empty
    // text.
    std::snprintf(c.fax, sizeof c.fax, i % 4 ? "" : "0161 9%05d", i % 100000);
    c.type = i % 4 == 0 ? 1 : 0;
    c.wholesale = i % 6 == 0;
    c.mailings = i % 2 == 0;
    return c;
}

// The state is a literal 0, so the 14 columns take 13 parameters: the number, nine texts, the type
// and the two flags. Both writers bind by these positions.
const char kInsert[] =
    "INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, sCompany, sAddress1, sPostCode, sTel, sEmail, sCode, sFax, "
    "nType, nState, bWholesale, bIncMailings) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)";
// The column order must match the manager's list, which is why the telephone appears twice. There
// is no ORDER BY, as SortById does the sorting within the baseline's time.
const char kSelect[] =
    "SELECT sBuyerID, sCompany, sName, sAddress1, sPostCode, sTel, sEmail, nType, sCode, sTel, sFax, bWholesale, "
    "bIncMailings FROM TCustomer WHERE nType < 2 AND nState = 0";

// The 13 column texts of a row as the manager shows them, from the selected values.
Row ShownRow(std::vector<std::string> v) {
    v[7] = v[7] == "0" ? "Invoice" : v[7] == "1" ? "Delivery" : "Supplier";
    // Any value but 0 or empty is a yes. The SQLite writer stores -1 and the ODBC writer 1, and
    // both must show as Y.
    for (int c : {11, 12}) v[c] = !v[c].empty() && v[c] != "0" ? "Y" : "";
    return v;
}

// Compares the IDs byte by byte. They have equal length and no duplicates, so the order is
// complete and the rows can be compared one by one.
void SortById(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0] < b[0]; });
}

// ---- SQLite C API ----
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

void WriteSqliteCustomers(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    // Without a transaction around the loop, SQLite would commit each of the 100,000 inserts
    // separately.
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    for (int i = 1; i <= kRows; ++i) {
        const Customer c = CustomerOf(i);
        sqlite3_bind_int(st, 1, i);
        // Parameter 1 is the customer number, so the nine texts fill 2 to 10 in the order of
        // kInsert.
        int n = 2;
        for (const char* t : {c.id, c.name, c.company, c.address, c.postCode, c.tel, c.email, c.code, c.fax})
            sqlite3_bind_text(st, n++, t, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 11, c.type);
        sqlite3_bind_int(st, 12, c.wholesale ? -1 : 0);
        sqlite3_bind_int(st, 13, c.mailings ? -1 : 0);
        if (sqlite3_step(st) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// Opens a connection of its own for each call, so opening, reading and sorting all count towards
// the baseline.
std::vector<Row> ReadSqlite(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    std::vector<Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> v(13);
        for (int c = 0; c < 13; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            // NULL becomes an empty text, as in ReadOdbc, since a std::string cannot be built from
            // a null pointer.
            v[c] = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(ShownRow(std::move(v)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    SortById(rows);
    return rows;
}

// ---- raw ODBC (MariaDB) ----

void Check(SQLRETURN rc, const char* what) {
    // Success with info carries only a warning, so it passes; any other code ends the program.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) Fail(what);
}

// Binds the addresses of local variables once and then only changes their contents, because ODBC
// reads bound parameters at each SQLExecute. The variables must therefore live until the last
// insert.
void WriteOdbcCustomers(const std::string& connect) {
    MariaDbRawLink link(connect, Fail);
    // With autocommit off, all inserts form one transaction, which is lost unless SQLEndTran
    // commits it before the link closes.
    SQLSetConnectAttr(link.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    Check(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kInsert)), SQL_NTS), "prepare");
    SQLINTEGER seq = 0, type = 0, wholesale = 0, mailings = 0;
    Customer c{};
    char* texts[] = {c.id, c.name, c.company, c.address, c.postCode, c.tel, c.email, c.code, c.fax};
    const SQLLEN sizes[] = {sizeof c.id,  sizeof c.name,  sizeof c.company, sizeof c.address, sizeof c.postCode,
                            sizeof c.tel, sizeof c.email, sizeof c.code,    sizeof c.fax};
    // The driver reads these lengths at execution too, so they need to stay in place. SQL_NTS
    // makes it find the end of each text by its null, as the lengths change from row to row.
    SQLLEN nts[9];
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &seq, 0, nullptr);
    for (int n = 0; n < 9; ++n) {
        nts[n] = SQL_NTS;
        SQLBindParameter(st, static_cast<SQLUSMALLINT>(n + 2), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0,
                         texts[n], sizes[n], &nts[n]);
    }
    SQLBindParameter(st, 11, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &type, 0, nullptr);
    SQLBindParameter(st, 12, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &wholesale, 0, nullptr);
    SQLBindParameter(st, 13, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &mailings, 0, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        // Copies into the bound struct; a new variable here would leave the bound addresses with
        // old data.
        c = CustomerOf(i);
        seq = i;
        type = c.type;
        wholesale = c.wholesale;
        mailings = c.mailings;
        Check(SQLExecute(st), "insert");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLEndTran(SQL_HANDLE_DBC, link.dbc, SQL_COMMIT);
}

std::vector<Row> ReadOdbc(const std::string& connect) {
    MariaDbRawLink link(connect, Fail);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, link.dbc, &st);
    Check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kSelect)), SQL_NTS), "select");
    // Each fetch overwrites these buffers, so the values are copied out for every row. The longest
    // generated text has room for 64 bytes and fits easily.
    char values[13][512];
    SQLLEN lengths[13];
    for (int c = 0; c < 13; ++c)
        SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, values[c], sizeof values[c], &lengths[c]);
    std::vector<Row> rows;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> v(13);
        // For NULL the driver sets only the length and leaves the buffer alone, so without this
        // test the text of an earlier row could appear.
        for (int c = 0; c < 13; ++c) v[c] = lengths[c] == SQL_NULL_DATA ? "" : values[c];
        rows.push_back(ShownRow(std::move(v)));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SortById(rows);
    return rows;
}

// ---- the manager ----
// Opens the manager over the connection's customers; the time until it shows,
// and the rows its list holds.
double OpenManager(CDatabaseConnection& conn, std::vector<Row>& shown) {
    const auto start = std::chrono::steady_clock::now();
    CTVLOAddress rs(&conn.m_database);
    // Matches the type condition in kSelect; a different filter would make the two sides return
    // different rows.
    rs.m_strFilter = "nType < 2";
    rs.Open();
    CCustomerManager manager(-1, "Customer", rs, conn, true);
    double seconds = 0;
    // The hook does its work while DoModal runs: it takes the time, copies the list and closes the
    // dialog. If it never meets the manager, the time stays 0 and the rows stay empty, which
    // Measure reports as a difference.
    SetModalDialogHook([&](CDialog& d) {
        // Other dialogs that may come up are left alone.
        if (&d != &manager) return;
        // Taken before the list is copied, so reading the cells back does not count as opening
        // time.
        seconds = Since(start);
        CListCtrl& list = manager.m_list;
        shown.clear();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            Row row;
            for (int c = 0; c < list.GetColumnCount(); ++c) row.push_back(list.GetItemText(i, c).GetString());
            shown.push_back(std::move(row));
        }
        // Nobody is there to close the window, so without this DoModal would not return.
        manager.EndDialog(IDCANCEL);
    });
    manager.DoModal();
    // The hook refers to local variables of this function and must be gone before they are.
    SetModalDialogHook(nullptr);
    return seconds;
}

// Divides the manager's median by the baseline's. Without a goal the ratio is only reported, so
// 0.9 s against 0.6 s prints 1.50 and no verdict.
void PrintRatio(const char* engine, const char* baselineName, const std::vector<double>& ours,
                const std::vector<double>& baseline, size_t rows, bool goal) {
    const Spread a = SpreadOf(ours), b = SpreadOf(baseline);
    std::printf("%s: %zu customers with all details; the manager and %s gave the same rows and columns\n", engine, rows,
                baselineName);
    std::printf("  %-44s median %.3f s (min %.3f, max %.3f)\n", baselineName, b.median, b.min, b.max);
    std::printf("  %-44s median %.3f s (min %.3f, max %.3f)\n", "manager opened (fill and sort)", a.median, a.min,
                a.max);
    if (goal)
        std::printf("  ratio %.2f (goal 2 or less: %s)\n", a.median / b.median,
                    a.median / b.median <= 2 ? "met" : "missed");
    else std::printf("  ratio %.2f (reported)\n", a.median / b.median);
}

// Runs the baseline and the manager in turn, kRuns times over the same data, and compares every
// cell and the row order each time. The first difference ends the program, so a ratio is printed
// only after all runs agreed.
void Measure(const char* engine, const char* baselineName, const std::function<std::vector<Row>()>& baseline,
             CDatabaseConnection& conn, bool goal) {
    std::vector<double> ours, theirs;
    size_t count = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        const std::vector<Row> expected = baseline();
        // The time is taken before the manager opens, and the comparison below falls outside both
        // measurements.
        theirs.push_back(Since(start));
        std::vector<Row> shown;
        ours.push_back(OpenManager(conn, shown));
        if (shown != expected) {
            std::fprintf(stderr, "%s: the sides gave different rows: manager %zu, %s %zu\n", engine, shown.size(),
                         baselineName, expected.size());
            // Stops at the shorter result. If one side merely has extra rows at the end, only the
            // counts above tell the difference.
            for (size_t i = 0; i < shown.size() && i < expected.size(); ++i)
                if (shown[i] != expected[i]) {
                    // Shows just the IDs, so two equal IDs mean that the rows differ in another
                    // column.
                    std::fprintf(stderr, "first difference at row %zu: %s / %s\n", i, shown[i][0].c_str(),
                                 expected[i][0].c_str());
                    break;
                }
            std::exit(1);
        }
        count = expected.size();
    }
    PrintRatio(engine, baselineName, ours, theirs, count, goal);
}

void RunMariaDb() {
    // Without a configured server this part is skipped and the SQLite result stands alone.
    if (!MariaDbBenchServerSet("")) return;
    MariaDbBenchSite site("tvlobench_cl_", Fail);
    const std::string& connect = site.connect;
    {
        // The connection lives in an inner block, so it is closed before the site object goes
        // away.
        CDatabaseConnection conn(FALSE, ("ODBC;" + connect).c_str());
        if (!conn.IsOpen()) Fail("the MariaDB site does not open");
        WriteOdbcCustomers(connect);
        Measure(
            "MariaDB", "raw ODBC SELECT into memory, sorted", [&] { return ReadOdbc(connect); }, conn, false);
    }
}

}  // namespace

int main() {
    // Qt reads the platform name when the application object is created, so this has to come
    // before EnsureUiApplication.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The process ID in the name keeps two runs at the same time out of each other's files.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-cl-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder + "websites/Website1");
    setenv("TVLO_HOME", folder.c_str(), 1);
    // Points ODBC at a data source file in the temporary folder instead of the user's own.
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    EnsureUiApplication();
    SetProductGeneration(30, true);
    SetAssistantBatchMode(true);
    CRegistryKey reg;
    // The baseline has 13 columns per row, so the manager must show all its fields or no row would
    // compare equal.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "CustomerShowAllFields", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CustomerTypeToShow", 0);
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", site.c_str(), FALSE)) Fail("no master site");
    // Fills the copied master file before any connection to the site is opened.
    WriteSqliteCustomers(site);
    if (!CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb")) Fail("no data source");
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    {
        // The block closes this connection before the MariaDB part begins and well before the
        // folder is removed.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("cannot open the SQLite site");
        Measure(
            "SQLite", "SQLite C API SELECT into memory, sorted", [&] { return ReadSqlite(site); }, conn, true);
    }
    RunMariaDb();
    // The settings store is closed before its folder is deleted.
    CloseRegistryStore();
    std::filesystem::remove_all(folder);
    return 0;
}
