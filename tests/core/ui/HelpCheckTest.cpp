// Tests of the daily help check, the help download and the message check.
#include <atomic>
#include <cstdlib>

#include "FakeTools.h"
#include "WebPeer.h"
#include "core/AppBase.h"
#include "core/Log.h"
#include "core/MessageCheck.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ZipArchive.h"
#include "core/ui/LoggedOnDialogs.h"
#include "core/ui/ServiceResources.h"
#include "platform/File.h"
#include "platform/WaitCursor.h"
#include "platform/Window.h"
#include "tests/support/UiTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// Returns the result instead of filling a parameter, so that calls can be nested for the texts
// that are scrambled twice.
CString Scrambled(const CString& plain) {
    CString out;
    ScrambleText(plain, out);
    return out;
}

// Gives the application a local web server for the help, support and message addresses, a fake
// xdg-open that logs what is opened, and a hook that answers message boxes. Tests steer the
// replies through the members and then read back what was asked.
class HelpCheckTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The fake xdg-open takes its log path from this variable, so it must be set before a page
        // is opened. Each call adds one line, which lets tests check the number and order of
        // pages.
        setenv("LOG", m_tools.File("opened.txt").GetString(), 1);
        m_tools.Add("xdg-open", "printf '%s\\n' \"$1\" >> \"$LOG\"\n");
        // The answer is read at each question, so a test can still change m_nAnswer after SetUp.
        RecordMessageBoxTexts(m_questions, [this](UINT) { return m_nAnswer; });
        auto& server = m_peer.Server();
        server.Get("/download/QW_TVLOHelp.txt29", [this](const httplib::Request&, httplib::Response& res) {
            ++m_nVersionRequests;
            res.set_content(m_strPublished.GetString(), "text/plain");
        });
        // The group catches what follows ".zip" in the address, where the published version is
        // expected, such as "13".
        server.Get(R"(/download/QW_TVLOHelp\.zip(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            m_strZipAsked = req.matches[1].str().c_str();
            // Noted during the request, because the wait cursor is gone again by the time WinHelp
            // returns.
            m_bWaitCursorWhileDownloading = IsWaitCursorShown();
            // Until MakeHelpArchive has run, each download fails with 404.
            if (m_zip.empty()) {
                res.status = 404;
                return;
            }
            res.set_content(m_zip, "application/zip");
        });
        server.Get("/download/QW_SPT.txt", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(m_strSupport.GetString(), "text/plain");
        });
        server.Get(R"(/news/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            m_arrNewsAsked.Add(req.matches[1].str().c_str());
            if (!m_strNews.IsEmpty()) {
                // The reply has 24 characters in front of the scrambled message, and the checks
                // expect just the message back.
                res.set_content(std::string(24, 'x') + Scrambled(m_strNews).GetString(), "text/plain");
                // A message is handed out once; later requests get an empty reply until a test
                // sets another.
                m_strNews.Empty();
            }
        });
        // The host is known once the server has started, so the addresses are written to the
        // registry after this.
        const CString host = m_peer.Start();
        ASSERT_FALSE(host.IsEmpty());
        CRegistryKey reg;
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "HelpDownloadSite", "http://" + host + "/download/");
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "MessageServiceAddress", "http://" + host + "/news/");
        g_hMainWindow = m_mainWindow.GetSafeHwnd();
    }
    void TearDown() override {
        m_peer.Stop();
        unsetenv("LOG");
        UiTest::TearDown();
    }
    // A help archive with the start page and the page of context 1020.
    void MakeHelpArchive() {
        TempFolder pages;
        for (const char* name : {"index.html", "1020.html"}) {
            CString path = pages.File(name);
            WriteWholeFile(path, std::string("<html>") + name + "</html>");
            ASSERT_EQ(0, ZipFile(path, pages.File("help.zip"), false, false, name, true, false, ""));
        }
        // The archive is kept in memory, so the server can send it after the folder of pages has
        // gone out of scope.
        m_zip = ReadWholeFile(pages.File("help.zip"));
    }
    // Installs the start page and a version number. A test that needs the page of a certain
    // context adds it itself.
    void InstallHelp(const char* version) {
        CreateDirectory(Home() + "Help");
        WriteWholeFile(Home() + "Help/index.html", "<html>start</html>");
        WriteWholeFile(Home() + TVLO_HELP_VERSION_FILE, version);
    }
    CString Opened() const { return ReadWholeFile(m_tools.File("opened.txt")).c_str(); }

    CWebPeer m_peer{false};
    CFakeTools m_tools;
    CMemoryListBox m_mainWindow;
    CStringArray m_questions;
    int m_nAnswer = IDYES;
    std::atomic<int> m_nVersionRequests{0};
    std::atomic<bool> m_bWaitCursorWhileDownloading{false};
    CString m_strPublished, m_strZipAsked, m_strSupport, m_strNews;
    std::string m_zip;
    CStringArray m_arrNewsAsked;
    CTVLOAppBase m_app;
};

