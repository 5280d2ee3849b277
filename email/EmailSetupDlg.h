// The e-mail server settings ("\Email Server" of the utilities key) and the
// "Email setup" dialog that edits them.
#pragma once

#include <cstdint>

#include "platform/ui/ComboBox.h"

// Mail types.
enum : int { EMAIL_TYPE_MAPI = 0, EMAIL_TYPE_SMTP = 1 };

#define EMAIL_DEFAULT_LOG_FILE "EmailLog.txt"
#define EMAIL_DEFAULT_PORT 25

// The settings record: read by the mailer and its log writer without any
// window, edited by CEmailSetupDlg.
class CEmailServerSettings {
public:
    // Reads every setting for the site (empty: the SellerDeck "Site" value).
    explicit CEmailServerSettings(const CString& siteName = "", bool read = true);

    void Read();
    // The sender name and reply address of the current site only.
    void ReadSender();
    void WriteSender();
    // The message of the first invalid value, or an empty text; the port is
    // the one to be stored (as typed in the dialog).
    CString Validate(int port) const;
    CString Validate() const { return Validate(m_nPort); }
    // Writes every setting and creates the log file's folders.
    void Write();

    // "SMTPName", "SMTPReply" and "SSL" carry the site name when the sender
    // settings differ per site.
    CString GetSiteValueName(const char* name) const;
    bool UsesSiteValues() const { return m_nSameSettings != 0 || m_bDifferentSender != 0; }

    const CString& GetServerName() const { return m_strHost; }
    int GetPort() const { return m_nPort; }
    const CString& GetSenderName() const { return m_strSenderName; }
    const CString& GetReplyAddress() const { return m_strReplyAddress; }
    CString GetUserName() const { return m_bUserNameRequired ? m_strUserName : CString(); }
    CString GetPassword() const { return m_bUserNameRequired ? m_strPassword : CString(); }
    int GetAuthenticationMethod() const { return m_nAuthentication - 1; }
    BOOL GetSSL() const { return m_bSSL; }
    // The log file, with today's date before the extension when a new file
    // is started each day.
    CString GetLogFileName() const;

    int m_nMailType = EMAIL_TYPE_MAPI;
    CString m_strHost;
    int16_t m_nPort = EMAIL_DEFAULT_PORT;
    CString m_strSenderName;
    CString m_strReplyAddress;
    BOOL m_bUserNameRequired = FALSE;
    CString m_strUserName;
    CString m_strPassword;  // plain text in memory only
    int m_nSameSettings = 0;
    BOOL m_bLogEmails = TRUE;
    CString m_strLogFile;
    BOOL m_bNewLogEachDay = TRUE;
    BOOL m_bDifferentSender = FALSE;
    int m_nAuthentication = 0;
    BOOL m_bSSL = FALSE;
    CString m_strSiteName;
};

// Texts of the authentication choices, in the order of their index.
extern const char* const kEmailAuthenticationNames[6];
// The log file name with the date (yyyymmdd) inserted before the extension.
CString InsertLogFileDate(const CString& path, int year, int month, int day);

class CEmailSetupDlg : public CDialog {
public:
    // Owner code 36 (current site, program-site mode) or 17 (shop sites);
    // the settings always live under the utilities key.
    CEmailSetupDlg(int ownerCode, const CString& siteName, bool programSiteMode, int secondCode = 0, CWnd* parent = nullptr);

    // The settings record.
    CString GetServerName() const { return m_settings.GetServerName(); }
    int GetPort() const { return m_settings.GetPort(); }
    CString GetSenderName() const { return m_settings.GetSenderName(); }
    CString GetReplyAddress() const { return m_settings.GetReplyAddress(); }
    CString GetUserName() const { return m_settings.GetUserName(); }
    CString GetPassword() const { return m_settings.GetPassword(); }
    int GetAuthenticationMethod() const { return m_settings.GetAuthenticationMethod(); }
    BOOL GetSSL() const { return m_settings.GetSSL(); }
    CString GetLogFileName() const { return m_settings.GetLogFileName(); }
    CString GetSiteValueName(const char* name) const { return m_settings.GetSiteValueName(name); }

    bool ValidateAndSave();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnMapi() { UpdateControls(); }
    void OnSmtp() { UpdateControls(); }
    void OnLogEmails() { UpdateControls(); }
    void OnUserPasswordRequired() { UpdateControls(); }
    void OnSameSettings() { UpdateControls(); }
    void OnDifferentSettings() { UpdateControls(); }
    void OnBrowseLogFile();
    void OnViewLog();
    void OnGetSettings();
    void OnTest();
    void OnSiteChanged();

    CComboBox m_siteList;
    CEmailServerSettings m_settings;
    int m_nOwnerCode;
    int m_nSecondCode;
    CString m_strSiteDatabaseLocation;  // where "&Get settings" finds the shop sites
    bool m_bProgramSiteMode;

    DECLARE_MESSAGE_MAP()

private:
    int m_nPortText = EMAIL_DEFAULT_PORT;  // the port as typed, checked on save
};

// Lets the Send Log Files dialog open this dialog for the current site.
void InstallEmailSetupDialog();
