// The windows of an order e-mail run: the confirmation dialog and the outside editor's chooser.
#include "email/ui/OrderEmailWindows.h"

#include "core/ui/ProgramsToRunDlg.h"
#include "email/ui/EmailAddressDlg.h"

bool ConfirmOrderEmailDraft(COrderEmailDraft& draft, CWnd* parent) {
    CEmailAddressDlg dlg(draft.subjectEditable, draft.messageEditable, parent);
    dlg.m_strCustomerName = draft.customerName;
    dlg.m_strOrderNumber = draft.orderNumber;
    dlg.m_strSendTo = draft.sendTo;
    dlg.m_strSubject = draft.subject;
    dlg.m_strMessage = draft.message;
    if (dlg.DoModal() != IDOK) return false;
    draft.sendTo = dlg.m_strSendTo;
    draft.subject = dlg.m_strSubject;
    if (draft.messageEditable) draft.message = dlg.m_strMessage;
    return true;
}

bool EditOrderEmailFile(const CString& file, const char* setting, const char* title, CWnd* parent) {
    // The message is read back once the program ends: the proposed editor waits until its window closes.
    CProgramsToRunDlg dlg(file, setting, title, DesktopTextEditor(), parent);
    return dlg.DoModal() == IDOK;
}

void UseOrderEmailWindows(COrderEmailRun& run, CWnd* parent) {
    run.confirm = [parent](COrderEmailDraft& draft) { return ConfirmOrderEmailDraft(draft, parent); };
    run.editFile = [parent](const CString& file, const char* setting, const char* title) {
        return EditOrderEmailFile(file, setting, title, parent);
    };
}
