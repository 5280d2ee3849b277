// CResultsRunScope: the log of one command whose lines end in a results
// dialog: pointed at a log list, collecting its lines there instead of
// listing them, quiet (message boxes become lines) and capturing.
#pragma once

#include "core/Log.h"

class CResultsRunScope {
public:
    // listBox: the log list the lines are collected for (none: captured without one).
    CResultsRunScope(CLog& log, HWND listBox);
    // The capture reset, the log list emptied, and the log's list box, collecting mode and quiet flag back.
    ~CResultsRunScope();
    CResultsRunScope(const CResultsRunScope&) = delete;
    CResultsRunScope& operator=(const CResultsRunScope&) = delete;

    // The lines of the run, for its results dialog; without a list box this ends the capture.
    CStringArray TakeLines();

private:
    CLog& m_log;
    HWND m_hSaved;
    bool m_bBufferOnly;
    bool m_bQuiet;
    bool m_bWasCapturing;
};
