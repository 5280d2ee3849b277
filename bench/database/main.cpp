// Writes 100,000 TOrder rows and reads them back through CRecordset, and does
// the same with raw ODBC prepared statements on another SQLite site file; then
// times the cached path of the Jet translator.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "database/SiteSchema.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

const int kRows = 100000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class OrderSet : public CRecordset {
public:
    explicit OrderSet(CDatabase* db) : CRecordset(db) { m_nFields = 10; }
    CString GetDefaultSQL() override { return "[TOrder]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
        RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
        RFX_Text(fx, "[sSalesNum]", m_sSalesNum);
        RFX_Text(fx, "[sOrderID]", m_sOrderID);
        RFX_Text(fx, "[sOrderDate]", m_sOrderDate);
        RFX_Double(fx, "[dGrandTotal]", m_dGrandTotal);
        RFX_Double(fx, "[dTotalPaid]", m_dTotalPaid);
        RFX_Long(fx, "[nState]", m_nState);
        RFX_Long(fx, "[nShippedStatus]", m_nShippedStatus);
        RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    }
    long m_nOrderSeq = 0, m_nState = 0, m_nShippedStatus = 0;
    CString m_sSalesSource, m_sSalesNum, m_sOrderID, m_sOrderDate, m_mNotes;
    double m_dGrandTotal = 0, m_dTotalPaid = 0;
};

void MakeSite(const std::string& folder, const char* dsn) {
    std::string attrs = std::string("DSN=") + dsn + ";Description=bench;DBQ=" + folder + "/" + dsn + ".mdb;";
    if (!ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attrs.c_str())) {
        std::fprintf(stderr, "cannot make the data source %s\n", dsn);
        std::exit(1);
    }
    CDatabase db;
    db.OpenEx((std::string("DSN=") + dsn).c_str());
    for (const SiteTable& t : GetSiteTables())
        if (std::string(t.name) == "TOrder") db.ExecuteSQL(BuildCreateTableSql(t));
}

// Layer: AddNew and Update per row in one transaction, then a snapshot read.
double LayerRun(const char* dsn, double& readSeconds, double& checksum) {
    CDatabase db;
    db.OpenEx((std::string("DSN=") + dsn).c_str());
    auto start = std::chrono::steady_clock::now();
    db.BeginTrans();
    {
        OrderSet rs(&db);
        rs.m_strFilter = "1 = 0";
        rs.Open();
        char buf[64];
        for (int i = 0; i < kRows; ++i) {
            rs.AddNew();
            rs.m_nOrderSeq = i;
            rs.m_sSalesSource = "Shopify";
            std::snprintf(buf, sizeof buf, "S-%d", i);
            rs.m_sSalesNum = buf;
            std::snprintf(buf, sizeof buf, "#%08d", i);
            rs.m_sOrderID = buf;
            rs.m_sOrderDate = "2024-05-01 10:00";
            rs.m_dGrandTotal = i * 0.5;
            rs.m_dTotalPaid = i * 0.5;
            rs.m_nState = 0;
            rs.m_nShippedStatus = i % 3;
            rs.m_mNotes = "deliver to the back door";
            rs.Update();
        }
    }
    db.CommitTrans();
    double write = Seconds(start);
    start = std::chrono::steady_clock::now();
    OrderSet rs(&db);
    rs.Open(CRecordset::forwardOnly);
    checksum = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) checksum += rs.m_dGrandTotal + rs.m_sSalesNum.GetLength() + rs.m_nShippedStatus;
    readSeconds = Seconds(start);
    return write;
}

void Check(SQLRETURN rc, const char* what) {
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) {
        std::fprintf(stderr, "raw ODBC failed: %s\n", what);
        std::exit(1);
    }
}

