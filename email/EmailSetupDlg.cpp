/*
 * Loads, checks and stores the e-mail server settings and lets the user edit them in a dialog. The
 * dialog owns one settings record, filled from the registry when the dialog is constructed, and
 * its controls exchange values directly with that record; only the port goes through a field of
 * its own. Handlers first pull the controls into the record, then act on it, and push it back when
 * they have changed it. OK and Test both pass through the same check and save. Sender name, reply
 * address and SSL may be stored per site, so the site name and the two switches behind it decide
 * which registry values are used.
 */
#include "email/EmailSetupDlg.h"

#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/SendLogsDlg.h"
#include "core/SharedConstants.h"
#include "database/CurrentSite.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "email/EmailResources.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <iterator>

// Used in three ways that must agree: as the stored number, as the index in the dialog's list and
// as the limit for a valid number in Read. Add new names at the end only.
const char* const kEmailAuthenticationNames[6] = {"Automatic", "None", "CRAM MD5", "LOGIN", "PLAIN", "NTLM"};

namespace {
const char* const kSection = EMAIL_SERVER_SECTION;

// Serves both as the starting value in the constructor and as the default when the registry has no
// log file.
CString DefaultLogFile() { return GetProgramFilePath(EMAIL_DEFAULT_LOG_FILE); }
}  // namespace

// ---- the settings record ----

CEmailServerSettings::CEmailServerSettings(const CString& siteName, bool read) : m_strSiteName(siteName) {
    // An empty name means the current SellerDeck site. This has to be resolved before Read, which
    // may append the name to value names.
    if (m_strSiteName.IsEmpty()) {
        try {
            m_strSiteName = CRegistryKey().ReadString(REG_PRODUCT_SELLERDECK, "", "Site", "Site1");
        } catch (...) {
            // A registry error is reported but does not stop construction; the next check then
            // supplies "Site1".
            ReportCurrentException();
        }
        if (m_strSiteName.IsEmpty()) m_strSiteName = "Site1";
    }
    // Gives the record a log file even if Read is skipped or fails early.
    m_strLogFile = DefaultLogFile();
    if (read) Read();
}

// Appends the site name directly, without a separator: "SSL" for "Site2" is "SSLSite2". Either
// switch being set is enough for this.
CString CEmailServerSettings::GetSiteValueName(const char* name) const {
    CString valueName(name);
    if (UsesSiteValues()) valueName += m_strSiteName;
    return valueName;
}

void CEmailServerSettings::Read() {
    try {
        CRegistryKey reg;
        const int code = REG_PRODUCT_UTILITIES;
        // Both switches must be loaded before ReadSender and the SSL value, or those would be
        // looked up under the wrong names.
        m_nSameSettings = reg.ReadInt(code, kSection, EMAIL_SAME_SETTINGS, 0);
        m_bDifferentSender = reg.ReadInt(code, kSection, EMAIL_USE_DIFFERENT_SENDER, 0) != 0;
        m_nMailType = reg.ReadInt(code, kSection, EMAIL_TYPE, EMAIL_TYPE_MAPI) != 0 ? EMAIL_TYPE_SMTP : EMAIL_TYPE_MAPI;
        m_strHost = reg.ReadString(code, kSection, EMAIL_SMTP_HOST, "");
        m_nPort = static_cast<int16_t>(reg.ReadInt(code, kSection, EMAIL_SMTP_PORT, EMAIL_DEFAULT_PORT));
        ReadSender();
        m_bUserNameRequired = reg.ReadInt(code, kSection, EMAIL_NEED_USER_NAME, 0) != 0;
        m_strUserName = reg.ReadString(code, kSection, EMAIL_USER_NAME, "");
        // Undoes the scrambling of Write, so the record and the password box work with plain text.
        UnscrambleTextReversed(reg.ReadString(code, kSection, EMAIL_PASSWORD, ""), m_strPassword);
        m_bLogEmails = reg.ReadInt(code, kSection, EMAIL_LOG_INFO, 1) != 0;
        m_strLogFile = reg.ReadString(code, kSection, EMAIL_LOG_FILE, DefaultLogFile());
        m_bNewLogEachDay = reg.ReadInt(code, kSection, EMAIL_LOG_PER_DAY, 1) != 0;
        m_nAuthentication = reg.ReadInt(code, kSection, EMAIL_AUTHENTICATION_TYPE, 0);
        // The number is used as a list index later, so anything outside 0 to 5 becomes 0,
        // "Automatic".
        if (m_nAuthentication < 0 || m_nAuthentication >= static_cast<int>(std::size(kEmailAuthenticationNames)))
            m_nAuthentication = 0;
        m_bSSL = reg.ReadInt(code, kSection, GetSiteValueName(EMAIL_SSL), 0) != 0;
    } catch (...) {
        ReportCurrentException();
    }
}

