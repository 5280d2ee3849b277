// Online order tracking: the settings of the current site (password stored
// scrambled), the remote names and the snippet; the tracking run against
// local FTP peers on both engines: questions answered, one log-on per run,
// stalled and cut uploads, a wrong password, hostile sales numbers, TLS
// asked for (no password in clear to a TLS peer, plain FTP only where the
// server offers none, logged), and the purge.
#include <gtest/gtest.h>

#include <chrono>

#include "FtpPeer.h"
#include "SftpPeer.h"
#include "SiteEngines.h"
#include "TestCertificates.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/TrackOrdersSettings.h"
#include "couriers/framework/TrackingRun.h"
#include "couriers/framework/TrackingSnippet.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "platform/net/NetTransfer.h"

namespace {

// The separator follows the folder: backslashes stay backslashes, a slash at the end is not
// doubled, and an empty folder gives the bare page name. In the brace form the name has to go
// inside the last field, before its closing brace.
TEST(TrackingNamesTest, RemoteNamesWebsitesAndSalesNumbers) {
    const struct {
        const char* folder;
        const char* name;
    } names[] = {
        {".", "./_VN_1234.html"},
        {"", "_VN_1234.html"},
        {"web\\track", "web\\track\\_VN_1234.html"},
        {"web/track/", "web/track/_VN_1234.html"},
        {"/", "/_VN_1234.html"},
        {"{SFTP}{}{}{/srv/track}", "{SFTP}{}{}{/srv/track/_VN_1234.html}"},
    };
    for (const auto& n : names) EXPECT_EQ(TrackingRemoteName(n.folder, TrackingPageFileName("1234")), n.name) << n.folder;
    EXPECT_EQ(AddTrackingSeparator("http://shop.example/track"), "http://shop.example/track/");
    EXPECT_EQ(AddTrackingSeparator("http://shop.example/track/"), "http://shop.example/track/");
    // An address written with backslashes gets a backslash at its end, not a slash.
    EXPECT_EQ(AddTrackingSeparator("\\\\server\\track"), "\\\\server\\track\\");
    for (const char* ok : {"http://shop.example/", "https://shop.example/"}) EXPECT_TRUE(IsTrackingWebsiteValid(ok));
    for (const char* bad : {"", "shop.example", "ftp://shop.example", "HTTP://shop.example", "http:/x"})
        EXPECT_FALSE(IsTrackingWebsiteValid(bad)) << bad;
    // The function returns the reason for refusing and an empty text for a usable number.
    // Separators, "..", and control characters are refused because the sales number becomes part
    // of a file name on the server.
    for (const char* unsafe : {"../1", "a/b", "a\\b", "..", "1\r\n2", "tab\t"})
        EXPECT_FALSE(UnsafeSalesNumberReason(unsafe, false).IsEmpty()) << unsafe;
    for (const char* fine : {"1234", "A-1001", "Zoë 5", "a.b", "{x}"})
        EXPECT_TRUE(UnsafeSalesNumberReason(fine, false).IsEmpty()) << fine;
    // The flag asks for the stricter rule of the SFTP form, so the same "{x}" that passes for
    // plain FTP is refused here.
    EXPECT_FALSE(UnsafeSalesNumberReason("{x}", true).IsEmpty()) << "a brace would end the SFTP form's field";
}

TEST(TrackingNamesTest, SnippetOpensTheOrderPageOrTheFailurePage) {
    // The address lacks its final slash and the failure page is given by its full local path. The
    // script must contain the slash, and of the path just the file name.
    const CString snippet = BuildTrackingHtmlSnippet("http://shop.example/track", "C:\\pages\\OrderTrackingFailed.html");
    // The script is checked piece by piece, so its spacing may change but these statements may
    // not. The doubled backslash before "ndisable" stands for a \n that reaches the script
    // unexpanded.
    for (const char* part :
         {"<script type=\"text/javascript\">", "function VN_Track()", "new XMLHttpRequest()",
          "new ActiveXObject(\"Msxml2.XMLHTTP\")", "new ActiveXObject(\"Microsoft.XMLHTTP\")",
          "Please update your browser to a newer version",
          "var sAdd = 'http://shop.example/track/' + '_VN_' + document.getElementById(\"VN_OrdNum\").value + '.html';",
          "oReq.open(\"HEAD\", sAdd, true);", "readyState == 4", "status != 200",
          "sAdd = 'http://shop.example/track/' + 'OrderTrackingFailed.html';",
          "\"width=600,height=400,toolbar=yes,menubar=no,scrollbars=yes\"",
          "A popup blocker was detected. Please\\ndisable popup blocker to open window.", "oReq.send(null);",
          "Enter your order number:<br>", "<input type=\"text\" id=\"VN_OrdNum\" size=\"20\" name=\"text\">",
          "<input type=\"button\" value=\" Track\" onclick=\"VN_Track()\">"})
        EXPECT_NE(snippet.Find(part), -1) << part << "\n" << snippet.GetString();
    // A quote in the address stays inside its script string.
    const CString quoted = BuildTrackingHtmlSnippet("http://o'brien.example/", "f.html");
    // An unescaped apostrophe would end the script string early and break the whole function, so
    // it has to come out as \'.
    EXPECT_NE(quoted.Find("'http://o\\'brien.example/' + '_VN_'"), -1) << quoted.GetString();
}

class TrackOrdersTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // A skip or return in the base SetUp leaves that method alone, not this one, so the state
        // is checked before the site is opened.
        if (Skipped()) return;
        OpenSite();
        CDatabaseConnection conn;
        // Order 2 has three lines; order 9 none (not tracked).
        const struct {
            long seq;
            const char* salesNumber;
            int lines;
        } orders[] = {{1, "1001", 1}, {2, "1002", 3}, {3, "1003", 1}, {9, "1009", 0}};
        // Order, invoice, delivery and customer share one number, so a single customer row serves
        // each order. The name has an apostrophe and a non-ASCII letter and the company a
        // backslash, to test both the database and the page text.
        for (const auto& o : orders) {
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, mNotes) "
                                     "VALUES (?, ?, ?, ?, '')",
                                     {BoundLong(o.seq), BoundLong(o.seq), BoundLong(o.seq), BoundText(o.salesNumber)}));
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TCustomer (nCustSeq, sName, sCompany) VALUES (?, ?, ?)",
                                     {BoundLong(o.seq), BoundText(CString("Zoë O'Brien ") + o.salesNumber),
                                      BoundText("Shop \\ Co")}));
            for (int l = 0; l < o.lines; ++l)
                ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrderLine (nOrderSeq, sSKU, nQty) VALUES (?, ?, 1)",
                                         {BoundLong(o.seq), BoundText("SKU")}));
        }
        // The peer serves this folder, so what a run uploads can be read straight from disk under
        // "track".
        m_root = m_files.Path() + "root";
        ASSERT_TRUE(MakeFolders(m_root + "/track"));
        // The two bracketed fields are filled in for each order; the failure page below has none
        // and goes up as it is.
        WriteWholeFile(Home() + "tracking page.html", "<p>Order [%ORD_NUM%] for [%DEL_CUST_NAME%]</p>");
        WriteWholeFile(Home() + "OrderTrackingFailed.html", "<p>No such order</p>");
        m_settings.strFtpServer = "127.0.0.1";
        m_settings.strUserName = "shop";
        m_settings.strPassword = kPassword;
        m_settings.strFtpDirectory = "track";
        m_settings.strTemplate = Home() + "tracking page.html";
        m_settings.strTemplate2 = Home() + "OrderTrackingFailed.html";
        m_settings.strMemoValue = "Tracked 'online' \\";
        // Two seconds instead of the usual wait keeps the tests with stalled servers short; their
        // upper limits of 20 and 15 seconds count on it.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "FtpTimeoutSeconds", 2);
    }
    void TearDown() override {
        m_peer.Stop();
        // The TLS test changes which certificates are trusted, and this setting is not part of the
        // fixture, so it is reset here for the tests that follow.
        NetSetCaBundle(nullptr);
        SiteEngineTest::TearDown();
    }
    // The peer's password is long enough never to turn up by chance in a line (temporary names).
    static constexpr const char* kPassword = "Track-Secret-8642";
    static CFtpPeerOptions PeerOptions() {
        CFtpPeerOptions options;
        options.password = kPassword;
        return options;
    }
    void StartPeer(const CFtpPeerOptions& options = PeerOptions()) {
        // The port goes into the settings because the run reads it from there, so a test has to
        // start the peer before it calls Run. A failed ASSERT here leaves this helper, not the
        // calling test.
        m_settings.nFtpPort = m_peer.Start(m_root, options);
        ASSERT_GT(m_settings.nFtpPort, 0) << m_peer.Log();
    }
    // The run over the orders with the settings saved; its lines, one a line.
    CString Run(const char* orders, long selected = 3) {
        // SendTrackingDetails is not given m_settings and works from the stored ones. Without this
        // save, a test's changes to the port, password or template would have no effect on the
        // run.
        m_settings.Save();
        CStringArray lines;
        EXPECT_TRUE(SendTrackingDetails(orders, CTrackingPrintSettings(), m_box.GetSafeHwnd(), selected, lines));
        EXPECT_TRUE(m_box.Lines().empty()) << "the list box is emptied after the run";
        CString all;
        for (int i = 0; i < lines.GetSize(); ++i) all += lines[i] + "\n";
        return all;
    }
    CString Notes(long seq) {
        CDatabaseConnection conn;
        CString notes;
        QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, notes);
        return notes;
    }
    static int Count(const CString& text, const char* part) {
        int n = 0;
        // The search goes on one character after the last hit, so overlapping hits count too: "aa"
        // is found twice in "aaa".
        for (int at = text.Find(part); at >= 0; at = text.Find(part, at + 1)) ++n;
        return n;
    }
    // The number of log-ons comes from the peer's own log and not from the run's lines, so
    // reconnects that the run does not mention are counted as well. It matches the user "shop"
    // alone.
    int LogOns() const { return Count(CString(m_peer.Log().c_str()), "USER 'shop' logged in"); }
    CString Page(const char* name) const { return ReadWholeFile(m_root + "/track/" + name).c_str(); }

    // The folder is declared before the peer, so it is destroyed after it and outlives a peer that
    // serves files from it.
    TempFolder m_files;
    CString m_root;
    CFtpPeer m_peer;
    CMemoryListBox m_box;
    CTrackOrdersSettings m_settings;
};

