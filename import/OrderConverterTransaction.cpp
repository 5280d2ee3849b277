// COrderConverter: the transaction (or the batch savepoint) that writes one
// imported order whole, with the import lock of server sites and the lists put
// back on a roll-back.
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/RetryPause.h"
#include "database/DatabaseConnection.h"
#include "database/SiteLock.h"
#include "database/SqlDialect.h"
#include "import/OrderConverter.h"
#include "platform/Time.h"
#include "platform/odbc/JetSql.h"
#include "products/ProductRecord.h"

namespace {
// Seconds a server importer waits for another one's order to commit.
constexpr long kImportLockSeconds = 120;
// Runs of one order whose transaction the server turned back for another writer.
constexpr int kOrderTries = 6;
long g_nImportLockSeconds = kImportLockSeconds;
const bool kStateResetRegistered = RegisterProgramStateReset([] { g_nImportLockSeconds = kImportLockSeconds; });
}  // namespace

// What an order or a batch may change outside the database, put back when it
// rolls back. Inside an order the lists only grow, so their lengths at its
// start are enough (a copy of each list per order would make a long import
// quadratic).
struct COrderConverter::OrderSnapshot {
    int importedOrders = 0;
    int secondaryOrders = 0;
    int changedProducts = 0;
    int deferredStockOrders = 0;
    int outOfStockProducts = 0;
    CString nextInvoiceNumber;
    CString nextSku;
    // The run's own count and lists (batches only).
    long orderCount = 0;
    std::vector<int> lists;
    // The batch's counters and orders (groups only).
    std::vector<OrderCounter> counters;
    long batchOrders = 0;
};

namespace {
void CutBack(CString& list, int length) {
    if (list.GetLength() > length) list.str().resize(static_cast<size_t>(length));
}

const char kSavepoint[] = "SAVEPOINT tvlo_order";
const char kReleaseSavepoint[] = "RELEASE SAVEPOINT tvlo_order";
// Pages the write-ahead log of an embedded site may hold while orders are
// batched, and afterwards (SQLite's default).
const char kWideCheckpoints[] = "PRAGMA wal_autocheckpoint=10000";
const char kUsualCheckpoints[] = "PRAGMA wal_autocheckpoint=1000";
const char kCheckpointNow[] = "PRAGMA wal_checkpoint(PASSIVE)";
const char kRollbackToSavepoint[] = "ROLLBACK TO SAVEPOINT tvlo_order";
const char kGroupSavepoint[] = "SAVEPOINT tvlo_group";
const char kReleaseGroupSavepoint[] = "RELEASE SAVEPOINT tvlo_group";
const char kRollbackToGroupSavepoint[] = "ROLLBACK TO SAVEPOINT tvlo_group";
}  // namespace

long ImportLockWaitSeconds() { return g_nImportLockSeconds; }

void SetImportLockWaitSeconds(long seconds) { g_nImportLockSeconds = seconds; }

// Inside the order's transaction, before it reads anything: the import lock row,
// so the order's look-ups (its sales number among them) see every order another
// importer committed before.
// A take the server turned back (two importers adding the site's first lock row
// at once deadlock) begins the transaction again and takes the lock again.
long COrderConverter::TakeImportLock() {
    if (!IsMySqlMode()) return 1;  // SQLite: the transaction itself is the writer's lock
    for (int attempt = 1;; ++attempt) {
        switch (TakeSiteLock(*m_pConnection, SiteLockRow::OrderImport, g_nImportLockSeconds, FALSE, &m_nImportLockMark,
                             &m_nImportOwnMark)) {
            case SiteLockResult::Taken: m_bHoldsImportLock = true; return 1;
            case SiteLockResult::TimedOut: return 0;
            case SiteLockResult::Conflict:
                if (attempt >= kOrderTries) return -1;
                m_pConnection->m_database.Rollback();
                Sleep(RetryPause());
                if (!m_pConnection->m_database.BeginTrans()) return -1;
                break;
            default: return -1;
        }
    }
}

// The order's commit or roll-back ended the lock.
void COrderConverter::ReleaseImportLock() { m_bHoldsImportLock = false; }

