// "Confirm email details to send" (dialog 166 with the message, 244 without):
// one e-mail shown before it is sent, its recipient typed or changed.
#include "email/ui/EmailAddressDlg.h"

#include <cstring>

#include "core/ErrorReport.h"
#include "email/ui/EmailEditorResources.h"
#include "platform/ui/Edit.h"

// Shows one e-mail's customer, order number, recipient, subject and message, and lets the user
// complete it before it is sent. The two constructor flags choose the dialog template and, in
// OnInitDialog, which fields can be changed. The public strings carry the data both ways:
// DoDataExchange shows what they hold, and OnOK reads the typed values back into them. The dialog
// itself sends nothing; IDOK tells the caller that the strings hold a non-empty recipient.
CEmailAddressDlg::CEmailAddressDlg(bool subjectEditable, bool messageShown, CWnd* parent)
    : CDialogBase(messageShown ? IDD_EMAIL_ADDRESS_WITH_MESSAGE : IDD_EMAIL_ADDRESS, parent),
      m_bSubjectEditable(subjectEditable),
      m_bMessageShown(messageShown) {
    RegisterEmailEditorResources();
}

CEmailAddressDlg::~CEmailAddressDlg() { m_font.DeleteObject(); }

void CEmailAddressDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_CONFIRM_CUSTOMER_NAME, m_strCustomerName);
    DDX_Text(dx, IDC_CONFIRM_ORDER_NUMBER, m_strOrderNumber);
    DDX_Text(dx, IDC_CONFIRM_SEND_TO, m_strSendTo);
    DDX_Text(dx, IDC_CONFIRM_SUBJECT, m_strSubject);
    DDX_Text(dx, IDC_CONFIRM_MESSAGE, m_strMessage);
}

BOOL CEmailAddressDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        if (CWnd* message = GetDlgItem(IDC_CONFIRM_MESSAGE)) {
            message->ShowWindow(m_bMessageShown ? SW_SHOW : SW_HIDE);
            message->SendMessage(EM_SETREADONLY, m_bMessageShown ? FALSE : TRUE);
        }
        if (CWnd* subject = GetDlgItem(IDC_CONFIRM_SUBJECT))
            subject->SendMessage(EM_SETREADONLY, m_bSubjectEditable ? FALSE : TRUE);
        static const UINT kLayout[][2] = {{1428, 5},   {34000, 5},  {1429, 5},   {1430, 6}, {1190, 5}, {1191, 5},
                                          {1084, 133}, {1148, 134}, {1720, 134}, {1, 10},   {2, 10},   {1083, 389}};
        // Each pair is a control id and a layout code. Control 1083 comes last because the variant
        // without a message passes 11 of the 12 pairs and so leaves that one out; a new pair must
        // go before it and both counts must grow.
        InitLayout(kLayout, m_bMessageShown ? 12 : 11);
        LOGFONT lf;
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfUnderline = 0;
        std::strncpy(lf.lfFaceName, "Courier New", sizeof(lf.lfFaceName) - 1);
        if (m_font.CreateFontIndirect(&lf))
            if (CWnd* message = GetDlgItem(IDC_CONFIRM_MESSAGE)) SetWindowLogFont(message, &lf);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CEmailAddressDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        if (m_strSendTo.IsEmpty()) {
            AfxMessageBox("You must enter an email address", MB_OK);
            return;
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
