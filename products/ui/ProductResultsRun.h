// The log of one product manager command collected for its results dialog: the
// lines go to the log's list (kept in memory instead of listed there when there
// is one), quiet and captured; at the end the list is emptied and the log's
// list, collecting mode, quiet flag and capture are back, on every path.
#pragma once

#include "core/Log.h"

class CProductResultsRun {
public:
    CProductResultsRun() : m_hList(theLog.GetListBox()), m_scope(theLog, m_hList), m_bQuiet(theLog.SetQuiet(true)) {
        theLog.ClearBufferedLines();
        if (m_hList) theLog.SetBufferOnly(true);
    }
    ~CProductResultsRun() {
        theLog.ClearBufferedLines();
        theLog.SetBufferOnly(false);
        if (m_hList) theLog.Clear();
        theLog.SetQuiet(m_bQuiet);
    }
    CProductResultsRun(const CProductResultsRun&) = delete;
    CProductResultsRun& operator=(const CProductResultsRun&) = delete;

    // The lines collected; the capture ends.
    void TakeLines(CStringArray& lines) {
        lines.RemoveAll();
        if (const CStringArray* captured = theLog.GetCapturedLines()) lines.Copy(*captured);
    }

private:
    HWND m_hList;
    CLogListBoxScope m_scope;
    bool m_bQuiet;
};
