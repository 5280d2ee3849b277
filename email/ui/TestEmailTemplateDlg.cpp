// Dialog 156, "Test Email Template": sends a template filled for a sample
// order to an address typed, showing the mailer's log lines.
#include "email/ui/TestEmailTemplateDlg.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/EmailTemplateStore.h"
#include "email/EmailTemplateTest.h"
#include "email/Mailer.h"
#include "email/ui/EmailEditorResources.h"

CTestEmailTemplateDlg::CTestEmailTemplateDlg(const CString& subject, const CString& message, CWnd* parent)
    : CDialog(IDD_TEST_EMAIL_TEMPLATE, parent), m_strSubject(subject), m_strMessage(message) {
    RegisterEmailEditorResources();
    try {
        m_strAddress =
            CRegistryKey().ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, EMAIL_TEMPLATE_TEST_SEND, "");
    } catch (...) {
        ReportCurrentException();
    }
}

void CTestEmailTemplateDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEST_TEMPLATE_LOG, m_log);
    DDX_Text(dx, IDC_TEST_TEMPLATE_ADDRESS, m_strAddress);
}

void CTestEmailTemplateDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        m_strAddress.Trim();
        if (m_strAddress.IsEmpty()) {
            AfxMessageBox("You must enter an email address to send to. For example, orders@example.com", MB_OK);
            return;
        }
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, EMAIL_TEMPLATE_TEST_SEND, m_strAddress);
        // The log shows in the list box for this send and goes back after it, also on failure.
        CLogListBoxScope intoList(theLog, m_log.m_hWnd);
        struct QuietScope {
            bool saved = theLog.SetQuiet(true);
            ~QuietScope() { theLog.SetQuiet(saved); }
        } quiet;
        CMailerSettings settings;
        settings.site = GetCurrentSiteName();
        CMailer mailer(settings);
        if (mailer.GetSenderName().Find("[%") >= 0)
            mailer.SetSenderName(FillEmailTextForEmptyOrder(mailer.GetSenderName()));
        if (mailer.GetSenderAddress().Find("[%") >= 0)
            mailer.SetSenderAddress(FillEmailTextForEmptyOrder(mailer.GetSenderAddress()));
        CMailMessage m;
        m.to = m_strAddress;
        m.subject = m_strSubject;
        m.body = m_strMessage;
        mailer.Send(m);
    } catch (...) {
        ReportCurrentException();
    }
}

void RunEmailTemplateTest(CWnd* parent, CEmailTemplateStore& store, int index) {
    try {
        CString subject, message;
        if (!FillTemplateForTest(store, index, subject, message)) return;
        CTestEmailTemplateDlg dlg(subject, message, parent);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
