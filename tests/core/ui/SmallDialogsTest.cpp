// Tests of the assistant messages, the results dialogs, the warnings and the info bar.
#include <chrono>
#include <thread>

#include "core/AssistantMessage.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ResultsDlg.h"
#include "platform/Process.h"
#include "platform/System.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Tests the message and results dialogs, the stored assistant messages, the named locks, the info
// bar and the warnings. Modal dialogs are answered by a hook that tells them apart by template id,
// since one dialog may open another while it is still running. The fixture records what opened and
// reads back what was stored. Message texts, settings and warnings are kept outside the dialogs,
// so several tests depend on the order of their steps.
class SmallDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
        RegisterCoreResources();
    }
    // Looks the text up under the key derived from it, the same way the message code stores it.
    static CString Stored(const char* text) {
        return CRegistryKey().ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(text), "");
    }
    // Answers every modal dialog: assistant messages with the given button
    // (ticking "don't show again" when asked), and records what opened.
    void AnswerDialogs(int button, bool tick = false) {
        // Button and tick are copied because the hook is called after this function has returned.
        // A later call replaces the hook, while the recorded lists go on growing until a test
        // clears them.
        SetModalDialogHook([this, button, tick](CDialog& d) {
            m_opened.push_back(d.GetTemplateId());
            m_texts.push_back(d.GetDlgItemTextString(IDC_MESSAGE_TEXT));
            // Other dialogs are recorded but left unanswered.
            if (d.GetTemplateId() == IDD_ASSISTANT_MESSAGE) {
                if (tick) ClickDlgButton(&d, IDC_DONT_SHOW_AGAIN);
                ClickDlgButton(&d, button);
            }
        });
    }
    std::vector<UINT> m_opened;
    std::vector<CString> m_texts;
};

}  // namespace

TEST_F(SmallDialogsTest, ResultsListCopiesEveryLineWithLineEnds) {
    CStringArray lines;
    lines.Add("A");
    lines.Add("B");
    lines.Add("");
    CResultsDlg dlg(&lines, "", nullptr);
    std::vector<UINT> opened;
    // This hook is entered again for each dialog opened from the results dialog, so the nested
    // ones return early. The count in opened thus goes from 1 for the results to 2 for the single
    // line and 3 for the paste hint.
    SetModalDialogHook([&](CDialog& d) {
        opened.push_back(d.GetTemplateId());
        if (d.GetTemplateId() == IDD_SHOW_MESSAGE) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_MESSAGE_TEXT), "B");
            SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ShowMessage.png");
            return;
        }
        if (d.GetTemplateId() == IDD_ASSISTANT_MESSAGE) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_MESSAGE_TEXT), TVLO_PASTE_HINT);
            SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AssistantMessage.png");
            return;
        }
        EXPECT_EQ(d.GetWindowTextString(), "Results");
        EXPECT_EQ(dlg.m_list.GetCount(), 3);
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/Results.png");
        DoubleClickListItem(&d, IDC_RESULTS_LIST, -1);  // below the last line
        DoubleClickListItem(&d, IDC_RESULTS_LIST, 2);   // an empty line
        // Still 1: neither of the two double clicks may open a message.
        EXPECT_EQ(opened.size(), 1u);
        DoubleClickListItem(&d, IDC_RESULTS_LIST, 1);
        ASSERT_EQ(opened.size(), 2u);
        ClickDlgButton(&d, IDC_COPY_RESULTS);
        ASSERT_EQ(opened.size(), 3u);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Every line gets a line end, the last one too: A, B and an empty line give three line ends.
    EXPECT_EQ(GetClipboardText(), "A\r\nB\r\n\r\n");
    EXPECT_EQ(dlg.GetSizeKey(),
              "\\AutoSizes\\48001"
              "53B1E");
}

// A run's results reach the results dialog only once the core windows installed it.
TEST_F(SmallDialogsTest, ResultsWindowShowsTheLinesOnceInstalled) {
    CStringArray lines;
    lines.Add("Shopify : Order ID: #1 Error (45): ");
    SetModalDialogHook([&](CDialog& d) {
        m_opened.push_back(d.GetTemplateId());
        EXPECT_EQ(d.GetWindowTextString(), "Remote Shipping results");
        ClickDlgButton(&d, IDOK);
    });
    // Must come before the installation: without a results function the call reports FALSE and
    // opens nothing.
    EXPECT_FALSE(ShowResultsWindow(&lines, "Remote Shipping results", nullptr));
    EXPECT_TRUE(m_opened.empty());
    InstallResultsWindow();
    EXPECT_TRUE(ShowResultsWindow(&lines, "Remote Shipping results", nullptr));
    EXPECT_EQ(m_opened, (std::vector<UINT>{IDD_RESULTS}));
    // Removes the function again, so that it does not stay installed for other tests.
    SetResultsWindowFunction(nullptr);
}