TEST_P(TrackOrdersTest, SettingsKeepTheirDefaultsAndThePasswordScrambled) {
    SKIP_SITE_WITHOUT_MARIADB();
    CTrackOrdersSettings loaded;
    // Nothing has been saved for this site yet, so the load has to give the defaults.
    loaded.Load();
    EXPECT_TRUE(loaded.bConfirmEachOrder);
    EXPECT_TRUE(loaded.bPassiveFtp);
    EXPECT_EQ(loaded.strFtpDirectory, ".");
    EXPECT_EQ(loaded.strWebsite, "http://");
    EXPECT_EQ(loaded.strTemplate, GetProgramFilePath("OrderTracking.html"));
    EXPECT_EQ(loaded.strTemplate2, GetProgramFilePath("OrderTrackingFailed.html"));
    EXPECT_EQ(loaded.strMemoValue, "Tracking details sent to website.");
    EXPECT_EQ(loaded.nFtpPort, 21);
    m_settings.strPassword = "Zoë's \"pass\" \\ ;]";
    m_settings.Save();
    CRegistryKey reg;
    // The section carries the name of the current site, so each site has its own server and
    // password.
    const CString section = "\\TrackOrders\\" + GetCurrentSiteName();
    const CString stored = reg.ReadString(REG_PRODUCT_TVLO, section, "Password", "");
    EXPECT_EQ(stored.Find("pass"), -1) << stored.GetString();
    CString clear;
    UnscrambleTextReversed(stored, clear);
    EXPECT_EQ(clear, m_settings.strPassword);
    // The same record is loaded again: the stored values must replace the defaults it got before.
    loaded.Load();
    EXPECT_EQ(loaded.strPassword, m_settings.strPassword);
    EXPECT_EQ(loaded.strMemoValue, "Tracked 'online' \\");
}

