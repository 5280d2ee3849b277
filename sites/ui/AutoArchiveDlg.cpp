// The Auto Archive Orders dialog.
#include "sites/ui/AutoArchiveDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "sites/ui/ArchiveSiteList.h"
#include "sites/ui/SitesResources.h"

namespace {
// The dialog edits the settings for automatic archiving and hands them back in its public members.
// The caller sets m_nAgeCode and the other members before DoModal; OnInitDialog turns the code
// into a button index, and OnOK turns the index back. The position of a code in this array is the
// index of its radio button, so the two orders must match.
const int kAgeCodes[] = {32, 33, 34, 35, 36, 40, 41};
}

BEGIN_MESSAGE_MAP(CAutoArchiveDlg, CDialog)
ON_BN_CLICKED(IDC_AUTO_ARCHIVE_ON, OnAutoArchive)
ON_BN_CLICKED(IDC_ARCHIVE_NEW_SITE, OnNewSite)
END_MESSAGE_MAP()

CAutoArchiveDlg::CAutoArchiveDlg(const CString& location, const CString& currentSite, CWnd* parent)
    : CDialog(IDD_AUTO_ARCHIVE, parent), m_strLocation(location), m_strCurrentSite(currentSite) {
    RegisterSitesResources();
    try {
        g_nErrorCode = -1028;
        CRegistryKey reg;
        m_nMaximum = reg.ReadInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 1000);
        m_server = ReadSiteServerOptions();
    } catch (...) {
        ReportCurrentException();
    }
}

// Index 5 gives code 40. An index outside the array, such as the -1 of no selected button, gives
// 35.
int CAutoArchiveDlg::AgeCodeOfIndex(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kAgeCodes)) ? kAgeCodes[index] : 35;
}

// The reverse search: code 40 gives index 5, and a code that is not in the array selects the first
// button.
int CAutoArchiveDlg::IndexOfAgeCode(int code) {
    for (size_t i = 0; i < std::size(kAgeCodes); ++i)
        if (kAgeCodes[i] == code) return static_cast<int>(i);
    return 0;
}

void CAutoArchiveDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ARCHIVE_SITE_LIST, m_siteList);
    DDX_Radio(dx, IDC_AUTO_ARCHIVE_AGE_FIRST, m_nAge);
    DDX_Check(dx, IDC_AUTO_ARCHIVE_NO_ASK, m_nNoAsk);
    DDX_Check(dx, IDC_AUTO_ARCHIVE_ON, m_nAutomatic);
    DDX_Check(dx, IDC_ARCHIVE_OVERWRITE, m_nOverwrite);
    // The site is read only while saving and only with a selection; otherwise m_strChosenSite
    // keeps the name it had.
    if (dx->m_bSaveAndValidate && m_siteList.GetCurSel() >= 0)
        m_siteList.GetText(m_siteList.GetCurSel(), m_strChosenSite);
    DDX_Text(dx, IDC_AUTO_ARCHIVE_DAYS, m_nDays);
    // A range check must directly follow the exchange of its own edit, because a failure puts the
    // focus on the control exchanged last.
    DDV_MinMaxInt(dx, m_nDays, 1, 365);
    DDX_Text(dx, IDC_AUTO_ARCHIVE_MAX, m_nMaximum);
    DDV_MinMaxInt(dx, m_nMaximum, 10, 10000);
}

BOOL CAutoArchiveDlg::OnInitDialog() {
    try {
        g_nErrorCode = -1030;
        // The index must be set before the base call, which writes the members to the controls and
        // attaches m_siteList for the filling below.
        m_nAge = IndexOfAgeCode(m_nAgeCode);
        CDialog::OnInitDialog();
        UpdateControls();
        FillSiteList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CAutoArchiveDlg::UpdateControls() {
    try {
        g_nErrorCode = -1031;
        bool on = m_nAutomatic != 0;
        for (int id : {IDC_AUTO_ARCHIVE_AGE_GROUP, IDC_AUTO_ARCHIVE_DAYS_LABEL, IDC_AUTO_ARCHIVE_DAYS,
                       IDC_AUTO_ARCHIVE_MAX, IDC_AUTO_ARCHIVE_DAYS_AFTER, IDC_ARCHIVE_SITE_LABEL, IDC_ARCHIVE_SITE_LIST,
                       IDC_ARCHIVE_OVERWRITE, IDC_AUTO_ARCHIVE_NO_ASK})
            GetDlgItem(id)->EnableWindow(on);
        for (int id = IDC_AUTO_ARCHIVE_AGE_FIRST; id <= IDC_AUTO_ARCHIVE_AGE_LAST; ++id)
            GetDlgItem(id)->EnableWindow(on);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutoArchiveDlg::OnAutoArchive() {
    g_nErrorCode = -1033;
    // Only the tick: a value out of range elsewhere must not undo the click.
    m_nAutomatic = IsDlgButtonChecked(IDC_AUTO_ARCHIVE_ON) ? 1 : 0;
    UpdateControls();
}

void CAutoArchiveDlg::FillSiteList() {
    FillArchiveSiteList(m_siteList, m_strLocation, m_strCurrentSite, m_server, m_strChosenSite);
}

void CAutoArchiveDlg::OnNewSite() {
    try {
        AskForArchiveSite(this, m_strLocation, m_server, m_strChosenSite);
        // After a successful creation m_strChosenSite holds the new name, so the refilled list
        // selects it.
        FillSiteList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutoArchiveDlg::OnOK() {
    try {
        g_nErrorCode = -1032;
        // A number out of range leaves the dialog open with nothing stored.
        if (!UpdateData(TRUE)) return;
        m_nAgeCode = AgeCodeOfIndex(m_nAge);
        CRegistryKey reg;
        // Only the maximum goes to the registry here, where the constructor reads it next time.
        // The caller takes the other values from the members.
        reg.WriteDWord(REG_PRODUCT_TVLO, "", "AutoArchiveMax", m_nMaximum);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