// Baseline: one prepared INSERT with bound buffers, then a fetch loop into
// the same kind of values.
double RawRun(const char* dsn, double& readSeconds, double& checksum) {
    SQLHENV env;
    SQLHDBC dbc;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connect = std::string("DRIVER={SQLite3};Database=") +
                          GetDataSourceAttribute(dsn, "Database").GetString() +
                          ";JournalMode=WAL;Timeout=30000;SyncPragma=NORMAL;";
    Check(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connect.c_str(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          "connect");
    auto start = std::chrono::steady_clock::now();
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    Check(
        SQLPrepare(
            st,
            (SQLCHAR*)"INSERT INTO TOrder (nOrderSeq,sSalesSource,sSalesNum,sOrderID,sOrderDate,dGrandTotal,dTotalPaid,"
                      "nState,nShippedStatus,mNotes) VALUES (?,?,?,?,?,?,?,?,?,?)",
            SQL_NTS),
        "prepare");
    SQLBIGINT seq = 0, state = 0, shipped = 0;
    double total = 0, paid = 0;
    char source[32], num[32], id[32], date[32], notes[64];
    SQLLEN ind[10] = {0, SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS, 0, 0, 0, 0, SQL_NTS};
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
    for (int i = 0; i < kRows; ++i) {
        seq = i;
        std::strcpy(source, "Shopify");
        std::snprintf(num, sizeof num, "S-%d", i);
        std::snprintf(id, sizeof id, "#%08d", i);
        std::strcpy(date, "2024-05-01 10:00");
        total = paid = i * 0.5;
        state = 0;
        shipped = i % 3;
        std::strcpy(notes, "deliver to the back door");
        Check(SQLExecute(st), "insert");
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    double write = Seconds(start);

    start = std::chrono::steady_clock::now();
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    Check(SQLExecDirect(
              st,
              (SQLCHAR*)"SELECT nOrderSeq,sSalesSource,sSalesNum,sOrderID,sOrderDate,dGrandTotal,dTotalPaid,nState,"
                        "nShippedStatus,mNotes FROM TOrder",
              SQL_NTS),
          "select");
    SQLINTEGER lseq, lstate, lshipped;
    static char tsource[1021], tnum[1021], tid[1021], tdate[1021], tnotes[80001];
    SQLLEN r[10];
    SQLBindCol(st, 1, SQL_C_SLONG, &lseq, 0, &r[0]);
    SQLBindCol(st, 2, SQL_C_CHAR, tsource, sizeof tsource, &r[1]);
    SQLBindCol(st, 3, SQL_C_CHAR, tnum, sizeof tnum, &r[2]);
    SQLBindCol(st, 4, SQL_C_CHAR, tid, sizeof tid, &r[3]);
    SQLBindCol(st, 5, SQL_C_CHAR, tdate, sizeof tdate, &r[4]);
    SQLBindCol(st, 6, SQL_C_DOUBLE, &total, 0, &r[5]);
    SQLBindCol(st, 7, SQL_C_DOUBLE, &paid, 0, &r[6]);
    SQLBindCol(st, 8, SQL_C_SLONG, &lstate, 0, &r[7]);
    SQLBindCol(st, 9, SQL_C_SLONG, &lshipped, 0, &r[8]);
    SQLBindCol(st, 10, SQL_C_CHAR, tnotes, sizeof tnotes, &r[9]);
    checksum = 0;
    std::string a, b, c, d, e;
    while (SQLFetch(st) == SQL_SUCCESS) {
        a.assign(tsource, r[1]);
        b.assign(tnum, r[2]);
        c.assign(tid, r[3]);
        d.assign(tdate, r[4]);
        e.assign(tnotes, r[9]);
        checksum += total + b.size() + lshipped;
    }
    readSeconds = Seconds(start);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return write;
}

}  // namespace

int main() {
    std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-db-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    MakeSite(folder, "bench_raw");
    MakeSite(folder, "bench_layer");

    double rawRead = 0, layerRead = 0, rawSum = 0, layerSum = 0;
    double rawWrite = RawRun("bench_raw", rawRead, rawSum);
    double layerWrite = LayerRun("bench_layer", layerRead, layerSum);
    if (rawSum != layerSum) std::fprintf(stderr, "the two runs read different data (%f, %f)\n", rawSum, layerSum);

    std::printf("%d TOrder rows on SQLite\n", kRows);
    std::printf("  write: CRecordset %.3f s, raw ODBC %.3f s, ratio %.2f\n", layerWrite, rawWrite,
                layerWrite / rawWrite);
    std::printf("  read:  CRecordset %.3f s, raw ODBC %.3f s, ratio %.2f\n", layerRead, rawRead, layerRead / rawRead);
    std::printf("  total: CRecordset %.3f s, raw ODBC %.3f s, ratio %.2f (goal 1.3)\n", layerWrite + layerRead,
                rawWrite + rawRead, (layerWrite + layerRead) / (rawWrite + rawRead));

    const std::string sql = "SELECT TOP 1 [nOrderSeq] FROM [TOrder] WHERE [sSalesNum] = 'S-1' AND bEmailSent = True";
    const int calls = 1000000;
    TranslateJetSqlCached(sql, SqlTarget::Sqlite);
    auto start = std::chrono::steady_clock::now();
    size_t sink = 0;
    for (int i = 0; i < calls; ++i) sink += TranslateJetSqlCached(sql, SqlTarget::Sqlite).size();
    double cached = Seconds(start) / calls * 1e9;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i) sink += TranslateJetSql(sql, SqlTarget::Sqlite).size();
    double uncached = Seconds(start) / 10000 * 1e9;
    std::printf("translator: cached %.0f ns per statement (goal under 1000 ns), uncached %.0f ns, ratio %.3f\n", cached,
                uncached, cached / uncached);
    std::filesystem::remove_all(folder);
    return sink == 0;
}
