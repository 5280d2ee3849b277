// The "Email" page of the options sheet: the e-mail templates and sending
// options, and the program's store of them while the main window lives.
#pragma once

#include <functional>

#include "email/EmailTemplateStore.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyPage.h"

// Opens the template editor on `t`; true when it ended with OK. Installed by
// the editor's own module; without one "&New" and "&Edit" open nothing.
using EmailTemplateEditor = std::function<bool(CWnd* parent, CEmailTemplate& t)>;
void SetEmailTemplateEditor(EmailTemplateEditor editor);
// Sends a test of template `index`; installed by the template test's module.
using EmailTemplateTester = std::function<void(CWnd* parent, CEmailTemplateStore& store, int index)>;
void SetEmailTemplateTester(EmailTemplateTester tester);

class CEmailCustomersPage : public CPropertyPage, public CEmailTemplateStore {
public:
    CEmailCustomersPage();

    void SetSiteName(const CString& site) { m_strSiteName = site; }
    int GetSelectedTemplate() const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void FillTemplateList(int index);
    void UpdateControls();
    void OnSelChange();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnSetupEmail();
    void OnTestSend();
    void OnSendEmailsInBatches() { UpdateControls(); }

    CListBox m_list;
    CString m_strEmailText;
    int m_nSelected = -1;
    CString m_strSiteName;
    // The options command opens the sheet at the page it last showed.
    std::function<void(int pageIndex)> m_onActivated;

    DECLARE_MESSAGE_MAP()
};
