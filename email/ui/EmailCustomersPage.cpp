// The "Email" page of the options sheet: the e-mail templates and sending
// options, and the program's store of them while the main window lives.
#include "email/ui/EmailCustomersPage.h"

#include <iterator>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "email/ui/EmailSetupDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/EmailTemplateResource.h"

namespace {
#include "resources/tvlo/EmailTemplateDialogs.inc"

// Runs the template list and sending options of an options sheet page that is itself the template
// store. The constructor loads the store, the handlers change it in memory, and OnOK validates the
// fields and saves. The editor and the tester are hooks set from outside; they are shared by all
// pages and may be empty, so the handlers test them before the call. After a change to the
// templates FillTemplateList rebuilds the list box, shows the selected text and updates the
// buttons.
EmailTemplateEditor g_editor;
EmailTemplateTester g_tester;
// When the program state is reset both hooks are emptied, so New, Edit and the test do nothing
// until new ones are set.
const bool g_registered = RegisterProgramStateReset([] {
    g_editor = nullptr;
    g_tester = nullptr;
});

void RegisterPageResources() {
    static const bool once = (RegisterResourceTables(kEmailCustomersDialogs, std::size(kEmailCustomersDialogs)), true);
    (void)once;
}
}  // namespace

void SetEmailTemplateEditor(EmailTemplateEditor editor) { g_editor = std::move(editor); }
void SetEmailTemplateTester(EmailTemplateTester tester) { g_tester = std::move(tester); }

BEGIN_MESSAGE_MAP(CEmailCustomersPage, CPropertyPage)
ON_LBN_SELCHANGE(IDC_EMAIL_TEMPLATE_LIST, OnSelChange)
ON_LBN_DBLCLK(IDC_EMAIL_TEMPLATE_LIST, OnEdit)
ON_BN_CLICKED(IDC_EMAIL_TEMPLATE_NEW, OnNew)
ON_BN_CLICKED(IDC_EMAIL_TEMPLATE_EDIT, OnEdit)
ON_BN_CLICKED(IDC_EMAIL_TEMPLATE_DELETE, OnDelete)
ON_BN_CLICKED(IDC_EMAIL_SETUP_EMAIL, OnSetupEmail)
ON_BN_CLICKED(IDC_EMAIL_TEST_SEND, OnTestSend)
ON_BN_CLICKED(IDC_EMAIL_PAUSE_ON_SEND, OnSendEmailsInBatches)
END_MESSAGE_MAP()

CEmailCustomersPage::CEmailCustomersPage() : CPropertyPage(IDD_EMAIL_CUSTOMERS) {
    RegisterPageResources();
    LoadTemplates();
}

void CEmailCustomersPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EMAIL_TEMPLATE_LIST, m_list);
    // m_nSelected is a position in the list box, not an index into m_Templates;
    // GetSelectedTemplate gets the latter from the item data.
    DDX_LBIndex(dx, IDC_EMAIL_TEMPLATE_LIST, m_nSelected);
    DDX_Text(dx, IDC_EMAIL_TEMPLATE_TEXT, m_strEmailText);
    DDX_Check(dx, IDC_EMAIL_CONFIRM, Confirm);
    DDX_Check(dx, IDC_EMAIL_STOP_ON_ERROR, StopOnError);
    DDX_Check(dx, IDC_EMAIL_PAUSE_ON_SEND, PauseOnSend);
    DDX_Text(dx, IDC_EMAIL_PAUSE_EVERY, NumEmailsToWaitFor);
    DDV_MinMaxInt(dx, NumEmailsToWaitFor, 1, 999);
    DDX_Text(dx, IDC_EMAIL_PAUSE_FOR, NumSecondsToWait);
    DDV_MinMaxInt(dx, NumSecondsToWait, 1, 999);
}

BOOL CEmailCustomersPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    FillTemplateList(m_nCurrentTemplate);
    return TRUE;
}

BOOL CEmailCustomersPage::OnSetActive() {
    if (m_onActivated) {
        if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent())) m_onActivated(sheet->GetPageIndex(this));
    }
    return CPropertyPage::OnSetActive();
}

