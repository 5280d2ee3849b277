// CMailer over SMTP against a real local server: TLS kinds, AUTH methods,
// refusals, the message as received and the e-mail log.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/EmailServerSettings.h"
#include "email/Mailer.h"
#include "platform/net/SmtpConnection.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/WebPeer.h"

namespace {

// GoogleTest builds a new fixture object for each test, so m_peer starts without messages and the
// numbers given to Message(n) and Inspect(n) begin at 1 in each test. Tests that need several
// server modes make local CSmtpPeer objects instead.
class MailerSmtpTest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        // Two tests read this file back: the AUTH test wants a warning in it and no password, the
        // lost-server test wants exactly one warning. Both depend on the log being switched on
        // before their first mailer is made.
        theLog.SetLogToFile(1);  // the program log too must never hold the password
    }
    // Leaves ssl, the user name and the authentication method at their defaults; a test that needs
    // them changes its own copy. The sender name is not ASCII, so each send with these settings
    // also exercises the encoding of the From header.
    CMailerSettings Settings(int port) {
        CMailerSettings s;
        s.mailType = 1;
        s.host = "127.0.0.1";
        s.port = port;
        s.senderName = "Zoë Müller";
        s.senderAddress = "shop@example.com";
        return s;
    }
    static CMailMessage Message(const char* to = "buyer@example.com") {
        CMailMessage m;
        m.to = to;
        m.subject = "Your order";
        m.body = "Thank you.";
        return m;
    }
    // Every e-mail log file of the program folder, joined.
    static std::string EmailLog() {
        std::string text;
        // The rfind from position 0 can match only at the start of the name, so it is a prefix
        // test. Directory order is unspecified, so callers look for single lines and must not rely
        // on the order between files. With no log file the result is empty.
        for (const auto& entry : std::filesystem::directory_iterator(GetProgramFilePath("").GetString()))
            if (entry.path().filename().string().rfind("EmailLog", 0) == 0) text += ReadWholeFile(entry.path().c_str());
        return text;
    }
    // Falls back to -1 when no value has been stored, so a comparison with an expected method also
    // shows that a mailer wrote it.
    static int StoredConnectionType() {
        return CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE, -1);
    }
    CSmtpPeer m_peer;
};

TEST_F(MailerSmtpTest, PlainSendArrivesWithDecodedNamesAndNoBccHeader) {
    const int port = m_peer.Start();
    // An assertion, not an expectation: without a listening server all the checks that follow
    // would fail for that one reason.
    ASSERT_GT(port, 0);
    CMailer mailer(Settings(port));
    ASSERT_TRUE(mailer.IsReady());
    // The comma inside the quoted name must not split the address; the semicolon is what separates
    // the two recipients. The peer's parser later has to report the name "Müller, Zoë" and a count
    // of 2.
    CMailMessage m = Message("\"Müller, Zoë\" <buyer@example.com>; second@example.com");
    m.subject = "Bestellung für £12,50 – Straße";
    m.cc = "Zoë Müller <cc@example.com>";
    m.bcc = "hidden@example.com";
    // SMTP limits a text line to 998 characters without its line end, so the run of 2000 has to be
    // encoded into shorter lines and still decode to the same text. The last two Python prints
    // check both halves of that.
    m.body = "Grüße\r\n" + CString('x', 2000) + "\r\nEnde";
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    // Four recipients (two To, one Cc, one Bcc) still make one message on the server, not one for
    // each address.
    ASSERT_EQ(m_peer.MessageCount(), 1);
    const std::string raw = m_peer.Message(1);
    EXPECT_NE(raw.find("X-Envelope-To: hidden@example.com"), std::string::npos) << "BCC gets the message";
    // The search begins at the first blank line, so the envelope line found just above does not
    // count. The Bcc header itself is covered by msg['Bcc'] below, which must print None.
    EXPECT_EQ(raw.find("hidden@example.com", raw.find("\r\n\r\n")), std::string::npos);
    // Inspect runs a Python snippet with the parsed message as msg and the raw message file as
    // sys.argv[1], and returns what it prints. An independent parser thus judges the encoding, not
    // the mailer's own code.
    const std::string out =
        m_peer.Inspect(1,
                       "print(msg['Subject'])\n"
                       "print(msg['From'].addresses[0].display_name)\n"
                       "print(msg['To'].addresses[0].display_name, len(msg['To'].addresses))\n"
                       "print(msg['Cc'].addresses[0].display_name)\n"
                       "print(msg['Bcc'], msg['Reply-To'], msg['Message-ID'] is not None, msg['Date'] is not None)\n"
                       "print(msg.get_content() == 'Grüße\\n' + 'x' * 2000 + '\\nEnde\\n')\n"
                       "print(max(len(l) for l in open(sys.argv[1], 'rb').read().split(b'\\r\\n')) < 998)");
    // One line for each print. Reply-To repeats the sender although the test sets none, and the
    // last two True lines stand for the unchanged body and the line lengths.
    EXPECT_EQ(out,
              "Bestellung für £12,50 – Straße\nZoë Müller\nMüller, Zoë 2\nZoë Müller\n"
              "None Zoë Müller <shop@example.com> True True\nTrue\nTrue\n");
}

