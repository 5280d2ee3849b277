// The layer's side of the database benchmark: CRecordset AddNew and Update per
// row in one transaction, then a forward-only read into the members.
#include <chrono>
#include <cstdlib>

#include "BenchSides.h"
#include "database/SiteSchema.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One DoFieldExchange serves both directions: moving to a row fills the members from the columns,
// and Update after AddNew sends the members as the new row.
class OrderSet : public CRecordset {
public:
    // Must equal the number of RFX calls in DoFieldExchange; adding a column means changing both.
    explicit OrderSet(CDatabase* db) : CRecordset(db) { m_nFields = 10; }
    CString GetDefaultSQL() override { return "[TOrder]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        // Has to come before the RFX calls, as it marks them as columns and not parameters.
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
        // The explicit limit replaces RFX_Text's much shorter default, as this is the notes
        // column.
        RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    }
    long m_nOrderSeq = 0, m_nState = 0, m_nShippedStatus = 0;
    CString m_sSalesSource, m_sSalesNum, m_sOrderID, m_sOrderDate, m_mNotes;
    double m_dGrandTotal = 0, m_dTotalPaid = 0;
};

// Needs no ORDER BY, because the checksum adds up row hashes in any order. An empty table is at
// its end straight after Open and gives zero rows.
BenchChecksum Read(CDatabase& db) {
    BenchChecksum sum;
    OrderSet rs(&db);
    rs.Open(CRecordset::forwardOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        sum.Add(rs.m_nOrderSeq, rs.m_sSalesSource.str(), rs.m_sSalesNum.str(), rs.m_sOrderID.str(),
                rs.m_sOrderDate.str(), rs.m_dGrandTotal, rs.m_dTotalPaid, rs.m_nState, rs.m_nShippedStatus,
                rs.m_mNotes.str());
    return sum;
}

}  // namespace

void MakeBenchSite(const std::string& file, const char* dsn) {
    // Every call starts from nothing; that the file may not exist yet is fine, so the result is
    // ignored.
    std::remove(file.c_str());
    std::string attrs = std::string("DSN=") + dsn + ";Description=bench;DBQ=" + file + ";";
    if (!ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attrs.c_str())) {
        std::fprintf(stderr, "cannot make the data source %s\n", dsn);
        std::exit(1);
    }
    CDatabase db;
    db.OpenEx((std::string("DSN=") + dsn).c_str());
    // Only TOrder is built from the site schema, which keeps the setup short.
    for (const SiteTable& t : GetSiteTables())
        if (std::string(t.name) == "TOrder") db.ExecuteSQL(BuildCreateTableSql(t));
    for (const SiteIndex& ix : GetSiteIndexes()) {
        // The indexes of TOrder are kept because each insert has to maintain them, and that cost
        // belongs in the write times of all sides.
        if (std::string(ix.table) != "TOrder") continue;
        CString sql;
        sql.Format("CREATE INDEX %s ON %s (%s)", ix.name, ix.table, ix.column);
        db.ExecuteSQL(sql);
    }
}

BenchTimes RunLayer(const char* dsn, int rows) {
    BenchTimes t;
    CDatabase db;
    db.OpenEx((std::string("DSN=") + dsn).c_str());
    auto start = std::chrono::steady_clock::now();
    // All rows share one transaction, and its commit falls inside the write time.
    db.BeginTrans();
    {
        // The recordset lives in its own block so that it is closed before the transaction is
        // committed.
        OrderSet rs(&db);
        // A filter that is never true opens the set without rows; it is needed only for adding.
        rs.m_strFilter = "1 = 0";
        rs.Open();
        BenchRow r;
        for (int i = 0; i < rows; ++i) {
            MakeBenchRow(i, r);
            rs.AddNew();
            rs.m_nOrderSeq = static_cast<long>(r.seq);
            rs.m_sSalesSource = r.source;
            rs.m_sSalesNum = r.num;
            rs.m_sOrderID = r.id;
            rs.m_sOrderDate = r.date;
            rs.m_dGrandTotal = r.total;
            rs.m_dTotalPaid = r.paid;
            rs.m_nState = static_cast<long>(r.state);
            rs.m_nShippedStatus = static_cast<long>(r.shipped);
            rs.m_mNotes = r.notes;
            rs.Update();
        }
    }
    db.CommitTrans();
    t.write = Since(start);
    start = std::chrono::steady_clock::now();
    t.checksum = Read(db);
    t.read = Since(start);
    return t;
}

// Opens its own connection from the data source name, so it works in a process that has done
// nothing else.
BenchChecksum ReadLayer(const char* dsn) {
    CDatabase db;
    db.OpenEx((std::string("DSN=") + dsn).c_str());
    return Read(db);
}
