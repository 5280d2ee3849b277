// QW_TVLA started as a process offscreen: one copy at a time, a second start says so and leaves the first running,
// and the single-instance mutex is free again once the program has gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/MutexLock.h"
#include "mainwindow/OrderChangeNotices.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "tests/support/UiTest.h"

namespace {

// Runs the built program as a separate process and judges it only from outside: by the named
// mutex, its output file, its exit code and the notice queue in the home folder. Each test calls
// CloseRegistryStore before its first Start, then polls with WaitFor, because the child becomes
// ready in its own time. Start hands its caller the process handle, so the tests wait for the
// process and close that handle themselves.
class AutomationProgramTest : public UiTest {
protected:
    // Whether a process holds the automation's single-instance mutex, as the Import Orders dialog asks.
    static bool AutomationRuns() { return CMutexLock("TVLOTVLOTVLAMUTEX", 0).AlreadyExisted(); }
    HANDLE Start(const CString& output) {
        CStringArray argv;
        argv.Add(BuiltProgram("QW_TVLA"));
        PROCESS_INFORMATION pi;
        EXPECT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, output));
        CloseHandle(pi.hThread);
        return pi.hProcess;
    }
    // Sleeps 50 ms between checks, so 30000 allows 600 checks and a last one after the final
    // sleep. Only the sleeps are counted; time spent inside done() comes on top.
    static bool WaitFor(const std::function<bool()>& done, int ms) {
        for (int waited = 0; waited < ms; waited += 50) {
            if (done()) return true;
            Sleep(50);
        }
        return done();
    }
};

TEST_F(AutomationProgramTest, ASecondStartSaysSoAndTheMutexIsFreeOnceTheFirstHasGone) {
    CloseRegistryStore();
    const CString firstOutput = Home() + "first run.txt", secondOutput = Home() + "second run.txt";
    HANDLE first = Start(firstOutput);
    // The second copy may start only once the first holds the mutex; otherwise either of them
    // could be the one that stays.
    ASSERT_TRUE(WaitFor(AutomationRuns, 30000)) << ReadWholeFile(firstOutput);

    HANDLE second = Start(secondOutput);
    ASSERT_EQ(WaitForSingleObject(second, 30000), WAIT_OBJECT_0) << "the second copy did not end";
    // Starting from STILL_ACTIVE instead of 0 keeps the check below from passing when no exit code
    // was read.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(second, &code);
    CloseHandle(second);
    EXPECT_EQ(code, 0u);
    const std::string said = ReadWholeFile(secondOutput);
    const size_t at = said.find("Automation is already running");
    EXPECT_NE(at, std::string::npos) << said;
    // If the text was missing, at is npos and at + 1 wraps to 0, so this search covers the whole
    // output and reports no second failure.
    EXPECT_EQ(said.find("Automation is already running", at + 1), std::string::npos) << "shown once";
    // A wait of 0 ms only asks: any result but WAIT_OBJECT_0 means the process has not ended.
    EXPECT_NE(WaitForSingleObject(first, 0), WAIT_OBJECT_0) << "the first copy ended";
    EXPECT_TRUE(AutomationRuns());

    TerminateProcess(first, 0);
    EXPECT_EQ(WaitForSingleObject(first, 10000), WAIT_OBJECT_0);
    CloseHandle(first);
    EXPECT_TRUE(WaitFor([] { return !AutomationRuns(); }, 5000));
    // A new start runs again.
    HANDLE third = Start(Home() + "third run.txt");
    EXPECT_TRUE(WaitFor(AutomationRuns, 30000));
    EXPECT_NE(WaitForSingleObject(third, 0), WAIT_OBJECT_0);
    TerminateProcess(third, 0);
    WaitForSingleObject(third, 10000);
    CloseHandle(third);
}

// The queue's first record of the kind ("" when none).
CString QueueRecord(const CString& folder, const char* kind) {
    CNoticeFile queue;
    // A folder that can't be listed looks the same as one without the record, so a polling caller
    // simply tries again.
    if (!queue.ListNotices(folder)) return CString();
    // The kind must stand at position 0 and be followed by the separator, so a longer kind with
    // the same beginning does not match.
    for (int i = 0; i < queue.m_arrNames.GetSize(); ++i)
        if (queue.m_arrNames[i].Find(CString(kind) + "||") == 0) return queue.m_arrNames[i];
    return CString();
}

TEST_F(AutomationProgramTest, ARequestInTheQueueStartsTheSchedulerAndTheNewStatusIsPosted) {
    CloseRegistryStore();
    const CString output = Home() + "requests run.txt";
    HANDLE program = Start(output);
    // This first status shows that the program is up and its scheduler idle, so the later change
    // can be put down to the request.
    ASSERT_TRUE(WaitFor([&] { return QueueRecord(Home(), "!SCM2!") == "!SCM2!||Scheduler not running"; }, 30000))
        << ReadWholeFile(output);
    {
        CNoticeFile queue;
        ASSERT_TRUE(queue.ListNotices(Home()));
        queue.PostNotice("!TVLO!||tester~~SRT");
        queue.MakeOwnTextHarmless();
    }
    // The request poll comes every 10 seconds.
    EXPECT_TRUE(
        WaitFor([&] { return QueueRecord(Home(), "!SCM2!").Find("!SCM2!||Next run scheduled for") == 0; }, 30000))
        << QueueRecord(Home(), "!SCM2!").GetString();
    // Read once without waiting: the request must be gone by the time the new status shows.
    EXPECT_EQ(QueueRecord(Home(), "!TVLO!"), "") << "the request is taken";
    TerminateProcess(program, 0);
    WaitForSingleObject(program, 10000);
    CloseHandle(program);
}

TEST_F(AutomationProgramTest, WithoutADisplayItSaysHowToRunIt) {
    CloseRegistryStore();
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    const char* display = std::getenv("DISPLAY");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    const std::string savedDisplay = display ? display : "";
    unsetenv("QT_QPA_PLATFORM");
    setenv("DISPLAY", "", 1);
    const CString output = Home() + "no display.txt";
    HANDLE process = Start(output);
    // The child took its environment at Start, so ours is put back at once, before an ASSERT can
    // leave the test and pass the changes on to later ones.
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    else unsetenv("DISPLAY");
    ASSERT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    EXPECT_EQ(code, 1u);
    EXPECT_NE(ReadWholeFile(output).find("QW_TVLA shows its window on a display, and none is set"), std::string::npos);
    EXPECT_FALSE(AutomationRuns());
}

}  // namespace