TEST_F(HelpCheckTest, SameVersionOpensThePageAtOnceAndChecksOncePerDay) {
    g_hMainWindow = nullptr;
    // Without a main window the call neither asks for the version nor opens a page.
    m_app.WinHelp(159, 0);
    EXPECT_EQ(m_nVersionRequests, 0);
    EXPECT_EQ(Opened(), "");

    g_hMainWindow = m_mainWindow.GetSafeHwnd();
    InstallHelp("12");
    WriteWholeFile(Home() + "Help/1020.html", "<html>logged on</html>");
    m_strPublished = "12";
    // 159, here with a bit above the low 16, and 172 both lead to page 1020. 9999 has no page and
    // gets the start page.
    m_app.WinHelp(0x10000 | 159, 0);
    m_app.WinHelp(172, 0);
    m_app.WinHelp(9999, 0);  // no page of its own
    // Three calls cause one request, since the first has done the check for the day. Equal
    // versions raise no question.
    EXPECT_EQ(m_nVersionRequests, 1);
    EXPECT_EQ(m_questions.GetSize(), 0);
    const CString page = Home() + "Help/1020.html", start = Home() + "Help/index.html";
    EXPECT_EQ(Opened(), page + "\n" + page + "\n" + start + "\n");
    EXPECT_EQ(GetHelpContext(2281), 1029);
    EXPECT_EQ(GetHelpContext(208), 1038);
    EXPECT_EQ(GetHelpContext(102), 1000);
}

TEST_F(HelpCheckTest, F1InADialogOpensItsPageThroughTheApplication) {
    InstallHelp("12");
    WriteWholeFile(Home() + "Help/1020.html", "<html>logged on</html>");
    m_strPublished = "12";
    CStringArray computers;
    computers.Add("SHOP-PC");
    CLoggedOnDlg dlg("/tmp", nullptr, nullptr, computers, 0);
    SetModalDialogHook([&](CDialog& d) {
        // The key goes to the edit control and not to the dialog, so this also covers F1 pressed
        // while a child has the focus.
        QWidget* edit = d.GetDlgItem(IDC_LOGGED_ON_MESSAGE)->GetWidget();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(edit, &f1);
    });
    dlg.DoModal();
    EXPECT_EQ(Opened(), Home() + "Help/1020.html\n");

    // Without the application object F1 opens nothing.
    { CTVLOAppBase gone; }
    // The short-lived object above leaves no application object registered when it is destroyed,
    // although m_app still exists.
    CLoggedOnDlg again("/tmp", nullptr, nullptr, computers, 0);
    SetModalDialogHook([&](CDialog& d) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(d.GetWidget(), &f1);
    });
    again.DoModal();
    // Still the single line from the first dialog.
    EXPECT_EQ(Opened(), Home() + "Help/1020.html\n");
}

