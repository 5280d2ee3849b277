// The results window of a run (its captured log lines under a caption). The
// window belongs to core/ui, which installs its function here; without one the
// lines stay in the log only.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

using ResultsWindowFunction = void (*)(CStringArray* lines, const char* caption, HWND parent);
void SetResultsWindowFunction(ResultsWindowFunction function);
// Shows the lines modally through the installed function; false when none is installed.
bool ShowResultsWindow(CStringArray* lines, const char* caption, HWND parent);
