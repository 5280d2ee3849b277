// Tests of the clean-up of what killed programs leave behind: temporary files, lock files and window sockets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ChildRole.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"
#include "platform/WindowServer.h"

namespace {

bool WaitForPath(const CString& path, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (PathFileExists(path)) return true;
        Sleep(10);
    }
    return false;
}

// Names in a folder that are not "." or "..".
std::vector<std::string> Entries(const CString& folder) {
    std::vector<std::string> names;
    CFileFind find;
    BOOL more = find.FindFile(folder + "*");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots()) names.push_back(find.GetFileName().str());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Child role "write": starts a write of the target named by the argument, marks
// "<target>.ready" and waits to be killed.
TEST(AtomicWriterChild, Role) {
    SKIP_UNLESS_CHILD();
    CString target(std::getenv("TVLO_TEST_ARG"));
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target));
    std::string data(1 << 20, 'x');
    ASSERT_TRUE(file.Write(data.data(), data.size()));
    WriteWholeFile(target + ".ready", "1");
    Sleep(30000);
}

// A writer of target killed in the middle of its write.
void KillWriterOf(const CString& target) {
    HANDLE child = StartChild("AtomicWriterChild.Role", "write", target);
    ASSERT_TRUE(WaitForPath(target + ".ready"));
    DeleteFile(target + ".ready");
    EXPECT_TRUE(IsAtomicWriteInProgress(target));
    EXPECT_TRUE(TerminateProcess(child, 1));
    CloseHandle(child);
}

TEST(Leftovers, TemporaryFilesOfKilledWritersGo) {
    TempFolder dir;
    ASSERT_TRUE(CreateDirectory(dir.File("site")));
    const CString target = dir.File("site/QW_Types.ini");
    WriteWholeFile(target, "[A]\r\n");
    // A writer of another computer sharing the folder, busy right now, and a file of the user.
    const CString foreign = target + ".~othercomputer.12345.AbCdEf";
    WriteWholeFile(foreign, "theirs");
    WriteWholeFile(dir.File("site/QW_Types.ini.bak"), "mine");
    EXPECT_TRUE(IsAtomicWriteInProgress(target));

    // The next writer of the file removes what the killed one left.
    KillWriterOf(target);
    EXPECT_EQ(Entries(dir.File("site/")).size(), 4u);
    ASSERT_TRUE(WriteFileAtomically(target, "[B]\r\n", 5));
    EXPECT_EQ(Entries(dir.File("site/")), (std::vector<std::string>{"QW_Types.ini", "QW_Types.ini.bak",
                                                                    "QW_Types.ini.~othercomputer.12345.AbCdEf"}));

    // The program start removes those of every file below the program folder.
    KillWriterOf(target);
    KillWriterOf(dir.File("Other.ini"));
    EXPECT_FALSE(IsAtomicWriteInProgress(dir.File("Other.ini")));  // its writer is dead
    EXPECT_EQ(RemoveStaleTempFilesIn(dir.Path()), 2);
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"site"}));
    EXPECT_EQ(Entries(dir.File("site/")).size(), 3u);
    EXPECT_EQ(ReadWholeFile(target), "[B]\r\n");
}

