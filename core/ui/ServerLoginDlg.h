// The dialog that chooses how the program signs in to a database server.
#pragma once

#include "platform/ui/Dialog.h"

class CServerLoginDlg : public CDialog {
public:
    explicit CServerLoginDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnChangePassword();
    void OnLoginType();

    int m_nLoginType = 0;  // 0 the user's own account, 1 a server user
    CString m_strUserName;
    CString m_strPassword;  // the text of the password box
    CString m_strStoredPassword;
    bool m_bPasswordChanged = false;
    DECLARE_MESSAGE_MAP()

private:
    void EnableLoginControls();
};
