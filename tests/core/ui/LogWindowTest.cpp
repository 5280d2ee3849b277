// The log writes into a real list box of a dialog, also from worker threads.
#include <thread>

#include "core/Log.h"
#include "platform/ui/ListBox.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
const DialogControlData kControls[] = {{WC_LISTBOX, "", 1152, 7, 7, 300, 150, LBS_NOTIFY | WS_VSCROLL}};
const DialogTemplateData kTemplates[] = {{9601, "Log", 314, 164, WS_CAPTION, "MS Shell Dlg", 8, kControls, 1}};

// A dialog with one list box that the log writes into, with that many lines at the most.
struct LogWindow {
    explicit LogWindow(int maxLines) : window(9601) {
        RegisterDialogTemplates(kTemplates, 1);
        created = window.Create(9601) && list.SubclassDlgItem(1152, &window);
        theLog.Reset();
        theLog.SetListBox(list.m_hWnd);
        theLog.SetMaxLines(maxLines);
    }
    ~LogWindow() {
        theLog.Reset();
        list.UnsubclassWindow();
        window.DestroyWindow();
    }
    CDialog window;
    CListBox list;
    bool created = false;
};
}  // namespace

TEST_F(UiTest, LogLinesReachTheListBoxFromEveryThread) {
    LogWindow log(30);
    ASSERT_TRUE(log.created);
    CListBox& list = log.list;
    theLog.AppendLogLine("from the window's thread", false, false);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 10; ++i) {
                CString line;
                line.Format("worker %d line %d", t, i);
                theLog.AppendLogLine(line, false, false);
            }
        });
    for (auto& w : workers) w.join();
    PumpMessages(20);
    EXPECT_EQ(list.GetCount(), 30);  // the oldest lines went, as the limit says
    EXPECT_EQ(list.GetCurSel(), 29);
    EXPECT_NE(theLog.GetLine(29).Find("line"), -1);
    EXPECT_GT(list.GetHorizontalExtent(), 0);
    SaveWindowImage(&log.window, CString(TVLO_TEST_OUTPUT_DIR) + "/LogWindow.png");
}

// A capture keeps every line of its run: those the list's limit dropped, and lines
// another program put into the list (switch -W) between the log's own.
TEST_F(UiTest, ACaptureKeepsTheLinesTheListDropped) {
    LogWindow log(10);
    ASSERT_TRUE(log.created);
    CListBox& list = log.list;
    for (int i = 0; i < 5; ++i) theLog.AppendLogLine("before", false, false);
    theLog.BeginCapture(true);
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        CString line;
        line.Format("run line %02d", i);
        theLog.AppendLogLine(line, true, false);
        expected.push_back(line.str());
        if (i == 12) {
            list.AddString("from the child");
            expected.push_back("from the child");
        }
    }
    const CStringArray* captured = theLog.GetCapturedLines();
    std::vector<std::string> got;
    for (int i = 0; i < captured->GetSize(); ++i) got.push_back((*captured)[i].str());
    EXPECT_EQ(got, expected);
    EXPECT_LE(list.GetCount(), 11);
}
