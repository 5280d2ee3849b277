// The "Email setup" dialog that edits the e-mail server settings.
#include "email/ui/EmailSetupDlg.h"

#include "connectors/shopfiles/ShopSitePaths.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/SharedConstants.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/SendLogsDlg.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "email/SenderPlaceholders.h"
#include "email/ui/EmailResources.h"
#include "email/ui/EmailTemplateWindows.h"
#include "email/ui/MarketingExportDlg.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "platform/File.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/odbc/ConnectString.h"
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <iterator>

// Edits one CEmailServerSettings record and writes it when it passes validation. DoDataExchange
// moves the controls' values to and from the record, except the port, which waits in m_nPortText;
// UpdateControls then enables and shows controls by what the record holds. In program-site mode
// the dialog stays with the site it was given; otherwise a list of shop sites chooses whose sender
// is shown, and a change of site writes the old sender before it reads the new one. OK and the
// test button both go through ValidateAndSave.
BEGIN_MESSAGE_MAP(CEmailSetupDlg, CDialog)
ON_BN_CLICKED(IDC_EMAIL_MAPI, OnMapi)
ON_BN_CLICKED(IDC_EMAIL_SMTP, OnSmtp)
ON_BN_CLICKED(IDC_EMAIL_LOG_INFO, OnLogEmails)
ON_BN_CLICKED(IDC_EMAIL_NEED_USER, OnUserPasswordRequired)
ON_BN_CLICKED(IDC_EMAIL_SAME_SETTINGS, OnSameSettings)
ON_BN_CLICKED(IDC_EMAIL_DIFFERENT_SETTINGS, OnDifferentSettings)
ON_BN_CLICKED(IDC_EMAIL_BROWSE_LOG, OnBrowseLogFile)
ON_BN_CLICKED(IDC_EMAIL_VIEW_LOG, OnViewLog)
ON_BN_CLICKED(IDC_EMAIL_GET_SETTINGS, OnGetSettings)
ON_BN_CLICKED(IDC_EMAIL_TEST, OnTest)
ON_CBN_SELCHANGE(IDC_EMAIL_SITE_LIST, OnSiteChanged)
END_MESSAGE_MAP()

CEmailSetupDlg::CEmailSetupDlg(int ownerCode, const CString& siteName, bool programSiteMode, int secondCode,
                               CWnd* parent)
    : CDialog(IDD_EMAIL_SETUP, parent),
      m_settings(siteName),
      m_nOwnerCode(ownerCode),
      m_nSecondCode(secondCode),
      m_bProgramSiteMode(programSiteMode) {
    RegisterEmailResources();
    // The typed port is kept apart from the record so that a value out of range cannot reach
    // m_nPort before ValidateAndSave has checked it.
    m_nPortText = m_settings.m_nPort;
}

void CEmailSetupDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    CEmailServerSettings& s = m_settings;
    DDX_Control(dx, IDC_EMAIL_SITE_LIST, m_siteList);
    DDX_Radio(dx, IDC_EMAIL_MAPI, s.m_nMailType);
    DDX_Text(dx, IDC_EMAIL_HOST, s.m_strHost);
    DDX_Text(dx, IDC_EMAIL_PORT, m_nPortText);
    DDX_Text(dx, IDC_EMAIL_SENDER_NAME, s.m_strSenderName);
    DDX_Text(dx, IDC_EMAIL_REPLY_ADDRESS, s.m_strReplyAddress);
    DDX_Check(dx, IDC_EMAIL_NEED_USER, s.m_bUserNameRequired);
    DDX_Text(dx, IDC_EMAIL_USER_NAME, s.m_strUserName);
    DDX_Text(dx, IDC_EMAIL_PASSWORD, s.m_strPassword);
    DDX_Radio(dx, IDC_EMAIL_SAME_SETTINGS, s.m_nSameSettings);
    DDX_Check(dx, IDC_EMAIL_LOG_INFO, s.m_bLogEmails);
    DDX_Text(dx, IDC_EMAIL_LOG_FILE, s.m_strLogFile);
    DDX_Check(dx, IDC_EMAIL_LOG_PER_DAY, s.m_bNewLogEachDay);
    DDX_Check(dx, IDC_EMAIL_DIFFERENT_SENDER, s.m_bDifferentSender);
    DDX_CBIndex(dx, IDC_EMAIL_AUTHENTICATION, s.m_nAuthentication);
    DDX_Check(dx, IDC_EMAIL_SSL, s.m_bSSL);
    if (dx->m_bSaveAndValidate) {
        // A radio group with nothing chosen reads as its first choice.
        if (s.m_nMailType < 0) s.m_nMailType = EMAIL_TYPE_MAPI;
        if (s.m_nSameSettings < 0) s.m_nSameSettings = 0;
        // This one is a combo box index; with nothing selected it is -1 and becomes the first
        // entry.
        if (s.m_nAuthentication < 0) s.m_nAuthentication = 0;
    }
}

