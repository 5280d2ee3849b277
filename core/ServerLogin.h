// How the program signs in to a database server: the user's own account or a
// server user name and password (stored scrambled).
#pragma once

#include "platform/ui/Wnd.h"

#define TVLO_SERVER_LOGIN_SECTION "REZuraradoza"
#define TVLO_PASSWORD_PLACEHOLDER "XXXXXXXXXXXX"

// Whether the program runs against a database server; then the stored choice:
// serverLogin for a server user, with its name and password (else both empty).
bool GetServerLoginDetails(bool& serverLogin, CString& userName, CString& password);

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
