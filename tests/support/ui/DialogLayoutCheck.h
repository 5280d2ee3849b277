// A check of a dialog's layout for the dialog tests: every visible control
// inside the client area, none overlapping another.
#pragma once

#include "platform/ui/Wnd.h"

// Two controls overlap only when one is a group box that holds the other whole.
// Failures name the dialog and the step.
void ExpectSoundLayout(CWnd& dialog, const char* name, const char* step);
