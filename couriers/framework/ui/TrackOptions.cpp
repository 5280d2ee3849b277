// CTrackOptions: the "Track Online" page of the main window's options sheet.
#include "couriers/framework/ui/TrackOptions.h"

#include "core/ErrorReport.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/ui/TrackOrdersResources.h"
#include "couriers/framework/ui/TrackingHtmlDlg.h"
#include "platform/ui/FileDialog.h"
#include "views/OptionsSheetState.h"

// Edits the online tracking settings and starts the work done with them: purging the uploaded
// pages, showing the HTML snippet and running a tracking upload. LoadSettings fills m_settings
// from the store, ShowValues puts it into the controls, and OnOK takes it back, checks it and
// saves it. The password box shows a mask instead of the stored password, so two flags work
// together: m_bFilling marks changes made by the page, and m_bPasswordChanged records one made by
// the user.
BEGIN_MESSAGE_MAP(CTrackOptions, CPropertyPage)
ON_BN_CLICKED(IDC_TO_BROWSE_TEMPLATE, OnBrowseTemplate)
ON_BN_CLICKED(IDC_TO_BROWSE_TEMPLATE2, OnBrowseTemplate2)
ON_BN_CLICKED(IDC_TO_PURGE, OnPurge)
ON_EN_CHANGE(IDC_TO_PASSWORD, OnPasswordChanged)
ON_BN_CLICKED(IDC_TO_SHOW_HTML, OnShowHtml)
END_MESSAGE_MAP()

namespace {
const COLORREF kNoteColour = RGB(255, 255, 151);
}  // namespace

CTrackOptions::CTrackOptions() : CPropertyPage(IDD_TRACK_OPTIONS) {
    RegisterTrackOrdersResources();
    LoadSettings();
}

// Resets the password box along with the settings: the box gets the mask again and counts as
// unedited, while the loaded password stays in m_settings.
void CTrackOptions::LoadSettings() {
    try {
        g_nErrorCode = -12321;
        m_bPasswordChanged = false;
        m_strPasswordBox = TVLO_TRACK_PASSWORD_MASK;
        m_settings.Load();
    } catch (...) {
        ReportCurrentException();
    }
}

void CTrackOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // The check boxes need ints, so the three bools pass through locals and are copied back at the
    // end.
    int confirm = m_settings.bConfirmEachOrder, passive = m_settings.bPassiveFtp, memo = m_settings.bSetMemo;
    DDX_Check(dx, IDC_TO_CONFIRM_EACH, confirm);
    DDX_Text(dx, IDC_TO_FTP_SERVER, m_settings.strFtpServer);
    DDX_Check(dx, IDC_TO_PASSIVE, passive);
    DDX_Text(dx, IDC_TO_FTP_DIRECTORY, m_settings.strFtpDirectory);
    DDX_Text(dx, IDC_TO_USERNAME, m_settings.strUserName);
    DDX_Text(dx, IDC_TO_PASSWORD, m_strPasswordBox);
    DDX_Text(dx, IDC_TO_WEBSITE, m_settings.strWebsite);
    DDX_Text(dx, IDC_TO_TEMPLATE, m_settings.strTemplate);
    DDX_Text(dx, IDC_TO_TEMPLATE2, m_settings.strTemplate2);
    DDX_Check(dx, IDC_TO_SET_MEMO, memo);
    DDX_Text(dx, IDC_TO_MEMO_VALUE, m_settings.strMemoValue);
    m_settings.bConfirmEachOrder = confirm != 0;
    m_settings.bPassiveFtp = passive != 0;
    m_settings.bSetMemo = memo != 0;
}

