// The application's context help: the window layer hands F1 in a dialog
// (WM_HELP) to the handler that the application object installs.
#pragma once

#include <functional>

#include "platform/Types.h"

// The help data of a dialog is this base plus its template id; the command is HELP_CONTEXT.
#define HID_BASE_RESOURCE 0x00020000UL
#define HELP_CONTEXT 0x0001

using ApplicationHelpHandler = std::function<void(DWORD data, UINT command)>;
// One handler at a time; the owner is whoever installed it (the application object).
void SetApplicationHelpHandler(const void* owner, ApplicationHelpHandler handler);
// Removes the handler only when this owner installed it.
void ClearApplicationHelpHandler(const void* owner);
// Runs the handler; false when none is installed.
bool CallApplicationHelp(DWORD data, UINT command);