TEST_P(TrackOrdersTest, AnsweringNoSkipsOneOfThreeOrdersAndEachOrderIsSentOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    StartPeer();
    CStringArray questions;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT type) {
        questions.Add(text);
        // The low four bits of the type hold the set of buttons; the icon and default-button bits
        // above them are masked off.
        EXPECT_EQ(type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        // The second question is the one for order 2, so orders 1 and 3 go up and 1002 must leave
        // no trace.
        return questions.GetSize() == 2 ? IDNO : IDYES;
    });
    const CString lines = Run("1,2,3,9");
    ASSERT_EQ(questions.GetSize(), 3) << "order 9 has no lines; order 2's three lines ask once";
    EXPECT_EQ(questions[0],
              "Do you want to create the tracking information for Zoë O'Brien 1001 (Shop \\ Co), order number 1001?");
    EXPECT_NE(lines.Find("Tracking failure page loaded to website"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("Sending tracking details for order 1001 (1 of 3)"), -1) << lines.GetString();
    // The order answered No takes no number of its own, so 1003 is the second one sent, yet the
    // total stays at 3.
    EXPECT_NE(lines.Find("Sending tracking details for order 1003 (2 of 3)"), -1) << lines.GetString();
    EXPECT_EQ(lines.Find("order 1002"), -1) << "the order answered No is not tried";
    EXPECT_NE(lines.Find("A total of 2 order tracking details were sent, with 0 failures"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("offers no TLS: logging on by plain FTP"), -1) << "plain FTP is said";
    // The apostrophe in the name is escaped for the page while the ë is kept as it is.
    EXPECT_EQ(Page("_VN_1001.html"), "<p>Order 1001 for Zoë O&apos;Brien 1001</p>");
    EXPECT_TRUE(PathFileExists(m_root + "/track/_VN_1003.html"));
    EXPECT_FALSE(PathFileExists(m_root + "/track/_VN_1002.html"));
    EXPECT_EQ(Page("OrderTrackingFailed.html"), "<p>No such order</p>");
    // The note goes into the database with its quotes and its backslash unchanged, and one time
    // only.
    EXPECT_EQ(Count(Notes(1), "Tracked 'online' \\"), 1) << Notes(1).GetString();
    EXPECT_EQ(Notes(2), "");
    EXPECT_EQ(lines.Find(kPassword), -1) << "no password in the lines";
    // The "_dwd" pages were removed after their upload.
    CFileFind find;
    EXPECT_FALSE(find.FindFile(GetProgramFilePath("_dwd*")));
}

TEST_P(TrackOrdersTest, WithoutQuestionsOneLogOnServesTheRunThroughStalledCutAndRefusedPages) {
    SKIP_SITE_WITHOUT_MARIADB();
    StartPeer();
    {
        CDatabaseConnection conn;
        // The sales number reaches the peer inside the page's name. That is how order 1 asks for
        // an upload that stalls and order 4, as CUT4, for one that is cut off.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sSalesNum = ? WHERE nOrderSeq = 1", {BoundText("STALL1")}));
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sSalesNum = ? WHERE nOrderSeq = 9", {BoundText("../up")}));
        // Order 9 had no lines and would be passed over, so it gets one here to have its unusable
        // sales number tried.
        ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrderLine (nOrderSeq, sSKU, nQty) VALUES (9, 'S', 1)", {}));
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, mNotes) VALUES "
                                 "(4, 4, 4, 'CUT4', ''), (5, 5, 5, '1005', '')",
                                 {}));
        ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrderLine (nOrderSeq, sSKU, nQty) VALUES (4, 'S', 1), (5, 'S', 1)",
                                 {}));
    }
    m_settings.bConfirmEachOrder = false;
    int boxes = 0;
    // The lambda counts the boxes and would answer Yes; with the questions turned off the count
    // must stay 0.
    SetMessageBoxBackend([&](HWND, const char*, const char*, UINT) { return ++boxes, IDYES; });
    const auto start = std::chrono::steady_clock::now();
    const CString lines = Run("1,2,3,4,5,9", 6);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(boxes, 0);
    EXPECT_LT(seconds.count(), 20) << "the stalled upload ends within the time-out";
    EXPECT_NE(lines.Find("Logging onto server (127.0.0.1)..."), -1) << lines.GetString();
    // The failure page is one transfer and the orders add five, not six: "../up" is refused before
    // anything is sent for it.
    EXPECT_EQ(Count(lines, "Transfering "), 1 + 5) << lines.GetString();
    EXPECT_EQ(Count(lines, "Error copying file ("), 2) << lines.GetString();
    EXPECT_NE(lines.Find("Can't send tracking details to server for STALL1"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("Can't send tracking details to server for CUT4"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("The sales number of order ../up can't name a page on the server"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("Can't send tracking details to server for ../up"), -1) << lines.GetString();
    // 1002, 1003 and 1005 were sent; STALL1, CUT4 and ../up failed. Order 5 comes after the cut
    // upload, so its page shows that the run recovers and goes on.
    EXPECT_NE(lines.Find("A total of 3 order tracking details were sent, with 3 failures"), -1) << lines.GetString();
    for (const char* page : {"_VN_1002.html", "_VN_1003.html", "_VN_1005.html"})
        EXPECT_TRUE(PathFileExists(m_root + "/track/" + page)) << page;
    EXPECT_FALSE(PathFileExists(m_root + "/up.html"));
    EXPECT_FALSE(PathFileExists(m_files.Path() + "_VN_...html"));
    EXPECT_EQ(Count(Notes(2), "Tracked 'online'"), 1);
    EXPECT_EQ(Notes(1), "") << "a failed upload writes no note";
    EXPECT_EQ(Notes(9), "");
    // The failure page's two log-ons, the run's one, and one more after each failed upload closed it.
    EXPECT_EQ(LogOns(), 2 + 1 + 2) << m_peer.Log();
}

TEST_P(TrackOrdersTest, AWrongPasswordOrAStalledServerEndsTheRunBeforeTheFirstOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    StartPeer();
    m_settings.strPassword = "Wrong-Secret-77";
    // Both ways of running are tried. No answers are set up even for the run with questions,
    // because the log-on fails before the first one could be asked.
    for (bool confirm : {true, false}) {
        m_settings.bConfirmEachOrder = confirm;
        const CString lines = Run("1,2,3");
        EXPECT_NE(lines.Find("Can not log onto website 127.0.0.1 (Error "), -1) << lines.GetString();
        EXPECT_NE(lines.Find("Failed to upload tracking failure page to website"), -1) << lines.GetString();
        EXPECT_EQ(lines.Find("Sending tracking details"), -1) << lines.GetString();
        // No order was tried, so none counts as failed either; the failed log-on is reported by
        // its own line.
        EXPECT_NE(lines.Find("A total of 0 order tracking details were sent, with 0 failures"), -1);
        EXPECT_EQ(lines.Find("Wrong-Secret"), -1) << lines.GetString();
    }
    // The password must be missing from the program's log file too, not just from the lines shown
    // to the user.
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).find("Wrong-Secret"), std::string::npos);
    // A server that takes the connection and never answers.
    m_peer.Stop();
    // The script listens on a port chosen by the system and keeps the accepted sockets in a list,
    // since Python would close them once nothing refers to them. The port number is written to a
    // temporary file that is then renamed, so the test cannot read it half written.
    WriteWholeFile(m_files.Path() + "silent.py",
                   "import socket, sys, time\n"
                   "l = socket.socket(); l.bind(('127.0.0.1', 0)); l.listen(8)\n"
                   "open(sys.argv[1] + '.tmp', 'w').write(str(l.getsockname()[1]))\n"
                   "import os; os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n"
                   "kept = []\n"
                   "while True: kept.append(l.accept())\n");
    CStartedProgram server(Args({"/usr/bin/python3", m_files.File("silent.py"), m_files.File("silent.port")}),
                           m_files.File("silent.log"));
    // Waits up to 200 times 50 ms, ten seconds in all, for the script to report its port. If it
    // never does, atoi turns the empty text into 0 and the ASSERT below stops the test.
    for (int i = 0; i < 200 && ReadWholeFile(m_files.File("silent.port")).empty(); ++i) Sleep(50);
    m_settings.nFtpPort = atoi(ReadWholeFile(m_files.File("silent.port")).c_str());
    ASSERT_GT(m_settings.nFtpPort, 0);
    // The right password is put back, so the silence of the server is the one thing left that can
    // end this run.
    m_settings.strPassword = kPassword;
    const auto start = std::chrono::steady_clock::now();
    const CString lines = Run("1,2,3");
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count(), 15);
    EXPECT_NE(lines.Find("Failed to upload tracking failure page to website"), -1) << lines.GetString();
}

