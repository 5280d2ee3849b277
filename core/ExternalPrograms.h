// Running outside programs and opening files with their associated program.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

// Runs a program and waits for it; its exit code, STILL_ACTIVE when it was
// stopped after the wait, or -1 when it could not be started.
long RunProgramAndWait(const CStringArray& argv, int seconds, const char* outputFile = nullptr);
// The full path of an executable file of that name in a folder of PATH, or empty.
CString FindProgramOnPath(const char* name);
// Opens a file or address with the user's associated program.
bool ShellOpenFile(const char* path, HWND window);
