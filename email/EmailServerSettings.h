// The e-mail server settings record ("\Email Server" of the utilities key).
#pragma once

#include <cstdint>

#include "platform/CString.h"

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
    // The e-mail log switch, file and daily rule only, as the mailer reads them before each log line.
    void ReadLogSettings();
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
    int m_nPort = EMAIL_DEFAULT_PORT;  // 1 to 65535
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
