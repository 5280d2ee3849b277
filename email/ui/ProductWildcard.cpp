// The "Product Search" page of the mailing-list sheet over its settings record.
#include "email/ui/ProductWildcard.h"

#include "core/ErrorReport.h"
#include "email/ui/MailingListSheetResources.h"

// Edits the product search settings inherited from CProductSearchSettings, which the constructor
// loads so that a condition can be built even if the page is never opened. Once the page has been
// shown, GetCondition and SaveSettings first pull the controls into those members. The two radio
// handlers only change the label beside the term.
BEGIN_MESSAGE_MAP(CProductWildcard, CPropertyPage)
ON_BN_CLICKED(IDC_PW_BY_NAME, OnByName)
ON_BN_CLICKED(IDC_PW_BY_REFERENCE, OnByReference)
ON_BN_CLICKED(IDC_PW_RESET, OnReset)
END_MESSAGE_MAP()

CProductWildcard::CProductWildcard() : CPropertyPage(IDD_ML_PRODUCT_SEARCH) {
    RegisterMailingListSheetResources();
    try {
        // A failed read is reported here and not passed on, so the sheet that holds this page as a
        // member can still be built.
        LoadSettings();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductWildcard::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PW_MATCH, m_cmbMatch);
    DDX_Text(dx, IDC_PW_LABEL, m_strLabel);
    DDX_Text(dx, IDC_PW_TERM, m_strTerm);
    DDX_Check(dx, IDC_PW_EXCLUDE, m_bExclude);
    DDX_Radio(dx, IDC_PW_BY_REFERENCE, m_nSearchBy);
    DDX_CBIndex(dx, IDC_PW_MATCH, m_nMatch);
    // DDX_Radio gives -1 when no button is selected; 0, search by reference, takes its place.
    if (dx->m_bSaveAndValidate && m_nSearchBy < 0) m_nSearchBy = 0;
}

BOOL CProductWildcard::OnInitDialog() {
    try {
        // The choices exist before the base exchanges the chosen index.
        if (CWnd* match = GetDlgItem(IDC_PW_MATCH))
            for (const char* item : {"Contains", "Starts With", "Equals", "Ends With"})
                match->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        m_strLabel = m_nSearchBy == 1 ? "Name:" : "Ref:";
        CPropertyPage::OnInitDialog();
        m_bShown = m_bMaySave = true;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CProductWildcard::OnByName() {
    // Reads the controls first; otherwise the UpdateData(FALSE) below would overwrite a term just
    // typed with the older member value.
    UpdateData(TRUE);
    m_strLabel = "Name:";
    UpdateData(FALSE);
}

void CProductWildcard::OnByReference() {
    UpdateData(TRUE);
    m_strLabel = "Ref:";
    UpdateData(FALSE);
}

void CProductWildcard::OnReset() {
    m_strTerm.Empty();
    m_bExclude = FALSE;
    m_nSearchBy = 0;
    m_strLabel = "Ref:";
    m_nMatch = PRODUCT_MATCH_CONTAINS;
    UpdateData(FALSE);
}

bool CProductWildcard::GetCondition(const CDatabase& db, CString& condition, bool& exclude) {
    condition.Empty();
    try {
        if (m_bShown && m_hWnd) UpdateData(TRUE);
        condition = CProductSearchSettings::GetCondition(db, exclude);
    } catch (...) {
        ReportCurrentException();
    }
    return true;
}

void CProductWildcard::SaveSettings() {
    try {
        // A page never shown cannot have been edited, so the stored settings stay untouched.
        if (!m_bShown) return;
        if (m_hWnd) UpdateData(TRUE);
        WriteSettings();
    } catch (...) {
        ReportCurrentException();
    }
}
