// "Confirm email details to send" (dialog 166 with the message, 244 without):
// one e-mail shown before it is sent, its recipient typed or changed.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/Gdi.h"

class CEmailAddressDlg : public CDialogBase {
public:
    CEmailAddressDlg(bool subjectEditable, bool messageShown, CWnd* parent = nullptr);
    ~CEmailAddressDlg() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "&Send": refuses an empty recipient.
    void OnOK() override;

    CString m_strCustomerName;
    CString m_strOrderNumber;
    CString m_strSendTo;
    CString m_strSubject;
    CString m_strMessage;
    bool m_bSubjectEditable;
    bool m_bMessageShown;
    CFont m_font;
};
