// Asking the user for an existing file to open, with the quiet rule of batch
// runs: nothing is asked, the answer is cancel.
#pragma once

#include "platform/CString.h"

// True while no prompt may open: the log is quiet or assistant messages are
// in batch mode.
bool IsQuietRun();
// IDOK with the chosen file (it and its folder exist), else IDCANCEL; path
// is left unchanged on cancel.
int PromptForExistingFile(const char* title, const char* defaultExt, const char* filter, CString& path);
