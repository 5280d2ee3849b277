// Programs the tests start: tools run to their end, servers ended with the test.
#pragma once

#include <initializer_list>

#include "platform/Collections.h"
#include "platform/Process.h"

inline CStringArray Args(std::initializer_list<const char*> items) {
    CStringArray argv;
    for (const char* a : items) argv.Add(a);
    return argv;
}

// Runs a tool to its end (at most limitMs, a minute unless told); its exit code, -1 when it did not
// start or was ended at the limit.
inline int RunTool(const CStringArray& argv, const CString& output, DWORD limitMs = 60000) {
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, 0, nullptr, &info, output)) return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(info.hProcess, limitMs) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
    else {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 10000);
    }
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return static_cast<int>(code);
}

// A program started for the test and ended with it.
class CStartedProgram {
public:
    CStartedProgram(const CStringArray& argv, const CString& output) {
        m_started = CreateProcessArgv(argv, 0, nullptr, &m_info, output);
    }
    ~CStartedProgram() {
        if (!m_started) return;
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 10000);
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
    }
    CStartedProgram(const CStartedProgram&) = delete;
    CStartedProgram& operator=(const CStartedProgram&) = delete;
    bool Started() const { return m_started; }
    // Whether it has ended (or never started).
    bool Ended() const { return !m_started || WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION m_info;
    bool m_started = false;
};
