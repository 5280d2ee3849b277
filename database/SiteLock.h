// The locks of a server site that hold across computers and across the
// nodes of a cluster: a row of TLock whose counter the work's own transaction
// raises first. A single server makes a second taker wait for the row until
// the first commits; a cluster, whose nodes do not wait for each other,
// certifies the row at commit, where the later of two takers fails with a
// deadlock error and runs its transaction again.
#pragma once

#include <functional>

#include "platform/Types.h"

class CDatabaseConnection;

// The lock rows, one per kind of work.
enum class SiteLockRow : long { OrderImport = 1, CustomRows = 2 };

// Conflict: the server rolled the transaction back for another taker (a
// deadlock, or a cluster's other node): the caller runs it again.
enum class SiteLockResult { Taken, TimedOut, Conflict, Failed };

// Takes the row inside the connection's open transaction, waiting at most
// seconds for another holder; the commit or roll-back of the transaction ends
// it. A failure other than the time-out is reported unless quiet. Each take
// leaves a value of its own in the row (not a count), given in mark. Asked for
// own, the take also writes a new value into the connection's own row of TLock,
// which no other connection writes, and gives it in own (see OwnWorkStored).
SiteLockResult TakeSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, BOOL quiet = FALSE,
                            long* mark = nullptr, long* own = nullptr);

// Just before the commit: whether the connection's transaction is still the
// one that took the row with mark. A cluster node can roll a transaction back
// for another node's writer without the statement after it failing (the
// statements after it then run in a new transaction of their own, without the
// lock); the row then holds another value.
bool SiteLockStillHeld(CDatabaseConnection& db, SiteLockRow row, long mark);

// After a commit the server reported: whether it stored the transaction whose
// take wrote own. A roll-back just before the COMMIT leaves it nothing to
// commit, without an error; the connection's own row then holds an earlier
// value, whoever took the lock row since. One read; a read that fails, or no
// own value (0), counts as stored, since the commit was reported.
bool OwnWorkStored(CDatabaseConnection& db, long own);

// The connection's own row, added by its first marked take (under a random id
// of the day it was added; a connection takes a new one each day), is removed
// when the connection closes, and with it the rows of earlier days that
// programs which ended without closing left. Nothing when there is none.
void RemoveOwnLockRow(CDatabaseConnection& db);

// Tests only: runs between the look and the commit, and (RunUnderSiteLock) right after the commit; null in the
// programs.
extern void (*g_pBeforeSiteLockCommit)(CDatabaseConnection& db);
extern void (*g_pAfterSiteLockCommit)(CDatabaseConnection& db);

// Runs work in a transaction of its own that first takes the lock row. The
// work throws its database errors (CDBException*): when the server turns the
// transaction back, at any statement or at the commit, it all runs again after
// a short pause (at most a few times); any other failure is reported with
// failText. A commit that stored nothing (OwnWorkStored) runs the work again.
// TRUE when the work was committed; FALSE when it failed, the lock timed out or
// the server kept turning it back.
BOOL RunUnderSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, const std::function<BOOL()>& work,
                      const char* failText);
