// The dialog that chooses how the program signs in to a database server.
#include "core/ui/ServerLoginDlg.h"

#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ui/CoreResources.h"
#include "database/ServerLoginDetails.h"

BEGIN_MESSAGE_MAP(CServerLoginDlg, CDialog)
ON_EN_CHANGE(IDC_LOGIN_PASSWORD, OnChangePassword)
ON_BN_CLICKED(IDC_LOGIN_WINDOWS, OnLoginType)
ON_BN_CLICKED(IDC_LOGIN_SERVER, OnLoginType)
END_MESSAGE_MAP()

CServerLoginDlg::CServerLoginDlg(CWnd* parent) : CDialog(IDD_ENTERPRISE_LOGIN, parent) {
    RegisterCoreResources();
    ReadStoredLogin(m_nLoginType, m_strUserName, m_strStoredPassword);
    m_strPassword = TVLO_PASSWORD_PLACEHOLDER;
}

void CServerLoginDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_LOGIN_WINDOWS, m_nLoginType);
    DDX_Text(dx, IDC_LOGIN_USERNAME, m_strUserName);
    DDX_Text(dx, IDC_LOGIN_PASSWORD, m_strPassword);
}

BOOL CServerLoginDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Putting the placeholder into the box is no change by the user.
    m_bPasswordChanged = false;
    EnableLoginControls();
    return TRUE;
}

void CServerLoginDlg::OnChangePassword() { m_bPasswordChanged = true; }

void CServerLoginDlg::OnLoginType() {
    UpdateData(TRUE);
    EnableLoginControls();
}

void CServerLoginDlg::EnableLoginControls() {
    const BOOL server = m_nLoginType == 1;
    for (int id : {IDC_LOGIN_USERNAME_LABEL, IDC_LOGIN_PASSWORD_LABEL, IDC_LOGIN_USERNAME, IDC_LOGIN_PASSWORD})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(server);
}

void CServerLoginDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "EntLoginType", m_nLoginType);
    const CString password = m_bPasswordChanged ? m_strPassword : m_strStoredPassword;
    CString scrambled;
    ScrambleTextReversed(password, scrambled);
    reg.WriteString(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "Password", scrambled);
    reg.WriteString(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "Username", m_strUserName);
    EndDialog(IDOK);
}