// Child role "hold" of the lock folder given by the argument: takes the mutex "TVLOLEFT",
// marks "held" and keeps it until "release" appears.
TEST(LockHolderChild, Role) {
    SKIP_UNLESS_CHILD();
    CString folder(std::getenv("TVLO_TEST_ARG"));
    HANDLE m = CreateMutex(nullptr, FALSE, "TVLOLEFT");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(WaitForSingleObject(m, 20000), (DWORD)WAIT_OBJECT_0);
    WriteWholeFile(folder + "held", "1");
    WaitForPath(folder + "release", 30000);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST(Leftovers, UnusedLockFilesAndSocketsOfDeadProcessesGo) {
    TempFolder xdg, marks;
    ScopedEnv runtime("XDG_RUNTIME_DIR", xdg.Path());
    const CString locks = GetRuntimeFolder();
    HANDLE held = CreateMutex(nullptr, TRUE, "TVLOHELD");
    HANDLE idle = CreateMutex(nullptr, FALSE, "TVLOLEFT");  // open, not held
    WriteWholeFile(locks + "TVLOGONE.lock", "");

    // A socket of a process that has ended, and our own.
    CStringArray argv;
    argv.Add("/bin/true");
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi));
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), (DWORD)WAIT_OBJECT_0);
    const DWORD dead = pi.dwProcessId ? pi.dwProcessId : GetProcessId(pi.hProcess);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_FALSE(IsProcessRunning(dead));
    EXPECT_TRUE(IsProcessRunning(GetCurrentProcessId()));
    WriteWholeFile(WindowServerSocketPath(dead), "");
    WriteWholeFile(WindowServerSocketPath(GetCurrentProcessId()), "");

    EXPECT_EQ(RemoveUnusedLockFiles(), 2);
    EXPECT_EQ(RemoveStaleWindowSockets(), 1);
    std::string own = "windows-" + std::to_string(GetCurrentProcessId()) + ".sock";
    // The presence files of the two open mutexes are in use and stay.
    EXPECT_EQ(Entries(locks),
              (std::vector<std::string>{"TVLOHELD.lock", "TVLOHELD.open.lock", "TVLOLEFT.open.lock", own}));
    DeleteFile(WindowServerSocketPath(GetCurrentProcessId()));

    // A mutex whose lock file went while it was open still excludes the others.
    HANDLE child = StartChild("LockHolderChild.Role", "hold", marks.Path());
    ASSERT_TRUE(WaitForPath(marks.File("held")));
    EXPECT_EQ(WaitForSingleObject(idle, 300), (DWORD)WAIT_TIMEOUT);
    WriteWholeFile(marks.File("release"), "1");
    EXPECT_EQ(WaitForSingleObject(idle, 20000), (DWORD)WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(idle));
    EXPECT_EQ(FinishChild(child), 0u);
    ReleaseMutex(held);
    CloseHandle(held);
    CloseHandle(idle);
}

// Another program's published titles: only whole lines, only handles of the process that published them, and
// nothing of a process that has ended (its list goes with its socket).
TEST(Leftovers, PublishedTitlesOfOtherProcesses) {
    TempFolder xdg;
    ScopedEnv runtime("XDG_RUNTIME_DIR", xdg.Path());
    CStringArray argv;
    argv.Add("/bin/sleep");
    argv.Add("30");
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi));
    const long long live = pi.dwProcessId ? pi.dwProcessId : GetProcessId(pi.hProcess);
    CString text;
    text.Format("%lld\tOrders - Shop\n%lld\tForged\n%lld\tCut off", (live << 20) | 5, (live + 1) << 20 | 6,
                (live << 20) | 7);
    WriteWholeFile(GetRuntimeFolder() + "windows-" + std::to_string(live) + ".titles", text.GetString());
    CStringArray ends;
    ends.Add("/bin/true");
    PROCESS_INFORMATION gone;
    ASSERT_TRUE(CreateProcessArgv(ends, 0, nullptr, &gone));
    ASSERT_EQ(WaitForSingleObject(gone.hProcess, 10000), (DWORD)WAIT_OBJECT_0);
    const long long dead = gone.dwProcessId ? gone.dwProcessId : GetProcessId(gone.hProcess);
    CloseHandle(gone.hProcess);
    CloseHandle(gone.hThread);
    WriteWholeFile(WindowServerSocketPath(dead), "");
    CString deadText;
    deadText.Format("%lld\tOld window\n", dead << 20 | 1);
    WriteWholeFile(GetRuntimeFolder() + "windows-" + std::to_string(dead) + ".titles", deadText.GetString());

    const std::vector<ForeignWindowTitle> titles = GetOtherProcessWindowTitles();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(WindowHandleToNumber(titles[0].window), (live << 20) | 5);
    EXPECT_EQ(titles[0].title, "Orders - Shop");
    EXPECT_EQ(RemoveStaleWindowSockets(), 1);
    EXPECT_FALSE(PathFileExists(GetRuntimeFolder() + "windows-" + std::to_string(dead) + ".titles"));
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

}  // namespace
