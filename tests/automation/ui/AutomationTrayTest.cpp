// The automation window's tray icon on a real X display (Xvfb with Debian's trayer as the notification area): the
// four tray states and their tips, the menu greyed by state, a minimised window restored by a click on the icon,
// and the skip-task-bar hint given because a tray exists.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ChildRole.h"
#include "MenuStates.h"
#include "ProgramStateTest.h"
#include "automation/ui/AutomationDlg.h"
#include "automation/ui/AutomationResources.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AutomationTrayTest : public ProgramStateTest {
protected:
    HANDLE Run(std::initializer_list<const char*> args, const CString& output) {
        CStringArray argv;
        for (const char* a : args) argv.Add(a);
        PROCESS_INFORMATION pi;
        if (!CreateProcessArgv(argv, 0, nullptr, &pi, output)) return nullptr;
        CloseHandle(pi.hThread);
        return pi.hProcess;
    }
    static void Stop(HANDLE& process) {
        if (!process) return;
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
        process = nullptr;
    }
};

// The child on the X display.
TEST_F(AutomationTrayTest, OnTheDisplay) {
    SKIP_UNLESS_CHILD();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EnsureUiApplication();
    ASSERT_TRUE(IsTrayAvailable());
    RegisterAutomationResources();
    SetMessageBoxHook([](const CString&, const CString&, UINT) { return IDOK; });
    CAutomationDlg window(nullptr, true);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_TRUE(HasTrayIcon(&d, IDI_AUTOMATION_TRAY));
        EXPECT_TRUE(HasSkipTaskBarHint(&d));
        EXPECT_EQ(window.GetTrayState(), TrayNotRunning);
        EXPECT_EQ(window.GetTrayTip(), "Scheduler not running");
        // Every state shows its own icon and keeps its tip.
        const struct {
            int state;
            const char* tip;
        } states[] = {{TrayWaiting, "Next run"},
                      {TrayDownloading, "Downloading orders ...."},
                      {TrayProcessing, "Processing"},
                      {TrayNotRunning, "Scheduler not running"}};
        for (const auto& s : states) {
            window.SetTrayIcon(CAutomationDlg::TrayModify, s.state, s.tip);
            EXPECT_TRUE(HasTrayIcon(&d, IDI_AUTOMATION_TRAY));
            EXPECT_EQ(window.GetTrayState(), s.state);
            EXPECT_EQ(window.GetTrayTip(), s.tip);
        }
        // The menu: all on while idle and enabled; all greyed while the window is disabled.
        std::string menu;
        SetPopupMenuHook([&](const CMenu& m) {
            menu = MenuStates(m);
            return 0u;
        });
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
        EXPECT_EQ(menu, "&Run Default Now &Start Scheduler &Options &Close");
        d.EnableWindow(FALSE);
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
        EXPECT_EQ(menu, "&Run Default Now~ &Start Scheduler~ &Options~ &Close~");
        d.EnableWindow(TRUE);
        // Minimised, the window leaves the screen; a click on the icon brings it back.
        d.ShowWindow(SW_MINIMIZE);
        d.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        PumpMessages(100);
        EXPECT_FALSE(d.IsWindowVisible());
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, WM_LBUTTONDOWN);
        PumpMessages(100);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_FALSE(d.IsIconic());
        SetPopupMenuHook([](const CMenu&) { return UINT(IDOK); });
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
    });
    window.DoModal();
    EXPECT_FALSE(HasTrayIcon(&window, IDI_AUTOMATION_TRAY));
    ClearUiTestHooks();
    theLog.SetListBox(nullptr);
    exit(::testing::Test::HasFailure() ? 3 : 0);
}

TEST_F(AutomationTrayTest, TrayStatesMenuAndRestoreUnderXvfbWithTrayer) {
    if (ChildRole()) GTEST_SKIP();
    const int number = 200 + static_cast<int>(getpid() % 500);
    const std::string display = ":" + std::to_string(number);
    HANDLE xvfb =
        Run({"/usr/bin/Xvfb", display.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, Home() + "xvfb.txt");
    ASSERT_NE(xvfb, nullptr) << "Xvfb (Debian xvfb) is needed";
    const CString socket = ("/tmp/.X11-unix/X" + std::to_string(number)).c_str();
    for (int i = 0; i < 200 && !PathFileExists(socket); ++i) Sleep(50);
    ASSERT_TRUE(PathFileExists(socket)) << ReadWholeFile(Home() + "xvfb.txt");
    setenv("DISPLAY", display.c_str(), 1);
    HANDLE trayer = Run({"/usr/bin/trayer", "--edge", "bottom", "--align", "right", "--SetDockType", "true"},
                        Home() + "trayer.txt");
    EXPECT_NE(trayer, nullptr) << "trayer (Debian trayer) is needed";
    Sleep(1500);
    // The X keyboard library hands strndup a text without its end mark, which the sanitizer's strict string
    // checks read past; the child runs without them (a later option wins).
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string saved = asan ? asan : "";
    if (asan) setenv("ASAN_OPTIONS", (saved + ":strict_string_checks=0").c_str(), 1);
    const DWORD code =
        FinishChild(StartChild("AutomationTrayTest.OnTheDisplay", "tray", CString(), "automation_ui_tests"), 60000);
    if (asan) setenv("ASAN_OPTIONS", saved.c_str(), 1);
    unsetenv("DISPLAY");
    Stop(trayer);
    Stop(xvfb);
    EXPECT_EQ(code, 0u) << ReadWholeFile(Home() + "trayer.txt");
}

}  // namespace
