// Processes, named mutexes, events and the process environment.
#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"

// Gives Win32-style handles to child processes, mutexes and events on top of Linux calls. A
// creating function makes an object derived from KernelObject and enters it in g_handles; the
// handle is that object's address, and later calls turn it back through Lookup, which refuses
// unlisted addresses and objects of another kind. WaitForSingleObject runs the object's own Wait,
// and CloseHandle takes the object off the list and deletes it. Mutex or event handles of one name
// share a state block, found through a table under its own lock. The rest reads /proc, splits and
// joins command lines and answers environment look-ups.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct KernelObject {
    virtual ~KernelObject() = default;
    // WAIT_OBJECT_0 or WAIT_TIMEOUT.
    virtual DWORD Wait(DWORD ms) = 0;
};

std::mutex g_handlesMutex;
std::set<KernelObject*> g_handles;

// Takes the base pointer on purpose: Lookup casts the handle straight back to KernelObject*, so
// the address stored must be that of the base part, whatever the derived type.
HANDLE Register(KernelObject* o) {
    std::lock_guard<std::mutex> lock(g_handlesMutex);
    g_handles.insert(o);
    return o;
}

template <typename T>
T* Lookup(HANDLE h) {
    // Membership is tested before the dynamic_cast, because the cast reads the object itself. A
    // null or already closed handle is not in the set and gives null; so does a listed handle of
    // another kind, such as a mutex passed to SetEvent.
    std::lock_guard<std::mutex> lock(g_handlesMutex);
    auto* o = static_cast<KernelObject*>(h);
    if (!g_handles.count(o)) return nullptr;
    return dynamic_cast<T*>(o);
}

Clock::time_point Deadline(DWORD ms) {
    // INFINITE must not be added as a number: 0xFFFFFFFF ms would be a real deadline some 49.7
    // days away. The value max() is what the wait loops test for "no deadline".
    return ms == INFINITE ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(ms);
}

// ---- processes ----

// A descriptor that becomes readable when the child ends, or -1 where the
// kernel has none (before Linux 5.3); taken before the child can be reaped.
int OpenProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);  // close-on-exec by itself
    if (fd >= 0) return static_cast<int>(fd);
#else
    (void)pid;
#endif
    return -1;
}

// A child process. Whichever call first sees the child ended reaps it through Poll, which stores
// the exit code and peak memory here, since the kernel gives them out only once. The mutex m
// guards these results and is not recursive, so callers must not hold it when they call Poll or
// Wait.
struct ProcessObject : KernelObject {
    pid_t pid = -1;
    int exitFd = -1;
    bool exited = false;
    DWORD exitCode = STILL_ACTIVE;
    ULONGLONG peakMemory = 0;
    std::mutex m;

    ~ProcessObject() override {
        if (exitFd >= 0) ::close(exitFd);
    }

