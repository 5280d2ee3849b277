// The automation program QW_TVLA seen from the other programs: whether it runs, and starting it.
#pragma once

#include "platform/Collections.h"

#define AUTOMATION_WINDOW_TITLE "Automation for Tarvello Order Processing"

// True while a window of the automation shows or any process holds its single-instance lock.
bool IsAutomationProgramRunning();

// Starts QW_TVLA beside the running program, unwaited. False when it could not start; path is the program tried.
bool StartAutomationProgram(CString& path);
