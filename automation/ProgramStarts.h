// Starting the other programs from the automation: argument vectors from a
// task's stored command and its placeholders, the order processor's command
// lines, and a started child held in its own process group with a time limit.
#pragma once

#include <vector>

#include "platform/Collections.h"
#include "platform/Process.h"

// The values of a command's placeholders.
struct CRunPlaceholders {
    CString to;    // now plus 60 seconds, "%Y/%m/%d %H:%M"
    CString from;  // the run's start, "%Y/%m/%d %H:%M"
    CString site;
    CString window;  // the status list's handle in decimal; empty: no list
    int indent = 0;
};

// "<Window>" as text: -W "handle" -I "indent".
CString FormatWindowSwitches(const CRunPlaceholders& values);
// The stored command split into arguments, each placeholder replaced inside its
// argument; an argument that is only "<Window>" becomes -W, handle, -I, indent.
CStringArray BuildProgramArgs(const CString& command, const CRunPlaceholders& values);
// The same command for "/bin/sh -c": each placeholder becomes "$1" (to), "$2"
// (from), "$3" (site) or -W "$4" -I indent, quoted for where it stands, and the
// values follow as arguments.
CStringArray BuildShellFallbackArgs(const CString& command, const CRunPlaceholders& values);
// The program of argv[0] beside the running program when it names no folder
// (no program comes from PATH); empty when there is no such program.
CString ResolveProgram(const CString& program);

// The longest -O list of one order processor start.
#define MAX_ORDER_LIST_CHARS 100000
// The order processor's argument vectors for a batch run of the orders: one,
// or several when the comma list is longer than MAX_ORDER_LIST_CHARS.
std::vector<CStringArray> BuildOrderProcessorArgs(const CString& window, int indent, const CString& site,
                                                  const CString& orders, bool deliveries, bool otherRules);
// Splits a comma list into pieces of at most maxChars characters, at commas.
CStringArray SplitOrderList(const CString& orders, int maxChars);

// A started child program in its own process group, stopped (TERM, then KILL
// after 10 seconds, to the whole group) when it runs past its time limit.
class CChildProgram {
public:
    CChildProgram() = default;
    ~CChildProgram();
    CChildProgram(const CChildProgram&) = delete;
    CChildProgram& operator=(const CChildProgram&) = delete;

    // Starts the argument vector; false when it could not start.
    bool Start(const CStringArray& argv, LONGLONG limitMs);
    // Polls: true once the child has ended (handles closed). Applies the limit.
    bool Poll();
    bool IsHeld() const { return m_info.hProcess != nullptr; }
    DWORD GetProcessId() const { return m_info.dwProcessId; }
    // Set after the child ended: its exit code, and whether the limit stopped it.
    DWORD GetExitCode() const { return m_dwExitCode; }
    bool WasStopped() const { return m_bStopped; }
    // Stops the group at once (TERM, KILL after 10 seconds) and waits for the child.
    void StopNow();

private:
    void CloseHandles();
    PROCESS_INFORMATION m_info;
    LONGLONG m_llStartMono = 0;
    LONGLONG m_llLimitMs = 0;
    LONGLONG m_llTermSentMono = -1;
    DWORD m_dwExitCode = 0;
    bool m_bStopped = false;
};