TEST_F(SmallDialogsTest, EmptyResultsStillCopyAndSayYouCanPaste) {
    CStringArray lines;
    CResultsDlg dlg(&lines, "Sent", nullptr);
    AnswerDialogs(IDOK);
    // The old text makes the check meaningful: an empty clipboard afterwards shows that copying no
    // lines replaced it.
    SetClipboardText("old");
    SetModalDialogHook([&](CDialog& d) {
        m_opened.push_back(d.GetTemplateId());
        if (d.GetTemplateId() != IDD_RESULTS) return;
        EXPECT_EQ(d.GetWindowTextString(), "Sent");
        ClickDlgButton(&d, IDC_COPY_RESULTS);
    });
    dlg.DoModal();
    EXPECT_EQ(GetClipboardText(), "");
    EXPECT_EQ(m_opened, (std::vector<UINT>{IDD_RESULTS, IDD_ASSISTANT_MESSAGE}));
    CShowMessageDlg message("text");
    SetModalDialogHook([&](CDialog&) {});
    message.DoModal();
    // The two dialogs need different keys, or resizing one would change the stored size of the
    // other.
    EXPECT_NE(message.GetSizeKey(), dlg.GetSizeKey());
}

// Follows one message through batch mode, normal showing, silencing and the silenced state. The
// result is TRUE where batch mode or silencing kept it from opening, and FALSE after it was shown.
TEST_F(SmallDialogsTest, AssistantMessageIsRememberedAndCanBeSilenced) {
    SetAssistantBatchMode(true);
    AnswerDialogs(IDOK);
    EXPECT_TRUE(ShowAssistantMessage("Stock Added"));
    EXPECT_TRUE(m_opened.empty());
    // Batch mode leaves no trace, so the message still counts as new afterwards.
    EXPECT_EQ(Stored("Stock Added"), "");

    SetAssistantBatchMode(false);
    EXPECT_FALSE(ShowAssistantMessage("Stock Added"));
    EXPECT_EQ(Stored("Stock Added"), "Stock Added");
    EXPECT_FALSE(ShowAssistantMessage("Stock Added"));
    // A stored text without the mark does not hold the message back: it opened both times.
    EXPECT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_texts.back(), "Stock Added");

    AnswerDialogs(IDOK, true);
    EXPECT_FALSE(ShowAssistantMessage("Stock Added"));
    // Ticking the box puts the mark in front of the stored text, and that makes the next call
    // return TRUE without a dialog.
    EXPECT_EQ(Stored("Stock Added"), "<|>Stock Added");
    m_opened.clear();
    EXPECT_TRUE(ShowAssistantMessage("Stock Added"));
    EXPECT_TRUE(m_opened.empty());

    // Exactly "<|>" is not a silenced message.
    CRegistryKey().WriteString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey("Sent"), "<|>");
    EXPECT_FALSE(ShowAssistantMessage("Sent"));
    EXPECT_EQ(m_opened.size(), 1u);
}

// The answer runs against the button ids: IDCANCEL gives true and IDOK gives false.
TEST_F(SmallDialogsTest, QuestionsAnswerYesWithCancelAndAllOffStoresSilenced) {
    AnswerDialogs(IDCANCEL);
    bool answer = false;
    EXPECT_FALSE(ShowAssistantMessage("Delete the orders?", &answer));
    EXPECT_TRUE(answer);
    AnswerDialogs(IDOK);
    EXPECT_FALSE(ShowAssistantMessage("Delete the orders?", &answer));
    EXPECT_FALSE(answer);

    CRegistryKey().WriteInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", 1);
    m_opened.clear();
    answer = true;
    // With FutureMessages set, a new message is stored as silenced without being shown. The result
    // is still FALSE here, unlike for a message that was silenced earlier.
    EXPECT_FALSE(ShowAssistantMessage("Never seen before", &answer));
    EXPECT_TRUE(answer);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(Stored("Never seen before"), "<|>Never seen before");
}

TEST_F(SmallDialogsTest, MessageKeysAndSystemErrorTexts) {
    struct Case {
        const char* text;
        const char* key;
    };
    // The cases fit a key made of every third character, with blanks and control characters left
    // out: "Message sent" gives M, s, e, e from positions 0, 3, 6 and 9. In "abc\tde" position 3
    // is the tab, so only "a" is left.
    const Case cases[] = {{"Message sent", "Msee"}, {"A", "A"},      {" ", ""}, {"\n", ""}, {"", ""},
                          {"abc\tde", "a"},         {"ab\tcd", "ac"}};
    for (const Case& c : cases) EXPECT_EQ(MakeMessageKey(c.text), c.key) << c.text;
    // The system's text for error 2 is added in brackets, without its closing full stop and line
    // break.
    EXPECT_EQ(FormatSystemError("Cannot open", 2), "Cannot open [The system cannot find the file specified]");
}

