// Runs this test binary again as a second process that plays one role: the
// child runs only the test named by the filter, and that test acts only when
// TVLO_TEST_ROLE is set (it skips itself in an ordinary run).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestEngines.h"
#include "TestSupport.h"
#include "platform/Process.h"

inline const char* ChildRole() { return std::getenv("TVLO_TEST_ROLE"); }

#define SKIP_UNLESS_CHILD()                                                       \
    do {                                                                          \
        if (!ChildRole()) GTEST_SKIP() << "runs only as a child of another test"; \
    } while (0)

// Starts the child (the test binary named program); TVLO_TEST_ROLE carries
// role, TVLO_TEST_ARG carries arg. The child of a Galera test reaches the
// cluster's node 1, as the test does, or the node given (2 or 3): there its
// server site (UseServerSite in SiteEngines.h) has a data source of its own.
inline HANDLE StartChild(const char* testName, const char* role, const CString& arg = CString(),
                         const char* program = "platform_tests", int node = 1) {
    CStringArray argv;
    argv.Add(BuiltProgram(program));
    argv.Add(CString("--gtest_filter=") + testName);
    setenv("TVLO_TEST_ROLE", role, 1);
    setenv("TVLO_TEST_ARG", arg, 1);
    PROCESS_INFORMATION pi;
    BOOL ok;
    {
        ScopedClusterNode childNode(node);
        ok = CreateProcessArgv(argv, 0, nullptr, &pi, nullptr);
    }
    unsetenv("TVLO_TEST_ROLE");
    unsetenv("TVLO_TEST_ARG");
    EXPECT_TRUE(ok);
    if (!ok) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Waits for the child and gives its exit code (STILL_ACTIVE when it hangs).
inline DWORD FinishChild(HANDLE process, DWORD timeoutMs = 60000) {
    DWORD code = STILL_ACTIVE;
    if (!process) return code;
    if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) TerminateProcess(process, STILL_ACTIVE);
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}
