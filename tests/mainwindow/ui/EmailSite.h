// The e-mail server of a site set to a local SMTP server (SmtpPeer.h), as the
// e-mail setup dialog would save it.
#pragma once

#include "email/EmailServerSettings.h"

inline void WriteSiteSmtpServer(const char* site, int port, const char* sender, const char* reply) {
    CEmailServerSettings server(site, false);
    server.m_nMailType = EMAIL_TYPE_SMTP;
    server.m_strHost = "127.0.0.1";
    server.m_nPort = port;
    server.m_strSenderName = sender;
    server.m_strReplyAddress = reply;
    server.Write();
}
