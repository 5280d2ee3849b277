// The SMTP session against a real local server: one connection for many
// messages, QUIT, TLS that must be set up, and the server's replies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/net/SmtpConnection.h"
#include "tests/support/SmtpPeer.h"

namespace {

CSmtpServer Server(int port) {
    CSmtpServer server;
    server.host = "127.0.0.1";
    server.port = port;
    return server;
}

std::string Message(const char* subject) {
    return std::string("From: a@example.com\r\nTo: b@example.com\r\nSubject: ") + subject + "\r\n\r\n.leading dot\r\n";
}

TEST(SmtpConnectionTest, OneSessionCarriesEveryMessageAndEndsWithQuit) {
    CSmtpPeer peer;
    const int port = peer.Start({.auth = "PLAIN"});
    ASSERT_GT(port, 0);
    CSmtpConnection connection;
    CSmtpServer server = Server(port);
    server.userName = "shop";
    server.password = "S3cret pw!";
    server.authMethod = SMTP_AUTH_PLAIN;
    ASSERT_TRUE(connection.Connect(server).ok) << connection.LastReply();
    CStringArray to;
    to.Add("b@example.com");
    for (const char* subject : {"one", "two", "three"})
        EXPECT_TRUE(connection.Send("a@example.com", to, Message(subject)).ok) << connection.LastReply();
    EXPECT_EQ(connection.LastReply().Left(3), "250");
    EXPECT_TRUE(connection.Disconnect()) << "QUIT answered with 221";
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(peer.SessionCount(), 1);
    ASSERT_EQ(peer.MessageCount(), 3);
    EXPECT_NE(peer.Message(3).find("Subject: three\r\n\r\n.leading dot"), std::string::npos) << "dots unstuffed";
}

TEST(SmtpConnectionTest, FailuresAreToldApart) {
    CSmtpPeer peer;
    const int port = peer.Start({.auth = "LOGIN", .refuseRcpt = "nobody@example.com"});
    ASSERT_GT(port, 0);
    CSmtpConnection connection;
    CSmtpServer server = Server(port);
    // TLS asked for and no STARTTLS offered: no session in the clear.
    server.ssl = true;
    EXPECT_EQ(connection.Connect(server).error, (DWORD)NET_ERROR_SECURE_FAILURE);
    server.ssl = false;
    server.userName = "shop";
    server.password = "wrong";
    server.authMethod = SMTP_AUTH_LOGIN;
    EXPECT_EQ(connection.Connect(server).error, (DWORD)NET_ERROR_LOGIN_FAILURE);
    server.password = "S3cret pw!";
    server.authMethod = SMTP_AUTH_PLAIN;  // not offered
    EXPECT_EQ(connection.Connect(server).error, (DWORD)NET_ERROR_LOGIN_FAILURE);
    server.authMethod = SMTP_AUTH_LOGIN;
    ASSERT_TRUE(connection.Connect(server).ok);
    CStringArray to;
    to.Add("nobody@example.com");
    const CNetResult refused = connection.Send("a@example.com", to, Message("x"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.requestSent);
    EXPECT_EQ(connection.LastReply(), "550 No such user here");
    EXPECT_EQ(peer.MessageCount(), 0);
    peer.Stop();
    EXPECT_EQ(connection.Connect(server).error, (DWORD)NET_ERROR_CANNOT_CONNECT);
}

}  // namespace

namespace {

TEST(SmtpConnectionTest, ASilentServerTimesOut) {
    TempFolder files;
    WriteWholeFile(files.File("silent.py"),
                   "import os, socket, sys, time\n"
                   "s = socket.socket()\n"
                   "s.bind(('127.0.0.1', 0))\n"
                   "s.listen()\n"
                   "open(sys.argv[1] + '.tmp', 'w').write(str(s.getsockname()[1]))\n"
                   "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n"
                   "c = s.accept()\n"
                   "time.sleep(60)\n");
    CStartedProgram server(Args({"/usr/bin/python3", files.File("silent.py"), files.File("port")}), files.File("log"));
    ASSERT_TRUE(server.Started());
    int port = 0;
    for (int i = 0; i < 400 && !port; ++i) {
        port = std::atoi(ReadWholeFile(files.File("port")).c_str());
        if (!port) Sleep(50);
    }
    ASSERT_GT(port, 0);
    CSmtpServer smtp = Server(port);
    smtp.replyTimeoutSeconds = 1;
    CSmtpConnection connection;
    const DWORD start = GetTickCount();
    EXPECT_EQ(connection.Connect(smtp).error, (DWORD)NET_ERROR_TIMEOUT);
    EXPECT_LT(GetTickCount() - start, 10000u);
}

}  // namespace