BOOL CEmailSetupDlg::OnInitDialog() {
    // The choices exist before the base exchanges the chosen index.
    // The template's window answers CB_ADDSTRING through its own procedure.
    if (CWnd* choices = GetDlgItem(IDC_EMAIL_AUTHENTICATION)) {
        for (const char* name : kEmailAuthenticationNames)
            choices->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    CDialog::OnInitDialog();
    if (!m_bProgramSiteMode) {
        try {
            CStringArray sites;
            CRegistryKey().EnumSubKeys(REG_PRODUCT_SELLERDECK, sites, "\\Sites");
            for (int i = 0; i < sites.GetSize(); ++i) m_siteList.AddString(sites[i]);
            // Without shop sites the dialog keeps the site it was given.
            if (m_siteList.GetCount() > 0) {
                m_siteList.SetCurSel(0);
                CString first;
                m_siteList.GetLBText(0, first);
                // The record was built for the site given to the constructor, while the list
                // starts at its first entry. If the given site is B and the list holds A and B,
                // the record moves to A, and the fields, which the base has already filled, are
                // shown again.
                if (first != m_settings.m_strSiteName) {
                    // The sender shown is the one of the site selected.
                    m_settings.m_strSiteName = first;
                    m_settings.ReadSender();
                    UpdateData(FALSE);
                }
            }
        } catch (...) {
            ReportCurrentException();
        }
    }
    UpdateControls();
    return TRUE;
}

// Decides from the record, so it reads the controls first; the click handlers rely on that to see
// the new state of their button.
void CEmailSetupDlg::UpdateControls() {
    UpdateData(TRUE);
    const CEmailServerSettings& s = m_settings;
    const bool smtp = s.m_nMailType != EMAIL_TYPE_MAPI;
    // Index 0 is the first button of the group, IDC_EMAIL_SAME_SETTINGS; index 1 is the choice of
    // different settings.
    const bool perSite = s.m_nSameSettings == 1;
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    auto show = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (int id : {IDC_EMAIL_HOST, IDC_EMAIL_PORT, IDC_EMAIL_SENDER_NAME, IDC_EMAIL_REPLY_ADDRESS, IDC_EMAIL_NEED_USER,
                   IDC_EMAIL_SAME_SETTINGS, IDC_EMAIL_DIFFERENT_SETTINGS, IDC_EMAIL_DIFFERENT_SENDER, IDC_EMAIL_SSL,
                   IDC_EMAIL_AUTHENTICATION})
        enable(id, smtp);
    enable(IDC_EMAIL_USER_NAME, smtp && s.m_bUserNameRequired);
    enable(IDC_EMAIL_PASSWORD, smtp && s.m_bUserNameRequired);
    enable(IDC_EMAIL_GET_SETTINGS, smtp && perSite);
    enable(IDC_EMAIL_SITE_LIST, smtp && perSite);
    enable(IDC_EMAIL_LOG_PER_DAY, s.m_bLogEmails);
    enable(IDC_EMAIL_LOG_FILE, s.m_bLogEmails);
    enable(IDC_EMAIL_BROWSE_LOG, s.m_bLogEmails);
    // Visibility follows the mode as well: a shop-site dialog set to MAPI shows the Get settings
    // button disabled and hides the site controls, while program-site mode hides all of these and
    // shows the different-sender box.
    const bool shopSites = !m_bProgramSiteMode;
    show(IDC_EMAIL_GET_SETTINGS, shopSites);
    show(IDC_EMAIL_SAME_SETTINGS, shopSites && smtp);
    show(IDC_EMAIL_DIFFERENT_SETTINGS, shopSites && smtp);
    show(IDC_EMAIL_SITE_LABEL, shopSites && smtp && perSite);
    show(IDC_EMAIL_SITE_LIST, shopSites && smtp && perSite);
    show(IDC_EMAIL_DIFFERENT_SENDER, m_bProgramSiteMode);
}

bool CEmailSetupDlg::ValidateAndSave() {
    if (!UpdateData(TRUE)) return false;
    // The typed port is passed in because the record still holds the old one.
    const CString problem = m_settings.Validate(m_nPortText);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK);
        return false;
    }
    // MAPI checks nothing: a port out of range keeps the stored one.
    if (m_nPortText >= 1 && m_nPortText <= 65535) m_settings.m_nPort = m_nPortText;
    try {
        // A write that throws counts as not saved, so OnOK keeps the dialog open and OnTest does
        // not start.
        m_settings.Write();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
    return true;
}

