// What the pages of one order's details sheet share: the order and its site,
// the unlock flag, the edit lock, and the save session over one connection.
#include "orders/OrderDetailsShared.h"

#include "core/CurrentSite.h"

COrderDetailsShared::COrderDetailsShared(long orderSeq, bool refund, bool unlocked, CMessageQueueFile* messageQueue)
    : m_nOrderSeq(orderSeq),
      m_bRefund(refund),
      m_bUnlocked(unlocked),
      m_strSiteName(GetCurrentSiteName()),
      m_strDatabaseLocation(GetSiteDatabaseLocation(true)),
      m_pMessageQueue(messageQueue),
      m_session(m_connection) {
    m_strOrderFilter.Format(" TOrder.nOrderSeq = %ld", orderSeq);
}
