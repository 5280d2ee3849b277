// The Database Details dialog of a SQL Server: server, authorisation and the connection test.
#pragma once

#include "platform/ui/Dialog.h"

class CSqlServerDetailsDlg : public CDialog {
public:
    explicit CSqlServerDetailsDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnAuthorisation();
    void OnTestConnection();
    bool TestConnection();
    void UpdateAuthControls();

    CString m_strServer;
    CString m_strUser;
    CString m_strPassword;
    // 0 SQL Server authorisation, 1 Windows authorisation.
    int m_nAuthorisation = -1;
    DECLARE_MESSAGE_MAP()
};
