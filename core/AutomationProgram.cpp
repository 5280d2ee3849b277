// The automation program seen from the other programs.
#include "core/AutomationProgram.h"

#include "core/FileHelpers.h"
#include "core/MutexLock.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

bool IsAutomationProgramRunning() {
    if (FindWindowByTitle(nullptr, AUTOMATION_WINDOW_TITLE)) return true;
    const CMutexLock instance("TVLOTVLOTVLAMUTEX", 0);
    return instance.AlreadyExisted();
}

bool StartAutomationProgram(CString& path) {
    // The program beside the running one, never one found on the search path or in the data folder.
    CStringArray argv;
    argv.Add(GetSiblingProgramPath("QW_TVLA"));
    path = argv[0];
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, 0, nullptr, &info)) return false;
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return true;
}
