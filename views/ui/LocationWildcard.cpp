// The mailing list's "Location Search" page: its controls over the settings record.
#include "views/ui/LocationWildcard.h"

#include "core/ErrorReport.h"
#include "platform/ui/ComboBox.h"
#include "views/ui/MailingListSearchResources.h"

namespace {
// Keeps a settings record and the page's controls in step: WriteControls fills the page,
// ReadControls takes it back, and the search condition is built from the record alone. Positions
// in this array are the record's search column numbers, so its order must match them. m_bShown
// marks that the controls have been filled once; before that the record is used as loaded.
const int kSearchRadios[] = {IDC_MLW_POSTCODE, IDC_MLW_COUNTRY, IDC_MLW_TOWN, IDC_MLW_COUNTY};
}  // namespace

BEGIN_MESSAGE_MAP(CLocationWildcard, CPropertyPage)
ON_BN_CLICKED(IDC_MLW_POSTCODE, OnSearchBy)
ON_BN_CLICKED(IDC_MLW_COUNTRY, OnSearchBy)
ON_BN_CLICKED(IDC_MLW_TOWN, OnSearchBy)
ON_BN_CLICKED(IDC_MLW_COUNTY, OnSearchBy)
ON_BN_CLICKED(IDC_MLW_RESET, OnResetButton)
END_MESSAGE_MAP()

CLocationWildcard::CLocationWildcard() : CPropertyPage(IDD_ML_LOCATION_WILDCARD) {
    RegisterMailingListSearchResources();
}

BOOL CLocationWildcard::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    try {
        CWnd* list = GetDlgItem(IDC_MLW_COMPARISON);
        // Added in index order, because the selected row number is stored directly as the
        // comparison number.
        for (int i = 0; i < CLocationWildcardSettings::COMPARISONS; ++i)
            list->SendMessage(CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(CLocationWildcardSettings::GetComparisonText(i)));
        WriteControls();
        // Set only once the controls hold the record's values; earlier, a data exchange could
        // overwrite loaded settings with blank controls.
        m_bShown = TRUE;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CLocationWildcard::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate && m_bShown) ReadControls();
}

void CLocationWildcard::WriteControls() {
    SetDlgItemText(IDC_MLW_TERM, m_settings.m_strTerm);
    CheckDlgButton(IDC_MLW_EXCLUDE, m_settings.m_bExclude ? BST_CHECKED : BST_UNCHECKED);
    // Each radio is written, not just the chosen one, since CheckDlgButton does not clear the
    // others in the group.
    for (int i = 0; i < CLocationWildcardSettings::SEARCH_COLUMNS; ++i)
        CheckDlgButton(kSearchRadios[i], i == m_settings.m_nSearchBy ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_MLW_COMPARISON)->SendMessage(CB_SETCURSEL, m_settings.m_nComparison);
    SetDlgItemText(IDC_MLW_TERM_CAPTION, CLocationWildcardSettings::GetTermCaption(m_settings.m_nSearchBy));
}

void CLocationWildcard::ReadControls() {
    m_settings.m_strTerm = GetDlgItemTextString(IDC_MLW_TERM);
    m_settings.m_bExclude = IsDlgButtonChecked(IDC_MLW_EXCLUDE) != 0;
    // With no radio ticked, the previous search column stays.
    for (int i = 0; i < CLocationWildcardSettings::SEARCH_COLUMNS; ++i)
        if (IsDlgButtonChecked(kSearchRadios[i])) m_settings.m_nSearchBy = i;
    // CB_GETCURSEL gives -1 when nothing is selected; that is stored as 0, the first comparison.
    const int comparison = static_cast<int>(GetDlgItem(IDC_MLW_COMPARISON)->SendMessage(CB_GETCURSEL));
    m_settings.m_nComparison = comparison < 0 ? 0 : comparison;
}

void CLocationWildcard::OnSearchBy() {
    try {
        ReadControls();
        SetDlgItemText(IDC_MLW_TERM_CAPTION, CLocationWildcardSettings::GetTermCaption(m_settings.m_nSearchBy));
    } catch (...) {
        ReportCurrentException();
    }
}

void CLocationWildcard::OnResetButton() {
    try {
        m_settings.Reset();
        WriteControls();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CLocationWildcard::BuildCondition(CString& condition, bool& exclude) {
    try {
        // The record can outlive the page's window, so the controls are read only while the window
        // exists; otherwise the values last read are used.
        if (m_bShown && m_hWnd) ReadControls();
        return m_settings.BuildCondition(condition, exclude);
    } catch (...) {
        ReportCurrentException();
        // After a failure the caller gets an empty condition, the same text as for an empty search
        // term.
        condition.Empty();
        return true;
    }
}

void CLocationWildcard::SaveSettings() {
    if (!m_bShown) return;
    try {
        if (m_bShown && m_hWnd) ReadControls();
        m_settings.SaveSettings();
    } catch (...) {
        ReportCurrentException();
    }
}
