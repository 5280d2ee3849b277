// The main window's order processor run, banner, support and Click & Drop
// commands as a user reaches them, each in a child process on the demo site: a
// real QW_OrderProcessor child of "&Advanced" writing into the log list box, the
// timer seeing its end, the banner's "Messages", a second run refused, a missing
// program reported; another process's order processor window raised; the Get
// Support dialog pictured and grown; the Click & Drop thread posting 32974.
#include <gtest/gtest.h>

#include <functional>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "UiTestMain.h"
#include "core/FileHelpers.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/GetSupportDlg.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ServiceResources.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropThread.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/WindowServer.h"
#include "resources/tvlo/MainWindowResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AdvancedAndClickAndDropTest : public UiTest {};

const char* const kProcessorTitle = "Advanced Order Processor for Tarvello Order Processing - Shop";

bool MenuHas(const CMenu& menu, UINT id) {
    for (const CMenu::Item& item : menu.m_items)
        if (item.popup ? MenuHas(*item.popup, id) : item.id == id) return true;
    return false;
}

bool Shown(CPellorisDlg& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }

// Ticks of the timer until the order processor's run has ended (60 s at most).
void WaitForTheRun(CPellorisDlg& w) {
    for (int waited = 0; w.m_bAdvancedRunning && waited < 60000; waited += 50) {
        PumpMessages(50);
        w.SendMessage(WM_TIMER, IDT_MAIN_TIMER, 0);
    }
}

TEST_F(AdvancedAndClickAndDropTest, AdvancedRunsTheOrderProcessor) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child =
        StartChild("AdvancedAndClickAndDropTest.ChildRunsAdvanced", "advanced", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(AdvancedAndClickAndDropTest, ChildRunsAdvanced) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CString resultsCaption;
    CStringArray resultLines;
    bool supportShown = false;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            for (UINT id : {32911u, 32918u, 32925u, 32974u, 32975u, 32976u, 32977u})
                EXPECT_TRUE(MenuHas(w.m_menu, id)) << id;
            EXPECT_FALSE(Shown(w, IDC_BANNER_PICTURE));
            EXPECT_FALSE(Shown(w, IDC_BANNER_TEXT));
            ASSERT_GE(w.m_lstOrders.GetItemCount(), 2);
            w.m_lstOrders.SetCheck(0, TRUE);
            w.m_lstOrders.SetCheck(1, TRUE);
            const HWND logBefore = theLog.GetListBox();
            EXPECT_TRUE(w.RunCommand(IDC_ADVANCED));
            EXPECT_TRUE(w.m_bAdvancedRunning);
            EXPECT_EQ(w.GetDlgItemTextString(IDC_BANNER_TEXT), "Advanced Processing is running...");
            // A second run while the first is watched is refused.
            EXPECT_TRUE(w.RunCommand(IDC_ADVANCED));
            ASSERT_FALSE(boxes.IsEmpty());
            EXPECT_EQ(boxes[boxes.GetSize() - 1], "There are currently Advanced Rules running");
            WaitForTheRun(w);
            EXPECT_FALSE(w.m_bAdvancedRunning);
            EXPECT_EQ(theLog.GetListBox(), logBefore);
            EXPECT_EQ(w.GetDlgItem(IDC_WINDOW_LOG)->SendMessage(LB_GETCOUNT), 0);
            EXPECT_TRUE(Shown(w, IDC_BANNER_PICTURE));
            EXPECT_EQ(w.GetDlgItemTextString(IDC_BANNER_TEXT), "Click to see Advanced Processing results");
            CString all;
            for (int i = 0; i < GetWarnings().GetSize(); ++i) all += GetWarnings()[i] + "\n";
            EXPECT_GE(all.Find("Run Complete!"), 0) << all.GetString();
            // The banner's click shows the lines under "Messages" and empties them.
            EXPECT_TRUE(w.RunCommand(IDC_BANNER_TEXT));
            EXPECT_EQ(resultsCaption, "Messages");
            EXPECT_GE(resultLines.GetSize(), 1);
            EXPECT_EQ(GetWarnings().GetSize(), 0);
            EXPECT_FALSE(Shown(w, IDC_BANNER_PICTURE));

            // A missing program: the message, nothing running, the log as it was.
            const CString empty = GetProgramFilePath("no programs");
            CreateDirectory(empty);
            setenv("TVLO_SIBLING_PROGRAMS", empty, 1);
            boxes.RemoveAll();
            EXPECT_TRUE(w.RunCommand(IDC_ADVANCED));
            unsetenv("TVLO_SIBLING_PROGRAMS");
            ASSERT_EQ(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], "Unable to run Advanced Order Processor, please check that it is installed correctly");
            EXPECT_FALSE(w.m_bAdvancedRunning);
            EXPECT_EQ(theLog.GetListBox(), logBefore);
            EXPECT_FALSE(theLog.IsCapturing());

            // "G&et Support" shows dialog 322 while no banner is up.
            EXPECT_TRUE(w.RunCommand(32918));
            EXPECT_TRUE(supportShown);
        },
        [&](CDialog& dialog) {
            if (auto* results = dynamic_cast<CResultsDlg*>(&dialog)) {
                resultsCaption = results->GetWindowTextString();
                if (results->m_pLines) resultLines.Copy(*results->m_pLines);
                ClickDlgButton(results, IDOK);
            } else if (auto* support = dynamic_cast<CGetSupportDlg*>(&dialog)) {
                supportShown = true;
                EXPECT_EQ(support->GetWindowTextString(), "Get Support");
                EXPECT_EQ(support->m_lnkKnowledgebase.m_strLink, CGetSupportDlg::KnowledgebasePage());
                EXPECT_EQ(support->m_lnkTicket.m_strLink, CGetSupportDlg::TicketPage());
                EXPECT_FALSE(support->m_lnkTicket.m_strLink.IsEmpty());
                PictureAndGrow(*support, TVLO_TEST_OUTPUT_DIR, "get-support");
                ClickDlgButton(support, IDOK);
            }
        });
}

