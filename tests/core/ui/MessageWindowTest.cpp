// Tests of the please-wait message windows over long core steps.
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RemoteTransfer.h"
#include "core/WaitWindow.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/SendLogsDlg.h"
#include "core/ui/ServiceResources.h"
#include "platform/Shell.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/WebPeer.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// What the core asked of the message windows, passed on to the real ones.
struct Recorded {
    HWND parent = nullptr;
    UINT templateId = 0;
    // The first two are the arguments as passed; the shown ones are read back from the window, so
    // a text lost on its way into the controls is noticed.
    CString text, caption, shownText, shownCaption;
    BOOL fullScreen = FALSE;
    bool hiddenWhileShown = false;
    // Stays -1 until a range is set, which tells "not called" from a range of 0.
    int range = -1;
    std::vector<int> positions;
    int hides = 0;
};
// The functions in the table below capture nothing, so what they record has to live in a global.
// SetUp clears it, and a test with several steps clears it between them.
Recorded g_rec;
// Must be fetched while the real table is installed. Taken after kRecorder went in, it would point
// to the recorder and each call would call itself without end.
const MessageWindowFunctions* g_real = nullptr;

// Each entry passes its call on to g_real, so the windows really appear while their use is
// recorded. The order of the entries must match the fields of MessageWindowFunctions.
const MessageWindowFunctions kRecorder = {
    [](HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption) {
        g_rec.parent = parent, g_rec.templateId = templateId, g_rec.text = text, g_rec.caption = caption;
        g_rec.fullScreen = fullScreen;
        CWnd* w = g_real->show(parent, templateId, text, fullScreen, caption);
        // If no window came back, the shown fields keep their empty defaults and the null goes on
        // to the caller.
        if (w) {
            g_rec.shownText = w->GetDlgItemTextString(IDC_MESSAGE_WINDOW_TEXT);
            g_rec.shownCaption = w->GetWindowTextString();
            g_rec.hiddenWhileShown = !w->IsWindowVisible();
        }
        return w;
    },
    [](CWnd* w) {
        ++g_rec.hides;
        g_real->hide(w);
    },
    [](CWnd* w) { g_real->destroy(w); },
    [](CWnd* w, int maximum, UINT id) {
        g_rec.range = maximum;
        g_real->setProgressRange(w, maximum, id);
    },
    [](CWnd* w, int position, UINT id) {
        // The real call goes first, so that the value read below is the one the bar has taken over
        // and not just the one asked for. A window without that bar records -1.
        g_real->setProgressPos(w, position, id);
        CWnd* bar = w->GetDlgItem(static_cast<int>(id));
        g_rec.positions.push_back(bar ? static_cast<int>(bar->SendMessage(PBM_GETPOS)) : -1);
    },
};

// Fixture that starts each test with the real window functions, an empty record and the message
// box texts collected in m_boxes.
class MessageWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        InstallMessageWindows();
        // Comes after the install above, so g_real is the real table.
        g_real = GetMessageWindowFunctions();
        g_rec = Recorded();
    }
    void TearDown() override {
        // Puts the real table back for tests that switched to kRecorder; otherwise later tests
        // would go on recording.
        InstallMessageWindows();
        SetShellOpenHook(nullptr);
        UiTest::TearDown();
    }
    // Integer halves lose up to a pixel for an odd sum, which is one reason the centre checks
    // allow a difference of 2.
    static POINT Centre(const CRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    CStringArray m_boxes;
};