COrderConverter::OrderSnapshot* COrderConverter::TakeSnapshot() const {
    auto* snapshot = new OrderSnapshot;
    snapshot->importedOrders = m_strImportedOrders.GetLength();
    snapshot->secondaryOrders = m_strSecondaryOrders.GetLength();
    snapshot->changedProducts = m_strChangedProducts.GetLength();
    snapshot->deferredStockOrders = m_strDeferredStockOrders.GetLength();
    snapshot->outOfStockProducts = m_strOutOfStockProducts.GetLength();
    if (m_pNextInvoiceNumber) snapshot->nextInvoiceNumber = *m_pNextInvoiceNumber;
    if (m_pNextSku) snapshot->nextSku = *m_pNextSku;
    return snapshot;
}

void COrderConverter::PutBack(const OrderSnapshot& snapshot) {
    CutBack(m_strImportedOrders, snapshot.importedOrders);
    CutBack(m_strSecondaryOrders, snapshot.secondaryOrders);
    CutBack(m_strChangedProducts, snapshot.changedProducts);
    CutBack(m_strDeferredStockOrders, snapshot.deferredStockOrders);
    CutBack(m_strOutOfStockProducts, snapshot.outOfStockProducts);
    if (m_pNextInvoiceNumber) *m_pNextInvoiceNumber = snapshot.nextInvoiceNumber;
    if (m_pNextSku) *m_pNextSku = snapshot.nextSku;
    // Connection ids and products added inside the order or batch went with it.
    ClearConnectionCache();
    m_productFacts.Clear();
    m_writtenTotals.clear();
    m_nFactsFileVersion = -1;
    m_bOrderWritten = false;
    m_nFreshLinesOrder = -1;
}

COrderConverter::OrderSnapshot* COrderConverter::TakeRunSnapshot() const {
    OrderSnapshot* snapshot = TakeSnapshot();
    if (m_pBatchOrderCount) snapshot->orderCount = *m_pBatchOrderCount;
    for (const CString* list : m_batchLists) snapshot->lists.push_back(list->GetLength());
    return snapshot;
}

void COrderConverter::PutBackRun(const OrderSnapshot& snapshot) {
    PutBack(snapshot);
    if (m_pBatchOrderCount) *m_pBatchOrderCount = snapshot.orderCount;
    for (size_t i = 0; i < m_batchLists.size() && i < snapshot.lists.size(); ++i)
        CutBack(*m_batchLists[i], snapshot.lists[i]);
}

void COrderConverter::TrackOrderBatch(long* orderCount, long* notImported, std::vector<CString*> lists) {
    m_pBatchOrderCount = orderCount;
    m_pBatchNotImported = notImported;
    m_batchLists = std::move(lists);
}

void COrderConverter::EndWideCheckpoints() {
    if (!m_bWideCheckpoints) return;
    m_bWideCheckpoints = false;
    if (!m_pConnection || !m_pConnection->IsOpen()) return;
    RunSavepointStatement(kUsualCheckpoints);
    // The run's log goes back into the site file now rather than at some later write.
    if (!m_bInBatch) RunSavepointStatement(kCheckpointNow);
}

bool COrderConverter::BeginOrderBatch() {
    // Batches write the same index pages again and again: the log is copied
    // back into the file (with its syncs) every few batches, not at each commit.
    if (!m_bWideCheckpoints) m_bWideCheckpoints = RunSavepointStatement(kWideCheckpoints);
    if (!m_pConnection->m_database.BeginTrans()) return false;
    m_bInBatch = true;
    m_nBatchOrders = 0;
    m_nBatchStart = GetTickCount64();
    m_orderCounters.clear();
    // The look-ups of the batches before stay right unless another connection wrote
    // since (read under this batch's write lock, so none can write until it ends).
    const long version = SiteFileVersion();
    if (version < 0 || version != m_nFactsFileVersion) {
        m_productFacts.Clear();
        // The orders of the batches before may have been changed too.
        m_writtenTotals.clear();
    }
    m_nFactsFileVersion = -1;
    delete m_pBatchSnapshot;
    m_pBatchSnapshot = TakeRunSnapshot();
    CloseOrderGroup();
    return true;
}

void COrderConverter::SetOrderReplay(std::function<void()> replay) {
    if (!replay) {
        m_nextReplay = nullptr;
        return;
    }
    m_nextReplay = [this, replay = std::move(replay), overwrite = m_bOverwrite] {
        const bool keep = m_bOverwrite;
        m_bOverwrite = overwrite;
        replay();
        m_bOverwrite = keep;
    };
}

