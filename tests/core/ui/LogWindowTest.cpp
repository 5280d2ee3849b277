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
}  // namespace

TEST_F(UiTest, LogLinesReachTheListBoxFromEveryThread) {
    RegisterDialogTemplates(kTemplates, 1);
    CDialog window(9601);
    ASSERT_TRUE(window.Create(9601));
    CListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(1152, &window));
    theLog.Reset();
    theLog.SetListBox(list.m_hWnd);
    theLog.SetMaxLines(30);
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
    SaveWindowImage(&window, CString(TVLO_TEST_OUTPUT_DIR) + "/LogWindow.png");
    theLog.Reset();
    list.UnsubclassWindow();
    window.DestroyWindow();
}

// A capture keeps every line of its run: those the list's limit dropped, and lines
// another program put into the list (switch -W) between the log's own.
TEST_F(UiTest, ACaptureKeepsTheLinesTheListDropped) {
    RegisterDialogTemplates(kTemplates, 1);
    CDialog window(9601);
    ASSERT_TRUE(window.Create(9601));
    CListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(1152, &window));
    theLog.Reset();
    theLog.SetListBox(list.m_hWnd);
    theLog.SetMaxLines(10);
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
    theLog.Reset();
    list.UnsubclassWindow();
    window.DestroyWindow();
}
