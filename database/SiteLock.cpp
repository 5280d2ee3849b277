// The lock rows of server sites (TLock): raised inside the work's transaction.
#include "database/SiteLock.h"

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/RetryPause.h"
#include "platform/Time.h"

namespace {
const char kRaise[] = "UPDATE TLock SET nTaken = nTaken + 1 WHERE ID = ?";
// A site that has not used the lock yet has no row: the first taker adds it.
const char kAdd[] = "INSERT INTO TLock (ID, nTaken) VALUES (?, 1)";

bool IsLockWaitTimeout(const CDBException* e) { return e->m_strStateNativeOrigin.Find("Native:1205,") >= 0; }

// Runs one statement of the lock; the exception stays with the caller.
long Run(CDatabaseConnection& db, const char* sql, SiteLockRow row) {
    db.m_database.ExecuteSQL(sql, {BoundLong(static_cast<long>(row))});
    return db.m_database.GetRowsAffected();
}
}  // namespace

SiteLockResult TakeSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, BOOL quiet) {
    if (!db.IsOpen()) return SiteLockResult::Failed;
    CString waitBefore;
    bool waitChanged = false;
    SiteLockResult result = SiteLockResult::Failed;
    try {
        CString wait;
        wait.Format("SET SESSION innodb_lock_wait_timeout = %ld", seconds < 1 ? 1L : seconds);
        if (db.QueryString("SELECT @@SESSION.innodb_lock_wait_timeout", waitBefore, TRUE) && !waitBefore.IsEmpty()) {
            db.m_database.ExecuteSQL(wait);
            waitChanged = true;
        }
        if (Run(db, kRaise, row) > 0) {
            result = SiteLockResult::Taken;
        } else {
            try {
                Run(db, kAdd, row);
                result = SiteLockResult::Taken;
            } catch (CDBException* e) {
                // Another taker added the row first: its lock is waited for like any other.
                e->Delete();
                result = Run(db, kRaise, row) > 0 ? SiteLockResult::Taken : SiteLockResult::Failed;
            }
        }
    } catch (CDBException* e) {
        if (IsLockWaitTimeout(e)) result = SiteLockResult::TimedOut;
        else if (IsRetryableDbError(e)) result = SiteLockResult::Conflict;
        else if (!quiet) db.ShowDatabaseError("Unable to take the site's lock", e);
        e->Delete();
    }
    if (waitChanged) {
        try {
            CString back;
            back.Format("SET SESSION innodb_lock_wait_timeout = %ld", atol(waitBefore));
            db.m_database.ExecuteSQL(back);
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    return result;
}

BOOL RunUnderSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, const std::function<BOOL()>& work,
                      const char* failText) {
    constexpr int kTries = 8;
    for (int attempt = 1;; ++attempt) {
        bool again = false;
        try {
            if (!db.m_database.BeginTrans()) return FALSE;
            const SiteLockResult lock = TakeSiteLock(db, row, seconds);
            if (lock == SiteLockResult::Taken && work()) {
                db.m_database.CommitTrans();
                return TRUE;
            }
            db.m_database.Rollback();
            again = lock == SiteLockResult::Conflict;
        } catch (CDBException* e) {
            try {
                db.m_database.Rollback();
            } catch (CDBException* r) {
                r->Delete();
            }
            again = IsRetryableDbError(e) && attempt < kTries;
            if (!again) db.ShowDatabaseError(failText, e);
            e->Delete();
        }
        if (!again || attempt >= kTries) return FALSE;
        Sleep(RetryPause());
    }
}