TEST_F(MailerSmtpTest, HeaderInjectionStaysInOneHeaderAndHtmlIsDetected) {
    const int port = m_peer.Start();
    ASSERT_GT(port, 0);
    CMailer mailer(Settings(port));
    CMailMessage m = Message();
    // Copied as it is, the line break would end the Subject header and begin a Bcc header. The
    // break is dropped in the message, giving "xBcc: ...", but becomes a blank in the e-mail log,
    // giving "x Bcc: ...".
    m.subject = "x\r\nBcc: y@z.example";
    m.body = "<html><body>Hi</body></html>";
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    m.subject = "plain";
    // Here the tag follows a blank, is in capitals and has no closing tag. The message must go out
    // as text/plain, so a tag somewhere in the text is not enough to make it HTML.
    m.body = " <HTML>not html";
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    // Neither this subject nor the name below holds a blank, so ordinary header folding has no
    // place to break them. Both must still arrive whole, with each raw line under 998 characters.
    m.subject = CString('s', 1500);
    m.to = "\"" + CString('n', 1200) + "\" <buyer@example.com>";
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    ASSERT_EQ(m_peer.MessageCount(), 3);
    // (Python's parser puts a blank between the encoded words of a name.)
    EXPECT_EQ(
        m_peer.Inspect(
            3,
            "print(msg['Subject'] == 's' * 1500, msg['To'].addresses[0].display_name.replace(' ', '') == 'n' * 1200,"
            "max(len(l) for l in open(sys.argv[1], 'rb').read().split(b'\\r\\n')) < 998)"),
        "True True True\n");
    EXPECT_EQ(m_peer.Message(1).find("y@z.example\r\n\r\n"), std::string::npos);
    // The address must not have become a recipient either: a header check alone would miss an
    // extra one in the envelope.
    EXPECT_EQ(m_peer.Message(1).find("X-Envelope-To: y@z"), std::string::npos);
    EXPECT_EQ(m_peer.Inspect(1, "print(msg['Subject'], msg['Bcc'], msg.get_content_type())"),
              "xBcc: y@z.example None text/html\n");
    EXPECT_EQ(m_peer.Inspect(2, "print(msg.get_content_type())"), "text/plain\n");
    // The e-mail log line stays one line.
    EXPECT_NE(EmailLog().find("Sent x Bcc: y@z.example to buyer@example.com. OK(0)\r\n"), std::string::npos)
        << EmailLog();
}