TEST_P(TrackOrdersTest, ToATlsPeerNoPasswordGoesClear) {
    SKIP_SITE_WITHOUT_MARIADB();
    CFtpPeerOptions options;
    options.password = "Tls-Secret-Pass-2468";
    options.certFile = TestCertificates().File("cert.pem");
    options.keyFile = TestCertificates().File("key.pem");
    StartPeer(options);
    m_settings.strPassword = options.password;
    // Not trusted: the log-on fails and nothing goes plain.
    NetSetCaBundle("");
    CString lines = Run("1,2,3");
    EXPECT_NE(lines.Find("Failed to upload tracking failure page to website"), -1) << lines.GetString();
    EXPECT_EQ(lines.Find("offers no TLS"), -1) << lines.GetString();
    // The peer notes the channel of every password it receives, so an empty list shows that the
    // log-on was given up before the password was sent.
    EXPECT_EQ(m_peer.PasswordChannels(), "") << "no password sent to an unchecked server";
    // The peer's own certificate becomes the trusted one, and the same orders that were held back
    // now go through.
    NetSetCaBundle(TestCertificates().File("cert.pem"));
    SetMessageBoxBackend([](HWND, const char*, const char*, UINT) { return IDYES; });
    for (bool confirm : {false, true}) {
        m_settings.bConfirmEachOrder = confirm;
        lines = Run("1,2,3");
        EXPECT_NE(lines.Find("A total of 3 order tracking details were sent, with 0 failures"), -1)
            << lines.GetString() << m_peer.Log().c_str();
        // The colon matters: "offers no TLS:" belongs to a log-on in clear, whereas the line
        // expected next has "offers no TLS for files:" and concerns the file transfers alone.
        EXPECT_EQ(lines.Find("offers no TLS:"), -1) << lines.GetString();
        EXPECT_NE(lines.Find("offers no TLS for files: they go unencrypted, the log-on encrypted"), -1);
    }
    EXPECT_EQ(Page("_VN_1002.html"), "<p>Order 1002 for Zoë O&apos;Brien 1002</p>");
    const CString channels = m_peer.PasswordChannels().c_str();
    EXPECT_EQ(Count(channels, "plain"), 0) << channels.GetString();
    // Without questions, two log-ons for the failure page and one for the run; with them, two for
    // the failure page and two for each of three orders. That makes 11, and more are allowed.
    EXPECT_GE(Count(channels, "tls"), 2 + 1 + 2 + 2 * 3) << channels.GetString();
    EXPECT_EQ(lines.Find("Tls-Secret"), -1);
}