// Replaces only the two sender fields, so the dialog can change site without losing unsaved edits
// to the host, login or log settings. It lets exceptions through to the caller.
void CEmailServerSettings::ReadSender() {
    CRegistryKey reg;
    m_strSenderName = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_NAME), "");
    m_strReplyAddress = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_REPLY), "");
}

// The target depends on m_strSiteName at the time of the call; when changing site, call this
// before the name is replaced.
void CEmailServerSettings::WriteSender() {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_NAME), m_strSenderName);
    reg.WriteString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_REPLY), m_strReplyAddress);
}

// Takes the port as an argument because the dialog checks the typed number before it enters the
// record. An empty result means valid, and MAPI is valid without any further check.
CString CEmailServerSettings::Validate(int port) const {
    if (m_nMailType == EMAIL_TYPE_MAPI) return CString();
    if (m_strSenderName.IsEmpty()) return "You must enter a name of the sender. For example, John Smith";
    if (m_strReplyAddress.IsEmpty()) return "You must enter a reply address. For example, john.smith@example.com";
    if (m_strHost.IsEmpty()) return "You must enter a host name";
    if (port < 0 || port > 32767) return "Invalid port number. The default value is 25";
    if (m_bUserNameRequired && (m_strUserName.IsEmpty() || m_strPassword.IsEmpty()))
        return "You must enter a user name and password";
    return CString();
}

// Stores the record as it is and lets exceptions through; ValidateAndSave checks beforehand and
// catches them. The values are written one by one, so a failure midway leaves the earlier ones
// stored.
void CEmailServerSettings::Write() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_UTILITIES;
    reg.WriteInt(code, kSection, EMAIL_TYPE, m_nMailType);
    reg.WriteString(code, kSection, EMAIL_SMTP_HOST, m_strHost);
    reg.WriteInt(code, kSection, EMAIL_SMTP_PORT, m_nPort);
    WriteSender();
    reg.WriteInt(code, kSection, EMAIL_LOG_INFO, m_bLogEmails ? 1 : 0);
    reg.WriteString(code, kSection, EMAIL_LOG_FILE, m_strLogFile);
    reg.WriteInt(code, kSection, EMAIL_LOG_PER_DAY, m_bNewLogEachDay ? 1 : 0);
    reg.WriteInt(code, kSection, EMAIL_USE_DIFFERENT_SENDER, m_bDifferentSender ? 1 : 0);
    reg.WriteInt(code, kSection, EMAIL_NEED_USER_NAME, m_bUserNameRequired ? 1 : 0);
    reg.WriteString(code, kSection, EMAIL_USER_NAME, m_strUserName);
    reg.WriteInt(code, kSection, EMAIL_AUTHENTICATION_TYPE, m_nAuthentication);
    reg.WriteInt(code, kSection, GetSiteValueName(EMAIL_SSL), m_bSSL ? 1 : 0);
    // A local copy takes the scrambled text, which leaves the password in the record and its box
    // unchanged.
    CString scrambled;
    ScrambleTextReversed(m_strPassword, scrambled);
    reg.WriteString(code, kSection, EMAIL_PASSWORD, scrambled);
    reg.WriteInt(code, kSection, EMAIL_SAME_SETTINGS, m_nSameSettings);
    // The folders of the log file; failures show when the mailer writes.
    if (!m_strLogFile.IsEmpty()) CreateFolderPath(m_strLogFile, true);
}