// Each block starts a server of its own, because the kind of TLS is chosen at Start. The settings
// only say that TLS is wanted (ssl = 1); which kind is used depends on the port, as the second
// block shows.
TEST_F(MailerSmtpTest, TlsKindsSendAndUntrustedOrMissingTlsSendsNothing) {
    {
        CSmtpPeer peer;
        const int port = peer.Start({.tls = "starttls"});
        ASSERT_GT(port, 0);
        CMailerSettings s = Settings(port);
        s.ssl = 1;
        {
            // The inner braces end this session before the CA bundle changes, so the next mailer
            // has to make a new connection and check the certificate again.
            CMailer mailer(s);
            ASSERT_TRUE(mailer.IsReady());
            EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
        }
        EXPECT_EQ(peer.MessageCount(), 1);
        // The certificate is not trusted: not ready, nothing sent.
        NetSetCaBundle("");
        // The settings are the ones that worked a moment ago, so the changed CA bundle alone
        // accounts for the failure.
        CMailer untrusted(s);
        EXPECT_FALSE(untrusted.IsReady());
        EXPECT_EQ(untrusted.Send(Message()), MAILER_NOT_READY);
        EXPECT_EQ(peer.MessageCount(), 1);
        // The bundle is not tied to one mailer, so it has to be put back: the next block needs the
        // same certificate accepted.
        NetSetCaBundle(CWebPeer::CertificateFile());
    }
    {
        CSmtpPeer peer;
        const int port = peer.Start({.tls = "implicit"});
        ASSERT_GT(port, 0);
        // Tells the mailer which port speaks TLS from the first byte, without STARTTLS. The peer's
        // port is known only at run time, so it must be stored after Start and before the mailer
        // is made.
        CRegistryKey().WriteInt(REG_PRODUCT_UTILITIES, EMAIL_SERVER_SECTION, EMAIL_IMPLICIT_TLS_PORT, port);
        CMailerSettings s = Settings(port);
        s.ssl = 1;
        CMailer mailer(s);
        ASSERT_TRUE(mailer.IsReady());
        EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
        EXPECT_EQ(peer.MessageCount(), 1);
    }
    {
        // SSL asked for, the server offers no STARTTLS: never on in the clear.
        CSmtpPeer peer;
        const int port = peer.Start();
        ASSERT_GT(port, 0);
        CMailerSettings s = Settings(port);
        s.ssl = 1;
        CMailer mailer(s);
        EXPECT_FALSE(mailer.IsReady());
        EXPECT_EQ(mailer.Send(Message()), MAILER_NOT_READY);
        EXPECT_EQ(peer.MessageCount(), 0);
        // A message that never left is logged as well: MAILER_NOT_READY appears as Error(-10),
        // with no reason text after the subject.
        EXPECT_NE(EmailLog().find("Sent Your order to buyer@example.com. Error(-10)"), std::string::npos) << EmailLog();
    }
}

TEST_F(MailerSmtpTest, AuthMethodsAreTriedInTurnAndTheWorkingOneRemembered) {
    const CString password = "S3cret pw!";
    {
        CSmtpPeer peer;
        const int port = peer.Start({.auth = "LOGIN"});
        ASSERT_GT(port, 0);
        CMailerSettings s = Settings(port);
        s.userName = "shop";
        s.password = password;
        {
            CMailer mailer(s);  // PLAIN refused, then LOGIN
            ASSERT_TRUE(mailer.IsReady());
            EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
        }
        EXPECT_EQ(StoredConnectionType(), SMTP_AUTH_LOGIN);
        // The test puts no method into s, so this mailer can start with LOGIN only because the
        // first one stored it.
        CMailer next(s);
        EXPECT_TRUE(next.IsReady());
        // The first and the last match are at the same place only if PLAIN occurs no more than
        // once. The refused try of the first mailer accounts for that one; a second would mean
        // that the stored method was ignored.
        EXPECT_EQ(peer.Log().find("PLAIN"), peer.Log().rfind("PLAIN")) << "the next mailer starts with LOGIN";
    }
    {
        CSmtpPeer peer;
        const int port = peer.Start({.auth = "CRAM-MD5", .requireAuth = true});
        ASSERT_GT(port, 0);
        CMailerSettings s = Settings(port);
        s.userName = "shop";
        s.password = password;
        s.connectionType = SMTP_AUTH_CRAM_MD5;
        CMailer mailer(s);
        ASSERT_TRUE(mailer.IsReady());
        EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
        EXPECT_EQ(StoredConnectionType(), SMTP_AUTH_CRAM_MD5);
        // A refused CRAM-MD5 steps on to no AUTH, which the server takes for the
        // session but not for a message.
        s.password = "wrong";
        CMailer refused(s);
        EXPECT_TRUE(refused.IsReady());
        // A method counts as working once the session is ready, so NONE replaces CRAM-MD5 in the
        // store even though the server refuses the message on the next line.
        EXPECT_EQ(StoredConnectionType(), SMTP_AUTH_NONE);
        EXPECT_EQ(refused.Send(Message()), MAILER_REFUSED);
        EXPECT_EQ(peer.MessageCount(), 1);
    }
    {
        // Method 4: NTLM, its three steps on the one connection.
        CSmtpPeer peer;
        const int port = peer.Start({.auth = "NTLM", .requireAuth = true});
        ASSERT_GT(port, 0);
        CMailerSettings s = Settings(port);
        s.userName = "shop";
        s.password = password;
        s.connectionType = SMTP_AUTH_NTLM;
        CMailer mailer(s);
        ASSERT_TRUE(mailer.IsReady());
        EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
        EXPECT_EQ(peer.MessageCount(), 1) << peer.Log();
        EXPECT_EQ(StoredConnectionType(), SMTP_AUTH_NTLM);
    }
    // The password is in no log or written file of the program folder.
    EXPECT_NE(ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).find("Warning: "), std::string::npos);
    // The warning found just above proves that the program log was really written, so this search
    // is not passing over an empty folder. The walk is recursive to take in files in subfolders
    // too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GetProgramFilePath("").GetString())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadWholeFile(entry.path().c_str()).find(password.GetString()), std::string::npos) << entry.path();
    }
}