TEST_P(TrackOrdersTest, APlainPeerGetsThePasswordOnlyAfterRefusingTls) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The default options name no certificate, so this peer has no TLS to offer.
    StartPeer();
    m_settings.bConfirmEachOrder = false;
    const CString lines = Run("1");
    EXPECT_NE(lines.Find("A total of 1 order tracking details were sent, with 0 failures"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("The server 127.0.0.1 offers no TLS"), -1) << lines.GetString();
    // The refusal of AUTH TLS came before any password: the failure page's two log-ons and the run's one.
    EXPECT_EQ(m_peer.PasswordChannels(), "plain\nplain\nplain\n");
}

TEST_P(TrackOrdersTest, AMissingTemplateUploadsNoEmptyPages) {
    SKIP_SITE_WITHOUT_MARIADB();
    StartPeer();
    m_settings.bConfirmEachOrder = false;
    m_settings.strTemplate = Home() + "no such page.html";
    const CString lines = Run("1,2,3");
    // The message comes once for each order: a missing template fails the orders one by one
    // instead of ending the run. No page and no note may result, as an empty page would look like
    // a tracked order.
    EXPECT_EQ(Count(lines, "The order tracking template " + m_settings.strTemplate + " is missing or empty"), 3)
        << lines.GetString();
    EXPECT_NE(lines.Find("A total of 0 order tracking details were sent, with 3 failures"), -1) << lines.GetString();
    EXPECT_FALSE(PathFileExists(m_root + "/track/_VN_1001.html"));
    EXPECT_EQ(Notes(1), "");
}