void COrderConverter::OpenOrderGroup() {
    CloseOrderGroup();
    m_pGroupSnapshot = TakeRunSnapshot();
    m_pGroupSnapshot->counters = m_orderCounters;
    m_pGroupSnapshot->batchOrders = m_nBatchOrders;
}

// Before a write that belongs to no order: the group's orders are kept as they
// stand (the write cannot be made again with them).
void COrderConverter::EndOrderGroup() {
    if (!m_pGroupSnapshot || m_bReplaying) return;
    CloseOrderGroup();
    if (!RunSavepointStatement(kReleaseGroupSavepoint)) LoseOrderBatch();
}

// The group's savepoint is released by the caller (or went with the batch).
void COrderConverter::CloseOrderGroup() {
    delete m_pGroupSnapshot;
    m_pGroupSnapshot = nullptr;
    m_groupReplays.clear();
}

// After the group's roll-back to its savepoint: what stood at the group's start
// is put back and its earlier orders are written again, unlogged. The numbers
// the failed order took stay taken. false when an order could not be written
// again (the batch is then to be lost).
bool COrderConverter::ReplayOrderGroup() {
    if (m_bNoReplays || m_bReplaying || !m_pGroupSnapshot) return false;
    const std::vector<OrderCounter> taken = m_orderCounters;
    PutBackRun(*m_pGroupSnapshot);
    m_orderCounters = m_pGroupSnapshot->counters;
    m_nBatchOrders = m_pGroupSnapshot->batchOrders;
    std::vector<std::function<void()>> replays;
    replays.swap(m_groupReplays);
    const CString name = m_strOrderName;
    const bool wasMuted = theLog.SetMuted(true);
    m_bReplaying = true;
    m_bReplayFailed = false;
    try {
        for (const auto& replay : replays) {
            m_nextReplay = replay;
            replay();
            if (m_bInOrder) FinishImportedOrder(false);
            if (m_bReplayFailed || !m_bInBatch) break;
        }
    } catch (...) {
        m_bReplayFailed = true;
        if (m_bInOrder) FinishImportedOrder(false);
    }
    m_bReplaying = false;
    theLog.SetMuted(wasMuted);
    m_nextReplay = nullptr;
    m_strOrderName = name;
    const bool whole = !m_bReplayFailed && m_bInBatch && m_groupReplays.size() == replays.size();
    m_bReplayFailed = false;
    for (const OrderCounter& before : taken) {
        bool found = false;
        for (OrderCounter& now : m_orderCounters)
            if (now.column == before.column) {
                found = true;
                now.value = std::max(now.value, before.value);
            }
        if (!found) m_orderCounters.push_back(before);
    }
    return whole;
}

void COrderConverter::LoseOrderBatch() {
    m_bInBatch = false;
    try {
        m_pConnection->m_database.Rollback();
    } catch (...) {
        ReportCurrentException();
    }
    m_nNotWritten += m_nBatchOrders;
    if (m_pBatchSnapshot) {
        const long lost = m_pBatchOrderCount ? *m_pBatchOrderCount - m_pBatchSnapshot->orderCount : 0;
        PutBackRun(*m_pBatchSnapshot);
        if (m_pBatchNotImported) *m_pBatchNotImported += lost;
        CString line;
        line.Format("%ld order%s not imported: the site refused to store them and they were rolled back.", lost,
                    lost == 1 ? " was" : "s were");
        theLog.AppendLogLine(line, false, true);
    }
    delete m_pBatchSnapshot;
    m_pBatchSnapshot = nullptr;
    m_nBatchOrders = 0;
    CloseOrderGroup();
}

bool COrderConverter::CommitOrderBatch() {
    if (m_bInOrder) FinishImportedOrder(false);
    if (!m_bInBatch) return true;
    try {
        StoreOrderCounters();
    } catch (...) {
        ReportCurrentException();
    }
    bool committed = false;
    try {
        g_nErrorCode = -13012;
        committed = m_pConnection->m_database.CommitTrans() != FALSE;
    } catch (...) {
        ReportCurrentException();
    }
    if (!committed) {
        LoseOrderBatch();
        return false;
    }
    m_bInBatch = false;
    m_nFactsFileVersion = SiteFileVersion();
    if (m_nFactsFileVersion < 0) m_productFacts.Clear();
    delete m_pBatchSnapshot;
    m_pBatchSnapshot = nullptr;
    m_nBatchOrders = 0;
    CloseOrderGroup();
    return true;
}