// A window of another process titled as the order processor's, raised when asked; it ends when the parent's
// "done" file appears.
class CFakeProcessorWindow : public CGetSupportDlg {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TVLO_RAISE) SetWindowText(CString(kProcessorTitle) + " (raised)");
        return CGetSupportDlg::WindowProc(message, wParam, lParam);
    }
};

TEST_F(AdvancedAndClickAndDropTest, ChildShowsAProcessorWindow) {
    SKIP_UNLESS_CHILD();
    const CString done = CString(getenv("TVLO_TEST_ARG")) + "done";
    CFakeProcessorWindow window;
    ASSERT_TRUE(window.Create(IDD_GET_SUPPORT, nullptr));
    window.SetWindowText(kProcessorTitle);
    window.ShowWindow(SW_SHOW);
    for (int waited = 0; !PathFileExists(done) && waited < 120000; waited += 20) PumpMessages(20);
    window.DestroyWindow();
}

TEST_F(AdvancedAndClickAndDropTest, AnotherProcessorWindowIsRaised) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE other = StartChild("AdvancedAndClickAndDropTest.ChildShowsAProcessorWindow", "processor", Home(),
                              "mainwindow_ui_tests");
    // Its titles are published beside its socket.
    HWND found = nullptr;
    for (int waited = 0; !found && waited < 30000; waited += 50) {
        Sleep(50);
        found = FindWindowByTitle(nullptr, "Advanced Order Processor for Tarvello Order Processing\xC2\xAC");
    }
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(IsLocalWindowHandle(found));
    HANDLE child =
        StartChild("AdvancedAndClickAndDropTest.ChildRaisesTheOtherWindow", "raise", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Its title, asked through its socket.
    char title[256] = {};
    ::SendMessage(found, WM_GETTEXT, sizeof(title), reinterpret_cast<LPARAM>(title));
    EXPECT_EQ(CString(title), CString(kProcessorTitle) + " (raised)");
    WriteWholeFile(Home() + "done", "");
    EXPECT_EQ(FinishChild(other, 30000), 0u);
}

TEST_F(AdvancedAndClickAndDropTest, ChildRaisesTheOtherWindow) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray assistant;
    // Without the assistant's window installed its message comes as a box.
    RecordMessageBoxTexts(assistant);
    RunMainWindow(
        [&](CPellorisDlg& w) {
            w.m_lstOrders.SetCheck(0, TRUE);
            EXPECT_TRUE(w.RunCommand(IDC_ADVANCED));
            EXPECT_FALSE(w.m_bAdvancedRunning) << "no second order processor is started";
            // "..." says so instead of starting the order processor's own run.
            EXPECT_TRUE(w.RunCommand(IDC_ADVANCED_SETUP));
            ASSERT_EQ(assistant.GetSize(), 1);
            EXPECT_EQ(assistant[0], "Advanced Order Processor for Tarvello Order Processing is already running");
        },
        [&](CDialog& dialog) {
            if (auto* message = dynamic_cast<CAssistantMessage*>(&dialog)) {
                assistant.Add(message->m_strText);
                ClickDlgButton(message, IDOK);
            }
        });
}

TEST_F(AdvancedAndClickAndDropTest, ClickAndDropThreadPostsAndStopsAtClose) {
    MakeSiteWithOrders(Home());
    WriteWholeFile(GetProgramFilePath("QW_CADOrders.blk"), "|A-1001|");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropMaxWaitBK", "10");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropUserID", Home() + "watch");
    CloseRegistryStore();
    HANDLE child =
        StartChild("AdvancedAndClickAndDropTest.ChildWaitsForThePost", "thread", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(AdvancedAndClickAndDropTest, ChildWaitsForThePost) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    RunMainWindow([&](CPellorisDlg& w) {
        ASSERT_NE(w.m_pClickAndDropThread, nullptr);
        EXPECT_TRUE(w.IsCommandEnabled(32974));
        for (int waited = 0; w.m_pClickAndDropThread->PostedCount() == 0 && waited < 20000; waited += 50)
            PumpMessages(50);
        EXPECT_EQ(w.m_pClickAndDropThread->PostedCount(), 1);
        PumpMessages(100);
        // The posted command ran: the order had no result, so it still waits.
        EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_CADOrders.blk")), "|A-1001|");
    });
}

}  // namespace
