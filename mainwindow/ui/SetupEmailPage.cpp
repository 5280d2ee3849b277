// CInterior3: the Quick Setup Wizard's e-mail page.
#include "mainwindow/ui/SetupEmailPage.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/SharedConstants.h"
#include "database/CompanyDetails.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "mainwindow/ui/SetupPagesResources.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {

const int kSmtpControls[] = {IDC_WE_SERVER,        IDC_WE_PORT,        IDC_WE_SENDER_NAME,
                             IDC_WE_REPLY_ADDRESS, IDC_WE_CREDENTIALS, IDC_WE_SSL};

}  // namespace

BEGIN_MESSAGE_MAP(CInterior3, CSetupWizardPage)
ON_BN_CLICKED(IDC_WE_MAPI, OnSendMethodChanged)
ON_BN_CLICKED(IDC_WE_SMTP, OnSendMethodChanged)
ON_BN_CLICKED(IDC_WE_CREDENTIALS, OnCredentialsRequiredChanged)
ON_BN_CLICKED(IDC_WE_TEST, OnTest)
END_MESSAGE_MAP()

CInterior3::CInterior3()
    : CSetupWizardPage(IDD_WIZ_EMAIL, PSWIZB_BACK | PSWIZB_NEXT, "Sending emails to your customers (or suppliers)",
                       "You can send emails using your existing Email product or directly\n from Tarvello Order "
                       "Processing") {
    RegisterSetupPagesResources();
}

void CInterior3::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    DDX_Radio(dx, IDC_WE_MAPI, m_nSendMethod);
    DDX_Text(dx, IDC_WE_SERVER, m_strServer);
    DDX_Text(dx, IDC_WE_PORT, m_nPort);
    DDX_Check(dx, IDC_WE_CREDENTIALS, m_bCredentials);
    DDX_Check(dx, IDC_WE_SSL, m_bSSL);
    DDX_Text(dx, IDC_WE_USER_NAME, m_strUserName);
    DDX_Text(dx, IDC_WE_PASSWORD, m_strPassword);
    DDX_Text(dx, IDC_WE_SENDER_NAME, m_strSenderName);
    DDX_Text(dx, IDC_WE_REPLY_ADDRESS, m_strReplyAddress);
}

BOOL CInterior3::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    LoadMailSettings();
    return TRUE;
}

BOOL CInterior3::OnKillActive() { return ValidateAndStore() ? CSetupWizardPage::OnKillActive() : FALSE; }

CString CInterior3::SenderValueName(const CString& name) const {
    return m_nUseDifferentSender != 0 ? name + GetCurrentSiteName() : name;
}

void CInterior3::LoadMailSettings() {
    try {
        g_nErrorCode = -17141;
        CRegistryKey reg;
        const int code = REG_PRODUCT_UTILITIES;
        const char* s = EMAIL_SERVER_SECTION;
        m_nUseDifferentSender = reg.ReadInt(code, s, EMAIL_USE_DIFFERENT_SENDER, 0);
        m_nSendMethod = reg.ReadInt(code, s, EMAIL_TYPE, 0) != 0 ? 1 : 0;
        m_strServer = reg.ReadString(code, s, EMAIL_SMTP_HOST, "");
        m_nPort = reg.ReadInt(code, s, EMAIL_SMTP_PORT, 25);
        m_bSSL = reg.ReadBool(code, s, EMAIL_SSL, false);
        m_strSenderName = reg.ReadString(code, s, SenderValueName(EMAIL_SMTP_NAME), "");
        m_strReplyAddress = reg.ReadString(code, s, SenderValueName(EMAIL_SMTP_REPLY), "");
        m_bCredentials = reg.ReadInt(code, s, EMAIL_NEED_USER_NAME, 0) != 0;
        m_strUserName = reg.ReadString(code, s, EMAIL_USER_NAME, "");
        UnscrambleTextReversed(reg.ReadString(code, s, EMAIL_PASSWORD, ""), m_strPassword);
        if (m_strSenderName.IsEmpty() || m_strReplyAddress.IsEmpty()) {
            CCompanyValues company;
            if (company.Load()) {
                if (m_strSenderName.IsEmpty()) m_strSenderName.Format("%s Customer Services", company.sCompany);
                if (m_strReplyAddress.IsEmpty()) m_strReplyAddress = company.sEmail;
            }
        }
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CInterior3::UpdateControls() {
    try {
        UpdateData(TRUE);
        const bool smtp = m_nSendMethod == 1;
        for (int id : kSmtpControls) GetDlgItem(id)->EnableWindow(smtp);
        for (int id : {IDC_WE_USER_NAME, IDC_WE_PASSWORD}) GetDlgItem(id)->EnableWindow(smtp && m_bCredentials);
    } catch (...) {
        ReportCurrentException();
    }
}

bool CInterior3::ValidateAndStore() {
    try {
        g_nErrorCode = -17142;
        if (!UpdateData(TRUE)) return false;
        if (m_nSendMethod == 1) {
            const char* failure = nullptr;
            if (m_strSenderName.IsEmpty()) failure = "You must enter a name of the sender. For example, Jane Smith";
            else if (m_strReplyAddress.IsEmpty())
                failure = "You must enter a reply address. For example, orders@example.co.uk";
            else if (m_strServer.IsEmpty()) failure = "You must enter a host name";
            else if (m_nPort < 1 || m_nPort > 65535) failure = "Invalid port number. The default value is 25";
            else if (m_bCredentials && (m_strUserName.IsEmpty() || m_strPassword.IsEmpty()))
                failure = "You must enter a user name and password";
            if (failure) {
                AfxMessageBox(failure, MB_OK);
                return false;
            }
        }
        CRegistryKey reg;
        const int code = REG_PRODUCT_UTILITIES;
        const char* s = EMAIL_SERVER_SECTION;
        reg.WriteInt(code, s, EMAIL_TYPE, m_nSendMethod);
        reg.WriteString(code, s, EMAIL_SMTP_HOST, m_strServer);
        reg.WriteInt(code, s, EMAIL_SMTP_PORT, m_nPort);
        reg.WriteBool(code, s, EMAIL_SSL, m_bSSL != 0);
        reg.WriteString(code, s, SenderValueName(EMAIL_SMTP_NAME), m_strSenderName);
        reg.WriteString(code, s, SenderValueName(EMAIL_SMTP_REPLY), m_strReplyAddress);
        reg.WriteInt(code, s, EMAIL_NEED_USER_NAME, m_bCredentials);
        reg.WriteString(code, s, EMAIL_USER_NAME, m_strUserName);
        CString scrambled;
        ScrambleTextReversed(m_strPassword, scrambled);
        reg.WriteString(code, s, EMAIL_PASSWORD, scrambled);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

void CInterior3::OnTest() {
    try {
        if (!ValidateAndStore()) return;
        // Authentication -1: the test dialog chooses it from whether a user name is given.
        CTestEmailSettingsDlg(m_nSendMethod, m_strServer, m_nPort, m_strSenderName, m_strReplyAddress,
                              m_bCredentials ? m_strUserName : CString(), m_bCredentials ? m_strPassword : CString(),
                              -1, m_bSSL, nullptr)
            .DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