TEST_F(SmallDialogsTest, ManageDialogListsTheStoreAndWritesItBack) {
    CRegistryKey reg;
    const CString section = AssistantMessageSection();
    reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("Stock Added"), "Stock Added");
    reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("Message sent"), "<|>Message sent");
    SetModalDialogHook([&](CDialog& d) {
        // The cast relies on the management dialog being the only one opened in this test.
        auto& dlg = static_cast<CAssistantMessages&>(d);
        ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
        // The order of the rows is not assumed: the row is found by its text, and 1 - sent is the
        // other one. The text is listed without its mark, and the check box is clear for a
        // silenced message.
        int sent = dlg.m_list.GetItemText(0, 1) == "Message sent" ? 0 : 1;
        EXPECT_FALSE(dlg.m_list.GetCheck(sent));
        EXPECT_TRUE(dlg.m_list.GetCheck(1 - sent));
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AssistantMessages.png");
        ClickDlgButton(&d, IDC_SHOW_ALL_MESSAGES);
        ClickDlgButton(&d, IDC_NO_MORE_MESSAGES);
        ClickDlgButton(&d, IDOK);
    });
    ShowAssistantMessagesDialog();
    // Showing all messages has removed the mark, while the setting for future ones was stored
    // separately.
    EXPECT_EQ(Stored("Message sent"), "Message sent");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_UTILITIES, section, "FutureMessages", 0), 1);
}

TEST_F(SmallDialogsTest, ScopeLocksAreRecursiveAndTimedWaitsGoOn) {
    {
        CMutexScopeLock first("TVLOTESTLOCK", 0, INFINITE);
        // The same thread takes the lock twice. Were it not recursive, this endless wait would
        // never return.
        CMutexScopeLock second("TVLOTESTLOCK", 0, INFINITE);
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_FALSE(second.TimedOut());
    }
    CMemoryListBox logWindow;
    theLog.Reset();
    theLog.SetListBox(logWindow.GetSafeHwnd());
    // Atomic because both threads use them: held tells this thread that the lock is taken, release
    // lets the holder go.
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        CMutexScopeLock lock("TVLOTESTLOCK", 0, INFINITE);
        held = true;
        while (!release) Sleep(2);
    });
    while (!held) Sleep(2);
    auto start = std::chrono::steady_clock::now();
    {
        // The constructor returns after about 300 ms although the holder still has the lock, so
        // callers have to ask TimedOut.
        CMutexScopeLock lock("TVLOTESTLOCK", 0, 300);
        EXPECT_TRUE(lock.AlreadyExisted());
        EXPECT_TRUE(lock.TimedOut());
    }
    auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    release = true;
    // Joining makes sure the holder's lock is gone before the last lock is tried.
    holder.join();
    // The lower limit allows for a coarse timer, the upper one for a slow machine.
    EXPECT_GE(waited, 290);
    EXPECT_LT(waited, 3000);
    ASSERT_FALSE(logWindow.Lines().empty());
    // The log names the lock by its name followed by its number, here 0.
    EXPECT_NE(logWindow.Lines().back().Find("TVLOTESTLOCK0"), -1);
    // The lock is free again for this thread once the holder left.
    CMutexScopeLock after("TVLOTESTLOCK", 0, 1000);
    EXPECT_FALSE(after.TimedOut());
    theLog.Reset();
}

namespace {
const DialogControlData kMainControls[] = {
    {WC_STATIC, "", IDC_INFO_BAR, 7, 7, 200, 8, SS_LEFT},
};
const DialogTemplateData kMain[] = {{9301, "Main", 214, 22, WS_CAPTION, "MS Shell Dlg", 8, kMainControls, 1}};
}  // namespace

TEST_F(SmallDialogsTest, InfoBarTextAndWarnings) {
    SetInfoBarText("nobody sees this", 5);
    // Without a window set, the text is dropped and no countdown starts.
    EXPECT_EQ(GetInfoBarCountdown(), 0);

    RegisterDialogTemplates(kMain, 1);
    CDialog main(9301);
    ASSERT_TRUE(main.Create(9301));
    SetInfoBarWindow(main.m_hWnd);
    // Sets the text from another thread while this one pumps messages. Joining before pumping
    // could leave both waiting if the update needs this thread.
    std::thread worker([] { SetInfoBarText("Sending tracking details for order 7 (1 of 2)", 5); });
    while (GetInfoBarCountdown() != 5) PumpMessages(2);
    worker.join();
    EXPECT_EQ(main.GetDlgItemTextString(IDC_INFO_BAR), "Sending tracking details for order 7 (1 of 2)");
    SetInfoBarText("No orders were found", 0);
    EXPECT_EQ(GetInfoBarCountdown(), 0);
    // Taken back before the window is destroyed, so the info bar does not keep a dead handle.
    SetInfoBarWindow(nullptr);
    main.DestroyWindow();

    // The warnings are shared by the whole program, so the count of 2 needs an empty start.
    ClearWarnings();
    AddWarning("[1001][Label refused]");
    AddWarning("[1002][No service]");
    CString caption;
    int rows = 0;
    SetModalDialogHook([&](CDialog& d) {
        caption = d.GetWindowTextString();
        rows = static_cast<CResultsDlg&>(d).m_list.GetCount();
        ClickDlgButton(&d, IDOK);
    });
    ShowWarnings(false);
    EXPECT_EQ(caption, "Messages");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(GetWarnings().GetSize(), 2);
    // The argument decides whether the warnings are emptied after showing: false above left both,
    // true leaves none.
    ShowWarnings(true);
    EXPECT_EQ(GetWarnings().GetSize(), 0);
}