TEST_F(MessageWindowTest, ShownWithTextCaptionAndOnlyTheOkButton) {
    for (UINT templateId : {IDD_MESSAGE_WINDOW, IDD_MESSAGE_WINDOW_PROGRESS}) {
        CMessageWindow* w = ShowMessageWindow(nullptr, templateId, "Please wait", TRUE, "Tarvello Order Processing");
        ASSERT_NE(w, nullptr) << templateId;
        CString png;
        png.Format("%s/dialog-%u.png", TVLO_TEST_OUTPUT_DIR, templateId);
        SaveWindowImage(w, png);
        EXPECT_TRUE(w->IsWindowVisible());
        EXPECT_EQ(w->GetDlgItemTextString(IDC_MESSAGE_WINDOW_TEXT), "Please wait");
        EXPECT_EQ(w->GetWindowTextString(), "Tarvello Order Processing");
        EXPECT_FALSE(w->GetDlgItem(IDC_MESSAGE_WINDOW_LINK)->IsWindowVisible());
        EXPECT_FALSE(w->GetDlgItem(IDC_MESSAGE_WINDOW_EXTRA)->IsWindowVisible());
        // A please-wait window has no button, and no empty room where one would be.
        EXPECT_FALSE(w->GetDlgItem(IDOK)->IsWindowVisible());
        CRect client, last;
        w->GetClientRect(&client);
        // The lowest control in use differs: the text in the plain template, the bar in the
        // progress one. Its distance to the lower edge shows whether room was left for the hidden
        // button.
        w->GetDlgItem(templateId == IDD_MESSAGE_WINDOW ? IDC_MESSAGE_WINDOW_TEXT : IDC_MESSAGE_WINDOW_PROGRESS)
            ->GetWindowRect(&last);
        // GetWindowRect answers in screen coordinates, so the rectangle must be converted before
        // it is compared with the client area.
        w->ScreenToClient(&last);
        EXPECT_LE(client.bottom - last.bottom, 14);
        EXPECT_EQ(w->GetDlgItem(IDC_MESSAGE_WINDOW_PROGRESS) != nullptr, templateId == IDD_MESSAGE_WINDOW_PROGRESS);

        // A full-screen window without a parent sits in the middle of the screen.
        CRect frame;
        w->GetWindowRect(&frame);
        POINT c = Centre(frame);
        EXPECT_NEAR(c.x, GetSystemMetrics(SM_CXFULLSCREEN) / 2, 2);
        EXPECT_NEAR(c.y, GetSystemMetrics(SM_CYFULLSCREEN) / 2, 2);

        HideWindow(w);
        // Hiding doesn't destroy: the object can still be asked, and the caller has to delete it.
        EXPECT_FALSE(w->IsWindowVisible());
        delete w;
    }
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(MessageWindowTest, CentredInTheParentsClientArea) {
    CMessageWindow parent("", "Parent", nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent.Create(IDD_MESSAGE_WINDOW_PROGRESS));
    // A known place and size, with the frame's middle at 140 + 350 = 490 and 90 + 250 = 340. The
    // window is expected in the middle of the client area, which the caption shifts away from that
    // point.
    parent.MoveWindow(140, 90, 700, 500);
    CRect client;
    parent.GetClientRect(&client);
    POINT origin{0, 0};
    // A client rectangle starts at 0, 0 in its own coordinates; the offset found here moves its
    // middle to the screen, where the window's frame is measured.
    parent.ClientToScreen(&origin);

    CMessageWindow* w = ShowMessageWindow(parent.m_hWnd, IDD_MESSAGE_WINDOW, "Working", FALSE, "Caption");
    ASSERT_NE(w, nullptr);
    CRect frame;
    w->GetWindowRect(&frame);
    POINT c = Centre(frame);
    EXPECT_NEAR(c.x, origin.x + client.Width() / 2, 2);
    EXPECT_NEAR(c.y, origin.y + client.Height() / 2, 2);
    delete w;

    // Full-screen mode ignores where the parent is.
    w = ShowMessageWindow(parent.m_hWnd, IDD_MESSAGE_WINDOW, "Working", TRUE, "Caption");
    ASSERT_NE(w, nullptr);
    w->GetWindowRect(&frame);
    c = Centre(frame);
    EXPECT_NEAR(c.x, GetSystemMetrics(SM_CXFULLSCREEN) / 2, 2);
    EXPECT_NEAR(c.y, GetSystemMetrics(SM_CYFULLSCREEN) / 2, 2);
    delete w;
}

TEST_F(MessageWindowTest, ProgressGoesOnlyToAnExistingBar) {
    CMessageWindow* w = ShowMessageWindow(nullptr, IDD_MESSAGE_WINDOW_PROGRESS, "Copying", TRUE, "Caption");
    ASSERT_NE(w, nullptr);
    // The template's window answers through its own procedure.
    CWnd* bar = w->GetDlgItem(IDC_MESSAGE_WINDOW_PROGRESS);
    auto position = [bar] { return static_cast<int>(bar->SendMessage(PBM_GETPOS)); };
    // The range has to come first: a Win32 progress bar starts with 0 to 100 and would cut 300
    // down to 100.
    SetProgressRange(w, 400, IDC_MESSAGE_WINDOW_PROGRESS);
    SetProgressPos(w, 300, IDC_MESSAGE_WINDOW_PROGRESS);
    EXPECT_EQ(position(), 300);
    // Another control id, or a window without a bar: nothing happens.
    SetProgressPos(w, 10, 4711);
    EXPECT_EQ(position(), 300);
    CMessageWindow* plain = ShowMessageWindow(nullptr, IDD_MESSAGE_WINDOW, "Copying", TRUE, "Caption");
    ASSERT_NE(plain, nullptr);
    // A window without a bar and a null window have nothing to read back; the test passes when
    // these calls simply return.
    SetProgressRange(plain, 10, IDC_MESSAGE_WINDOW_PROGRESS);
    SetProgressPos(plain, 5, IDC_MESSAGE_WINDOW_PROGRESS);
    SetProgressPos(nullptr, 5, IDC_MESSAGE_WINDOW_PROGRESS);
    HideWindow(nullptr);
    delete plain;
    delete w;
}

TEST_F(MessageWindowTest, UnknownTemplateIsReportedAndGivesNoWindow) {
    EXPECT_EQ(ShowMessageWindow(nullptr, 4242, "x", TRUE, "Caption"), nullptr);
    // The failure shows in three ways: a null result, the global error flag and one message box
    // that carries the error code.
    EXPECT_EQ(g_bErrorFlag, 1);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("(Error code: "), -1) << m_boxes[0];
}