TEST_F(MailerSmtpTest, RefusalsAndLocalFailuresGiveTheirCodesInTheLog) {
    // The peer refuses one recipient by address and one message by its text, so the same result
    // code is reached at two different stages of the SMTP dialogue.
    const int port = m_peer.Start({.refuseRcpt = "nobody@example.com", .refuseData = "REFUSE-ME"});
    ASSERT_GT(port, 0);
    CMailer mailer(Settings(port));
    ASSERT_TRUE(mailer.IsReady());
    EXPECT_EQ(mailer.Send(Message("nobody@example.com")), MAILER_REFUSED);
    CMailMessage body = Message();
    body.body = "REFUSE-ME";
    EXPECT_EQ(mailer.Send(body), MAILER_REFUSED);
    // Text that is no address gives the same code as a refusal by the server, not a code of its
    // own.
    EXPECT_EQ(mailer.Send(Message("not an address")), MAILER_REFUSED);
    CMailMessage missing = Message();
    missing.attachments = GetProgramFilePath("nothere.pdf");
    EXPECT_EQ(mailer.Send(missing), MAILER_ATTACHMENT_MISSING);
    // Sent with the same mailer after four failures: a refused recipient or message must leave the
    // session in a state where the next one can start.
    EXPECT_EQ(mailer.Send(Message()), MAILER_SENT) << "the session still works";
    // Comes last because the mailer has no sender from here on, and the successful send above
    // needs one.
    mailer.SetSenderAddress("");
    EXPECT_EQ(mailer.Send(Message()), MAILER_NO_SENDER);
    // Six sends, one arrival: neither the refused messages nor those stopped locally may reach the
    // peer's store.
    EXPECT_EQ(m_peer.MessageCount(), 1);
    const std::string log = EmailLog();
    // A failure line has the form subject, hyphen, reason, "to", recipient, code. The server's own
    // reply is kept in the reason, and that tells the 550 for the recipient from the 554 for the
    // text, both being Error(-5).
    EXPECT_NE(log.find("Sent Your order-Can't send message (550 No such user here) to nobody@example.com. Error(-5)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Can't send message (554 Message refused)"), std::string::npos) << log;
    EXPECT_NE(log.find("Sent Your order-Attachment " + std::string(GetProgramFilePath("nothere.pdf")) +
                       " does not exist to buyer@example.com. Error(-12)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Sent Your order-Return email address hasn't been specified. to buyer@example.com. Error(-11)"),
              std::string::npos);
    EXPECT_NE(log.find("Sent Your order to buyer@example.com. OK(0)\r\n"), std::string::npos);
}