void CEmailSetupDlg::OnOK() {
    if (ValidateAndSave()) EndDialog(IDOK);
}

void CEmailSetupDlg::OnSiteChanged() {
    try {
        UpdateData(TRUE);
        // m_strSiteName still names the previous site here, so the typed sender is written to that
        // one. Changing the name first would store it under the newly chosen site. The write
        // happens at the switch and does not wait for OK.
        m_settings.WriteSender();
        const int selected = m_siteList.GetCurSel();
        if (selected >= 0) m_siteList.GetLBText(selected, m_settings.m_strSiteName);
        m_settings.ReadSender();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailSetupDlg::OnGetSettings() {
    try {
        UpdateData(TRUE);
        const CString folder =
            GetSellerDeckSitePath(m_settings.m_strSiteName, m_strSiteDatabaseLocation, "\\Sites", -1);
        const CString catalog = folder + "\\ActinicCatalog.mdb";
        // The file is checked first, so an absent catalog gives this message and no connection is
        // tried.
        if (!PathFileExists(catalog)) {
            AfxMessageBox("The shop database of the site was not found: " + catalog, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CDatabaseConnection connection(FALSE, GetDefaultConnectString() + ";" + MakeConnectPart("DBQ", catalog));
        CString value;
        // A field is replaced only when its query returns true, so otherwise what was typed stays.
        // The result is shown here but not saved until OK, the test or a change of site.
        if (connection.QueryString(CATALOG_COMPANY_NAME_QUERY, value)) m_settings.m_strSenderName = value;
        // Emptied so that the company name cannot be carried into the reply address.
        value.Empty();
        if (connection.QueryString(CATALOG_EMAIL_ADDRESS_QUERY, value)) m_settings.m_strReplyAddress = value;
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailSetupDlg::OnBrowseLogFile() {
    // Typed values are read first because UpdateData(FALSE) below rewrites the fields even when
    // the chooser is cancelled.
    UpdateData(TRUE);
    const CString current = m_settings.m_strLogFile;
    CFileDialog chooser(TRUE, "*.txt, *.*", current.IsEmpty() ? nullptr : static_cast<const char*>(current),
                        OFN_HIDEREADONLY, "Text files(*.txt)|*.txt|All Files (*.*)|*.*|", this);
    if (chooser.DoModal() == IDOK) m_settings.m_strLogFile = chooser.GetPathName();
    UpdateData(FALSE);
}

void CEmailSetupDlg::OnViewLog() {
    // The log name comes from the settings as typed, so an unsaved change already counts.
    UpdateData(TRUE);
    const CString file = m_settings.GetLogFileName();
    if (!PathFileExists(file)) {
        AfxMessageBox("There is no e-mail log yet: " + file, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The desktop's own program for the file stands for the text editor.
    CProgramsToRunDlg(file, EMAIL_LOG_VIEWER, "Select program to view log", PROGRAM_TO_RUN_OPENER, this).DoModal();
}

void CEmailSetupDlg::OnTest() {
    // The test starts from saved settings; cancelling this dialog afterwards does not take the
    // save back.
    if (!ValidateAndSave()) return;
    const CEmailServerSettings& s = m_settings;
    // The automation hands both texts on as entered, placeholders and all.
    const bool fill = GetProgramProfile() != ProgramProfile::Automation;
    CTestEmailSettingsDlg test(s.m_nMailType, s.GetServerName(), s.GetPort(),
                               fill ? FillSenderPlaceholders(s.GetSenderName()) : s.GetSenderName(),
                               fill ? FillSenderPlaceholders(s.GetReplyAddress()) : s.GetReplyAddress(),
                               s.GetUserName(), s.GetPassword(), s.GetAuthenticationMethod(), s.GetSSL(), this);
    test.DoModal();
}

// ---- the Send Log Files dialog's "Setup Email" ----

namespace {
// Opens the dialog in program-site mode, so the site list stays hidden and the settings are those
// of the current site.
INT_PTR RunEmailSetupForCurrentSite(CWnd* parent) {
    CEmailSetupDlg dlg(REG_PRODUCT_TVLO, GetCurrentSiteName(), true, 0, parent);
    dlg.m_strSiteDatabaseLocation = GetSiteDatabaseLocation(true);
    return dlg.DoModal();
}
}  // namespace

void InstallEmailSetupDialog() {
    SetEmailSetupRunner(RunEmailSetupForCurrentSite);
    InstallEmailTemplateWindows();
    InstallMailingListCommand();
}
