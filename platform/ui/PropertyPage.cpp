// Property pages: built from their template inside the sheet's window, answering
// the sheet's notifications through their virtual functions.
#include "platform/ui/PropertyPage.h"

#include <QDialog>

#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiInternal.h"

// Builds a dialog template as a child of a property sheet's window and turns the sheet's PSN
// notifications into calls of the page's virtual functions. The sheet calls CreatePageWindow when
// it first shows the page; after that WM_NOTIFY reaches OnNotify, which translates what the
// virtuals return into the codes the sheet reads. In the other direction the page sends messages
// to m_hParent, which CreatePageWindow sets and DestroyPageWindow clears.
BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT templateId, const char* caption) : CDialog(templateId) {
    Construct(templateId, caption);
}

CPropertyPage::~CPropertyPage() {
    // The sheet holds plain pointers to its pages, so a page that dies before its sheet has to
    // leave that list first.
    if (CPropertySheet* sheet = dynamic_cast<CPropertySheet*>(GetParent())) sheet->RemovePage(this);
    DestroyPageWindow();
}

void CPropertyPage::Construct(UINT templateId, const char* caption) {
    m_nIDTemplate = templateId;
    m_strCaption = caption ? caption : "";
    m_psp = PROPSHEETPAGE{sizeof(PROPSHEETPAGE), PSP_DEFAULT, templateId, nullptr, nullptr, nullptr, 0};
    if (caption) {
        m_psp.dwFlags |= PSP_USETITLE;
        // The title points into m_strCaption, so changing that string means setting this pointer
        // again.
        m_psp.pszTitle = m_strCaption.GetString();
    }
}

CString CPropertyPage::GetPageTitle() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return m_psp.pszTitle;
    const DialogTemplateData* t = FindDialogTemplate(m_nIDTemplate);
    return t && t->caption ? CString(t->caption) : CString();
}

void CPropertyPage::SetModified(BOOL changed) {
    m_bModified = changed != FALSE;
    // The sheet recognises the page by this window handle; without a parent only the flag above
    // changes.
    if (m_hParent) ::SendMessage(m_hParent, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
    return m_hParent ? ::SendMessage(m_hParent, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

void CPropertyPage::CancelToClose() {
    if (m_hParent) ::SendMessage(m_hParent, PSM_CANCELTOCLOSE, 0, 0);
}

// Shown again: the controls show the members (the first time OnInitDialog has done it).
BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive) m_bFirstSetActive = false;
    else UpdateData(FALSE);
    return TRUE;
}

// FALSE from the data exchange reaches the sheet as a nonzero answer to PSN_KILLACTIVE and keeps
// this page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// OK and Cancel belong to the sheet (Enter and Esc inside the page reach it here).
BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A page with its own control of that id keeps the command for itself.
    if ((id == IDOK || id == IDCANCEL) && m_hParent && !GetDlgItem(static_cast<int>(id))) {
        ::SendMessage(m_hParent, WM_COMMAND, wParam, 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr || !m_hParent || hdr->hwndFrom != m_hParent) return CDialog::OnNotify(wParam, lParam, result);
    switch (hdr->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    // The sheet reads nonzero as a refusal, so the virtual's TRUE for consent is inverted here, as
    // it is for PSN_QUERYCANCEL and PSN_WIZFINISH.
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; return TRUE;
    // A refusing page is not brought to the front: that would take PSNRET_INVALID.
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_WIZBACK: *result = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *result = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *result = OnWizardFinish() ? FALSE : TRUE; return TRUE;
    case PSN_HELP: {
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        info.hItemHandle = m_hWnd;
        SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        *result = 0;
        return TRUE;
    }
    default: return CDialog::OnNotify(wParam, lParam, result);
    }
}

bool CPropertyPage::CreatePageWindow(CPropertySheet* sheet) {
    if (!BuildFromTemplate(m_nIDTemplate, sheet)) return false;
    // A child of the sheet's window, no window of its own.
    m_pWidget->setParent(sheet->GetWidget(), Qt::Widget);
    m_pWidget->setAutoFillBackground(true);
    m_dwStyle = (m_dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)) | WS_CHILD;
    m_hParent = sheet->m_hWnd;
    // OnInitDialog below fills the controls, so the first OnSetActive skips its own
    // UpdateData(FALSE). The flag is set on each creation because a page's window can be destroyed
    // and built again.
    m_bFirstSetActive = true;
    m_pWidget->hide();
    OnInitDialog();
    return true;
}

void CPropertyPage::DestroyPageWindow() {
    // WM_DESTROY goes out while the controls still exist, so a handler can still read them.
    if (m_hWnd) SendMessage(WM_DESTROY);
    DestroyControls();
    if (m_pWidget) {
        QWidget* w = m_pWidget;
        DetachWidget();
        delete w;
    }
    m_hParent = nullptr;
}

CPropertyPageEx::CPropertyPageEx(UINT templateId, const char* caption, const char* headerTitle,
                                 const char* headerSubTitle)
    : CPropertyPage(templateId, caption) {
    m_strHeaderTitle = headerTitle ? headerTitle : "";
    m_strHeaderSubTitle = headerSubTitle ? headerSubTitle : "";
    if (headerTitle) {
        m_psp.dwFlags |= PSP_USEHEADERTITLE;
        m_psp.pszHeaderTitle = m_strHeaderTitle.GetString();
    }
    if (headerSubTitle) {
        m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
        m_psp.pszHeaderSubTitle = m_strHeaderSubTitle.GetString();
    }
}
