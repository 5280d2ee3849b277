// The log of one command whose lines end in a results dialog.
#include "core/ResultsRunScope.h"

CResultsRunScope::CResultsRunScope(CLog& log, HWND listBox)
    : m_log(log),
      m_hSaved(log.GetListBox()),
      m_bBufferOnly(log.IsBufferOnly()),
      m_bQuiet(log.SetQuiet(true)),
      m_bWasCapturing(log.IsCapturing()) {
    log.ResetCapture();
    log.SetListBox(listBox);
    log.ClearBufferedLines();
    log.SetBufferOnly(listBox != nullptr);
    log.BeginCapture(true);
}

CResultsRunScope::~CResultsRunScope() {
    m_log.ResetCapture();
    if (HWND list = m_log.GetListBox()) SendMessage(list, LB_RESETCONTENT, 0, 0);
    m_log.ClearBufferedLines();
    m_log.SetBufferOnly(m_bBufferOnly);
    m_log.SetListBox(m_hSaved);
    m_log.SetQuiet(m_bQuiet);
    if (m_bWasCapturing) m_log.BeginCapture(true);
}

CStringArray CResultsRunScope::TakeLines() {
    CStringArray lines;
    if (m_log.IsBufferOnly() && m_log.GetListBox()) {
        lines.Copy(m_log.GetBufferedLines());
        return lines;
    }
    if (CStringArray* captured = m_log.GetCapturedLines()) lines.Copy(*captured);
    return lines;
}
