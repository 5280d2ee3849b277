// The lock rows of server sites (TLock): raised inside the work's transaction.
#include "database/SiteLock.h"

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/RetryPause.h"
#include "platform/Time.h"

#include <random>

namespace {
// The row moves on by a random step below its modulus, so it never keeps its
// value and two takes that began from one value leave different ones.
constexpr long kMarkModulus = 2147483629;
const char kRaise[] = "UPDATE TLock SET nTaken = MOD(COALESCE(nTaken, 0) + ?, 2147483629) WHERE ID = ?";
// A site that has not used the lock yet has no row: the first taker adds it.
const char kAdd[] = "INSERT INTO TLock (nTaken, ID) VALUES (?, ?)";
const char kRead[] = "SELECT nTaken FROM TLock WHERE ID = ?";

bool IsLockWaitTimeout(const CDBException* e) { return e->m_strStateNativeOrigin.Find("Native:1205,") >= 0; }

long RandomStep() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<long>(1, kMarkModulus - 1)(random);
}

// Runs one statement of the lock; the exception stays with the caller.
long Run(CDatabaseConnection& db, const char* sql, SiteLockRow row) {
    db.m_database.ExecuteSQL(sql, {BoundLong(RandomStep()), BoundLong(static_cast<long>(row))});
    return db.m_database.GetRowsAffected();
}

// The row's value; -1 when it cannot be read.
long ReadMark(CDatabaseConnection& db, SiteLockRow row) {
    return QueryBoundLong(db, kRead, {BoundLong(static_cast<long>(row))});
}
// After a commit: whether the row shows it; a row that cannot be read is no reason to run the work again.
bool CommitSeen(CDatabaseConnection& db, SiteLockRow row, long mark) {
    try {
        return ReadMark(db, row) == mark;
    } catch (CDBException* e) {
        e->Delete();
        return true;
    }
}
}  // namespace

void (*g_pBeforeSiteLockCommit)(CDatabaseConnection& db) = nullptr;

bool SiteLockStillHeld(CDatabaseConnection& db, SiteLockRow row, long mark) {
    return mark >= 0 && ReadMark(db, row) == mark;
}

SiteLockResult TakeSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, BOOL quiet, long* mark) {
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
        if (result == SiteLockResult::Taken && mark) *mark = ReadMark(db, row);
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
            long mark = 0;
            const SiteLockResult lock = TakeSiteLock(db, row, seconds, FALSE, &mark);
            bool replaced = false;
            if (lock == SiteLockResult::Taken && work()) {
                // A transaction the server replaced without saying so runs again, uncommitted.
                replaced = !SiteLockStillHeld(db, row, mark);
                if (!replaced) {
                    if (g_pBeforeSiteLockCommit) g_pBeforeSiteLockCommit(db);
                    db.m_database.CommitTrans();
                    // Not seen in the row (lost, or another taker since): the work, safe twice, runs again.
                    if (CommitSeen(db, row, mark) || attempt >= kTries) return TRUE;
                    Sleep(RetryPause());
                    continue;
                }
            }
            db.m_database.Rollback();
            again = lock == SiteLockResult::Conflict || replaced;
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
