// One write of the product record in one transaction, retried whole when busy.
#include "products/ProductWrite.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "database/SqlDialect.h"
#include "platform/Time.h"
#include "platform/odbc/Recordset.h"

namespace {
// Runs product writes as units of work: RunProductWrite opens a transaction unless one is already
// open, calls the work, then commits or rolls back. The statement helpers let database exceptions
// through, and these make RunProductWrite retry or report. Eight tries mean at most seven pauses,
// doubling from 50 ms to 3200 ms, 6350 ms in all.
constexpr int kWriteTries = 8;
constexpr DWORD kFirstPause = 50;

std::atomic<unsigned long> g_nProductWrites{0};
void ResetProductWriteCount() { g_nProductWrites = 0; }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetProductWriteCount);

// Swallows an exception from the rollback itself, so that the failure already being handled is
// still the one retried or reported.
void RollbackQuietly(CDatabaseConnection& db) {
    try {
        db.m_database.Rollback();
    } catch (CException* e) {
        e->Delete();
    }
}
}  // namespace

// work may be called up to eight times, so it must set its outputs afresh on each call and keep no
// lasting effects outside the database.
BOOL RunProductWrite(CDatabaseConnection& db, const char* failureText, const std::function<bool()>& work) {
    const bool own = !db.m_database.IsInTransaction();
    DWORD pause = kFirstPause;
    for (int attempt = 1;; ++attempt) {
        try {
            if (own && !db.m_database.BeginTrans()) return FALSE;
            bool ok = work();
            if (own) {
                if (ok) db.m_database.CommitTrans();
                else RollbackQuietly(db);
            }
            return ok;
        } catch (CDBException* e) {
            if (own) RollbackQuietly(db);
            // Only an own transaction is retried: in a caller's transaction, the statements that
            // ran before this work would not be repeated.
            if (own && attempt < kWriteTries && IsRetryableDbError(e)) {
                e->Delete();
                Sleep(pause);
                pause *= 2;
                continue;
            }
            db.ShowDatabaseError(failureText, e);
            e->Delete();
            return FALSE;
        } catch (...) {
            if (own) RollbackQuietly(db);
            ReportCurrentException();
            return FALSE;
        }
    }
}

CString ProductNumberText(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

unsigned long ProductWriteCount() { return g_nProductWrites.load(); }

void ProductExec(CDatabaseConnection& db, const CString& sql, const CDBParams& params) {
    // Counted before the statement runs, so failed and retried statements raise the count too.
    ++g_nProductWrites;
    db.m_database.ExecuteSQL(AdaptSqlDialect(sql), params);
}

bool ProductQuery(CDatabaseConnection& db, const CString& sql, const CDBParams& params, CString& value) {
    CRecordset rs(&db.m_database);
    rs.m_params = params;
    rs.Open(CRecordset::forwardOnly, AdaptSqlDialect(sql), CRecordset::none);
    if (rs.IsEOF()) return false;
    rs.GetFieldValue(static_cast<short>(0), value);
    return true;
}

void ProductSkuAndTitle(CDatabaseConnection& db, long productId, CString& sku, CString& title) {
    ProductQuery(db, "SELECT sSKU FROM TProductMain WHERE nID = ?", {CDBValue::FromLong(productId)}, sku);
    ProductQuery(db, "SELECT sTitle FROM TProductMinor WHERE nID = ?", {CDBValue::FromLong(productId)}, title);
}

long ProductQueryLong(CDatabaseConnection& db, const CString& sql, const CDBParams& params, long missing) {
    CString value;
    // Text that is not a number gives 0 through atol, not missing.
    if (!ProductQuery(db, sql, params, value) || value.IsEmpty()) return missing;
    return atol(value);
}

CString LockingRead(const CString& sql) { return IsMySqlMode() ? sql + " FOR UPDATE" : sql; }

long LockHighestId(CDatabaseConnection& db, const char* table, const char* column) {
    CString sql;
    // Table and column names cannot be bound as values, so they are formatted in and must be fixed
    // identifiers. The lock ends with the transaction, so insert the new row in the same one.
    if (IsMySqlMode()) sql.Format("SELECT %s FROM %s ORDER BY %s DESC LIMIT 1 FOR UPDATE", column, table, column);
    else sql.Format("SELECT MAX(%s) FROM %s", column, table);
    long highest = ProductQueryLong(db, sql, {}, 0);
    return highest < 0 ? 0 : highest;
}
