// COrderConverter: the transaction that writes one imported order whole, with
// the import lock of server sites and the lists put back on a roll-back.
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/OrderConverter.h"
#include "products/ProductRecord.h"

namespace {
// Seconds a server importer waits for another one's order to commit.
constexpr long kImportLockSeconds = 120;
const char kTakeLock[] = "SELECT GET_LOCK(CONCAT('tvlo_order_import_', DATABASE()), ?)";
const char kReleaseLock[] = "SELECT RELEASE_LOCK(CONCAT('tvlo_order_import_', DATABASE()))";
}  // namespace

// What an order may change outside the database, put back when it rolls back.
// Inside an order the lists only grow, so their lengths at its start are
// enough (a copy of each list per order would make a long import quadratic).
struct COrderConverter::OrderSnapshot {
    int importedOrders = 0;
    int secondaryOrders = 0;
    int changedProducts = 0;
    int deferredStockOrders = 0;
    int outOfStockProducts = 0;
    CString nextInvoiceNumber;
    CString nextSku;
};

namespace {
void CutBack(CString& list, int length) {
    if (list.GetLength() > length) list.str().resize(static_cast<size_t>(length));
}
}  // namespace

bool COrderConverter::TakeImportLock() {
    if (!IsMySqlMode()) return true;  // SQLite: the transaction itself is the writer's lock
    if (QueryBoundLong(*m_pConnection, kTakeLock, {BoundLong(kImportLockSeconds)}) != 1) return false;
    m_bHoldsImportLock = true;
    return true;
}

void COrderConverter::ReleaseImportLock() {
    if (!m_bHoldsImportLock) return;
    m_bHoldsImportLock = false;
    CString ignored;
    QueryBound(*m_pConnection, kReleaseLock, {}, ignored, nullptr, TRUE);
}

bool COrderConverter::BeginImportedOrder() {
    try {
        g_nErrorCode = -13010;
        if (m_bInOrder) FinishImportedOrder(false);
        if (!m_pConnection || !m_pConnection->IsOpen()) return false;
        if (!TakeImportLock()) {
            ReportErrorText("Another import kept the site's orders locked; the order was not imported.");
            return false;
        }
        if (!m_pConnection->m_database.BeginTrans()) {
            ReleaseImportLock();
            return false;
        }
        delete m_pSnapshot;
        m_pSnapshot = new OrderSnapshot{
            m_strImportedOrders.GetLength(),     m_strSecondaryOrders.GetLength(),
            m_strChangedProducts.GetLength(),    m_strDeferredStockOrders.GetLength(),
            m_strOutOfStockProducts.GetLength(), m_pNextInvoiceNumber ? *m_pNextInvoiceNumber : CString(),
            m_pNextSku ? *m_pNextSku : CString()};
        m_orderCounters.clear();
        m_pLineProduct.reset();
        m_bInOrder = true;
        m_bOrderFailed = false;
        return true;
    } catch (...) {
        ReportCurrentException();
        ReleaseImportLock();
        return false;
    }
}

void COrderConverter::FailOrder() {
    if (m_bInOrder) m_bOrderFailed = true;
}

bool COrderConverter::FinishImportedOrder(bool commit) {
    if (!m_bInOrder) return false;
    m_bInOrder = false;
    m_pLineProduct.reset();
    bool committed = false;
    try {
        StoreOrderCounters();
    } catch (...) {
        ReportCurrentException();
    }
    try {
        g_nErrorCode = -13011;
        if (commit && !m_bOrderFailed) committed = m_pConnection->m_database.CommitTrans() != FALSE;
    } catch (...) {
        ReportCurrentException();
    }
    if (!committed) {
        try {
            m_pConnection->m_database.Rollback();
        } catch (...) {
            ReportCurrentException();
        }
        if (m_pSnapshot) {
            CutBack(m_strImportedOrders, m_pSnapshot->importedOrders);
            CutBack(m_strSecondaryOrders, m_pSnapshot->secondaryOrders);
            CutBack(m_strChangedProducts, m_pSnapshot->changedProducts);
            CutBack(m_strDeferredStockOrders, m_pSnapshot->deferredStockOrders);
            CutBack(m_strOutOfStockProducts, m_pSnapshot->outOfStockProducts);
            if (m_pNextInvoiceNumber) *m_pNextInvoiceNumber = m_pSnapshot->nextInvoiceNumber;
            if (m_pNextSku) *m_pNextSku = m_pSnapshot->nextSku;
        }
        // Connection ids added inside the order went with it.
        ClearConnectionCache();
        m_bOrderWritten = false;
        if (commit)
            theLog.AppendLogLine("The order was not imported: a write failed and the order was rolled back.", false,
                                 true);
    }
    try {
        ReleaseImportLock();
    } catch (...) {
        ReportCurrentException();
    }
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    m_bOrderFailed = false;
    return committed;
}

CProductRecord& COrderConverter::LineProductRecord() {
    if (!m_pProductSettings) m_pProductSettings = std::make_shared<CProductRecordSettings>(ReadProductRecordSettings());
    if (!m_pLineProduct || !m_bInOrder)
        m_pLineProduct =
            std::make_unique<CProductRecord>(m_pNextSku, m_pConnection, m_bVerbose, FALSE, *m_pProductSettings);
    return *m_pLineProduct;
}

const CString& COrderConverter::PlatformTypeName(long platform) {
    if (m_nTypeNamePlatform != platform || platform == -1) {
        m_strTypeName = ReadImportTypes(static_cast<int>(platform));
        m_nTypeNamePlatform = platform;
    }
    return m_strTypeName;
}
