// The Click & Drop diagnose report: the export layout, the watch folder, the
// courier settings, the three list files, what the watch folder and its
// sub-folders hold, and advice for what was found, written as log lines.
#pragma once

#include "platform/CString.h"

// Writes the report into the log (capture it to show it); changes nothing.
void WriteClickAndDropDiagnosis();
// True when the file (relative to the watch folder) exists and was made today (local date; birth time, else
// modification time).
bool IsWatchFileFromToday(const CString& relativePath);