// SQLite's count of the commits other connections made to the file; -1 when unknown.
long COrderConverter::SiteFileVersion() {
    if (!m_pConnection || m_pConnection->m_database.GetSqlTarget() != SqlTarget::Sqlite) return -1;
    CString value;
    bool found = false;
    if (!QueryBound(*m_pConnection, "SELECT data_version FROM pragma_data_version", {}, value, &found, TRUE) ||
        !found || value.IsEmpty())
        return -1;
    return atol(value);
}

bool COrderConverter::RunSavepointStatement(const char* sql) {
    try {
        m_pConnection->m_database.ExecuteSQL(sql);
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool COrderConverter::BeginImportedOrder(const CString& orderName) {
    if (m_bInOrder) FinishImportedOrder(false);
    // A turned-back order its writer did not run again.
    if (m_bOrderUncounted) {
        m_bOrderUncounted = false;
        m_nOrderTries = 0;
        if (m_pConnection) m_pConnection->LogHeldErrors();
        CountOrderNotWritten("a write failed and the order was rolled back");
    }
    m_strOrderName = orderName;
    if (m_bImportStopped) {
        CountOrderNotWritten(nullptr);
        return false;
    }
    OrderStart start = StartImportedOrder();
    // A connection the server dropped since the last order: opened again once, and the order started on it.
    if (start == OrderStart::Failed && ConnectionLost() && ReopenConnection()) start = StartImportedOrder();
    if (start == OrderStart::Started) return true;
    if (start == OrderStart::Locked) {
        CString why;
        if (IsMySqlMode())
            why.Format("Another import kept the site's orders locked for %ld seconds: the import stops here.",
                       g_nImportLockSeconds);
        else why = "Another program kept the site's database locked: the import stops here.";
        StopImport(why);
    }
    CountOrderNotWritten(nullptr);
    return false;
}

COrderConverter::OrderStart COrderConverter::StartImportedOrder() {
    try {
        g_nErrorCode = -13010;
        if (!m_pConnection || !m_pConnection->IsOpen()) return OrderStart::Failed;
        const bool batch = m_bBatchOrders && m_pConnection->m_database.GetSqlTarget() == SqlTarget::Sqlite;
        m_orderReplay = std::move(m_nextReplay);
        m_nextReplay = nullptr;
        m_bOrderGrouped = false;
        // Orders written again stay in their batch.
        if (m_bInBatch && !m_bReplaying &&
            (!batch || m_nBatchOrders >= kOrderBatchSize || GetTickCount64() - m_nBatchStart >= kOrderBatchMs))
            CommitOrderBatch();
        if (batch) {
            if (!m_bInBatch && !BeginOrderBatch()) return OrderStart::Failed;
            const bool grouped = m_orderReplay && !m_bNoReplays;
            // An order that cannot be written again has a savepoint of its own.
            if (!grouped || (!m_bReplaying && m_groupReplays.size() >= kOrderGroupSize)) {
                EndOrderGroup();
                if (!m_bInBatch) return OrderStart::Failed;
            }
            if (grouped) {
                if (!m_pGroupSnapshot) {
                    if (!RunSavepointStatement(kGroupSavepoint)) {
                        LoseOrderBatch();
                        return OrderStart::Failed;
                    }
                    OpenOrderGroup();
                }
                m_bOrderGrouped = true;
            } else if (!RunSavepointStatement(kSavepoint)) {
                // The batch's transaction is gone with its orders.
                LoseOrderBatch();
                return OrderStart::Failed;
            }
        } else {
            // Retryable errors inside the order are logged, not shown: the order runs again.
            m_pConnection->m_bRetryableError = 0;
            m_bOrderConflict = false;
            m_pConnection->m_bQuietRetryableErrors = IsMySqlMode() ? 1 : 0;
            if (!m_pConnection->m_database.BeginTrans()) return OrderStart::Failed;
            const long lock = TakeImportLock();
            if (lock != 1) {
                m_pConnection->m_database.Rollback();
                return lock == 0 ? OrderStart::Locked : OrderStart::Failed;
            }
            m_orderCounters.clear();
            m_productFacts.Clear();
        }
        delete m_pSnapshot;
        m_pSnapshot = TakeSnapshot();
        m_pLineProduct.reset();
        m_nFreshLinesOrder = -1;
        m_bInOrder = true;
        m_bOrderFailed = false;
        m_strSalesNumNotStored.Empty();
        return OrderStart::Started;
    } catch (CDBException* e) {
        // An embedded site whose write lock another program kept for the whole busy time-out.
        if (!m_bInBatch && m_pConnection->m_database.GetSqlTarget() == SqlTarget::Sqlite && IsRetryableDbError(e)) {
            e->Delete();
            return OrderStart::Locked;
        }
        ReportCurrentException();
        ReleaseImportLock();
        return OrderStart::Failed;
    } catch (...) {
        ReportCurrentException();
        ReleaseImportLock();
        return OrderStart::Failed;
    }
}

void COrderConverter::CountOrderNotWritten(const char* why) {
    ++m_nNotWritten;
    // After a stop only its first order is named: the stop's line speaks for the rest.
    if (m_bImportStopped) {
        if (m_bStopNamed) return;
        m_bStopNamed = true;
    }
    CString line = m_strOrderName.IsEmpty() ? CString("The order") : "Order " + m_strOrderName;
    line += " was not imported";
    if (why) line += CString(": ") + why;
    theLog.AppendLogLine(line + ".", false, true);
}

bool COrderConverter::ConnectionLost() {
    if (!m_pConnection) return false;
    if (!m_pConnection->IsOpen()) return true;
    if (m_pConnection->m_database.GetSqlTarget() == SqlTarget::Sqlite) return false;
    CString value;
    bool found = false;
    return !QueryBound(*m_pConnection, "SELECT 1", {}, value, &found, TRUE) || !found;
}

bool COrderConverter::ReopenConnection() {
    theLog.AppendLogLine("The connection to the site's database was lost: connecting again.", false, true);
    // The server ended the session, and with it the lock and the transaction.
    m_bHoldsImportLock = false;
    ClearConnectionCache();
    m_productFacts.Clear();
    if (m_pConnection->Reconnect()) {
        theLog.AppendLogLine("Connected again: the import goes on.", false, true);
        return true;
    }
    StopImport("The site's database could not be reached again: the import stops here.");
    return false;
}

void COrderConverter::StopImport(const CString& why) {
    m_bImportStopped = true;
    ReportErrorText(why + " This order and the ones after it are not imported; the file is kept to import again.");
}

void COrderConverter::FailOrder() {
    if (m_bInOrder) m_bOrderFailed = true;
}

bool COrderConverter::FinishImportedOrder(bool commit) {
    if (!m_bInOrder) return false;
    // A held row goes in with its order, or with it.
    if (commit && !m_bOrderFailed) WriteHeldOrderRow();
    else DropHeldOrderRow();
    m_bInOrder = false;
    m_strSalesNumNotStored.Empty();
    m_pLineProduct.reset();
    bool committed = false;
    bool batchLost = false;
    // The group's orders written again finish on their own: what this one ends with is kept here.
    const bool failed = m_bOrderFailed;
    if (m_bInBatch && m_bOrderGrouped) {
        m_bOrderGrouped = false;
        if (commit && !m_bOrderFailed) {
            committed = true;
            ++m_nBatchOrders;
            m_groupReplays.push_back(std::move(m_orderReplay));
        } else if (m_bReplaying) {
            // An order that wrote the first time did not: the outer replay loses the batch.
            m_bReplayFailed = true;
        } else {
            batchLost = !RunSavepointStatement(kRollbackToGroupSavepoint) || !ReplayOrderGroup();
        }
        m_orderReplay = nullptr;
    } else if (m_bInBatch) {
        // The counters are stored when the batch ends.
        if (commit && !m_bOrderFailed) committed = RunSavepointStatement(kReleaseSavepoint);
        if (committed) ++m_nBatchOrders;
        else batchLost = !RunSavepointStatement(kRollbackToSavepoint) || !RunSavepointStatement(kReleaseSavepoint);
    } else {
        try {
            StoreOrderCounters();
        } catch (...) {
            ReportCurrentException();
        }
        try {
            g_nErrorCode = -13011;
            // The last look before the commit: a transaction the server replaced is not committed.
            if (commit && !m_bOrderFailed && m_bHoldsImportLock &&
                !SiteLockStillHeld(*m_pConnection, SiteLockRow::OrderImport, m_nImportLockMark)) {
                m_bOrderConflict = true;
                theLog.WriteToFile("The site's server turned back the order's transaction before its commit.", true);
            } else if (commit && !m_bOrderFailed) {
                if (m_bHoldsImportLock && g_pBeforeSiteLockCommit) g_pBeforeSiteLockCommit(*m_pConnection);
                committed = m_pConnection->m_database.CommitTrans() != FALSE;
                // A roll-back after the look leaves the commit nothing to commit, without an error.
                if (committed && m_bHoldsImportLock && !OwnWorkStored(*m_pConnection, m_nImportOwnMark)) {
                    committed = false;
                    m_bOrderConflict = true;
                    theLog.WriteToFile("The site's server turned back the order's transaction at its commit.", true);
                }
            }
        } catch (CDBException* e) {
            // A commit the server turned back for another writer: the order may run again.
            if (IsMySqlMode() && IsRetryableDbError(e)) {
                m_bOrderConflict = true;
                m_pConnection->HoldRetryableError("The site's server turned back the order's commit: " + e->m_strError);
            } else {
                m_pConnection->ShowDatabaseError("Unable to commit the order", e);
            }
            e->Delete();
        } catch (...) {
            ReportCurrentException();
        }
        if (m_pConnection->m_bRetryableError && IsMySqlMode()) m_bOrderConflict = true;
        m_pConnection->m_bQuietRetryableErrors = 0;
        if (!committed) {
            try {
                m_pConnection->m_database.Rollback();
            } catch (...) {
                ReportCurrentException();
            }
        }
    }
    const bool lost = !committed && (commit || failed);
    // An order turned back for another writer is not counted while it may run again.
    const bool again =
        !committed && m_bOrderConflict && m_bOrderRetries && !m_bInBatch && m_nOrderTries + 1 < kOrderTries;
    if (committed || !m_bOrderConflict) m_nOrderTries = 0;
    // A try that runs again leaves its written-again line; the errors of an order's last try are logged whole.
    if (!m_bInBatch && committed) m_pConnection->DropHeldErrors();
    else if (!m_bInBatch && !again) m_pConnection->LogHeldErrors();
    if (!committed) {
        if (m_pSnapshot) PutBack(*m_pSnapshot);
        if (lost && !again) CountOrderNotWritten("a write failed and the order was rolled back");
        m_bOrderUncounted = lost && again;
        if (batchLost) LoseOrderBatch();
    }
    try {
        ReleaseImportLock();
    } catch (...) {
        ReportCurrentException();
    }
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    m_bOrderFailed = false;
    // A connection the server dropped is opened again for the next order; the run stops when it cannot be.
    if (lost && !m_bInBatch && ConnectionLost()) ReopenConnection();
    return committed;
}

bool COrderConverter::OrderToRunAgain() {
    if (!m_bOrderConflict) return false;
    m_bOrderConflict = false;
    const bool uncounted = m_bOrderUncounted;
    m_bOrderUncounted = false;
    if (!m_bOrderRetries || m_bInBatch || m_bImportStopped || ++m_nOrderTries >= kOrderTries) {
        m_nOrderTries = 0;
        if (m_pConnection) m_pConnection->LogHeldErrors();
        if (uncounted) CountOrderNotWritten("a write failed and the order was rolled back");
        return false;
    }
    if (m_pConnection) m_pConnection->DropHeldErrors();
    theLog.AppendLogLine((m_strOrderName.IsEmpty() ? CString("The order") : "Order " + m_strOrderName) +
                             " met another writer of the site and is written again.",
                         false, true);
    Sleep(RetryPause());
    return true;
}

CProductRecord& COrderConverter::LineProductRecord() {
    if (!m_pProductSettings) {
        auto settings = std::make_shared<CProductRecordSettings>(ReadProductRecordSettings());
        // The products a run adds take the stock defaults as they stood when it began.
        settings->stockDefaults = std::make_shared<const StockDefaultValues>(ReadStockDefaultValues());
        m_pProductSettings = std::move(settings);
    }
    if (!m_pLineProduct || !m_bInOrder)
        m_pLineProduct =
            std::make_unique<CProductRecord>(m_pNextSku, m_pConnection, m_bVerbose, FALSE, *m_pProductSettings);
    return *m_pLineProduct;
}

CLineProductFacts& COrderConverter::ProductFacts() {
    if (!m_bInOrder && !m_bInBatch) m_productFacts.Clear();
    return m_productFacts;
}

const CString& COrderConverter::PlatformTypeName(long platform) {
    if (m_nTypeNamePlatform != platform || platform == -1) {
        m_strTypeName = ReadImportTypes(static_cast<int>(platform));
        m_nTypeNamePlatform = platform;
    }
    return m_strTypeName;
}