// "Mail.txt" with 2024, 3, 5 becomes "Mail20240305.txt"; a name without an extension gets the date
// at its end.
CString InsertLogFileDate(const CString& path, int year, int month, int day) {
    CString date;
    date.Format("%04d%02d%02d", year, month, day);
    // Only a dot of the file's own name starts its extension.
    const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    // A dot before the last separator belongs to a folder, as in "C:\my.logs\mail", and must not
    // be split there. The comparison also covers a plain name, where both searches give -1.
    if (dot <= separator) return path + date;
    return path.Left(dot) + date + path.Mid(dot);
}

// Without daily files the path is returned unchanged. Otherwise the date is added to the result
// only, never to m_strLogFile, so dates do not pile up in the stored path.
CString CEmailServerSettings::GetLogFileName() const {
    if (!m_bNewLogEachDay) return m_strLogFile;
    const CTime now = CTime::GetCurrentTime();
    return InsertLogFileDate(m_strLogFile, now.GetYear(), now.GetMonth(), now.GetDay());
}

// ---- the dialog ----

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

CEmailSetupDlg::CEmailSetupDlg(int ownerCode, const CString& siteName, bool programSiteMode, int secondCode, CWnd* parent)
    : CDialog(IDD_EMAIL_SETUP, parent),
      m_settings(siteName),
      m_nOwnerCode(ownerCode),
      m_nSecondCode(secondCode),
      m_bProgramSiteMode(programSiteMode) {
    RegisterEmailResources();
    // A separate copy holds the typed port, so a number out of range can be refused without first
    // overwriting the stored one.
    m_nPortText = m_settings.m_nPort;
}

// Runs in both directions: from record to controls when m_bSaveAndValidate is false, and back when
// it is true. The radio fields hold the position in their group, so the button order must match
// the meaning of the numbers, MAPI 0 and SMTP 1.
void CEmailSetupDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    CEmailServerSettings& s = m_settings;
    // Connects m_siteList to its control. The list can be used only after the first exchange,
    // which the base OnInitDialog makes.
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
        if (s.m_nAuthentication < 0) s.m_nAuthentication = 0;
    }
}

