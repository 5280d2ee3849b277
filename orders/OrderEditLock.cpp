// The edit lock of one order: its entry "%s%ld" (site name, order number) in the
// shared register "LDODR" of the site's database folder.
#include "orders/OrderEditLock.h"

#include "core/FileHelpers.h"

CString FormatOrderLockEntry(const CString& siteName, long orderSeq) {
    CString entry;
    entry.Format("%s%ld", siteName, orderSeq);
    return entry;
}

COrderEditLock::COrderEditLock() : m_register(TVLO_ORDER_LOCK_REGISTER, 30, 20) {}

int COrderEditLock::Take(const CString& folder, const CString& siteName, long orderSeq) {
    m_strFolder = folder;
    m_strEntry = FormatOrderLockEntry(siteName, orderSeq);
    m_register.SetFolder("");
    if (m_strFolder.IsEmpty()) return RECORD_FILE_LISTED;
    return m_register.Update(m_strFolder, m_strEntry, false, false, false);
}

int COrderEditLock::TakeOver() {
    if (m_strFolder.IsEmpty()) return RECORD_FILE_LISTED;
    // The holder's record is this entry under the holder's name.
    m_register.SetOwner(m_register.GetHolder());
    m_register.Update("", "", false, true, false);
    m_register.m_nCounter = m_register.m_nInterval + 1;
    m_register.SetOwner();
    return m_register.Update(m_strFolder, m_strEntry, false, false, false);
}

bool COrderEditLock::IsHeld() {
    if (m_strFolder.IsEmpty()) return false;
    return m_register.IsRegistered(m_strFolder, GetUserAndComputerName(false));
}
