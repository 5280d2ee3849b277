// The lock rows of server sites (TLock): raised inside the work's transaction.
#include "database/SiteLock.h"

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/RetryPause.h"
#include "platform/Time.h"
#include "platform/odbc/Recordset.h"

#include <random>

namespace {
// The row moves on by a random step below its modulus, so it never keeps its
// value and two takes that began from one value leave different ones.
constexpr long kMarkModulus = 2147483629;
const char kRaise[] = "UPDATE TLock SET nTaken = MOD(COALESCE(nTaken, 0) + ?, 2147483629) WHERE ID = ?";
// A site that has not used the lock yet has no row: the first taker adds it.
const char kAdd[] = "INSERT INTO TLock (nTaken, ID) VALUES (?, ?)";
const char kRead[] = "SELECT nTaken FROM TLock WHERE ID = ?";

// The connections' own rows: ids above the lock rows, made of the day the row
// was added (days since 1970 in UTC, modulo kOwnDays) and a random part.
constexpr long kOwnBase = 1000000000;
constexpr long kOwnPerDay = 1000000;
constexpr long kOwnDays = 1000;
const char kOwnWrite[] = "UPDATE TLock SET nTaken = ? WHERE ID = ?";
// A connection's row and the one its last transaction may have added, and rows
// of three days ago or more (no connection writes a row of an earlier day);
// rows up to nine days ahead are those of computers whose clocks are behind.
const char kOwnRemove[] =
    "DELETE FROM TLock WHERE ID = ? OR ID = ? OR (ID >= 1000000000 AND "
    "MOD(? + 1000 - (ID - 1000000000) DIV 1000000, 1000) BETWEEN 3 AND 990)";

bool IsLockWaitTimeout(const CDBException* e) { return e->m_strStateNativeOrigin.Find("Native:1205,") >= 0; }

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

long RandomStep() { return std::uniform_int_distribution<long>(1, kMarkModulus - 1)(Random()); }

long Today() { return static_cast<long>(CTime::GetCurrentTime().GetTime() / 86400 % kOwnDays); }

long DayOfOwnRow(long id) { return id >= kOwnBase ? (id - kOwnBase) / kOwnPerDay : -1; }

bool IsDuplicateKey(const CDBException* e) { return e->m_strStateNativeOrigin.Find("Native:1062,") >= 0; }

// Inside the take's transaction: a new value in the connection's own row, or a
// new row of today under a random id no row has yet; its insert commits with
// the transaction. The exception stays with the caller.
long WriteOwnMark(CDatabaseConnection& db) {
    CDatabaseConnection::OwnLockRow& own = db.m_ownLockRow;
    own.pending = 0;
    own.value = own.value % kMarkModulus + 1;
    const long today = Today();
    if (DayOfOwnRow(own.id) == today) {
        db.m_database.ExecuteSQL(kOwnWrite, {BoundLong(own.value), BoundLong(own.id)});
        if (db.m_database.GetRowsAffected() > 0) return own.value;
    }
    for (int attempt = 1;; ++attempt) {
        const long id =
            kOwnBase + today * kOwnPerDay + std::uniform_int_distribution<long>(0, kOwnPerDay - 1)(Random());
        try {
            db.m_database.ExecuteSQL(kAdd, {BoundLong(own.value), BoundLong(id)});
            own.pending = id;
            return own.value;
        } catch (CDBException* e) {
            if (attempt >= 5 || !IsDuplicateKey(e)) throw;
            e->Delete();
        }
    }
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

// The row's value as a take reads it: a failed read is the take's own error
// (a turned-back transaction is a conflict to try again, not a mark of -1).
long ReadTakenMark(CDatabaseConnection& db, SiteLockRow row) {
    CRecordset rs(&db.m_database);
    rs.m_params = {BoundLong(static_cast<long>(row))};
    rs.Open(CRecordset::forwardOnly, kRead, CRecordset::none);
    if (rs.IsEOF()) return -1;
    CString value;
    rs.GetFieldValue(static_cast<short>(0), value);
    return value.IsEmpty() ? -1 : atol(value);
}
}  // namespace

void (*g_pBeforeSiteLockCommit)(CDatabaseConnection& db) = nullptr;
void (*g_pAfterSiteLockCommit)(CDatabaseConnection& db) = nullptr;

bool SiteLockStillHeld(CDatabaseConnection& db, SiteLockRow row, long mark) {
    return mark >= 0 && ReadMark(db, row) == mark;
}

bool OwnWorkStored(CDatabaseConnection& db, long own) {
    CDatabaseConnection::OwnLockRow& row = db.m_ownLockRow;
    const long id = row.pending ? row.pending : row.id;
    row.pending = 0;
    if (own <= 0 || id == 0) return true;
    CString value;
    bool found = false;
    if (!QueryBound(db, kRead, {BoundLong(id)}, value, &found, TRUE)) return true;
    const bool stored = found && atol(value) == own;
    // A row added by a transaction that stored nothing is not there: the next take adds another.
    if (stored) row.id = id;
    return stored;
}

void RemoveOwnLockRow(CDatabaseConnection& db) {
    CDatabaseConnection::OwnLockRow& own = db.m_ownLockRow;
    if ((own.id == 0 && own.pending == 0) || !db.IsOpen() || db.m_database.IsInTransaction()) return;
    try {
        db.m_database.ExecuteSQL(kOwnRemove, {BoundLong(own.id), BoundLong(own.pending), BoundLong(Today())});
    } catch (CDBException* e) {
        // Left for the next connection that closes to remove with age.
        e->Delete();
    }
    own = {};
}

SiteLockResult TakeSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, BOOL quiet, long* mark, long* own) {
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
        if (result == SiteLockResult::Taken && mark) *mark = ReadTakenMark(db, row);
        if (result == SiteLockResult::Taken && own) *own = WriteOwnMark(db);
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
            long mark = 0, own = 0;
            const SiteLockResult lock = TakeSiteLock(db, row, seconds, FALSE, &mark, &own);
            bool replaced = false;
            if (lock == SiteLockResult::Taken && work()) {
                // A transaction the server replaced without saying so runs again, uncommitted.
                replaced = !SiteLockStillHeld(db, row, mark);
                if (!replaced) {
                    if (g_pBeforeSiteLockCommit) g_pBeforeSiteLockCommit(db);
                    db.m_database.CommitTrans();
                    if (g_pAfterSiteLockCommit) g_pAfterSiteLockCommit(db);
                    // A commit that stored nothing: the work runs again.
                    if (OwnWorkStored(db, own)) return TRUE;
                    if (attempt >= kTries) return FALSE;
                    Sleep(RetryPause(attempt));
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
        Sleep(RetryPause(attempt));
    }
}