TEST_F(MessageWindowTest, LinkButtonOpensItsTargetAndKeepsTheWindow) {
    std::vector<CString> opened;
    SetShellOpenHook([&](const CString& target) {
        opened.push_back(target);
        return TRUE;
    });
    CMessageWindow linked("Saved", "Caption", "Open folder", "/tmp/exports", nullptr);
    ASSERT_TRUE(linked.Create(IDD_MESSAGE_WINDOW));
    CWnd* link = linked.GetDlgItem(IDC_MESSAGE_WINDOW_LINK);
    EXPECT_TRUE(link->IsWindowVisible());
    EXPECT_EQ(link->GetWindowTextString(), "Open folder");
    ClickDlgButton(&linked, IDC_MESSAGE_WINDOW_LINK);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "/tmp/exports");
    // A click that opens its target leaves the window up, unlike the case without a target below.
    EXPECT_TRUE(linked.IsWindowVisible());

    // Without a target the button only hides the window.
    CMessageWindow plain("Saved", "Caption", "Hide", "", nullptr);
    ASSERT_TRUE(plain.Create(IDD_MESSAGE_WINDOW));
    ClickDlgButton(&plain, IDC_MESSAGE_WINDOW_LINK);
    EXPECT_FALSE(plain.IsWindowVisible());
    // Still the one target from the first window: the second click opened nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MessageWindowTest, DownloadShowsItsProgressOverAParent) {
    CWebPeer peer(false);
    const std::string body(300000, 'd');
    peer.Server().Get("/file", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
    });
    CString url = "http://" + peer.Start() + "/file";
    // Created directly and not through the function table, so it leaves no trace in the record.
    CMessageWindow parent("", "Parent", nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent.Create(IDD_MESSAGE_WINDOW));
    SetMessageWindowFunctions(&kRecorder);

    CString target = Home() + "download.bin";
    // The last argument is the expected size against which progress is measured; here it is the
    // true 300000 bytes.
    ASSERT_EQ(0, DownloadUrlToFile(target, url, true, parent.m_hWnd, static_cast<long>(body.size())));
    EXPECT_EQ(ReadWholeFile(target), body);
    EXPECT_EQ(g_rec.parent, parent.m_hWnd);
    EXPECT_EQ(g_rec.templateId, static_cast<UINT>(IDD_MESSAGE_WINDOW_PROGRESS));
    EXPECT_EQ(g_rec.shownText, "Please wait while the file is downloaded");
    EXPECT_EQ(g_rec.shownCaption, "Tarvello Order Processing");
    EXPECT_TRUE(g_rec.fullScreen);
    EXPECT_FALSE(g_rec.hiddenWhileShown);
    // Progress is counted in percent, not bytes: the range is 100 and the last position must reach
    // it.
    EXPECT_EQ(g_rec.range, 100);
    ASSERT_FALSE(g_rec.positions.empty());
    // Equal neighbours are allowed, as several blocks may fall into the same percent, but the bar
    // must not run backwards.
    EXPECT_TRUE(std::is_sorted(g_rec.positions.begin(), g_rec.positions.end()));
    EXPECT_EQ(g_rec.positions.back(), 100);
    EXPECT_EQ(g_rec.hides, 1);

    // An unknown size leaves the bar alone; without a parent no window shows.
    g_rec = Recorded();
    ASSERT_EQ(0, DownloadUrlToFile(target, url, true, parent.m_hWnd, 0));
    EXPECT_EQ(g_rec.templateId, static_cast<UINT>(IDD_MESSAGE_WINDOW_PROGRESS));
    // With a size of 0 there is nothing to divide by, so no position is set, though the window is
    // still shown and hidden once.
    EXPECT_TRUE(g_rec.positions.empty());
    EXPECT_EQ(g_rec.hides, 1);
    g_rec = Recorded();
    ASSERT_EQ(0, DownloadUrlToFile(target, url, true, nullptr, static_cast<long>(body.size())));
    // The template id is still the 0 of a fresh record, so the show function wasn't called.
    EXPECT_EQ(g_rec.templateId, 0u);

    // A failed download still closes its window.
    g_rec = Recorded();
    // Connecting to port 1 of the own machine is expected to fail, which gives -2 instead of 0.
    EXPECT_EQ(-2, DownloadUrlToFile(target, "http://127.0.0.1:1/x", true, parent.m_hWnd, 10));
    EXPECT_EQ(g_rec.templateId, static_cast<UINT>(IDD_MESSAGE_WINDOW_PROGRESS));
    EXPECT_EQ(g_rec.hides, 1);
    // The failed attempt had the same target path; the file from the download before it must still
    // be whole.
    EXPECT_EQ(ReadWholeFile(target), body);
}

TEST_F(MessageWindowTest, SendLogsScansBehindAWaitWindow) {
    WriteWholeFile(Home() + "VantorelLog.txt", "log\n");
    SetMessageWindowFunctions(&kRecorder);
    CSendLogsDlg dlg;
    Recorded atOpen;
    SetModalDialogHook([&](CDialog& d) {
        // Copied as soon as the dialog is up, so the checks after DoModal see the state at that
        // moment and nothing recorded later.
        atOpen = g_rec;
        EXPECT_EQ(atOpen.parent, d.m_hWnd);
        EXPECT_TRUE(d.GetDlgItem(IDC_LOG_TVLO)->IsWindowEnabled());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(atOpen.templateId, static_cast<UINT>(IDD_MESSAGE_WINDOW));
    EXPECT_EQ(atOpen.shownText, "Please wait while the log files are scanned");
    EXPECT_EQ(atOpen.shownCaption, "Tarvello Order Processing");
    // The dialog is the parent and full-screen mode is off, so this wait window belongs in the
    // middle of the dialog, not of the screen.
    EXPECT_FALSE(atOpen.fullScreen);
    // Gone again before the dialog is used.
    EXPECT_EQ(atOpen.hides, 1);
}

}  // namespace