BOOL CTrackOptions::OnInitDialog() {
    try {
        g_nErrorCode = -12322;
        CPropertyPage::OnInitDialog();
        m_siteNote.SubclassDlgItem(IDC_TO_SITE_NOTE, this);
        m_directoryNote.SubclassDlgItem(IDC_TO_DIRECTORY_NOTE, this);
        m_showHtml.SubclassDlgItem(IDC_TO_SHOW_HTML, this);
        m_siteNote.SetBackgroundColour(kNoteColour, false);
        m_directoryNote.SetBackgroundColour(kNoteColour, false);
        m_directoryNote.SetWindowText(
            "The directory must only be used for Order Tracking (i.e. create a new directory) and must not be your "
            "main directory (e.g. website root directory). Make sure that only YOU have permission to write to and "
            "browse the directory. (Otherwise anyone can see the number of orders that you have)");
        // Comes after the base call, whose filling of the password box can raise a change message
        // while m_bFilling is not set; loading again clears the edited flag.
        LoadSettings();
        ShowValues();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CTrackOptions::ShowValues() {
    // Filling the password box is no edit of the password.
    m_bFilling = true;
    try {
        UpdateData(FALSE);
    } catch (...) {
        // The flag must be cleared on failure as well, or later typing in the password box would
        // go unnoticed; the exception then goes on to the caller.
        m_bFilling = false;
        throw;
    }
    m_bFilling = false;
}

void CTrackOptions::OnOK() {
    try {
        g_nErrorCode = -12323;
        if (!UpdateData(TRUE)) return;
        // A secure address is as good as a plain one.
        if (!IsTrackingWebsiteValid(m_settings.strWebsite)) {
            AfxMessageBox("The Website address for Order Tracking Details must start with 'http://' or 'https://'",
                          MB_OK);
            return;
        }
        // Without an edit the box holds the mask, and copying it would store the mask as the
        // password.
        if (m_bPasswordChanged) m_settings.strPassword = m_strPasswordBox;
        m_settings.Save();
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CTrackOptions::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

// The change message also comes when the program sets the text, so changes during ShowValues are
// left out. Once set, the edited flag stays until LoadSettings runs.
void CTrackOptions::OnPasswordChanged() {
    if (!m_bFilling) m_bPasswordChanged = true;
}

// path refers to a member of m_settings, so the chosen file goes straight into the settings; it is
// stored when the page's OnOK saves them.
void CTrackOptions::BrowseTemplate(CString& path) {
    try {
        g_nErrorCode = -12324;
        // Takes what was typed into m_settings first, as ShowValues below refills the whole page
        // and would otherwise undo it. This also brings path up to date for the chooser.
        UpdateData(TRUE);
        CFileDialog chooser(TRUE, "*.html, *.*", path.IsEmpty() ? nullptr : static_cast<const char*>(path),
                            OFN_FILEMUSTEXIST, "HTML Files (*.html)|*.html|All Files (*.*)|*.*|", this);
        if (chooser.DoModal() != IDOK) return;
        path = chooser.GetPathName();
        ShowValues();
    } catch (...) {
        ReportCurrentException();
    }
}

void CTrackOptions::OnBrowseTemplate() { BrowseTemplate(m_settings.strTemplate); }

void CTrackOptions::OnBrowseTemplate2() { BrowseTemplate(m_settings.strTemplate2); }

void CTrackOptions::OnShowHtml() {
    try {
        g_nErrorCode = -12325;
        // The snippet is built from the address and the second template as they stand on the page,
        // saved or not.
        UpdateData(TRUE);
        CTrackingHtmlDlg html(m_settings.strWebsite, m_settings.strTemplate2, this);
        html.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CTrackOptions::OnPurge() {
    try {
        g_nErrorCode = -12326;
        // No, Cancel and closing the box leave the server's files alone.
        if (AfxMessageBox("Are you sure that you want to remove all of the tracking files from your server?",
                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        CWnd* log = GetDlgItem(IDC_TO_LOG);
        CStringArray lines;
        // The purge gets a null window when the log control is not found, and fills lines for the
        // results dialog below.
        PurgeTrackingPages(m_settings, log ? log->m_hWnd : nullptr, lines);
        CResultsDlg results(&lines, "Order Details removal", this);
        results.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CTrackOptions::SendTrackingDetails(const CString& orderList, const CTrackingPrintSettings& print,
                                        HWND logListBox, long selectedCount, CWnd* parent) {
    try {
        g_nErrorCode = -12327;
        CStringArray lines;
        // The leading :: picks the free function, which this method's own name hides here.
        const bool ran = ::SendTrackingDetails(orderList, print, logListBox, selectedCount, lines);
        // Done whether or not the run took place, so m_settings holds the stored values again and
        // the password box counts as unedited.
        LoadSettings();
        if (!ran) return;
        CResultsDlg results(&lines, "Order tracking results", parent);
        results.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
