// "Send Log Files to TarvelloOrders Support": which log groups go into the
// support archive.
#pragma once

#include "core/ZipArchive.h"
#include "core/ui/DialogBase.h"

class CSendLogsDlg : public CDialogBase {
public:
    explicit CSendLogsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEmailLogs();
    void OnSetupEmail();
    // The archive of the chosen groups (after the dialog closed).
    CString BuildLogArchive() { return m_settings.BuildLogArchive(); }

    CSendLogsSettings m_settings;
    bool m_bEmailRequested = false;

    DECLARE_MESSAGE_MAP()
};

// The e-mail setup dialog lives in a library above the core; it installs the
// function that shows it (IDOK or IDCANCEL) for "Setup Email".
using EmailSetupRunner = INT_PTR (*)(CWnd* parent);
void SetEmailSetupRunner(EmailSetupRunner runner);

// Check box of each log group, in the groups' order.
UINT SendLogsGroupControl(int group);