void CEmailCustomersPage::OnOK() {
    if (!UpdateData(TRUE)) return;
    try {
        SaveTemplates();
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

int CEmailCustomersPage::GetSelectedTemplate() const {
    if (!m_list.m_hWnd) return -1;
    const int sel = m_list.GetCurSel();
    if (sel < 0) return -1;
    // The item data is the index FillTemplateList stored. The range check turns a failed lookup,
    // which gives -1, or an index past the count into no selection.
    const int index = static_cast<int>(m_list.GetItemData(sel));
    return index >= 0 && index < m_nTemplateCount ? index : -1;
}

void CEmailCustomersPage::FillTemplateList(int index) {
    m_list.ResetContent();
    for (int i = 0; i < m_nTemplateCount; ++i) {
        const int item = m_list.AddString(m_Templates[static_cast<size_t>(i)].Name);
        m_list.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    m_list.SetCurSel(index);
    // OnSelChange returns early when nothing is selected, for example with an empty list, so
    // UpdateControls is called again here to disable Edit and Delete.
    OnSelChange();
    UpdateControls();
}

void CEmailCustomersPage::OnSelChange() {
    const int index = GetSelectedTemplate();
    if (index < 0) return;
    // Reads the fields before they are written back: otherwise UpdateData(FALSE) would undo typed
    // options and put the selection back to the old m_nSelected.
    UpdateData(TRUE);
    m_strEmailText = GetTemplateText(index);
    UpdateData(FALSE);
    UpdateControls();
}

void CEmailCustomersPage::UpdateControls() {
    const int index = GetSelectedTemplate();
    GetDlgItem(IDC_EMAIL_TEMPLATE_NEW)->EnableWindow(m_list.GetCount() < EMAIL_MAX_TEMPLATES);
    GetDlgItem(IDC_EMAIL_TEMPLATE_DELETE)->EnableWindow(index >= 0 && !m_Templates[static_cast<size_t>(index)].Sample);
    GetDlgItem(IDC_EMAIL_TEMPLATE_EDIT)->EnableWindow(index >= 0);
    // Reads the check box itself, not PauseOnSend, because a click changes the box before any data
    // exchange.
    const BOOL batches = IsDlgButtonChecked(IDC_EMAIL_PAUSE_ON_SEND) == BST_CHECKED;
    for (int id : {IDC_EMAIL_PAUSE_EVERY_LABEL, IDC_EMAIL_PAUSE_EVERY, IDC_EMAIL_PAUSE_FOR_LABEL, IDC_EMAIL_PAUSE_FOR,
                   IDC_EMAIL_SECONDS_LABEL})
        GetDlgItem(id)->EnableWindow(batches);
}

void CEmailCustomersPage::OnNew() {
    try {
        if (m_nTemplateCount >= EMAIL_MAX_TEMPLATES || !g_editor) return;
        CEmailTemplate t;
        if (!g_editor(this, t)) return;
        AddTemplate(t);
        FillTemplateList(m_nTemplateCount - 1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailCustomersPage::OnEdit() {
    try {
        const int index = GetSelectedTemplate();
        if (index < 0 || !g_editor) return;
        CEmailTemplate& stored = m_Templates[static_cast<size_t>(index)];
        // The editor works on a copy, so leaving it without OK keeps the stored template as it
        // was.
        CEmailTemplate copy = stored;
        if (!g_editor(this, copy)) return;
        copy.Sample = stored.Sample;  // not the editor's to change
        stored = copy;
        FillTemplateList(m_list.GetCurSel());
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailCustomersPage::OnDelete() {
    try {
        const int index = GetSelectedTemplate();
        if (index < 0) return;
        if (AfxMessageBox("Are you sure that you want to delete this template?", MB_YESNOCANCEL | MB_ICONQUESTION) !=
            IDYES)
            return;
        const int position = m_list.GetCurSel();
        DeleteTemplate(index);
        // With no template left OnSelChange does not replace the text, so the deleted one's text
        // is cleared here.
        m_strEmailText.Empty();
        UpdateData(FALSE);
        // The selection stays at the same position or moves to the new last one: after position 2,
        // the last of three, is deleted the count is 2, so 1 is selected; after the only one is
        // deleted, -1 selects nothing.
        FillTemplateList(position < m_nTemplateCount ? position : m_nTemplateCount - 1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailCustomersPage::OnSetupEmail() {
    try {
        CEmailSetupDlg dlg(REG_PRODUCT_TVLO, m_strSiteName, true, 0, this);
        dlg.m_strSiteDatabaseLocation = GetSiteDatabaseLocation(true);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailCustomersPage::OnTestSend() {
    try {
        const int index = GetSelectedTemplate();
        // The page passes itself as the store, so the test sees edits that OnOK has not saved yet.
        if (index >= 0 && g_tester) g_tester(this, *this, index);
    } catch (...) {
        ReportCurrentException();
    }
}
