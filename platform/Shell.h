// Opening a file or an address with the program the desktop associates with it.
#pragma once

#include <functional>

#include "platform/CString.h"

// Starts xdg-open with the target as one argument; false when it cannot start.
BOOL ShellOpen(const char* target, const char* workingFolder = nullptr);
// Tests answer instead of starting anything.
using ShellOpenHook = std::function<BOOL(const CString& target)>;
void SetShellOpenHook(ShellOpenHook hook);
