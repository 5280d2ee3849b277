// Tests of processes, named mutexes and events, with child processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ChildRole.h"
#include "TestSupport.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Time.h"

namespace {

// Starts real programs and child copies with a role to check process start, waiting, exit codes,
// command lines, named mutexes and events. Start launches an argument array and returns a process
// handle that the test has to close. In the mutex tests the child takes the mutex and writes the
// file "held"; the parent waits for that file before it tries the mutex itself, and writes
// "release" to let the child go on. Files carry these signals, so the order of events does not
// depend on the mutex being tested.
CStringArray Argv(std::initializer_list<CString> items) {
    CStringArray a;
    for (const CString& s : items) a.Add(s);
    return a;
}

std::vector<std::string> Items(const CStringArray& a) {
    std::vector<std::string> out;
    for (const CString& s : a) out.push_back(s.str());
    return out;
}

// Closes the thread handle at once, which leaves the caller one handle to look after. Output goes
// to the named file if one is given.
HANDLE Start(const CStringArray& argv, const char* output = nullptr) {
    PROCESS_INFORMATION pi;
    EXPECT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, output));
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Looks every 10 ms. The limit counts the sleeps and not the clock, so on a busy machine the real
// wait can be longer than ms.
bool WaitForFile(const CString& path, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (PathFileExists(path)) return true;
        Sleep(10);
    }
    return false;
}

TEST(Process, ArgumentsReachTheChildUnchanged) {
    TempFolder dir;
    const std::vector<std::string> args = {"two words", "\"quoted\"",  "",         "back\\slash\\", "a\\\"b",
                                           "tab\there", "caf\xC3\xA9", "$HOME;|&", "'single'"};
    // printf repeats its format for the arguments that remain, so they come out bracketed, one to
    // a line, and an empty one still shows as "[]". The backslash and n reach printf as two
    // characters and printf makes the line end.
    CStringArray argv = Argv({"/usr/bin/printf", "[%s]\\n"});
    for (const auto& a : args) argv.Add(CString(a));
    HANDLE h = Start(argv, dir.File("out.txt"));
    // The output file is complete only after the child has ended, so the wait has to come before
    // the comparison.
    ASSERT_EQ(WaitForSingleObject(h, 20000), (DWORD)WAIT_OBJECT_0);
    CloseHandle(h);
    std::string want;
    for (const auto& a : args) want += "[" + a + "]\n";
    EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), want);
}