TEST_F(MailerSmtpTest, AttachmentsArriveByteForByteZippedAndFoldersInNameOrder) {
    const int port = m_peer.Start();
    ASSERT_GT(port, 0);
    std::string pdf = "%PDF-1.4\n";
    // As 7919 is odd, i * 7919 modulo 256 runs through all 256 byte values before it repeats (0,
    // 239, 222, ...), so the data holds zero bytes and line ends. Unsigned overflow wraps at a
    // multiple of 256 and leaves the pattern intact.
    for (unsigned i = 0; pdf.size() < 2 * 1024 * 1024; ++i) pdf += static_cast<char>((i * 7919u) % 256u);
    const CString pdfPath = GetProgramFilePath("Order 1.pdf");
    WriteWholeFile(pdfPath, pdf);
    CMailer mailer(Settings(port));
    CMailMessage m = Message();
    m.attachments = pdfPath;
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    // The flush in the snippet matters: print goes through Python's text buffer while the content
    // is written straight to the byte stream, so without it the name could come out after the
    // data.
    EXPECT_EQ(m_peer.Inspect(1,
                             "a = next(msg.iter_attachments()); print(a.get_filename());"
                             "sys.stdout.flush(); sys.stdout.buffer.write(a.get_content())"),
              "Order 1.pdf\n" + pdf);

    // "_-_" keeps its source; zipped attachments replace the files beside them.
    const CString first = GetProgramFilePath("a.txt"), second = GetProgramFilePath("b.txt");
    WriteWholeFile(first, "one");
    WriteWholeFile(second, "two");
    // Each entry is zipped by itself, so two entries give a.zip and b.zip rather than one archive.
    // The marker belongs to the single entry it precedes.
    m.attachments = first + "; _-_" + second;
    m.zipAttachments = true;
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    EXPECT_FALSE(PathFileExists(first));
    EXPECT_TRUE(PathFileExists(second));
    EXPECT_EQ(m_peer.Inspect(2, "print([a.get_filename() for a in msg.iter_attachments()])"), "['a.zip', 'b.zip']\n");

    const CString folder = GetProgramFilePath("out");
    CreateDirectory(folder);
    // Written in the order c, a, b, so that neither the order of creation nor a chance directory
    // order is likely to pass for sorting by name.
    for (const char* name : {"c.txt", "a.txt", "b.txt"}) WriteWholeFile(folder + "/" + name, name);
    // The "!" makes the entry a folder whose files are attached one by one, and the "_-_" before
    // it keeps them on disk after sending.
    m.attachments = "_-_!" + folder;
    m.zipAttachments = false;
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    EXPECT_EQ(m_peer.Inspect(3, "print([a.get_filename() for a in msg.iter_attachments()])"),
              "['a.txt', 'b.txt', 'c.txt']\n");
    EXPECT_TRUE(PathFileExists(folder + "/a.txt"));
}

TEST_F(MailerSmtpTest, AttachmentNamesReadBackWholeAsParametersOfTheirOwn) {
    const int port = m_peer.Start();
    ASSERT_GT(port, 0);
    // A name leaves the quoted form when it has a quote or a character outside ASCII, or when it
    // is too long: "Packing list ..." is plain ASCII but has 98 characters. The last case holds %,
    // * and ', which have a meaning in the extended form, yet stays quoted.
    const struct {
        CString name;
        bool plain;  // stays a quoted string
    } cases[] = {
        {"Order 1.pdf", true},
        {"Say \"hi\" back.txt", false},
        {"Rechnung für Zoë – Straße 5.pdf", false},
        {"Invoice " + CString('x', 70) + " ÄÖÜ äöü ß € 中文 final version.pdf", false},
        {"Packing list " + CString('y', 80) + ".html", false},
        {"50% off, a=b (c) 'd' *e*.csv", true},
    };
    CMailer mailer(Settings(port));
    ASSERT_TRUE(mailer.IsReady());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.GetString());
        const CString path = GetProgramFilePath("") + c.name;
        WriteWholeFile(path, "content of " + std::string(c.name));
        CMailMessage m = Message();
        m.attachments = path;
        ASSERT_EQ(mailer.Send(m), MAILER_SENT);
        ++n;
        const std::string raw = m_peer.Message(n);
        // The first text/plain header belongs to the message body. Starting one character past it
        // finds the next Content-Type, that of the attachment, even where the attachment is text
        // as well.
        const size_t part = raw.find("Content-Type: ", raw.find("Content-Type: text/plain") + 1);
        const std::string headers = raw.substr(part, raw.find("\r\n\r\n", part) - part);
        // Encoded words are meant for header text, not for parameters, where a parser may show
        // them undecoded.
        EXPECT_EQ(headers.find("=?"), std::string::npos) << headers;
        // "filename*" is the start of the extended form as well as of the numbered pieces of a
        // long name, so one search covers both.
        EXPECT_EQ(headers.find("filename*") == std::string::npos, c.plain) << headers;
        // Python's parsers, the old and the new, both read the name back whole.
        EXPECT_EQ(m_peer.Inspect(n,
                                 "import email.utils\na = next(msg.iter_attachments())\n"
                                 "old = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                                 "b = [p for p in old.walk() if p.get_filename()][0]\n"
                                 "print(a.get_filename()); print(b.get_filename()); "
                                 "print(email.utils.collapse_rfc2231_value(b.get_param('name')))\n"
                                 "print(a.get_content().decode() if isinstance(a.get_content(), bytes) "
                                 "else a.get_content())\n"
                                 "print([l for l in open(sys.argv[1], 'rb').read().split(b'\\r\\n') if len(l) > 78])"),
                  std::string(c.name) + "\n" + std::string(c.name) + "\n" + std::string(c.name) + "\ncontent of " +
                      std::string(c.name) + "\n[]\n");
    }
}

