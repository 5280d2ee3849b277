// "&Automatically Import and Process Orders..." and "Show command line options..." in a child process offscreen:
// with "Autostart Automation" the window starts the automation beside the program once; while it runs the item is
// greyed and the command does nothing; a missing program names the path tried; the help page lists the switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/AutomationProgram.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

class AutomationStartCommandTest : public UiTest {};

bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 25) {
        if (done()) return true;
        Sleep(25);
    }
    return done();
}

TEST_F(AutomationStartCommandTest, StartedOnceGreyedWhileRunningAndAMissingProgramNamed) {
    MakeSiteWithOrders(Home());
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Autostart Automation", true);
    CloseRegistryStore();
    // The stand-in automation: counts its starts and their arguments, then holds the automation's lock.
    TempFolder programs;
    ScopedEnv standIns("TVLO_SIBLING_PROGRAMS", programs.Path());
    const CString script = programs.Path() + "/QW_TVLA";
    WriteWholeFile(script, "#!/bin/sh\necho \"$#\" >> \"" + std::string(Home().GetString()) +
                               "automation starts.txt\"\nTVLO_TEST_ROLE=automation exec \"" +
                               std::string(BuiltProgram("mainwindow_ui_tests").GetString()) +
                               "\" --gtest_filter=AutomationStartCommandTest.StandInHoldsTheLock\n");
    std::filesystem::permissions(script.GetString(), std::filesystem::perms::owner_all);
    HANDLE child =
        StartChild("AutomationStartCommandTest.ChildStartsTheAutomation", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_EQ(ReadWholeFile(Home() + "automation starts.txt"), "0\n") << "started once, without arguments";
}

TEST_F(AutomationStartCommandTest, StandInHoldsTheLock) {
    SKIP_UNLESS_CHILD();
    const CString home = std::getenv("TVLO_TEST_ARG");
    CMutexLock instance("TVLOTVLOTVLAMUTEX", 0);
    WriteWholeFile(home + "automation.held", "held");
    WaitFor([&] { return PathFileExists(home + "automation.stop") != FALSE; }, 60000);
}

TEST_F(AutomationStartCommandTest, ChildStartsTheAutomation) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int helpShown = 0;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // The start-up step started it.
            ASSERT_TRUE(WaitFor([&] { return PathFileExists(home + "automation.held") != FALSE; }));
            EXPECT_FALSE(w.IsCommandEnabled(32882));
            w.m_dwAutomationStartWait = 0;
            w.RunCommand(32882);
            EXPECT_EQ(boxes.GetSize(), 0);
            WriteWholeFile(home + "automation.stop", "stop");
            ASSERT_TRUE(WaitFor([] { return !IsAutomationProgramRunning(); }));
            EXPECT_TRUE(w.IsCommandEnabled(32882));

            // A missing program: the message names the full path tried.
            const CString program = GetSiblingProgramPath("QW_TVLA");
            DeleteFile(program);
            w.RunCommand(32882);
            ASSERT_EQ(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], "Unable to run " + program);

            w.RunCommand(32883);
            EXPECT_EQ(helpShown, 1);
        },
        [&](CDialog& dialog) {
            auto* help = dynamic_cast<CCommandLineHelpDlg*>(&dialog);
            if (!help) return;
            ++helpShown;
            EXPECT_GT(g_nBusyCount, 0) << "the window counts as busy while the help is open";
            const CString page = help->m_browser.GetPageText();
            for (const char* text : {"Batch mode", "-Z", "FastPick", "-F", "stored filter", "-Q"})
                EXPECT_NE(page.Find(text), -1) << text;
            help->EndDialog(IDOK);
        });
}

}  // namespace
