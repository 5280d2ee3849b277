// The log of one main-window command: its lines into the window's log list
// box, quiet (reports go to the log) and captured, for the command's results
// dialog; the log's list box, quiet state and capture are back at its end.
#pragma once

#include "core/Log.h"

class CWnd;

class CCommandLogCapture {
public:
    explicit CCommandLogCapture(CWnd* logList);
    ~CCommandLogCapture();
    CCommandLogCapture(const CCommandLogCapture&) = delete;
    CCommandLogCapture& operator=(const CCommandLogCapture&) = delete;

private:
    CLogListBoxScope m_scope;
    bool m_bQuiet;
};

// The lines captured so far in the results dialog with the caption; nothing in batch mode or without lines.
void ShowCapturedLines(const char* caption, CWnd* parent);
