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

// Runs a tool to its end (at most a minute); its exit code, -1 when it did not start.
inline int RunTool(const CStringArray& argv, const CString& output) {
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, 0, nullptr, &info, output)) return -1;
    WaitForSingleObject(info.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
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

private:
    PROCESS_INFORMATION m_info;
    bool m_started = false;
};
