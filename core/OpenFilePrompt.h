// Asking the user for an existing file to open, with the quiet rule of batch
// runs: nothing is asked, the answer is cancel.
#pragma once

#include <functional>

#include "platform/CString.h"

// True while no prompt may open: the log is quiet or assistant messages are
// in batch mode.
bool IsQuietRun();
// The file chooser of the window layer, installed by the program: IDOK with
// the chosen path, else IDCANCEL. Without one nothing is asked (cancel).
using OpenFileChooser =
    std::function<int(const char* title, const char* defaultExt, const char* filter, CString& path)>;
void SetOpenFileChooser(OpenFileChooser chooser);

// IDOK with the chosen file (it and its folder exist), else IDCANCEL; path
// is left unchanged on cancel.
int PromptForExistingFile(const char* title, const char* defaultExt, const char* filter, CString& path);
