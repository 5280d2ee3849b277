// CFastPickEdit: the scan edit of FastPick; each code ended by Enter goes to
// its owner and the edit is emptied for the next one.
#pragma once

#include "platform/ui/Edit.h"

// What takes the scanned codes (the FastPick window).
class CFastPickOwner {
public:
    virtual ~CFastPickOwner() = default;
    virtual void ProcessScannedCode(const CString& code) = 0;
};

class CFastPickEdit : public CEdit {
public:
    void SetOwner(CFastPickOwner* owner) { m_pOwner = owner; }
    void OnChar(UINT ch, UINT repeat, UINT flags);

    CFastPickOwner* m_pOwner = nullptr;

    DECLARE_MESSAGE_MAP()
};
