// The "Orders Database Information" dialog: the size and counts of the
// current site's database and its compact and repair run.
#pragma once

#include "core/ui/DialogBase.h"
#include "database/DatabaseInfo.h"
#include "database/ui/NotifyStatic.h"
#include "platform/ui/ListBox.h"

class CDatabaseInfoDlg : public CDialogBase {
public:
    // Auto mode: the run of the repair switch, without the dialog being shown.
    explicit CDatabaseInfoDlg(BYTE autoMode = FALSE, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The compact and repair run; true when it ended without errors.
    bool OnRepair();
    void OnRepairClicked() { OnRepair(); }
    void OnDatabaseVersion();
    void OnCopyInfo();
    void OnOK() override;

    CListBox m_log;
    CNotifyStatic m_versionLabel;
    CString m_strCustomers, m_strSize, m_strOrders, m_strDeletedOrders, m_strProducts, m_strDeletedProducts;
    CString m_strVersion;
    CString m_strLastRepair;
    int m_bOption[CRepairOptions::COUNT] = {};
    BYTE m_bAutoMode;
    CString m_strClipboardText;
    DECLARE_MESSAGE_MAP()

private:
    CRepairOptions Options() const;
};