TEST_P(TrackOrdersTest, AnSftpFolderGetsEachPageInsideItsForm) {
    SKIP_SITE_WITHOUT_MARIADB();
    CSftpPeer sftp;
    sftp.Start();
    // A failed ASSERT inside Start returns from Start alone, so the test has to look for it before
    // using the peer.
    if (HasFatalFailure()) return;
    {
        CDatabaseConnection conn;
        // This number would do for plain FTP, but its brace would close the folder field of the
        // SFTP form too early, so the order has to fail while the other two are sent.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrder SET sSalesNum = ? WHERE nOrderSeq = 3", {BoundText("10}03")}));
    }
    m_settings.strFtpServer = "127.0.0.1";
    m_settings.strUserName = sftp.User();
    m_settings.strPassword = "";
    m_settings.nFtpPort = sftp.Port();
    m_settings.strFtpDirectory = CSftpPeer::SftpPath("", sftp.WriteTemplate("up.txt", true), sftp.Remote());
    m_settings.bConfirmEachOrder = false;
    const CString lines = Run("1,2,3");
    EXPECT_NE(lines.Find("A total of 2 order tracking details were sent, with 1 failures"), -1) << lines.GetString();
    EXPECT_NE(lines.Find("The sales number of order 10}03 can't name a page on the server: it holds a brace"), -1);
    EXPECT_EQ(ReadWholeFile(sftp.Remote() + "/_VN_1002.html"), "<p>Order 1002 for Zoë O&apos;Brien 1002</p>");
    EXPECT_EQ(ReadWholeFile(sftp.Remote() + "/OrderTrackingFailed.html"), "<p>No such order</p>");
    CStringArray purged;
    // The purge takes the settings as an argument, unlike the run, which reads the stored ones.
    PurgeTrackingPages(m_settings, m_box.GetSafeHwnd(), purged);
    // Through SFTP the purge gives one line saying that it can't remove the pages, and leaves them
    // in place.
    ASSERT_EQ(purged.GetSize(), 1);
    EXPECT_NE(purged[0].Find("can't be removed through SFTP"), -1);
    EXPECT_TRUE(PathFileExists(sftp.Remote() + "/_VN_1001.html"));
}