TEST(Process, ExitCodesAndWorkingFolder) {
    TempFolder dir;
    for (int code : {0, 1, 42, 255}) {
        CString script;
        script.Format("exit %d", code);
        HANDLE h = Start(Argv({"/bin/sh", "-c", script}));
        ASSERT_EQ(WaitForSingleObject(h, 20000), (DWORD)WAIT_OBJECT_0);
        // A start value that none of the tested codes has, so a call that leaves got untouched is
        // noticed.
        DWORD got = 1234;
        ASSERT_TRUE(GetExitCodeProcess(h, &got));
        EXPECT_EQ(got, static_cast<DWORD>(code));
        CloseHandle(h);
    }
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(Argv({"/bin/pwd"}), 0, dir.Path(), &pi, dir.File("pwd.txt")));
    WaitForSingleObject(pi.hProcess, 20000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CString pwd(ReadWholeFile(dir.File("pwd.txt")));
    // pwd prints the folder with a line end and no final slash. Trim removes the line end, and the
    // added "/" matches the form of Path().
    EXPECT_EQ(pwd.Trim() + "/", dir.Path());

    // Cleared first, so that an error left from an earlier call cannot pass for the one expected
    // below.
    SetLastError(0);
    // A missing program must fail the call itself and not appear later as the exit code of a
    // child.
    EXPECT_FALSE(CreateProcessArgv(Argv({dir.File("no-such-program")}), 0, nullptr, &pi, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(Process, RunningProcessReportsStillActiveUntilTerminated) {
    HANDLE h = Start(Argv({"/bin/sleep", "30"}));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, (DWORD)STILL_ACTIVE);
    // 259 lies above 255, the highest status a POSIX process can exit with, so a child that ended
    // by itself cannot look as if it were running.
    EXPECT_EQ(code, 259u);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(h, 200), (DWORD)WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
    // The 7 given here is what GetExitCodeProcess must report afterwards, although the child did
    // not exit by itself.
    EXPECT_TRUE(TerminateProcess(h, 7));
    EXPECT_EQ(WaitForSingleObject(h, 5000), (DWORD)WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(h));
    // A closed handle is refused with a result: closing it again gives false and waiting on it
    // gives WAIT_FAILED at once.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(WaitForSingleObject(h, 0), (DWORD)WAIT_FAILED);
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Sorts its own copy and takes the element at size / 2, the third of five. The vector must not be
// empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A short child's end is seen as it happens: the wait takes no longer than a
// blocking waitpid on the same child does (medians of a few runs each).
TEST(Process, WaitSeesAShortChildEndAtOnce) {
    std::vector<double> direct, waited;
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        HANDLE h = Start(Argv({"/bin/sleep", "0.035"}));
        int status = 0;
        // Waits with the system call and so collects the child's status past the handle, which is
        // afterwards just closed and not asked for an exit code.
        ASSERT_EQ(::waitpid(static_cast<pid_t>(GetProcessId(h)), &status, 0), static_cast<pid_t>(GetProcessId(h)));
        direct.push_back(Milliseconds(start));
        CloseHandle(h);
        start = std::chrono::steady_clock::now();
        // The same program and the same start path as above, so the start-up cost is in both times
        // and their difference is what the wait itself adds.
        h = Start(Argv({"/bin/sleep", "0.035"}));
        ASSERT_EQ(WaitForSingleObject(h, 20000), (DWORD)WAIT_OBJECT_0);
        waited.push_back(Milliseconds(start));
        DWORD code = 1234;
        ASSERT_TRUE(GetExitCodeProcess(h, &code));
        EXPECT_EQ(code, 0u);
        CloseHandle(h);
    }
    EXPECT_LT(Median(waited) - Median(direct), 5.0) << "waitpid " << Median(direct) << " ms";
}

// The time-out still ends the wait in time with the child running; a child
// killed from outside is seen at once with the signal's code.
TEST(Process, TimedWaitEndsInTimeAndAKilledChildGivesItsCode) {
    HANDLE h = Start(Argv({"/bin/sleep", "30"}));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(h, 150), (DWORD)WAIT_TIMEOUT);
    const double took = Milliseconds(start);
    // The wait may not end early, so the lower bound is exact; the upper one leaves room for a
    // busy machine.
    EXPECT_GE(took, 150.0);
    EXPECT_LT(took, 1000.0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, 259u);
    // A time-out of 0 asks for the state without waiting.
    EXPECT_EQ(WaitForSingleObject(h, 0), (DWORD)WAIT_TIMEOUT);
    ASSERT_TRUE(TerminateProcess(h, 1));
    EXPECT_EQ(WaitForSingleObject(h, 20000), (DWORD)WAIT_OBJECT_0);
    CloseHandle(h);
    // How late a kill is seen: the median of a few rounds, so a loaded machine's odd pause does not count.
    std::vector<double> lateness;
    for (int round = 0; round < 5; ++round) {
        h = Start(Argv({"/bin/sleep", "30"}));
        bool killed = false;
        std::chrono::steady_clock::time_point killedAt;
        // The pause gives the main thread time to enter its wait, so the kill normally meets a
        // wait in progress. killedAt and killed are written on this thread and read after the
        // join, so they need no lock.
        std::thread killer([&] {
            Sleep(40);
            killedAt = std::chrono::steady_clock::now();
            // Sent straight to the process and not through TerminateProcess, so no exit code was
            // chosen and the one reported comes from the signal.
            killed = ::kill(static_cast<pid_t>(GetProcessId(h)), SIGKILL) == 0;
        });
        EXPECT_EQ(WaitForSingleObject(h, 20000), (DWORD)WAIT_OBJECT_0);
        // Taken before the join, so that the time for ending the thread does not count as
        // lateness.
        const auto seenAt = std::chrono::steady_clock::now();
        killer.join();
        ASSERT_TRUE(killed);
        lateness.push_back(std::chrono::duration<double, std::milli>(seenAt - killedAt).count());
        ASSERT_TRUE(GetExitCodeProcess(h, &code));
        // SIGKILL is 9, so the code is 137.
        EXPECT_EQ(code, 128u + SIGKILL);
        CloseHandle(h);
    }
    EXPECT_LT(Median(lateness), 6.0);
}

TEST(Process, CommandLinesSplitAndJoinByWindowsRules) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    // Backslashes are plain characters unless a quote follows them. Before a quote a pair gives
    // one backslash, and an odd one left over makes the quote a literal: three and a quote give \"
    // in the argument, two and a quote give one backslash and open a quoted part. A doubled quote
    // inside a quoted part gives one quote. A pair of quotes alone is an empty argument, while an
    // empty line has none.
    const std::vector<Case> cases = {
        {"a b\tc", {"a", "b", "c"}},
        {"  \"two words\"  x ", {"two words", "x"}},
        {"\"C:\\Program Files\\QW_TVLO.exe\" -B", {"C:\\Program Files\\QW_TVLO.exe", "-B"}},
        {"a\\\\b c\\", {"a\\\\b", "c\\"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"\"\" x", {"", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"mid\"dle quote\"d", {"middle quoted"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Items(SplitCommandLine(c.line)), c.args) << c.line;

    // Texts that are easy to quote wrongly. "trail space\" needs quotes for its blank, so its last
    // backslash must be doubled or it would turn the closing quote into a literal.
    const std::vector<std::vector<std::string>> roundTrips = {
        {"plain", "two words", "", "\"", "\\", "trail\\", "trail space\\", "\\\\\"", "a\"b\\\"c", "tab\tx"},
        {"/ABS/path", "-B", "C:\\dir\\"},
    };
    for (const auto& args : roundTrips) {
        CStringArray argv;
        for (const auto& a : args) argv.Add(CString(a));
        CString line = JoinCommandLine(argv);
        EXPECT_EQ(Items(SplitCommandLine(line)), args) << line;
    }
}

// Child role "hold": takes the mutex named by the argument's last part,
// marks the folder with "held" and keeps it until "release" appears there.
TEST(MutexChild, Role) {
    SKIP_UNLESS_CHILD();
    CString folder(std::getenv("TVLO_TEST_ARG"));
    // Must be built exactly as in NamedMutex::Name, or parent and child would use two different
    // mutexes and the exclusion would not be tested.
    CString name = "TVLOTEST" + folder.Mid(folder.ReverseFind('.') + 1);
    HANDLE m = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(WaitForSingleObject(m, 20000), (DWORD)WAIT_OBJECT_0);
    WriteWholeFile(folder + "held", "1");
    // Gives up after 30 seconds, so a child whose parent has gone does not hold the mutex for
    // good.
    WaitForFile(folder + "release", 30000);
    ReleaseMutex(m);
    CloseHandle(m);
}

// GoogleTest makes a new fixture object for a test, so the folder is its own. The mutex name is
// taken from the folder name, which keeps the tests from meeting on one mutex.
class NamedMutex : public ::testing::Test {
protected:
    CString Name() const { return "TVLOTEST" + m_dir.Path().Mid(m_dir.Path().ReverseFind('.') + 1); }
    TempFolder m_dir;
};

TEST_F(NamedMutex, ExcludesAnotherProcess) {
    HANDLE child = StartChild("MutexChild.Role", "hold", m_dir.Path());
    // Without this the parent could get the mutex before the child and the time-out below would
    // not occur.
    ASSERT_TRUE(WaitForFile(m_dir.File("held")));
    HANDLE m = CreateMutex(nullptr, FALSE, Name());
    EXPECT_EQ(WaitForSingleObject(m, 300), (DWORD)WAIT_TIMEOUT);
    WriteWholeFile(m_dir.File("release"), "1");
    EXPECT_EQ(WaitForSingleObject(m, 20000), (DWORD)WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
    // An exit code of 0 also tells that the checks made inside the child passed.
    EXPECT_EQ(FinishChild(child), 0u);
}

TEST_F(NamedMutex, IsReleasedWhenTheHolderDies) {
    HANDLE child = StartChild("MutexChild.Role", "hold", m_dir.Path());
    ASSERT_TRUE(WaitForFile(m_dir.File("held")));
    HANDLE m = CreateMutex(nullptr, FALSE, Name());
    EXPECT_EQ(WaitForSingleObject(m, 100), (DWORD)WAIT_TIMEOUT);
    // The child ends without reaching its ReleaseMutex. The next wait has to get the mutex all the
    // same, with WAIT_OBJECT_0 and not the WAIT_ABANDONED known from Windows.
    EXPECT_TRUE(TerminateProcess(child, 1));
    CloseHandle(child);
    EXPECT_EQ(WaitForSingleObject(m, 5000), (DWORD)WAIT_OBJECT_0);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST_F(NamedMutex, IsRecursivePerThreadAndTimesOutForOthers) {
    HANDLE m = CreateMutex(nullptr, TRUE, Name());  // owned at once
    ASSERT_NE(m, nullptr);
    // The creation counted one hold and this wait adds a second, so two releases are needed before
    // another thread gets the mutex, and a third one fails.
    EXPECT_EQ(WaitForSingleObject(m, 0), (DWORD)WAIT_OBJECT_0);  // again, same thread
    // Runs on a new thread because ownership belongs to the thread and not to the handle. It opens
    // the mutex by name, gives it back if it got it, and is joined before r is returned.
    auto otherThreadWait = [&](DWORD ms) {
        DWORD r = WAIT_FAILED;
        std::thread t([&] {
            HANDLE same = OpenMutex(SYNCHRONIZE, FALSE, Name());
            r = WaitForSingleObject(same, ms);
            if (r == WAIT_OBJECT_0) ReleaseMutex(same);
            CloseHandle(same);
        });
        t.join();
        return r;
    };
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(otherThreadWait(150), (DWORD)WAIT_TIMEOUT);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(otherThreadWait(100), (DWORD)WAIT_TIMEOUT);  // still held once
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));  // not held any more
    EXPECT_EQ(otherThreadWait(1000), (DWORD)WAIT_OBJECT_0);
    CloseHandle(m);
}

TEST(Events, AutoResetWakesOneWaitManualResetStays) {
    // The second argument chooses manual reset and the third the first state: this event resets
    // itself and starts unset.
    HANDLE autoEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 20), (DWORD)WAIT_TIMEOUT);
    SetEvent(autoEvent);
    // The successful wait uses up the signal, so the next one times out.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 20), (DWORD)WAIT_TIMEOUT);
    CloseHandle(autoEvent);

    // Starts set and stays set through both waits until ResetEvent clears it.
    HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 20), (DWORD)WAIT_TIMEOUT);
    CloseHandle(manual);
}

TEST(Events, NamedEventWakesAWaiterOnAnotherThread) {
    HANDLE first = CreateEvent(nullptr, FALSE, FALSE, "TvloTestEvent");
    // Read directly after CreateEvent, before another call can change it: success means the name
    // was new.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    HANDLE second = CreateEvent(nullptr, FALSE, FALSE, "TvloTestEvent");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    // Starts as WAIT_FAILED, so a result that was not stored cannot pass for success.
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = WaitForSingleObject(first, 10000); });
    // Gives the waiter time to block first. If it is slower, the test still holds, because an
    // auto-reset event stays set until a wait takes the signal.
    Sleep(50);
    // Signals through the second handle while the waiter uses the first, which shows that both
    // refer to one event.
    SetEvent(second);
    waiter.join();
    EXPECT_EQ(result.load(), (DWORD)WAIT_OBJECT_0);
    CloseHandle(first);
    CloseHandle(second);
}

}  // namespace
