// The please-wait window of long core steps, through the installed window functions.
#include "core/WaitWindow.h"

namespace {
// Shows a message window for the life of a CWaitWindow by calling through an installed table of
// functions. With no table, or when show gives no window, the later calls do nothing.
const MessageWindowFunctions* g_functions = nullptr;
}  // namespace

void SetMessageWindowFunctions(const MessageWindowFunctions* functions) { g_functions = functions; }
const MessageWindowFunctions* GetMessageWindowFunctions() { return g_functions; }

// The table is remembered here, so the window is hidden and destroyed through the same functions
// that made it.
CWaitWindow::CWaitWindow(HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption)
    : m_pFunctions(g_functions) {
    if (m_pFunctions) m_pWindow = m_pFunctions->show(parent, templateId, text, fullScreen, caption);
}

CWaitWindow::~CWaitWindow() {
    if (!m_pWindow) return;
    m_pFunctions->hide(m_pWindow);
    m_pFunctions->destroy(m_pWindow);
}

void CWaitWindow::SetProgressRange(int maximum, UINT controlId) {
    if (m_pWindow) m_pFunctions->setProgressRange(m_pWindow, maximum, controlId);
}

void CWaitWindow::SetProgressPos(int position, UINT controlId) {
    if (m_pWindow) m_pFunctions->setProgressPos(m_pWindow, position, controlId);
}
