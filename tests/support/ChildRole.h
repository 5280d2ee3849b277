// Runs this test binary again as a second process that plays one role: the
// child runs only the test named by the filter, and that test acts only when
// TVLO_TEST_ROLE is set (it skips itself in an ordinary run).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
// cluster's node 1, as the test does, through the test's data sources; with
// node 2 or 3 it reaches that node through data sources of its own (a copy of
// the test's, which the child points at its node: see UseChildDataSource).
inline HANDLE StartChild(const char* testName, const char* role, const CString& arg = CString(),
                         const char* program = "platform_tests", int node = 1) {
    CStringArray argv;
    argv.Add(BuiltProgram(program));
    argv.Add(CString("--gtest_filter=") + testName);
    setenv("TVLO_TEST_ROLE", role, 1);
    setenv("TVLO_TEST_ARG", arg, 1);
    const char* before = getenv(kServerEngineVariable);
    const CString named = before ? CString(before) : CString();
    const char* ini = getenv("ODBCINI");
    const CString parentIni = ini ? CString(ini) : CString();
    const bool galera = CurrentServerChoice().Left(6) == "Galera";
    const bool ownNode = galera && node > 1 && !parentIni.IsEmpty();
    if (galera) {
        CString choice = "Galera";
        if (ownNode) choice.AppendFormat("%d", node);
        setenv(kServerEngineVariable, choice, 1);
    }
    if (ownNode) {
        static int children = 0;
        CString childIni;
        childIni.Format("%s.node%d.%d", parentIni.GetString(), node, ++children);
        std::ifstream from(parentIni.GetString(), std::ios::binary);
        std::ofstream to(childIni.GetString(), std::ios::binary | std::ios::trunc);
        if (from) to << from.rdbuf();
        setenv("ODBCINI", childIni, 1);
    }
    PROCESS_INFORMATION pi;
    BOOL ok = CreateProcessArgv(argv, 0, nullptr, &pi, nullptr);
    unsetenv("TVLO_TEST_ROLE");
    unsetenv("TVLO_TEST_ARG");
    if (ownNode) setenv("ODBCINI", parentIni, 1);
    if (galera && before) setenv(kServerEngineVariable, named, 1);
    else if (galera) unsetenv(kServerEngineVariable);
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
