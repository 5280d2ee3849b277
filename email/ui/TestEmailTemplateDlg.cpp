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
#include "email/ui/TestSendScope.h"

// Sends a subject and body that were already filled before the dialog opened, so the dialog itself
// never touches the template. RunEmailTemplateTest does the filling and shows the dialog only if
// that succeeds. Each press of Send builds a new mailer for the site current at that moment, while
// the text stays the same.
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
        if (!CheckTestSendAddress(m_strAddress)) return;
        // Only a non-empty, trimmed address reaches this line, and it is kept whether or not the
        // send then succeeds.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, EMAIL_TEMPLATE_TEST_SEND, m_strAddress);
        CTestSendScope intoList(m_log.m_hWnd);
        CMailerSettings settings;
        settings.site = GetCurrentSiteName();
        CMailer mailer(settings);
        // The sender name may hold placeholders of its own. Find gives -1 when "[%" is absent and
        // 0 when the name starts with it, hence the >= 0; a name without one is left as it is.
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
        // False means there is no filled text to send, so the dialog is not opened.
        if (!FillTemplateForTest(store, index, subject, message)) return;
        CTestEmailTemplateDlg dlg(subject, message, parent);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
