// Running outside programs and opening files with their associated program.
#include "core/ExternalPrograms.h"

#include <filesystem>

#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Window.h"

// Runs a program and waits for it; its exit code, STILL_ACTIVE when it was
// stopped after the wait, or -1 when it could not be started.
long RunProgramAndWait(const CStringArray& argv, int seconds, const char* outputFile) {
    PROCESS_INFORMATION info;
    if (!CreateProcessArgv(argv, CREATE_NO_WINDOW, nullptr, &info, outputFile)) return -1;
    DWORD code = STILL_ACTIVE;
    for (int i = 0; i < seconds * 10; ++i) {
        if (!GetExitCodeProcess(info.hProcess, &code) || code != STILL_ACTIVE) break;
        Sleep(100);
    }
    if (code == STILL_ACTIVE) {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<long>(code);
}

CString FindProgramOnPath(const char* name) {
    const CString path = GetEnvironmentVariable("PATH");
    int position = 0;
    while (position >= 0 && position <= path.GetLength()) {
        const int end = path.Find(':', position);
        const CString folder = end < 0 ? path.Mid(position) : path.Mid(position, end - position);
        position = end < 0 ? -1 : end + 1;
        if (folder.IsEmpty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder.GetString()) / name;
        std::error_code error;
        const auto status = std::filesystem::status(candidate, error);
        if (!error && std::filesystem::is_regular_file(status) &&
            (status.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none)
            return candidate.c_str();
    }
    return CString();
}

bool ShellOpenFile(const char* path, HWND window) {
    (void)window;
    CString target(path);
    if (target.Find("://") < 0) target.Replace('\\', '/');
    CStringArray argv;
    argv.Add("xdg-open");
    argv.Add(target);
    const long code = RunProgramAndWait(argv, 10);
    // Still running after the wait means the program took the file.
    if (code == 0 || code == STILL_ACTIVE) return true;
    CString message;
    message.Format("Can't open %s", path);
    AfxMessageBox(message, MB_OK);
    return false;
}
