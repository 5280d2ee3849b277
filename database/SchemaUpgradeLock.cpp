// The lock of one site database's schema upgrade, held across programs and
// computers, so programs that open an older site together upgrade it once.
//
// On a server the lock cannot be a row held in a transaction (every ALTER of
// the upgrade ends the open transaction), nor a named lock of the server (a
// cluster's nodes do not share those). It is a lease: the row of TUpgradeLock
// names its holder and a value that each renewal changes; a taker sets both by
// one UPDATE, committed by itself, that only a free lease matches. Of two
// takers on two nodes the cluster turns one back at commit; it tries again and
// finds the lease taken. A lease ends when its value has not changed for the
// lease's length by the waiter's own clock: the nodes' clocks may differ, so
// the server time in the row is never compared with another node's.
#include "database/SchemaUpgradeLock.h"

#include <atomic>
#include <chrono>

#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/RetryPause.h"
#include "database/SchemaUpgradeRun.h"
#include "database/SiteSchema.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Process.h"
#include "platform/Time.h"

namespace {
const DWORD kPollMs = 100;
std::atomic<long> g_leaseSeconds{60};

const char kTake[] =
    "UPDATE TUpgradeLock SET sOwner = ?, nExpires = UNIX_TIMESTAMP() + ? WHERE ID = 1 AND (sOwner IS NULL OR "
    "sOwner = '')";
// The lease as a waiter sees it: its value, a blank, its holder.
const char kReadLease[] = "SELECT CONCAT(COALESCE(nExpires, -1), ' ', sOwner) FROM TUpgradeLock WHERE ID = 1";
// A lease that has not changed since the waiter read it.
const char kTakeOver[] =
    "UPDATE TUpgradeLock SET sOwner = ?, nExpires = UNIX_TIMESTAMP() + ? WHERE ID = 1 AND sOwner = ? AND "
    "COALESCE(nExpires, -1) = ?";
// Every renewal changes the value, however the node's clock stands.
const char kRenew[] =
    "UPDATE TUpgradeLock SET nExpires = GREATEST(UNIX_TIMESTAMP() + ?, COALESCE(nExpires, 0) + 1) WHERE ID = 1 AND "
    "sOwner = ?";
const char kRelease[] = "UPDATE TUpgradeLock SET sOwner = '', nExpires = 0 WHERE ID = 1 AND sOwner = ?";

// The lease table as the schema defines it, made when the site is too old to have it.
CString CreateLeaseTableSql() {
    for (const SiteTable& table : GetSiteTables()) {
        if (CString(table.name) != "TUpgradeLock") continue;
        CString sql = BuildCreateTableSql(table);
        sql.Replace("CREATE TABLE ", "CREATE TABLE IF NOT EXISTS ");
        return sql;
    }
    return CString();
}
}  // namespace

void SetSchemaUpgradeLeaseSeconds(long seconds) { g_leaseSeconds = seconds < 3 ? 3 : seconds; }

