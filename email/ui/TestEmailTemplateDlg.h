// Dialog 156, "Test Email Template": sends a template filled for a sample
// order to an address typed, showing the mailer's log lines.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CEmailTemplateStore;

class CTestEmailTemplateDlg : public CDialog {
public:
    // Offers the address used last ("TestSend").
    CTestEmailTemplateDlg(const CString& subject, const CString& message, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    // "&Send": sends and stays open.
    void OnOK() override;

    CListBox m_log;
    CString m_strAddress;
    CString m_strSubject;
    CString m_strMessage;
};

// "Test &Send" of the options page: template `index` filled for the sample
// order, in the test dialog.
void RunEmailTemplateTest(CWnd* parent, CEmailTemplateStore& store, int index);