TEST_F(HelpCheckTest, NewerVersionIsRecordedOnlyAfterAGoodDownload) {
    InstallHelp("12");
    m_strPublished = "13";
    m_app.WinHelp(102, 0);
    ASSERT_EQ(m_questions.GetSize(), 1);
    EXPECT_EQ(m_questions[0], "A newer help file is available. Would you like to download this version?");
    EXPECT_EQ(m_strZipAsked, "13");
    EXPECT_TRUE(m_bWaitCursorWhileDownloading);
    EXPECT_FALSE(IsWaitCursorShown());
    // The user agreed, but the archive was answered with 404. Recording "13" now would end the
    // offers while the old pages were still in place.
    EXPECT_EQ(ReadWholeFile(Home() + TVLO_HELP_VERSION_FILE), "12");

    // The next day the offer comes again, and this time the pages arrive.
    ResetHelpCheck();
    MakeHelpArchive();
    m_app.WinHelp(159, 0);
    EXPECT_EQ(m_questions.GetSize(), 2);
    EXPECT_EQ(ReadWholeFile(Home() + TVLO_HELP_VERSION_FILE), "13");
    // The archive holds the file name as the page text, so this shows that the page was really
    // unpacked.
    EXPECT_EQ(ReadWholeFile(Home() + "Help/1020.html"), "<html>1020.html</html>");
}

TEST_F(HelpCheckTest, MissingHelpIsOfferedAndADeclinedOfferDownloadsNothing) {
    // No help is installed and the server publishes an empty version, yet the download is offered,
    // with a wording of its own.
    m_strPublished = "";
    m_nAnswer = IDNO;
    m_app.WinHelp(159, 0);
    ASSERT_EQ(m_questions.GetSize(), 1);
    EXPECT_EQ(m_questions[0], "The help file needs to be downloaded. Would you like to do this now?");
    // Still empty, so the archive was not requested.
    EXPECT_EQ(m_strZipAsked, "");
    EXPECT_FALSE(PathFileExists(Home() + TVLO_HELP_VERSION_FILE));
}

TEST_F(HelpCheckTest, SupportLinksComeFromTheDoublyScrambledText) {
    // The support text is empty at this point, so the built-in links stay in force.
    LoadSupportLinks();
    EXPECT_NE(g_strSupportKnowledgeBase.Find("http"), -1);  // built-in defaults
    // The three bracketed links are taken in order: knowledge base, new ticket, second new ticket.
    m_strSupport = Scrambled(Scrambled("[https://kb.test/][https://new.test/][https://new2.test/]"));
    LoadSupportLinks();
    EXPECT_EQ(g_strSupportKnowledgeBase, "https://kb.test/");
    EXPECT_EQ(g_strSupportNewTicket, "https://new.test/");
    EXPECT_EQ(g_strSupportNewTicket2, "https://new2.test/");
}

TEST_F(HelpCheckTest, MessageCheckAsksBothChannelsOncePerQuietDay) {
    // The second channel asked below is "SHOP", the first four characters of this value.
    setenv("VNNAME", "SHOPPC", 1);
    m_strNews = "Version 3 is out";
    EXPECT_EQ(CheckForMessages(), "Version 3 is out");
    // The first channel had a message, so the second was not asked in this call.
    ASSERT_EQ(m_arrNewsAsked.GetSize(), 1);
    // An address is the four-digit message number, scrambled once, followed by the channel name,
    // scrambled twice.
    EXPECT_EQ(m_arrNewsAsked[0], Scrambled("0001") + Scrambled(Scrambled("TVAL")));
    // Message 1 has been received, so the next check of this channel asks for 0002.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "PsMsgNumAll", 0), 2);

    EXPECT_EQ(CheckForMessages(), "");
    // Nothing new on the first channel leads on to the second, which starts at 0001. That makes
    // two more requests, three in all.
    ASSERT_EQ(m_arrNewsAsked.GetSize(), 3);
    EXPECT_EQ(m_arrNewsAsked[1], Scrambled("0002") + Scrambled(Scrambled("TVAL")));
    EXPECT_EQ(m_arrNewsAsked[2], Scrambled("0001") + Scrambled(Scrambled("SHOP")));
    EXPECT_EQ(CheckForMessages(), "");
    // Both channels were empty the last time, so this call on the same day sends no request.
    EXPECT_EQ(m_arrNewsAsked.GetSize(), 3);
    unsetenv("VNNAME");
}
}  // namespace