CSchemaUpgradeLock::CSchemaUpgradeLock(CSchemaUpgradeRun& run, DWORD timeoutMs) : m_run(run) {
    CDatabase& db = run.Database();
    if (!run.IsMySql() && !run.IsSqlite()) {
        m_bHeld = true;
        return;
    }
    CString path;
    if (run.IsMySql()) {
        // The server's node, the connection and its account first, so a taker on that node can tell a holder
        // whose connection has ended; then the computer and the program.
        CString connection;
        run.Connection().QueryString(
            "SELECT CONCAT(@@hostname, ':', @@port, ' ', CONNECTION_ID(), ' ', CURRENT_USER())", connection, TRUE);
        m_strOwner.Format("%s %s %lu %lld", connection.GetString(), GetComputerName().GetString(),
                          static_cast<unsigned long>(GetCurrentProcessId()),
                          static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        m_strOwner = m_strOwner.Left(100);
    } else {
        CString file = db.GetDatabaseName();
        if (!PathFileExists(file)) file += ".mdb";
        path = file + ".upgrading";
        m_file = std::make_unique<CLockedFile>();
    }
    bool logged = false;
    for (DWORD waited = 0;; waited += kPollMs) {
        if (m_file) {
            m_bHeld = m_file->OpenExclusive(path) != FALSE;
        } else {
            const Lease lease = TakeLease();
            if (lease == Lease::Failed) return;
            m_bHeld = lease == Lease::Taken;
        }
        if (m_bHeld) break;
        if (waited >= timeoutMs) return;
        if (!logged) theLog.AppendLogLine("Waiting for another program to upgrade the site database", false, false);
        logged = true;
        Sleep(kPollMs);
    }
    if (!m_file) m_renewer = std::thread([this, connect = db.m_strConnect] { Renew(connect); });
}

CSchemaUpgradeLock::Lease CSchemaUpgradeLock::TakeLease() {
    CDatabase& db = m_run.Database();
    try {
        db.ExecuteSQL(CreateLeaseTableSql());
        db.ExecuteSQL(kTake, {BoundText(m_strOwner), BoundLong(g_leaseSeconds)});
        if (db.GetRowsAffected() > 0) return Lease::Taken;
        CString rows;
        if (m_run.Connection().QueryString("SELECT COUNT(*) FROM TUpgradeLock WHERE ID = 1", rows, TRUE) &&
            atol(rows) == 0) {
            // The first taker adds the free lease row; of two, the other's insert fails and changes nothing.
            try {
                db.ExecuteSQL("INSERT INTO TUpgradeLock (ID, sOwner, nExpires) VALUES (1, '', 0)");
            } catch (CDBException* e) {
                e->Delete();
            }
            db.ExecuteSQL(kTake, {BoundText(m_strOwner), BoundLong(g_leaseSeconds)});
            if (db.GetRowsAffected() > 0) return Lease::Taken;
        }
        CString lease;
        if (!m_run.Connection().QueryString(kReadLease, lease, TRUE) || lease.IsEmpty()) return Lease::Busy;
        const int blank = lease.Find(' ');
        const CString value = lease.Left(blank), holder = lease.Mid(blank + 1);
        const auto takeOver = [&] {
            db.ExecuteSQL(kTakeOver,
                          {BoundText(m_strOwner), BoundLong(g_leaseSeconds), BoundText(holder), BoundLong(atol(value))});
            return db.GetRowsAffected() > 0 ? Lease::Taken : Lease::Busy;
        };
        // A holder whose connection to this node has ended (the program stopped) holds nothing, as a named lock of
        // the server would not: its lease is taken at once.
        if (HolderGoneFromThisNode(holder)) return takeOver();
        // Any other holder (on another node, or of another account, whose connection this one may not see) holds
        // the lease while it renews it.
        const ULONGLONG now = GetTickCount64();
        if (lease != m_strSeenLease) {
            m_strSeenLease = lease;
            m_nSeenSince = now;
            return Lease::Busy;
        }
        if (now - m_nSeenSince < static_cast<ULONGLONG>(g_leaseSeconds) * 1000) return Lease::Busy;
        return takeOver();
    } catch (CDBException* e) {
        // Another taker's commit came first (a cluster turns this one back): the lease is looked at again.
        const bool again = IsRetryableDbError(e);
        if (!again) m_run.Connection().ShowDatabaseError("Unable to take the site database's upgrade lock", e);
        e->Delete();
        if (again) Sleep(RetryPause());
        return again ? Lease::Busy : Lease::Failed;
    }
}

bool CSchemaUpgradeLock::HolderGoneFromThisNode(const CString& holder) {
    int mine = 0, theirs = 0;
    const CString myNode = m_strOwner.Tokenize(" ", mine), node = holder.Tokenize(" ", theirs);
    const CString connection = holder.Tokenize(" ", theirs);
    m_strOwner.Tokenize(" ", mine);
    const CString myAccount = m_strOwner.Tokenize(" ", mine), account = holder.Tokenize(" ", theirs);
    if (node.IsEmpty() || node != myNode || account != myAccount || atol(connection) <= 0) return false;
    return QueryBoundLong(m_run.Connection(), "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?",
                          {BoundLong(atol(connection))}) == 0;
}

// Runs on its own thread with its own connection, as the upgrade's connection is busy with the steps.
void CSchemaUpgradeLock::Renew(const CString& connect) {
    CDatabase db;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const long seconds = g_leaseSeconds;
        if (m_wake.wait_for(lock, std::chrono::milliseconds(seconds * 1000 / 3), [this] { return m_bStop; })) return;
        try {
            if (!db.IsOpen()) db.OpenEx(connect, CDatabase::noOdbcDialog);
            db.ExecuteSQL(kRenew, {BoundLong(seconds), BoundText(m_strOwner)});
        } catch (CDBException* e) {
            // Tried again at the next turn, on a new connection.
            e->Delete();
            db.Close();
        }
    }
}

CSchemaUpgradeLock::~CSchemaUpgradeLock() {
    if (m_renewer.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        m_renewer.join();
    }
    if (!m_bHeld) return;
    try {
        if (m_file) {
            m_file->DeleteAndClose();
        } else {
            m_run.Database().ExecuteSQL(kRelease, {BoundText(m_strOwner)});
        }
    } catch (CDBException* e) {
        // An unreleased lease ends by itself.
        e->Delete();
    } catch (...) {}
}
