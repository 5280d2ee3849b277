// The "Test Email Settings" dialog: one test message with settings entered
// but not necessarily saved, its log lines shown in the dialog.
#include "email/ui/TestEmailSettingsDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/Mailer.h"
#include "email/ui/TestSendScope.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/EmailTestResource.h"

// The built-in HTML body declares the UTF-8 it is sent in.
const char* const kTestEmailHtmlBody =
    "<html><head><title>Test email</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "</head><body bgcolor=\"#FFFFFF\"><div align=\"center\"><p><font face=\"Verdana, Arial, Helvetica, sans-serif\" "
    "size=\"3\"><b><font color=\"#3333FF\">Test Message</font></b></font></p></div></body></html>";

namespace {
#include "resources/tvlo/EmailTestDialogs.inc"

// The static's initialiser runs on the first call only, so opening the dialog again does not
// register the tables twice. The comma expression supplies the value true whatever the
// registration returns.
void RegisterTestResources() {
    static const bool once = (RegisterResourceTables(kEmailTestDialogs, std::size(kEmailTestDialogs)), true);
    (void)once;
}
}  // namespace

CTestEmailSettingsDlg::CTestEmailSettingsDlg(int mailType, const CString& host, int port, const CString& senderName,
                                             const CString& senderAddress, const CString& userName,
                                             const CString& password, int connectionType, int ssl, CWnd* parent)
    : CDialog(IDD_TEST_EMAIL_SETTINGS, parent),
      m_nMailType(mailType),
      m_strHost(host),
      m_nPort(port),
      m_strSenderName(senderName),
      m_strSenderAddress(senderAddress),
      m_strUserName(userName),
      m_strPassword(password),
      m_nConnectionType(connectionType),
      m_nSSL(ssl) {
    RegisterTestResources();
    try {
        // If the read fails, the error is reported and the address stays empty, but the dialog can
        // still open.
        m_strAddress =
            CRegistryKey().ReadString(REG_PRODUCT_UTILITIES, EMAIL_SERVER_SECTION, EMAIL_SERVER_TEST_SEND, "");
    } catch (...) {
        ReportCurrentException();
    }
}

// Only the address, the HTML box and the log list are exchanged. The server settings stay as the
// constructor received them, so repeated sends use the same ones.
void CTestEmailSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEST_EMAIL_ADDRESS, m_strAddress);
    DDX_Check(dx, IDC_TEST_EMAIL_HTML, m_bHtml);
    DDX_Control(dx, IDC_TEST_EMAIL_LOG, m_log);
}

BOOL CTestEmailSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Mail type 0 sends plain text only, so the HTML choice is greyed out. The control exists only
    // once the dialog has been created.
    GetDlgItem(IDC_TEST_EMAIL_HTML)->EnableWindow(m_nMailType != 0);
    return TRUE;
}

void CTestEmailSettingsDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        if (!CheckTestSendAddress(m_strAddress)) return;
        CRegistryKey reg;
        // Stored before the send, so the address is offered again next time even if the send
        // fails. CheckTestSendAddress has already trimmed it in place.
        reg.WriteString(REG_PRODUCT_UTILITIES, EMAIL_SERVER_SECTION, EMAIL_SERVER_TEST_SEND, m_strAddress);
        // Declared inside the try block so that unwinding restores the log's former quiet state
        // before the catch block reports the error.
        CTestSendScope intoList(m_log.m_hWnd);
        int connectionType = m_nConnectionType;
        // With -1, an empty user name gives 0 and any other gives 3. The result goes into a local,
        // leaving the member at -1 for the next press.
        if (connectionType == -1) connectionType = m_strUserName.IsEmpty() ? 0 : 3;
        reg.WriteInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE, connectionType);
        {
            CMailerSettings s;
            s.mailType = m_nMailType;
            s.host = m_strHost;
            s.port = m_nPort;
            s.senderName = m_strSenderName;
            s.senderAddress = m_strSenderAddress;
            s.userName = m_strUserName;
            s.password = m_strPassword;
            s.settingsProductCode = REG_PRODUCT_UTILITIES;
            s.connectionType = connectionType;
            s.ssl = m_nSSL;
            CMailer mailer(s);
            CMailMessage m;
            m.to = m_strAddress;
            m.subject = "Test Message";
            // Mail type is tested again because m_bHtml is a public member that can be set while
            // the box is disabled: type 0 with m_bHtml TRUE still sends the plain words.
            m.body = m_bHtml && m_nMailType != 0 ? kTestEmailHtmlBody : "Test Message";
            mailer.Send(m);
        }
    } catch (...) {
        ReportCurrentException();
    }
}
