// The "Options" page of the mailing-list sheet over the export's options record.
#include "email/ui/AdditionalSettings.h"

#include "core/ErrorReport.h"
#include "email/ui/MailingListSheetResources.h"

// The page edits option values it inherits: the constructor loads them, DoDataExchange moves them
// to and from the controls, and SaveSettings writes them back. A click on a unique field or the
// dummy box passes through one handler, which reads the controls, enables the dependent ones and
// renews the key rule. Reading and saving wait for m_bControlsReady.
BEGIN_MESSAGE_MAP(CAdditionalSettings, CPropertyPage)
ON_BN_CLICKED(IDC_AO_UNIQUE_EMAIL, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_UNIQUE_POSTCODE, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_UNIQUE_NAME, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_UNIQUE_ORDER, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_UNIQUE_EMAIL_POSTCODE, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_UNIQUE_EMAIL_ORDER, OnUniqueFieldClicked)
ON_BN_CLICKED(IDC_AO_USE_DUMMY, OnUniqueFieldClicked)
END_MESSAGE_MAP()

CAdditionalSettings::CAdditionalSettings() : CPropertyPage(IDD_ML_OPTIONS) {
    RegisterMailingListSheetResources();
    try {
        LoadSettings();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAdditionalSettings::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, IDC_AO_OVERWRITE, m_nAppend);
    DDX_Check(dx, IDC_AO_INCLUDE_DATE, m_bIncludeDate);
    DDX_Check(dx, IDC_AO_INCLUDE_SITE, m_bIncludeSite);
    DDX_Check(dx, IDC_AO_INCLUDE_HEADER, m_bIncludeHeader);
    int unique = UniqueField();
    DDX_Radio(dx, IDC_AO_UNIQUE_EMAIL, unique);
    // The radio works on a local copy, and having no button selected (-1) is stored as the first
    // choice, 0.
    if (dx->m_bSaveAndValidate) m_nUniqueField = unique < 0 ? 0 : unique;
    DDX_Check(dx, IDC_AO_USE_DUMMY, m_bUseDummy);
    DDX_Text(dx, IDC_AO_DUMMY1, m_strDummy[0]);
    DDX_Text(dx, IDC_AO_DUMMY2, m_strDummy[1]);
    DDX_Text(dx, IDC_AO_DUMMY3, m_strDummy[2]);
    DDX_Check(dx, IDC_AO_ONLY_DUMMY_OR_BLANK, m_bOnlyDummyOrBlank);
    if (dx->m_bSaveAndValidate && m_nAppend < 0) m_nAppend = 0;
}

BOOL CAdditionalSettings::OnInitDialog() {
    try {
        CPropertyPage::OnInitDialog();
        UpdateControls();
        // This is set last, so after a failed start the loaded options are neither overwritten
        // from half-ready controls nor saved.
        m_bControlsReady = true;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CAdditionalSettings::UpdateControls() {
    if (!m_hWnd) return;
    // Unique choices from 4 on use the dummy options. The three dummy texts also need the box
    // ticked, so choice 2 disables them even with a tick.
    const bool fallback = UniqueField() >= 4;
    const bool dummies = fallback && IsDlgButtonChecked(IDC_AO_USE_DUMMY) == BST_CHECKED;
    for (int id : {IDC_AO_USE_DUMMY, IDC_AO_ONLY_DUMMY_OR_BLANK})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(fallback);
    for (int id : {IDC_AO_DUMMY1, IDC_AO_DUMMY2, IDC_AO_DUMMY3})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(dummies);
}

void CAdditionalSettings::ReadControls() {
    if (m_bControlsReady && m_hWnd) UpdateData(TRUE);
}

void CAdditionalSettings::OnUniqueFieldClicked() {
    try {
        // The members must be read first, because the key rule is derived from them and would
        // otherwise follow the previous choice.
        UpdateData(TRUE);
        UpdateControls();
        ApplyUniqueFieldRule();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAdditionalSettings::SaveSettings() {
    try {
        // A page that was never opened has no changes to store.
        if (!m_bControlsReady) return;
        ReadControls();
        WriteSettings();
    } catch (...) {
        ReportCurrentException();
    }
}
