// Processes, named mutexes, events and the process environment.
#pragma once

#include "platform/Collections.h"

#define STILL_ACTIVE 259
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF

// Creation flags (accepted; a Linux process has no console window to hide).
#define CREATE_NO_WINDOW 0x08000000
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
// The child leads a process group of its own (its children join it).
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// Starts a program from an argument vector (argv[0] is the program: a path, or a
// name looked up beside the running program and then on PATH). No shell is used.
// workingFolder may be null. Standard output/error go to outputFile when given.
BOOL CreateProcessArgv(const CStringArray& argv, DWORD creationFlags, const char* workingFolder,
                       PROCESS_INFORMATION* info, const char* outputFile = nullptr);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// Asks the process group that the started process leads to end (force: kills it).
BOOL SignalProcessGroup(HANDLE process, bool force);
// A process of this computer as /proc shows it.
struct ProcessEntry {
    DWORD id = 0;
    char state = 0;  // 'R', 'S', ...; 'Z' ended and not yet reaped
    DWORD parent = 0;
    DWORD group = 0;
};
CArray<ProcessEntry> ListProcesses();
// Whether any process of the group with that id is left (ended ones waiting to be reaped do not count).
BOOL IsProcessGroupRunning(DWORD groupId);
DWORD GetProcessId(HANDLE process);
// Peak resident memory of an ended process in bytes; FALSE while it runs.
BOOL GetProcessPeakMemory(HANDLE process, ULONGLONG* bytes);

// Named mutexes are flock locks in the per-user runtime folder: shared by every
// program of the user, recursive per thread, released when the process dies.
HANDLE CreateMutex(void* securityAttributes, BOOL initialOwner, const char* name);
HANDLE OpenMutex(DWORD access, BOOL inherit, const char* name);
BOOL ReleaseMutex(HANDLE mutex);
// Removes the lock files that no process holds (program start); the number removed.
int RemoveUnusedLockFiles();
// Whether a process of this computer with that id is running.
BOOL IsProcessRunning(DWORD processId);

// Events live inside the process; a named event is found again by its name.
HANDLE CreateEvent(void* securityAttributes, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);

#define MUTEX_ALL_ACCESS 0x1F0001
#define SYNCHRONIZE 0x00100000L

// The command line of this process, arguments quoted where they hold blanks.
const char* GetCommandLine();
// The arguments of this process (argv[0] first).
CStringArray GetCommandLineArgs();
// Splits a command line by the Windows rules (quotes, backslashes before quotes).
CStringArray SplitCommandLine(const char* commandLine);
// Joins arguments into one command line, quoting where needed.
CString JoinCommandLine(const CStringArray& argv);

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
// Environment look-up; the Windows names USERNAME, USERPROFILE, COMPUTERNAME,
// TEMP and TMP are answered from their Linux counterparts when unset.
CString GetEnvironmentVariable(const char* name);
// The computer's host name (up to the first "." when short is set).
CString GetComputerName(bool shortName = true);
