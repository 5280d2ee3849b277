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
// leaves a value of its own in the row (not a count), given in mark.
SiteLockResult TakeSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, BOOL quiet = FALSE,
                            long* mark = nullptr);

// Just before the commit: whether the connection's transaction is still the
// one that took the row with mark. A cluster node can roll a transaction back
// for another node's writer without the statement after it failing (the
// statements after it then run in a new transaction of their own, without the
// lock); the row then holds another value. After a commit the server
// reported, the same look tells that the commit stored the take (a roll-back
// just before it leaves the COMMIT nothing to commit, without an error); when
// the row holds another value, another taker may have moved it since, and only
// the work itself can tell.
bool SiteLockStillHeld(CDatabaseConnection& db, SiteLockRow row, long mark);

// Tests only: runs between the look and the commit; null in the programs.
extern void (*g_pBeforeSiteLockCommit)(CDatabaseConnection& db);

// Runs work in a transaction of its own that first takes the lock row. The
// work throws its database errors (CDBException*): when the server turns the
// transaction back, at any statement or at the commit, it all runs again after
// a short pause (at most a few times); any other failure is reported with
// failText. A commit that cannot be seen in the row afterwards runs the work
// again, so the work must leave the same rows when run twice. TRUE when the
// work was committed; FALSE when it failed or the lock timed out.
BOOL RunUnderSiteLock(CDatabaseConnection& db, SiteLockRow row, long seconds, const std::function<BOOL()>& work,
                      const char* failText);