// Fills the authentication list, lets the base load the controls, then fills the site list and
// finally sets which controls are usable. Each step relies on the one before.
BOOL CEmailSetupDlg::OnInitDialog() {
    // The choices exist before the base exchanges the chosen index.
    if (CComboBox* choices = static_cast<CComboBox*>(GetDlgItem(IDC_EMAIL_AUTHENTICATION))) {
        for (const char* name : kEmailAuthenticationNames) choices->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    CDialog::OnInitDialog();
    // In program site mode the list stays empty and hidden, and the record keeps the site passed
    // to the constructor.
    if (!m_bProgramSiteMode) {
        try {
            CStringArray sites;
            CRegistryKey().EnumSubKeys(REG_PRODUCT_SELLERDECK, sites, "\\Sites");
            for (int i = 0; i < sites.GetSize(); ++i) m_siteList.AddString(sites[i]);
            // Without shop sites the dialog keeps the site it was given.
            if (m_siteList.GetCount() > 0) {
                // Selecting an entry from code sends no selection-change message, so OnSiteChanged
                // does not run and the sender has to be loaded here.
                m_siteList.SetCurSel(0);
                CString first;
                m_siteList.GetLBText(0, first);
                if (first != m_settings.m_strSiteName) {
                    // The sender shown is the one of the site selected.
                    m_settings.m_strSiteName = first;
                    m_settings.ReadSender();
                    // Needed before UpdateControls, which begins by reading the controls: without
                    // it the old sender texts would overwrite the ones just read.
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

// Derives the state of the controls from the record after refreshing it from the screen. Any
// change made to the record in code must therefore be shown with UpdateData(FALSE) before this is
// called.
void CEmailSetupDlg::UpdateControls() {
    UpdateData(TRUE);
    const CEmailServerSettings& s = m_settings;
    const bool smtp = s.m_nMailType != EMAIL_TYPE_MAPI;
    // The second button of the group (1) means different settings for each site; the first (0)
    // means the same for all.
    const bool perSite = s.m_nSameSettings == 1;
    auto enable = [this](int id, bool on) {
        // An id without a control in the dialog is passed over, here and in show.
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    auto show = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (int id : {IDC_EMAIL_HOST, IDC_EMAIL_PORT, IDC_EMAIL_SENDER_NAME, IDC_EMAIL_REPLY_ADDRESS, IDC_EMAIL_NEED_USER,
                   IDC_EMAIL_SAME_SETTINGS, IDC_EMAIL_DIFFERENT_SETTINGS, IDC_EMAIL_DIFFERENT_SENDER, IDC_EMAIL_SSL,
                   IDC_EMAIL_AUTHENTICATION})
        enable(id, smtp);
    // The login boxes need both SMTP and the user name switch; with either off they are disabled
    // but keep their text.
    enable(IDC_EMAIL_USER_NAME, smtp && s.m_bUserNameRequired);
    enable(IDC_EMAIL_PASSWORD, smtp && s.m_bUserNameRequired);
    enable(IDC_EMAIL_GET_SETTINGS, smtp && perSite);
    enable(IDC_EMAIL_SITE_LIST, smtp && perSite);
    // The log controls depend only on the log switch, because logging applies to MAPI as well as
    // SMTP.
    enable(IDC_EMAIL_LOG_PER_DAY, s.m_bLogEmails);
    enable(IDC_EMAIL_LOG_FILE, s.m_bLogEmails);
    enable(IDC_EMAIL_BROWSE_LOG, s.m_bLogEmails);
    // Visibility is decided apart from enabling. Program site mode hides the whole choice of sites
    // and shows the different-sender box in its place.
    const bool shopSites = !m_bProgramSiteMode;
    show(IDC_EMAIL_GET_SETTINGS, shopSites);
    show(IDC_EMAIL_SAME_SETTINGS, shopSites && smtp);
    show(IDC_EMAIL_DIFFERENT_SETTINGS, shopSites && smtp);
    show(IDC_EMAIL_SITE_LABEL, shopSites && smtp && perSite);
    show(IDC_EMAIL_SITE_LIST, shopSites && smtp && perSite);
    show(IDC_EMAIL_DIFFERENT_SENDER, m_bProgramSiteMode);
}

// The single way to the registry for OK and Test. It returns false when the exchange fails, a
// value is refused or writing throws, and the dialog then stays open. The port is copied to the
// record only within 0 to 32767, so the 16-bit cast cannot alter it.
bool CEmailSetupDlg::ValidateAndSave() {
    if (!UpdateData(TRUE)) return false;
    const CString problem = m_settings.Validate(m_nPortText);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK);
        return false;
    }
    // MAPI checks nothing: a port out of range keeps the stored one.
    if (m_nPortText >= 0 && m_nPortText <= 32767) m_settings.m_nPort = static_cast<int16_t>(m_nPortText);
    try {
        m_settings.Write();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
    return true;
}

// Closes only after a successful save, so refused input stays on screen for correction.
void CEmailSetupDlg::OnOK() {
    if (ValidateAndSave()) EndDialog(IDOK);
}

// Saves the sender of the site being left, then loads that of the new one. The save goes to the
// registry at once, so Cancel does not take it back.
void CEmailSetupDlg::OnSiteChanged() {
    try {
        UpdateData(TRUE);
        // Must come before m_strSiteName changes, or the old site's sender would be stored under
        // the new site's names.
        m_settings.WriteSender();
        const int selected = m_siteList.GetCurSel();
        // With no selection the site name stays, and the same site's sender is read again.
        if (selected >= 0) m_siteList.GetLBText(selected, m_settings.m_strSiteName);
        m_settings.ReadSender();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

// Fills the sender name and reply address from the shop database of the selected site. Only the
// record and the controls change; the values are stored later by OK, Test or a change of site.
void CEmailSetupDlg::OnGetSettings() {
    try {
        // Keeps the user's other unsaved edits, which the UpdateData(FALSE) at the end would
        // otherwise replace with older values.
        UpdateData(TRUE);
        const CString folder =
            GetSellerDeckSitePath(m_settings.m_strSiteName, m_strSiteDatabaseLocation, "\\Sites", -1);
        const CString catalog = folder + "\\ActinicCatalog.mdb";
        // Checked before connecting, so a missing shop gives a message with the path instead of a
        // database error.
        if (!PathFileExists(catalog)) {
            AfxMessageBox("The shop database of the site was not found: " + catalog, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CString connect;
        connect.Format("%s;DBQ=%s", GetDefaultConnectString(), catalog);
        CDatabaseConnection connection(FALSE, connect);
        CString value;
        // Each field is replaced only if its query succeeds, so a value the database cannot supply
        // keeps what the user typed.
        if (connection.QueryString(CATALOG_COMPANY_NAME_QUERY, value)) m_settings.m_strSenderName = value;
        value.Empty();
        if (connection.QueryString(CATALOG_EMAIL_ADDRESS_QUERY, value)) m_settings.m_strReplyAddress = value;
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailSetupDlg::OnBrowseLogFile() {
    UpdateData(TRUE);
    const CString current = m_settings.m_strLogFile;
    // An empty path is passed as null, so the file dialog opens without a suggested name.
    CFileDialog chooser(TRUE, "*.txt, *.*", current.IsEmpty() ? nullptr : static_cast<const char*>(current), OFN_HIDEREADONLY,
                        "Text files(*.txt)|*.txt|All Files (*.*)|*.*|", this);
    // After Cancel the path stays as typed.
    if (chooser.DoModal() == IDOK) m_settings.m_strLogFile = chooser.GetPathName();
    UpdateData(FALSE);
}

// Follows what is on screen, saved or not. With a new log each day it looks for today's file only,
// so an older log does not count and the message appears.
void CEmailSetupDlg::OnViewLog() {
    UpdateData(TRUE);
    const CString file = m_settings.GetLogFileName();
    if (!PathFileExists(file)) {
        AfxMessageBox("There is no e-mail log yet: " + file, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShellOpen(file);
}

// Saves for good before showing its message, so a later Cancel does not undo it. When the check
// fails, ValidateAndSave has already told the user why.
void CEmailSetupDlg::OnTest() {
    if (!ValidateAndSave()) return;
    AfxMessageBox("The settings were saved. Sending a test e-mail is not available in this version of Tarvello Order Processing.",
                  MB_OK | MB_ICONINFORMATION);
}

// ---- the Send Log Files dialog's "Setup Email" ----

namespace {
// Runs the dialog in program site mode for the current site, so no site list is offered. The
// database location is set before DoModal because OnGetSettings builds its path from it.
INT_PTR RunEmailSetupForCurrentSite(CWnd* parent) {
    CEmailSetupDlg dlg(REG_PRODUCT_TVLO, GetCurrentSiteName(), true, 0, parent);
    dlg.m_strSiteDatabaseLocation = GetSiteDatabaseLocation(true);
    return dlg.DoModal();
}
}  // namespace

// Hands over the function that opens this dialog; call it before "Setup Email" can be used.
void InstallEmailSetupDialog() { SetEmailSetupRunner(RunEmailSetupForCurrentSite); }
