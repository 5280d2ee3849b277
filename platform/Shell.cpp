// Opening a file or an address with the program the desktop associates with it.
#include "platform/Shell.h"

#include <mutex>

#include "platform/Process.h"

namespace {
std::mutex g_mutex;
ShellOpenHook g_hook;
}  // namespace

void SetShellOpenHook(ShellOpenHook hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = std::move(hook);
}

BOOL ShellOpen(const char* target, const char* workingFolder) {
    ShellOpenHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_hook;
    }
    if (hook) return hook(CString(target));
    if (!target || !*target) return FALSE;
    CStringArray argv;
    argv.Add("xdg-open");
    argv.Add(target);
    PROCESS_INFORMATION pi;
    if (!CreateProcessArgv(argv, 0, workingFolder, &pi)) return FALSE;
    CloseHandle(pi.hProcess);
    return TRUE;
}
