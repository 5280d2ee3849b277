// Small shared steps of the converter's writers: their verbose log lines and
// the dialect's stored true value.
#pragma once

#include "core/Log.h"
#include "database/SqlDialect.h"

// A line of the import log, written only with "Verbose Logging".
inline void LogVerbose(bool verbose, const CString& text) {
    if (verbose) theLog.AppendLogLine(text, false, false);
}

// The value a true flag is stored as (-1 on embedded sites, 1 on servers).
inline long SqlTrueNumber() {
    int on = -1;
    return SqlBoolValue(&on);
}
