// The e-mail server settings record ("\Email Server" of the utilities key).
#include "email/EmailServerSettings.h"

#include <algorithm>
#include <iterator>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/SharedConstants.h"
#include "platform/Time.h"

// The index of a name is the number stored in the registry, so reordering would change the meaning
// of saved settings. GetAuthenticationMethod returns the index less one: "Automatic" gives -1,
// "None" 0 and "NTLM" 4.
const char* const kEmailAuthenticationNames[6] = {"Automatic", "None", "CRAM MD5", "LOGIN", "PLAIN", "NTLM"};

namespace {
const char* const kSection = EMAIL_SERVER_SECTION;

CString DefaultLogFile() { return GetProgramFilePath(EMAIL_DEFAULT_LOG_FILE); }
}  // namespace

CEmailServerSettings::CEmailServerSettings(const CString& siteName, bool read) : m_strSiteName(siteName) {
    // The site name must be settled before Read, because it can be part of the value names read
    // there.
    if (m_strSiteName.IsEmpty()) {
        try {
            m_strSiteName = CRegistryKey().ReadString(REG_PRODUCT_SELLERDECK, "", "Site", "Site1");
        } catch (...) {
            ReportCurrentException();
        }
        // Catches both an empty stored value and a read that failed above.
        if (m_strSiteName.IsEmpty()) m_strSiteName = "Site1";
    }
    // Set even when nothing is to be read, so an object built with read = false still has a log
    // file.
    m_strLogFile = DefaultLogFile();
    if (read) Read();
}

// With per-site settings and the site "Site2", the name "SSL" becomes "SSLSite2"; otherwise it
// stays "SSL". The answer changes with m_nSameSettings, m_bDifferentSender and m_strSiteName, so
// these must be right before any per-site value is read or written.
CString CEmailServerSettings::GetSiteValueName(const char* name) const {
    CString valueName(name);
    if (UsesSiteValues()) valueName += m_strSiteName;
    return valueName;
}

// An exception is reported and ends the reading; fields not reached yet keep their earlier values.
void CEmailServerSettings::Read() {
    try {
        CRegistryKey reg;
        const int code = REG_PRODUCT_UTILITIES;
        // These two come first because GetSiteValueName, used for the sender and SSL below,
        // depends on them.
        m_nSameSettings = reg.ReadInt(code, kSection, EMAIL_SAME_SETTINGS, 0);
        m_bDifferentSender = reg.ReadInt(code, kSection, EMAIL_USE_DIFFERENT_SENDER, 0) != 0;
        // Any stored number other than 0 counts as SMTP, so the field holds only the two known
        // types.
        m_nMailType = reg.ReadInt(code, kSection, EMAIL_TYPE, EMAIL_TYPE_MAPI) != 0 ? EMAIL_TYPE_SMTP : EMAIL_TYPE_MAPI;
        m_strHost = reg.ReadString(code, kSection, EMAIL_SMTP_HOST, "");
        m_nPort = reg.ReadInt(code, kSection, EMAIL_SMTP_PORT, EMAIL_DEFAULT_PORT);
        ReadSender();
        m_bUserNameRequired = reg.ReadInt(code, kSection, EMAIL_NEED_USER_NAME, 0) != 0;
        m_strUserName = reg.ReadString(code, kSection, EMAIL_USER_NAME, "");
        // The registry holds the password scrambled; Write applies the opposite step.
        UnscrambleTextReversed(reg.ReadString(code, kSection, EMAIL_PASSWORD, ""), m_strPassword);
        ReadLogSettings();
        m_nAuthentication = reg.ReadInt(code, kSection, EMAIL_AUTHENTICATION_TYPE, 0);
        // A stored number outside 0 to 5 falls back to "Automatic", which keeps the field a valid
        // index into the names.
        if (m_nAuthentication < 0 || m_nAuthentication >= static_cast<int>(std::size(kEmailAuthenticationNames)))
            m_nAuthentication = 0;
        m_bSSL = reg.ReadInt(code, kSection, GetSiteValueName(EMAIL_SSL), 0) != 0;
    } catch (...) {
        ReportCurrentException();
    }
}

// Catches its own errors, so when called from Read a failure here does not stop the settings that
// follow.
void CEmailServerSettings::ReadLogSettings() {
    try {
        CRegistryKey reg;
        m_bLogEmails = reg.ReadInt(REG_PRODUCT_UTILITIES, kSection, EMAIL_LOG_INFO, 1) != 0;
        m_strLogFile = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, EMAIL_LOG_FILE, DefaultLogFile());
        m_bNewLogEachDay = reg.ReadInt(REG_PRODUCT_UTILITIES, kSection, EMAIL_LOG_PER_DAY, 1) != 0;
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailServerSettings::ReadSender() {
    CRegistryKey reg;
    m_strSenderName = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_NAME), "");
    m_strReplyAddress = reg.ReadString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_REPLY), "");
}

// Writes under the value names of the current site and switches, so set those before calling.
void CEmailServerSettings::WriteSender() {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_NAME), m_strSenderName);
    reg.WriteString(REG_PRODUCT_UTILITIES, kSection, GetSiteValueName(EMAIL_SMTP_REPLY), m_strReplyAddress);
}

// Checks in a fixed order and returns at the first problem, so a user sees one message at a time.
// MAPI passes at once, since host, port and sender are checked for SMTP only.
CString CEmailServerSettings::Validate(int port) const {
    if (m_nMailType == EMAIL_TYPE_MAPI) return CString();
    if (m_strSenderName.IsEmpty()) return "You must enter a name of the sender. For example, John Smith";
    if (m_strReplyAddress.IsEmpty()) return "You must enter a reply address. For example, john.smith@example.com";
    if (m_strHost.IsEmpty()) return "You must enter a host name";
    if (port < 1 || port > 65535) return "Invalid port number. The default value is 25";
    if (m_bUserNameRequired && (m_strUserName.IsEmpty() || m_strPassword.IsEmpty()))
        return "You must enter a user name and password";
    return CString();
}

// Checks nothing and catches nothing: call Validate first and be ready for an exception, which can
// leave some values written and others not.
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
    // Scrambled into a separate text, so m_strPassword stays usable after saving.
    CString scrambled;
    ScrambleTextReversed(m_strPassword, scrambled);
    reg.WriteString(code, kSection, EMAIL_PASSWORD, scrambled);
    reg.WriteInt(code, kSection, EMAIL_SAME_SETTINGS, m_nSameSettings);
    // The folders of the log file; failures show when the mailer writes.
    if (!m_strLogFile.IsEmpty()) CreateFolderPath(m_strLogFile, true);
}

// For 5 March 2024, "C:\Logs\EmailLog.txt" becomes "C:\Logs\EmailLog20240305.txt". The zero
// padding makes the names sort by date.
CString InsertLogFileDate(const CString& path, int year, int month, int day) {
    CString date;
    date.Format("%04d%02d%02d", year, month, day);
    // Only a dot of the file's own name starts its extension.
    const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    // In "C:\my.logs\mail" the last dot (5) lies before the last separator (10), so the date goes
    // at the end. With neither dot nor separator both are -1, with the same result.
    if (dot <= separator) return path + date;
    return path.Left(dot) + date + path.Mid(dot);
}

// Takes the local date at each call, so the name moves to a new file after midnight; do not keep
// the result for long.
CString CEmailServerSettings::GetLogFileName() const {
    if (!m_bNewLogEachDay) return m_strLogFile;
    const CTime now = CTime::GetCurrentTime();
    return InsertLogFileDate(m_strLogFile, now.GetYear(), now.GetMonth(), now.GetDay());
}
