// The main program's switches read into RunOptions, each with its log line;
// in batch mode the log goes quiet into the caller's list box.
#pragma once

#include "platform/CString.h"

class CPellorisCommandLineInfo;

enum class RunSwitchResult {
    Run,
    // "?": the caller shows the command-line help and ends with exit code 0.
    ShowHelp,
    // "F" names no stored filter: the caller ends with exit code 0 (in batch
    // mode the log has the line; otherwise the caller shows it).
    FilterNotFound,
};

// The stored filter of that exact name whose SQL is not empty (the lowest
// slot of equal names): its condition after "WHERE ". False when none.
bool FindStoredFilterCondition(const CString& name, CString& condition);

// Reads the switches in the program's order; filterName gives the name of F.
RunSwitchResult ReadRunSwitches(const CPellorisCommandLineInfo& info, CString* filterName = nullptr);
