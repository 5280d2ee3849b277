// One run of the schema upgrade: its connection, how a step's statements run
// and fail, the check of what the steps made, and the version it records.
#include "database/SchemaUpgradeRun.h"

#include "core/Log.h"
#include "database/SchemaUpgrade.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/Recordset.h"

namespace {

// Items of a migration between two commits on engines without a transaction per step.
const long kItemsPerCommit = 500;

// What a quiet schema statement may meet on a second run: the column, table
// or index it adds is there already.
bool IsAlreadyThere(const CString& error) {
    // Lowered first because Find is case-sensitive and engines differ in wording: MySQL reports
    // "Duplicate column name", SQLite "duplicate column name".
    CString e = error;
    e.MakeLower();
    return e.Find("already exists") >= 0 || e.Find("duplicate column") >= 0 || e.Find("duplicate key name") >= 0;
}

CString RunFailedText(const char* sql) {
    CString t;
    t.Format("Unable to run the SQL <%s>", sql);
    return t;
}

}  // namespace

// Only a reference is kept, so the connection must outlive the run.
CSchemaUpgradeRun::CSchemaUpgradeRun(CDatabaseConnection& connection) : m_conn(connection) {}

// Clears the failure of the step before, so a caller must look at Failed() before it begins the
// next step.
void CSchemaUpgradeRun::BeginStep(int step) {
    m_nStep = step;
    m_bFailed = false;
    CallSchemaUpgradeHook(step, -1);
}

void CSchemaUpgradeRun::Fail(const CString& text) {
    // Only the first failure is reported. Run and QueryText set the flag after showing their own
    // database error, so a Fail that follows them adds no second message.
    if (m_bFailed) return;
    m_bFailed = true;
    CString message;
    message.Format("The upgrade of the site database stopped at step %d:\n\n%s", m_nStep, text.GetString());
    CLogToFileScope toFile(theLog);
    if (m_conn.m_bLogOnly) theLog.WriteToFile(message, true);
    else theLog.ShowAndLog(message, "Database error", MB_OK);
}

bool CSchemaUpgradeRun::Run(const char* sql) { return Run(sql, CDBParams()); }

bool CSchemaUpgradeRun::Run(const char* sql, const CDBParams& params) {
    // After a failure the rest of the step's statements fall through here, so a step need not test
    // each result. A closed connection also gives false, but does not mark the step as failed.
    if (m_bFailed || !m_conn.IsOpen()) return false;
    CString adapted = AdaptSqlDialect(sql);
    try {
        m_conn.m_database.ExecuteSQL(adapted, params);
        return true;
    } catch (CDBException* e) {
        // Returns false with Failed() still false. A caller that must tell this from a real
        // failure asks Failed(), as WriteVersion does after its CREATE TABLE.
        if (IsAlreadyThere(e->m_strError)) {
            e->Delete();
            return false;
        }
        m_conn.ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        m_bFailed = true;
        return false;
    }
}

bool CSchemaUpgradeRun::QueryText(const char* sql, CString& value, const CDBParams& params) {
    if (m_bFailed || !m_conn.IsOpen()) return false;
    CString adapted = AdaptSqlDialect(sql);
    try {
        CRecordset rs(&m_conn.m_database);
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, adapted, CRecordset::readOnly);
        // No row is not a failure: the step goes on and value keeps what the caller put in it.
        if (rs.IsEOF()) return false;
        rs.GetFieldValue(0, value);
        return true;
    } catch (CDBException* e) {
        m_conn.ShowDatabaseError(RunFailedText(adapted), e);
        e->Delete();
        m_bFailed = true;
        return false;
    }
}

long CSchemaUpgradeRun::QueryLong(const char* sql, const CDBParams& params) {
    CString text;
    // No row, an empty value and a failed query all give -1. A COUNT(*) always yields a row, so
    // there -1 means that the query did not succeed.
    if (!QueryText(sql, text, params) || text.IsEmpty()) return -1;
    return atol(text);
}

// SQLite is left out because its whole step already runs in one transaction. If BeginTrans fails
// the flag stays false, and ItemDone and EndItems then neither commit nor roll back.
void CSchemaUpgradeRun::BeginItems() { m_bItemsInTransaction = !IsSqlite() && m_conn.m_database.BeginTrans(); }

void CSchemaUpgradeRun::ItemDone(long item) {
    CallSchemaUpgradeHook(m_nStep, item);
    // Items count from 0, so commits fall after items 499, 999 and so on. The hook above runs
    // before the commit, while the batch is still open.
    if (m_bItemsInTransaction && (item + 1) % kItemsPerCommit == 0) {
        m_conn.m_database.CommitTrans();
        m_bItemsInTransaction = m_conn.m_database.BeginTrans();
    }
}

