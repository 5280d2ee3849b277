// CMailer: sends e-mail over SMTP or hands it to the desktop's mail program,
// and writes the e-mail log.
#pragma once

#include <memory>

#include "platform/Collections.h"

class CSmtpConnection;
class CMimeMessage;

// Result codes of CMailer::Send.
enum : int {
    MAILER_SENT = 0,
    MAILER_LOGON_FAILED = -1,
    MAILER_RECIPIENT_UNKNOWN = -3,
    MAILER_TOO_MANY_RECIPIENTS = -4,
    MAILER_REFUSED = -5,
    MAILER_TOO_MANY_ATTACHMENTS = -8,
    MAILER_NOT_READY = -10,
    MAILER_NO_SENDER = -11,
    MAILER_ATTACHMENT_MISSING = -12,
};

// The registry value of the authentication method that worked last.
#define EMAIL_CONNECTION_TYPE "EmailConnectionType"
// The port on which SSL means implicit TLS (elsewhere STARTTLS), in "\Email Server".
#define EMAIL_IMPLICIT_TLS_PORT "ImplicitTLSPort"
// The desktop's mail program that stands in for Simple MAPI.
#define MAILER_MAIL_PROGRAM "xdg-email"

struct CMailerSettings {
    CString site;
    int mailType = -1;  // negative: the site's saved settings; 0 the mail program; positive SMTP
    CString host;
    int port = 25;
    CString senderName;
    CString senderAddress;
    CString userName;
    CString password;
    int settingsProductCode = 17;
    int connectionType = -1;  // -1: the remembered one
    int ssl = 0;
};

struct CMailMessage {
    CString to;
    CString cc;
    CString subject;
    CString body;  // HTML when it begins with "<HTML>"
    CString attachments;
    bool zipAttachments = false;
    CString bcc;
};

bool IsHtmlText(const CString& text);
// OpenSSL locks itself; kept for the callers that register it.
void SslLockingCallback(int mode, int lockNumber, const char* file, int line);

class CMailer {
public:
    explicit CMailer(CMailerSettings settings);
    ~CMailer();
    CMailer(const CMailer&) = delete;
    CMailer& operator=(const CMailer&) = delete;

    int Send(CMailMessage message);
    bool IsReady() const { return m_bReady; }
    bool IsMapiMode() const { return m_bMapiMode; }

    CString GetSenderName() const { return m_strSenderName; }
    CString GetSenderAddress() const { return m_strSenderAddress; }
    void SetSenderName(const CString& name) { m_strSenderName = name; }
    void SetSenderAddress(const CString& address) { m_strSenderAddress = address; }

    // The next ";"-separated item from position, trimmed; position moves behind the ";" (-1 after the last).
    static CString NextListItem(int& position, const CString& list);
    void WriteEmailLog(const CString& line);

private:
    void Connect(int connectionType);
    int SendSmtp(CMailMessage& message);
    int SendWithMailProgram(CMailMessage& message);
    // The paths the message's attachment list names, with the zipping done; result codes and notes on failure.
    CStringArray CollectAttachments(CMailMessage& message, int limit, int& result);
    void Fail(CMailMessage& message, int& result, int code, const CString& text);

    bool m_bMapiMode = false;
    bool m_bReady = false;
    std::unique_ptr<CSmtpConnection> m_pConnection;
    CString m_strHost;
    int m_nPort = 25;
    CString m_strSenderName;
    CString m_strSenderAddress;
    CString m_strUserName;
    CString m_strPassword;
    int m_nSettingsProductCode = 17;
    int m_bSSL = 0;
    int m_nImplicitTlsPort = 465;
    CString m_strMailProgram;
};
