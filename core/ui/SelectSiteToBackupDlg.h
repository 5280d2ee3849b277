// The dialog that chooses the site to back up.
#pragma once

#include "platform/ui/Dialog.h"

class CSelectSiteToBackupDlg : public CDialog {
public:
    explicit CSelectSiteToBackupDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnBackupNow();
    void OnDontBackupNow();
    int m_nChoice = -1;  // 0 the current site only, 1 all sites
    DECLARE_MESSAGE_MAP()
};