TEST_F(MailerSmtpTest, TwoHundredSendsSurviveDroppedConnectionsWithoutDuplicates) {
    // After message 100 the connection drops and the mailer has to reconnect by itself. Message
    // 150 is taken but gets no answer, so the mailer cannot know whether it arrived.
    const int port = m_peer.Start({.dropAfter = 100, .silentAt = 150});
    ASSERT_GT(port, 0);
    CMailer mailer(Settings(port));
    ASSERT_TRUE(mailer.IsReady());
    std::vector<int> failed;
    for (int i = 1; i <= 200; ++i) {
        CMailMessage m = Message();
        m.subject.Format("Order %d", i);
        if (mailer.Send(m) != MAILER_SENT) failed.push_back(i);
    }
    // The unanswered message is reported as failed and not sent again, since a repeat could
    // deliver it twice.
    EXPECT_EQ(failed, std::vector<int>{150});
    // 200 and not 199, because the peer did keep message 150. A resend would make it 201.
    ASSERT_EQ(m_peer.MessageCount(), 200);
    // Message n must be order n, which rules out a lost message hidden by a duplicate. The line
    // end in the pattern keeps "Order 1" from matching "Order 10".
    for (int n = 1; n <= 200; ++n) {
        CString subject;
        subject.Format("Subject: Order %d\r\n", n);
        EXPECT_NE(m_peer.Message(n).find(subject.GetString()), std::string::npos) << n;
    }
    EXPECT_NE(EmailLog().find("Sent Order 150-Can't send message ("), std::string::npos);
    EXPECT_NE(EmailLog().find("Error(-5)"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MailerSmtpTest, SavedSettingsAreReadAndALostServerEndsTheAttempts) {
    const int port = m_peer.Start({.auth = "LOGIN", .requireAuth = true});
    ASSERT_GT(port, 0);
    CEmailServerSettings saved("North", false);
    saved.m_nMailType = EMAIL_TYPE_SMTP;
    saved.m_strHost = "127.0.0.1";
    saved.m_nPort = port;
    saved.m_strSenderName = "North Shop";
    saved.m_strReplyAddress = "north@example.com";
    saved.m_bUserNameRequired = TRUE;
    saved.m_strUserName = "shop";
    saved.m_strPassword = "S3cret pw!";
    saved.m_nAuthentication = 3;  // LOGIN
    saved.Write();
    CMailerSettings s;
    s.site = "North";
    // With a site named, its saved settings win over those passed in. This host must not be used;
    // the mailer becomes ready because it connects to the saved 127.0.0.1.
    s.host = "ignored.example.com";
    {
        CMailer mailer(s);
        ASSERT_TRUE(mailer.IsReady());
        EXPECT_EQ(mailer.GetSenderAddress(), "north@example.com");
        EXPECT_EQ(mailer.Send(Message()), MAILER_SENT);
    }
    EXPECT_EQ(StoredConnectionType(), SMTP_AUTH_LOGIN);
    EXPECT_EQ(m_peer.Inspect(1, "print(msg['From'])"), "North Shop <north@example.com>\n");

    // No server: one attempt, not five, and the log says why.
    m_peer.Stop();
    // Made after Stop with the saved port unchanged, so nothing answers there. Trying the other
    // AUTH methods could not help, and each further attempt would add a warning.
    CMailer lost(s);
    EXPECT_FALSE(lost.IsReady());
    const std::string log = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME));
    const size_t warning = log.find("Warning: ");
    ASSERT_NE(warning, std::string::npos);
    // The whole log is searched, so this also requires that the successful mailer above logged no
    // warning.
    EXPECT_EQ(warning, log.rfind("Warning: ")) << log;

    // The e-mail log is written only while it is switched on.
    saved.m_bLogEmails = FALSE;
    // The mailer "lost" was made while logging was on, so the switch has to take effect on an
    // existing mailer at its next send.
    saved.Write();
    const std::string before = EmailLog();
    EXPECT_EQ(lost.Send(Message()), MAILER_NOT_READY);
    EXPECT_EQ(EmailLog(), before);
}

}  // namespace