void CSchemaUpgradeRun::EndItems() {
    if (!m_bItemsInTransaction) return;
    m_bItemsInTransaction = false;
    // Undoes only the items since the last commit: a failure at item 700 rolls back from item 500
    // on and leaves 0 to 499 in place.
    if (m_bFailed) m_conn.m_database.Rollback();
    else m_conn.m_database.CommitTrans();
}

// Any error counts as "not there" and neither shows a message nor fails the step. The SQL skips
// the dialect adaptation, so it must be plain enough for every engine; callers add WHERE 1 = 0 so
// that no rows are read.
bool CSchemaUpgradeRun::Probe(const CString& sql) {
    try {
        CRecordset rs(&m_conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        return true;
    } catch (CDBException* e) {
        e->Delete();
        return false;
    }
}

// Also sets the two flags by which WriteVersion chooses between creating, inserting and updating,
// so it has to run before the first WriteVersion.
int CSchemaUpgradeRun::ReadVersion() {
    m_bVersionTable = Probe("SELECT VNProduct, VNVersion FROM VN_PROD_VER WHERE 1 = 0");
    m_bVersionRow = false;
    if (!m_bVersionTable) return -1;
    try {
        CRecordset rs(&m_conn.m_database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT VNVersion FROM VN_PROD_VER WHERE TRIM(VNProduct) = '" UPGRADE_PRODUCT "'",
                CRecordset::readOnly);
        if (rs.IsEOF()) return -1;
        // Set before the value is read: a row with an empty version gives -1, yet WriteVersion
        // then updates that row instead of adding a second one.
        m_bVersionRow = true;
        CString text;
        rs.GetFieldValue(0, text);
        return text.IsEmpty() ? -1 : atoi(text);
    } catch (CDBException* e) {
        e->Delete();
        return -1;
    }
}

void CSchemaUpgradeRun::WriteVersion(int version) {
    if (!m_bVersionTable) {
        Run("CREATE TABLE VN_PROD_VER (VNProduct TEXT(255), VNVersion short)");
        // Tests the failure flag and not Run's result, because Run also gives false when the table
        // exists already, and then the version can still be written.
        if (m_bFailed) return;
        m_bVersionTable = true;
    }
    CString sql;
    if (m_bVersionRow)
        sql.Format("UPDATE VN_PROD_VER SET VNVersion = %d WHERE TRIM(VNProduct) = '" UPGRADE_PRODUCT "'", version);
    else sql.Format("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('" UPGRADE_PRODUCT "', %d)", version);
    // With no row yet, writing version 12 inserts it and sets the flag, so writing 13 updates the
    // same row.
    if (Run(sql)) m_bVersionRow = true;
}

std::vector<std::pair<CString, int>> CSchemaUpgradeRun::FindMissing(int step, bool whole) {
    std::vector<std::pair<CString, int>> missing;
    // For step 45, whole accepts objects of every step up to 45; otherwise only those of step 45
    // itself.
    auto wanted = [&](int objectStep) { return whole ? objectStep <= step : objectStep == step; };
    for (const SiteTable& t : GetSiteTables()) {
        if (t.step > step) continue;
        // The wanted columns joined by commas, so that a complete table is checked with two
        // queries however many columns it has.
        CString all;
        for (const SiteColumn& c : t.columns)
            if (wanted(c.step)) all += CString(all.IsEmpty() ? "" : ", ") + c.name;
        if (all.IsEmpty() && !wanted(t.step)) continue;
        // A missing table is reported once under its own step, without a further entry for each of
        // its columns.
        if (!Probe(CString("SELECT * FROM ") + t.name + " WHERE 1 = 0")) {
            missing.push_back({CString(t.name), t.step});
            continue;
        }
        // Only when the joined query fails are the columns tried one by one, to find out which are
        // lacking.
        if (all.IsEmpty() || Probe(CString("SELECT ") + all + " FROM " + t.name + " WHERE 1 = 0")) continue;
        for (const SiteColumn& c : t.columns)
            if (wanted(c.step) && !Probe(CString("SELECT ") + c.name + " FROM " + t.name + " WHERE 1 = 0"))
                missing.push_back({CString(t.name) + "." + c.name, c.step});
    }
    if (!IsSqlite() && !IsMySql()) return missing;  // no catalogue of indexes to ask
    for (const SiteIndex& ix : GetSiteIndexes()) {
        if (!wanted(ix.step)) continue;
        CString sql = IsSqlite() ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"
                                 : "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND INDEX_NAME = ?";
        CString count;
        try {
            CRecordset rs(&m_conn.m_database);
            rs.m_params = {CDBValue::FromText(ix.name)};
            rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            if (!rs.IsEOF()) rs.GetFieldValue(0, count);
        } catch (CDBException* e) {
            e->Delete();
        }
        // MySQL's STATISTICS holds a row for each column of an index, so a count above 1 is
        // normal. A failed query leaves count empty, which atol reads as 0, and the index is
        // listed as missing.
        if (atol(count) <= 0) missing.push_back({CString("index ") + ix.name, ix.step});
    }
    return missing;
}
