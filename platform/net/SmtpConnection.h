// An SMTP session over libcurl: one connection (greeting, EHLO, TLS, AUTH)
// that carries any number of messages, then QUIT.
#pragma once

#include <memory>
#include <string>

#include "platform/Collections.h"
#include "platform/net/NetTransfer.h"

// Authentication methods, by the numbers the settings store.
enum : int { SMTP_AUTH_NONE = 0, SMTP_AUTH_CRAM_MD5 = 1, SMTP_AUTH_LOGIN = 2, SMTP_AUTH_PLAIN = 3, SMTP_AUTH_NTLM = 4 };

#define SMTP_DEFAULT_IMPLICIT_TLS_PORT 465

struct CSmtpServer {
    CString host;
    int port = 25;
    int authMethod = SMTP_AUTH_NONE;  // with an empty user name no AUTH is sent
    CString userName;
    CString password;
    // TLS: implicit on the implicit-TLS port, elsewhere STARTTLS, which the server must offer.
    bool ssl = false;
    int implicitTlsPort = SMTP_DEFAULT_IMPLICIT_TLS_PORT;
    long connectTimeoutSeconds = 30;
    long replyTimeoutSeconds = 60;  // for every server reply
};

class CSmtpConnection {
public:
    CSmtpConnection();
    ~CSmtpConnection();  // QUIT when connected
    CSmtpConnection(const CSmtpConnection&) = delete;
    CSmtpConnection& operator=(const CSmtpConnection&) = delete;

    // Opens the session. An authentication refusal fails with NET_ERROR_LOGIN_FAILURE;
    // TLS not set up (no STARTTLS, certificate refused) with NET_ERROR_SECURE_FAILURE.
    CNetResult Connect(const CSmtpServer& server);
    bool IsConnected() const { return m_connected; }
    // One message on the session. A session the server dropped is opened anew
    // as long as no part of the message went out; once DATA was sent the
    // message is never sent again.
    CNetResult Send(const CString& from, const CStringArray& recipients, const std::string& message);
    // QUIT; true when the server answered 221.
    bool Disconnect();
    // The server's last reply line (never one of our commands).
    const CString& LastReply() const { return m_lastReply; }

    struct CState;

private:
    CNetResult Perform();
    std::unique_ptr<CState> m_state;
    CSmtpServer m_server;
    bool m_connected = false;
    CString m_lastReply;
};
