// Runs QW_TVLO in batch as a process of its own, its log lines sent to a list box of the test.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/ui/UiApp.h"

// QW_TVLO with the switches after -B -W <box> -I 1; its exit code (STILL_ACTIVE when it hung
// past a minute). The lines arrive through this process's window server while the child runs.
inline DWORD RunBatchProgram(HWND box, const std::vector<const char*>& switches) {
    CloseRegistryStore();
    CStringArray argv;
    argv.Add(BuiltProgram("QW_TVLO"));
    CString window;
    window.Format("%lld", WindowHandleToNumber(box));
    for (const char* s : {"-B", "-W", window.GetString(), "-I", "1"}) argv.Add(s);
    for (const char* s : switches) argv.Add(s);
    PROCESS_INFORMATION pi;
    EXPECT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, nullptr));
    CloseHandle(pi.hThread);
    for (int waited = 0; waited < 60000 && WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0; waited += 20)
        PumpMessages(20);
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, STILL_ACTIVE);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    PumpMessages(50);
    return code;
}