    // Reaps the child without blocking and tells whether it has ended. After the first success it
    // answers from the stored flag and makes no further wait call, as the pid may by then belong
    // to another process.
    bool Poll() {
        std::lock_guard<std::mutex> lock(m);
        if (exited) return true;
        int status = 0;
        struct rusage usage {};
        pid_t r = ::wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) {
            exited = true;
            // Linux counts ru_maxrss in units of 1024 bytes: 2048 becomes 2097152 bytes.
            peakMemory = static_cast<ULONGLONG>(usage.ru_maxrss) * 1024;
            // A normal exit gives its own code. A death by signal gives 128 plus the signal
            // number, as shells do (SIGKILL, 9, gives 137), unless TerminateProcess has already
            // stored the code its caller wants.
            if (WIFEXITED(status)) exitCode = static_cast<DWORD>(WEXITSTATUS(status));
            else if (WIFSIGNALED(status) && exitCode == STILL_ACTIVE)
                exitCode = static_cast<DWORD>(128 + WTERMSIG(status));
        } else if (r < 0 && errno == ECHILD) {
            // ECHILD means there is no such child left to wait for, so its status cannot be had.
            // The process counts as ended, with code 0 unless TerminateProcess stored one, and
            // peakMemory stays 0.
            exited = true;
            if (exitCode == STILL_ACTIVE) exitCode = 0;
        }
        return exited;
    }

    DWORD Wait(DWORD ms) override {
        auto end = Deadline(ms);
        bool byExit = exitFd >= 0;
        int pause = 1;
        // Polling comes before the deadline test, so a time-out of 0 still checks the child once
        // and can return WAIT_OBJECT_0.
        while (!Poll()) {
            const auto now = Clock::now();
            if (now >= end) return WAIT_TIMEOUT;
            if (byExit) {
                // Woken by the exit itself; the time-out rounded up to whole milliseconds.
                int timeout = -1;
                if (end != Clock::time_point::max()) {
                    // Rounding down would turn the last 0.4 ms into a time-out of 0 and spin until
                    // the deadline. The cap is the largest int that poll takes; a longer wait just
                    // goes round the loop again with what is left.
                    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
                    timeout = left > 0x7fffffff ? 0x7fffffff : static_cast<int>(left);
                }
                struct pollfd ended {};
                ended.fd = exitFd;
                ended.events = POLLIN;
                const int n = ::poll(&ended, 1, timeout);
                // Neither a time-out nor an interrupting signal decides anything here: the loop
                // polls the child once more and then compares the clock with the deadline.
                if (n == 0 || (n < 0 && errno == EINTR)) continue;
                // Readable, yet not reapable this instant: a short pause, never a busy loop.
                if (n > 0 && !(ended.revents & (POLLERR | POLLNVAL))) {
                    if (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                // The descriptor is of no use after an error, so the rest of this wait goes by
                // sleeping.
                byExit = false;
            }
            // Without a process descriptor: short sleeps, growing to 20 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            // The sleeps run 1, 2, 4, 8, 16 and 32 ms: 16 is still below 20 and doubles once more,
            // after which the pause stays at 32.
            if (pause < 20) pause *= 2;
        }
        return WAIT_OBJECT_0;
    }
};

// Fills hThread of PROCESS_INFORMATION, so that callers have a valid handle to close. It stands
// for no real thread, and a wait on it returns at once.
struct ThreadStub : KernelObject {
    DWORD Wait(DWORD) override { return WAIT_OBJECT_0; }
};

// ---- named mutexes ----

struct MutexState {
    std::string name;
    // Carries the flock that shuts out other processes; -1 for an unnamed mutex, which exists only
    // in this process.
    int fd = -1;
    // Held shared while this process has the mutex open, so that another
    // process creating it learns that it already exists.
    int presenceFd = -1;
    std::mutex m;
    std::condition_variable cv;
    // The default id means that no thread of this process holds the mutex. Together with count it
    // makes the mutex recursive: the flock is taken with the first hold and given up with the
    // last.
    std::thread::id owner;
    int count = 0;
    // Number of MutexObjects in this process that share the state; the last one to go closes the
    // files and removes the name from the table.
    int refs = 0;
};

std::mutex g_mutexTable;
std::map<std::string, std::shared_ptr<MutexState>> g_namedMutexes;

// Turns a mutex name into one file name inside the runtime folder. Separators are replaced so that
// the name cannot lead into another folder: "Local\app" gives "Local_app.lock".
CString LockFilePath(const std::string& name) {
    CString safe(name);
    for (int i = 0; i < safe.GetLength(); ++i) {
        char c = safe[i];
        if (c == '/' || c == '\\' || c == ':' || c == '\0') safe.SetAt(i, '_');
    }
    return GetRuntimeFolder() + safe + ".lock";
}

// After flock: the lock counts only while our file is still the one of that
// name (a start-up clean-up may have removed an unused lock file meanwhile);
// otherwise the lock is given up and the file of the name opened again.
bool HoldsCurrentLockFile(MutexState& s) {
    struct stat held, named;
    CString path = LockFilePath(s.name);
    // Inode numbers are unique only within one file system, so the device must match too.
    if (::fstat(s.fd, &held) == 0 && ::stat(path, &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
        return true;
    ::flock(s.fd, LOCK_UN);
    // O_CREAT makes the file anew when its name is gone. If the open fails, the old descriptor
    // stays in place and the next round of Wait tries again. The result is false even after a
    // successful open, because the new file is not locked yet.
    int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(s.fd);
        s.fd = fd;
    }
    return false;
}

struct MutexObject : KernelObject {
    std::shared_ptr<MutexState> s;

    // Takes the mutex in two stages: first among the threads of this process, by owner and cv,
    // then among processes, by flock. Both are needed, since the threads share one descriptor and
    // flock would grant it to each of them.
    DWORD Wait(DWORD ms) override {
        auto end = Deadline(ms);
        std::unique_lock<std::mutex> lock(s->m);
        const auto me = std::this_thread::get_id();
        for (;;) {
            if (s->owner == me) {
                // A thread that already holds the mutex only counts up, and must call Release once
                // for each successful wait.
                ++s->count;
                return WAIT_OBJECT_0;
            }
            if (s->owner == std::thread::id()) {
                if (s->fd < 0 || (::flock(s->fd, LOCK_EX | LOCK_NB) == 0 && HoldsCurrentLockFile(*s))) {
                    s->owner = me;
                    s->count = 1;
                    return WAIT_OBJECT_0;
                }
                // Another process holds it: poll.
                if (Clock::now() >= end) return WAIT_TIMEOUT;
                // No notification comes from another process, hence the sleep. The state is
                // unlocked meanwhile, so that other threads can go on using it; owner may have
                // changed afterwards, so the loop starts over.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                lock.lock();
                continue;
            }
            // Another thread of this process holds it.
            if (end == Clock::time_point::max()) {
                s->cv.wait(lock);
            } else if (s->cv.wait_until(lock, end) == std::cv_status::timeout && s->owner != std::thread::id()) {
                return WAIT_TIMEOUT;
            }
        }
    }

    // Undoes one Wait, and only for the owning thread. After three waits the first two calls
    // merely count down to 1; the third unlocks the file, clears the owner and wakes the waiting
    // threads.
    bool Release() {
        std::lock_guard<std::mutex> lock(s->m);
        if (s->owner != std::this_thread::get_id() || s->count <= 0) return false;
        if (--s->count == 0) {
            if (s->fd >= 0) ::flock(s->fd, LOCK_UN);
            s->owner = std::thread::id();
            s->cv.notify_all();
        }
        return true;
    }

    ~MutexObject() override {
        // Table before state is the lock order here and in CreateMutex; the opposite order in one
        // place could deadlock. Holding the table also keeps CreateMutex from finding a state that
        // is just being taken down.
        std::lock_guard<std::mutex> table(g_mutexTable);
        bool last;
        {
            std::lock_guard<std::mutex> lock(s->m);
            last = --s->refs == 0;
            // Closing the last handle gives up a mutex that is still held, whichever thread holds
            // it.
            if (last && s->owner != std::thread::id()) {
                if (s->fd >= 0) ::flock(s->fd, LOCK_UN);
                s->owner = std::thread::id();
                s->count = 0;
                s->cv.notify_all();
            }
        }
        if (last && !s->name.empty()) {
            g_namedMutexes.erase(s->name);
            if (s->fd >= 0) ::close(s->fd);
            s->fd = -1;
            if (s->presenceFd >= 0) ::close(s->presenceFd);
            s->presenceFd = -1;
        }
    }
};

// ---- events ----

struct EventState {
    std::mutex m;
    std::condition_variable cv;
    bool manual = false;
    bool signaled = false;
};

std::mutex g_eventTable;
// Weak pointers, so that the table does not keep an event alive: it lasts as long as some
// EventObject holds it, and a later CreateEvent of that name starts afresh.
std::map<std::string, std::weak_ptr<EventState>> g_namedEvents;

struct EventObject : KernelObject {
    std::shared_ptr<EventState> s;
    DWORD Wait(DWORD ms) override {
        std::unique_lock<std::mutex> lock(s->m);
        // The wait tests the flag and not just the wake-up, so a signal set before the wait began
        // is not missed and a spurious wake-up does not count.
        auto ready = [this] { return s->signaled; };
        if (ms == INFINITE) s->cv.wait(lock, ready);
        else if (!s->cv.wait_for(lock, std::chrono::milliseconds(ms), ready)) return WAIT_TIMEOUT;
        // Cleared under the same lock that saw it set, so one SetEvent lets just one waiter
        // through an auto-reset event.
        if (!s->manual) s->signaled = false;
        return WAIT_OBJECT_0;
    }
};

// A name with a slash is taken as it is. A bare name gives the program beside this one if that is
// executable, and otherwise comes back unchanged.
CString FindProgram(const CString& name) {
    if (name.Find('/') >= 0) return name;
    CString sibling = GetSiblingProgramPath(name);
    if (::access(sibling, X_OK) == 0) return sibling;
    return name;  // posix_spawnp looks on PATH
}

// An empty argument needs quotes as well, or it would vanish between the blanks of the joined
// line.
bool NeedsQuotes(const CString& a) { return a.IsEmpty() || a.FindOneOf(" \t\"") >= 0; }

}  // namespace

// Builds the argument list, the child's file actions and its attributes, spawns it and wraps the
// pid in a registered ProcessObject. On failure info is left untouched and the last error is set.
BOOL CreateProcessArgv(const CStringArray& argv, DWORD creationFlags, const char* workingFolder,
                       PROCESS_INFORMATION* info, const char* outputFile) {
    if (argv.GetSize() == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString program = ToNativePath(FindProgram(argv[0]));
    std::vector<std::string> args;
    args.reserve(static_cast<size_t>(argv.GetSize()));
    args.emplace_back(program.str());
    for (int i = 1; i < argv.GetSize(); ++i) args.emplace_back(argv[i].str());
    std::vector<char*> cargs;
    // The pointers are taken only when args is complete. Growing the vector later could move the
    // strings and leave the pointers dangling; the closing null is what the spawn call needs to
    // find the end.
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added. The change of folder comes first,
    // so an output path that is still relative is taken from the working folder.
    if (workingFolder && *workingFolder) posix_spawn_file_actions_addchdir_np(&actions, ToNativePath(workingFolder));
    if (outputFile && *outputFile) {
        CString out = ToNativePath(outputFile);
        posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC,
                                         static_cast<mode_t>(GetNewFileMode(out)));
        // Standard error becomes a copy of the opened descriptor, so both streams share one file
        // position and do not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (creationFlags & CREATE_NEW_PROCESS_GROUP) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own pid; SignalProcessGroup relies on
        // that when it signals the negated pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    // The spawn functions return the error number instead of setting errno. Only the variant with
    // p searches PATH, so it is used just for names without a slash.
    int rc = program.Find('/') >= 0 ? posix_spawn(&pid, program, &actions, &attributes, cargs.data(), environ)
                                    : posix_spawnp(&pid, program, &actions, &attributes, cargs.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        SetLastError(rc == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto* p = new ProcessObject();
    p->pid = pid;
    p->exitFd = OpenProcessFd(pid);
    if (info) {
        info->hProcess = Register(p);
        info->hThread = Register(new ThreadStub());
        info->dwProcessId = static_cast<DWORD>(pid);
        info->dwThreadId = static_cast<DWORD>(pid);
    } else {
        Register(p);
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    auto* p = Lookup<ProcessObject>(process);
    if (!p || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Refreshes the state first, and before the lock, because Poll takes the same mutex.
    p->Poll();
    std::lock_guard<std::mutex> lock(p->m);
    *exitCode = p->exited ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

// Kills the child and makes exitCode its result. A child that has already ended keeps its own
// code, and the call still succeeds.
BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    auto* p = Lookup<ProcessObject>(process);
    if (!p) return FALSE;
    if (p->Poll()) return TRUE;
    {
        std::lock_guard<std::mutex> lock(p->m);
        // Stored before the kill, because another thread may reap the child at once; Poll then
        // keeps this code instead of 137.
        p->exitCode = exitCode;
    }
    if (::kill(p->pid, SIGKILL) != 0) return FALSE;
    // Reaps the child, for at most 5 seconds, so that its peak memory is recorded too.
    p->Wait(5000);
    std::lock_guard<std::mutex> lock(p->m);
    // Set again, as a child that exited by itself just before the signal has had its own code
    // stored by Poll.
    p->exitCode = exitCode;
    return TRUE;
}

// Works for a process started with CREATE_NEW_PROCESS_GROUP. It does not ask whether the leader
// still runs, since its children can outlive it in the group.
BOOL SignalProcessGroup(HANDLE process, bool force) {
    auto* p = Lookup<ProcessObject>(process);
    if (!p || p->pid <= 0) return FALSE;
    return ::kill(-p->pid, force ? SIGKILL : SIGTERM) == 0;
}

CArray<ProcessEntry> ListProcesses() {
    CArray<ProcessEntry> processes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // A line looks like "42 (my (x) tool) S 1 42 ...". The program name may itself hold blanks
        // and brackets, so the fields are read after the last ")": state S, parent 1, group 42.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        ProcessEntry p;
        long parent = 0, group = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &p.state, &parent, &group) != 3) continue;
        p.id = static_cast<DWORD>(std::atol(stat.c_str()));
        p.parent = static_cast<DWORD>(parent);
        p.group = static_cast<DWORD>(group);
        processes.Add(p);
    }
    return processes;
}

BOOL IsProcessGroupRunning(DWORD groupId) {
    // Group 0 would address the caller's own group in kill.
    if (groupId == 0) return FALSE;
    // Signal 0 sends nothing and only tests whether the group exists; EPERM still proves that it
    // does. This spares the walk through /proc when the group is gone, but it also finds ended
    // members not yet reaped, which the loop below rules out.
    if (::kill(-static_cast<pid_t>(groupId), 0) != 0 && errno != EPERM) return FALSE;
    const CArray<ProcessEntry> processes = ListProcesses();
    for (int i = 0; i < processes.GetSize(); ++i)
        if (processes[i].group == groupId && processes[i].state != 'Z' && processes[i].state != 'X') return TRUE;
    return FALSE;
}

BOOL GetProcessPeakMemory(HANDLE process, ULONGLONG* bytes) {
    auto* p = Lookup<ProcessObject>(process);
    // Poll must have succeeded first, because the figure arrives only when the child is reaped.
    if (!p || !bytes || !p->Poll()) return FALSE;
    std::lock_guard<std::mutex> lock(p->m);
    *bytes = p->peakMemory;
    return TRUE;
}

DWORD GetProcessId(HANDLE process) {
    auto* p = Lookup<ProcessObject>(process);
    return p ? static_cast<DWORD>(p->pid) : 0;
}

// Finds or makes the state of that name and gives back a new handle to it. The last error is
// ERROR_ALREADY_EXISTS when this process or another one already has the name open, which lets a
// program detect a running instance. A null or empty name gives a private mutex without files.
HANDLE CreateMutex(void*, BOOL initialOwner, const char* name) {
    std::shared_ptr<MutexState> state;
    {
        std::lock_guard<std::mutex> table(g_mutexTable);
        std::string key = name ? name : "";
        if (!key.empty()) {
            auto it = g_namedMutexes.find(key);
            if (it != g_namedMutexes.end()) {
                state = it->second;
                SetLastError(ERROR_ALREADY_EXISTS);
            }
        }
        if (!state) {
            state = std::make_shared<MutexState>();
            state->name = key;
            if (!key.empty()) {
                CString path = LockFilePath(key);
                // Close-on-exec matters: a started child that inherited the descriptor would share
                // the flock and keep it alive after this process ends.
                state->fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (state->fd < 0) return nullptr;
                g_namedMutexes[key] = state;
                bool elsewhere = false;
                state->presenceFd = ::open(LockFilePath(key + ".open"), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (state->presenceFd >= 0) {
                    // The exclusive try fails while another process holds its shared lock on this
                    // file, and that tells that the mutex is open elsewhere. The shared lock taken
                    // next announces this process in turn, and also keeps RemoveUnusedLockFiles
                    // from removing the file.
                    elsewhere = ::flock(state->presenceFd, LOCK_EX | LOCK_NB) != 0;
                    ::flock(state->presenceFd, LOCK_SH);
                }
                SetLastError(elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
            } else {
                SetLastError(ERROR_SUCCESS);
            }
        }
        std::lock_guard<std::mutex> lock(state->m);
        // Counted while the table is still locked, so that a handle closed at the same moment
        // cannot take the state for unused.
        ++state->refs;
    }
    auto* m = new MutexObject();
    m->s = state;
    HANDLE h = Register(m);
    // Waits without limit if somebody else holds the mutex, so the caller owns it on return.
    if (initialOwner) m->Wait(INFINITE);
    return h;
}

HANDLE OpenMutex(DWORD, BOOL, const char* name) { return name && *name ? CreateMutex(nullptr, FALSE, name) : nullptr; }

BOOL ReleaseMutex(HANDLE mutex) {
    auto* m = Lookup<MutexObject>(mutex);
    return m && m->Release();
}

int RemoveUnusedLockFiles() {
    // A lock file is removed only under its own lock, so no holder loses it;
    // a process that opened it before sees the name gone after its flock and opens it again.
    CString folder = GetRuntimeFolder();
    CFileFind find;
    int removed = 0;
    BOOL more = find.FindFile(folder + "*.lock");
    while (more) {
        // Asks for the following entry before this one is handled, so the continue below cannot
        // skip the step forward.
        more = find.FindNextFile();
        CString path = find.GetFilePath();
        int fd = ::open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A file that is locked, shared or exclusive, fails the non-blocking try and stays.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

BOOL IsProcessRunning(DWORD processId) {
    if (processId == 0) return FALSE;
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char* name) {
    std::shared_ptr<EventState> state;
    std::string key = name ? name : "";
    {
        std::lock_guard<std::mutex> table(g_eventTable);
        if (!key.empty()) {
            auto it = g_namedEvents.find(key);
            // An expired entry gives null here and is then replaced by a new state. If the event
            // still lives, manualReset and initialState are ignored.
            if (it != g_namedEvents.end()) state = it->second.lock();
        }
        if (!state) {
            state = std::make_shared<EventState>();
            state->manual = manualReset;
            state->signaled = initialState;
            if (!key.empty()) g_namedEvents[key] = state;
            SetLastError(ERROR_SUCCESS);
        } else {
            SetLastError(ERROR_ALREADY_EXISTS);
        }
    }
    auto* e = new EventObject();
    e->s = state;
    return Register(e);
}

BOOL SetEvent(HANDLE event) {
    auto* e = Lookup<EventObject>(event);
    if (!e) return FALSE;
    std::lock_guard<std::mutex> lock(e->s->m);
    e->s->signaled = true;
    // A manual event lets all waiters through; an auto-reset one can serve only one, so waking
    // more would be wasted.
    if (e->s->manual) e->s->cv.notify_all();
    else e->s->cv.notify_one();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    auto* e = Lookup<EventObject>(event);
    if (!e) return FALSE;
    std::lock_guard<std::mutex> lock(e->s->m);
    e->s->signaled = false;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto* o = Lookup<KernelObject>(handle);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return o->Wait(milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
    KernelObject* o = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_handlesMutex);
        auto* k = static_cast<KernelObject*>(handle);
        auto it = g_handles.find(k);
        if (it == g_handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Taken off the list under the lock, so that of two closes of one handle only the first
        // gets to delete the object.
        g_handles.erase(it);
        o = k;
    }
    // A process handle closed before its process ended leaves a zombie to reap later.
    if (auto* p = dynamic_cast<ProcessObject*>(o)) {
        if (!p->Poll()) {
            pid_t pid = p->pid;
            // The thread gets a copy of the pid, because the object is deleted below while the
            // child runs on.
            std::thread([pid] {
                int status;
                ::waitpid(pid, &status, 0);
            }).detach();
        }
    }
    delete o;
    return TRUE;
}

// The kernel ends each argument with a NUL, so empty arguments survive: "a", NUL, NUL, "b", NUL
// gives "a", "" and "b".
CStringArray GetCommandLineArgs() {
    CStringArray args;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.Add(CString(all.substr(start, end - start)));
        start = end + 1;
    }
    return args;
}

const char* GetCommandLine() {
    // Built on the first call and kept, so the returned pointer stays valid until the program
    // ends.
    static const CString line = JoinCommandLine(GetCommandLineArgs());
    return line;
}

// Quotes so that SplitCommandLine gives back the same arguments. Backslashes are special only in
// front of a quote, so they are counted in runs and changed only there.
CString JoinCommandLine(const CStringArray& argv) {
    CString line;
    for (int i = 0; i < argv.GetSize(); ++i) {
        if (i) line += ' ';
        const CString& a = argv[i];
        if (!NeedsQuotes(a)) {
            line += a;
            continue;
        }
        line += '"';
        const int len = a.GetLength();
        for (int k = 0; k < len; ++k) {
            int backslashes = 0;
            while (k < len && a[k] == '\\') {
                ++backslashes;
                ++k;
            }
            if (k == len) {
                // The closing quote follows directly, so the run is doubled; otherwise its last
                // backslash would escape that quote. The argument "my dir\" is written with two
                // backslashes before the closing quote.
                line += CString('\\', backslashes * 2);
                break;
            }
            if (a[k] == '"') {
                // Twice the run plus one: the pairs stand for the backslashes themselves and the
                // odd one escapes the quote. One backslash and a quote become three backslashes
                // and a quote.
                line += CString('\\', backslashes * 2 + 1);
            } else {
                line += CString('\\', backslashes);
            }
            line += a[k];
        }
        line += '"';
    }
    return line;
}

CStringArray SplitCommandLine(const char* commandLine) {
    CStringArray out;
    const char* p = commandLine ? commandLine : "";
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        CString arg;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            int backslashes = 0;
            while (*p == '\\') {
                ++backslashes;
                ++p;
            }
            if (*p == '"') {
                // Before a quote each pair of backslashes gives one. An odd one left over makes
                // the quote a plain character: three give one backslash and a quote, while two
                // give one backslash and a quote that opens or closes.
                arg += CString('\\', backslashes / 2);
                if (backslashes % 2) {
                    arg += '"';
                } else if (quoted && p[1] == '"') {
                    arg += '"';
                    ++p;
                } else {
                    quoted = !quoted;
                }
                ++p;
            } else {
                arg += CString('\\', backslashes);
                // The run of backslashes may have ended at a blank or at the end of the text. That
                // character is not part of the argument and is left to the loop conditions.
                if (*p && (quoted || (*p != ' ' && *p != '\t'))) {
                    arg += *p;
                    ++p;
                }
            }
        }
        // Added even when empty, so that a pair of quotes alone yields an empty argument.
        out.Add(arg);
    }
    return out;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(std::hash<std::thread::id>()(std::this_thread::get_id())); }

CString GetEnvironmentVariable(const char* name) {
    if (!name) return CString();
    // A variable that is really set wins, matched in the exact case given; only the Windows names
    // below are matched without case.
    const char* v = std::getenv(name);
    if (v) return CString(v);
    CString n(name);
    n.MakeUpper();
    if (n == "USERNAME") return CString(std::getenv("USER") ? std::getenv("USER") : "");
    if (n == "USERPROFILE") return CString(std::getenv("HOME") ? std::getenv("HOME") : "");
    if (n == "COMPUTERNAME") return GetComputerName(true);
    if (n == "TEMP" || n == "TMP") {
        CString t = GetTempFolder();
        // Left drops the last character, so a closing slash from GetTempFolder does not appear in
        // the value.
        return t.Left(t.GetLength() - 1);
    }
    return CString();
}

CString GetComputerName(bool shortName) {
    char buf[256] = {};
    // One byte less than the zeroed buffer is offered, so the text stays terminated even when a
    // long name is cut.
    if (::gethostname(buf, sizeof buf - 1) != 0) return CString();
    CString name(buf);
    if (shortName) {
        int dot = name.Find('.');
        // "desk.local" gives "desk"; a dot in first place is left alone, since cutting there would
        // leave an empty name.
        if (dot > 0) name = name.Left(dot);
    }
    return name;
}
