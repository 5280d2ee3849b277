// The edit lock of one order: its entry "%s%ld" (site name, order number) in the
// shared register "LDODR" of the site's database folder.
#pragma once

#include "core/RecordFiles.h"

#define TVLO_ORDER_LOCK_REGISTER "LDODR"

CString FormatOrderLockEntry(const CString& siteName, long orderSeq);

class COrderEditLock {
public:
    COrderEditLock();

    // Registers this computer under the order's entry: RECORD_FILE_DONE, or
    // RECORD_FILE_HELD (GetHolder names the other computer), LOCKED, FULL or LISTED.
    int Take(const CString& folder, const CString& siteName, long orderSeq);
    // Removes the holder's entry for the order and registers this computer.
    int TakeOver();
    // The save test: this computer still holds the order's own entry.
    bool IsHeld();
    CString GetHolder() const { return m_register.GetHolder(); }
    const CString& GetEntry() const { return m_strEntry; }
    const CString& GetFolder() const { return m_strFolder; }

    CLoggedOnRegister m_register;

private:
    CString m_strFolder;
    CString m_strEntry;
};
