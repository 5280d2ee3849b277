// The log of one main-window command, captured for its results dialog.
#include "mainwindow/ui/CommandLogCapture.h"

#include "core/RunOptions.h"
#include "core/ui/ResultsDlg.h"
#include "platform/ui/Wnd.h"

// Sends a command's log lines to the given list box, quiet and captured, for as long as the object
// lives; ShowCapturedLines has to run before the destructor, which resets the capture that it
// reads.
CCommandLogCapture::CCommandLogCapture(CWnd* logList)
    : m_scope(theLog, logList ? logList->GetSafeHwnd() : nullptr), m_bQuiet(theLog.SetQuiet(true)) {
    theLog.BeginCapture(true);
}

CCommandLogCapture::~CCommandLogCapture() {
    theLog.ResetCapture();
    theLog.SetQuiet(m_bQuiet);
}

void ShowCapturedLines(const char* caption, CWnd* parent) {
    CStringArray* lines = theLog.GetCapturedLines();
    if (RunOptions.bBatch || !lines || lines->GetSize() == 0) return;
    CResultsDlg results(lines, caption, parent);
    results.DoModal();
}