TEST_P(TrackOrdersTest, PurgeRemovesOnlyTheOrderPages) {
    SKIP_SITE_WITHOUT_MARIADB();
    StartPeer();
    // Two names have the form of an order page, one of them with a space in it. The failure page
    // and a file of the shop's own do not, and must survive.
    for (const char* name : {"_VN_1.html", "_VN_A 2.html", "OrderTrackingFailed.html", "other.html"})
        WriteWholeFile(m_root + "/track/" + name, "x");
    CStringArray lines;
    PurgeTrackingPages(m_settings, m_box.GetSafeHwnd(), lines);
    CString all;
    for (int i = 0; i < lines.GetSize(); ++i) all += lines[i] + "\n";
    EXPECT_NE(all.Find("2 files removed with 0 files not removed"), -1) << all.GetString();
    EXPECT_FALSE(PathFileExists(m_root + "/track/_VN_1.html"));
    EXPECT_FALSE(PathFileExists(m_root + "/track/_VN_A 2.html"));
    EXPECT_TRUE(PathFileExists(m_root + "/track/OrderTrackingFailed.html"));
    EXPECT_TRUE(PathFileExists(m_root + "/track/other.html"));
    EXPECT_TRUE(m_box.Lines().empty());
}

// The TEST_P tests above run through this line alone, once for each database engine; without it
// they would not run at all.
INSTANTIATE_TEST_SUITE_P(Engines, TrackOrdersTest, ALL_ENGINES, EngineName);

}  // namespace
