// Scope locks over named mutexes, the main window's info bar and the list of
// warnings waiting to be shown.
#include "core/MutexLock.h"

#include <atomic>
#include <mutex>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "resources/tvlo/Resource.h"

namespace {
std::atomic<HWND> g_infoBarWindow{nullptr};
int g_infoBarCountdown = 0;
// The info bar's countdown is this process's own: an in-process lock, held
// only while the number is read or written, never over a window call.
std::mutex g_infoBarMutex;
CStringArray g_warnings;
}  // namespace

CMutexLock::CMutexLock(const char* prefix, int number) {
    m_strName.Format("%s%d", prefix ? prefix : "", number);
    m_hMutex = CreateMutex(nullptr, FALSE, m_strName);
    m_bAlreadyExisted = m_hMutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

CMutexLock::~CMutexLock() {
    if (!m_hMutex) return;
    if (m_bHeld) {
        if (!m_bTimedOut) ReleaseMutex(m_hMutex);
        m_bHeld = false;
    }
    CloseHandle(m_hMutex);
}

void CMutexLock::Lock(DWORD timeout) {
    if (!m_hMutex || m_bHeld) return;
    DWORD result = WaitForSingleObject(m_hMutex, timeout);
    m_bTimedOut = result == WAIT_TIMEOUT || result == WAIT_FAILED;
    if (m_bTimedOut) {
        CString line;
        line.Format("Waited %lu ms for %s without getting it; going on without it", static_cast<unsigned long>(timeout),
                    m_strName);
        theLog.AppendLogLine(line, false, true);
    }
    m_bHeld = true;
}

CMutexScopeLock::CMutexScopeLock(const char* prefix, int number, DWORD timeout) : CMutexLock(prefix, number) {
    Lock(timeout);
}

void SetInfoBarWindow(HWND mainWindow) { g_infoBarWindow = mainWindow; }
HWND GetInfoBarWindow() { return g_infoBarWindow; }

int GetInfoBarCountdown() {
    std::lock_guard<std::mutex> lock(g_infoBarMutex);
    return g_infoBarCountdown;
}
void SetInfoBarCountdown(int ticks) {
    std::lock_guard<std::mutex> lock(g_infoBarMutex);
    g_infoBarCountdown = ticks;
}
int TickInfoBarCountdown() {
    std::lock_guard<std::mutex> lock(g_infoBarMutex);
    if (g_infoBarCountdown <= 0) return -1;
    return --g_infoBarCountdown;
}

void SetInfoBarText(const char* text, int ticks) {
    try {
        HWND main = g_infoBarWindow;
        if (!main) return;
        HWND bar = nullptr;
        for (HWND child : GetChildWindows(main)) {
            if (GetDlgCtrlID(child) == IDC_INFO_BAR) bar = child;
        }
        if (!bar) return;
        ::SendMessage(bar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
        SetInfoBarCountdown(ticks);
    } catch (...) {
        ReportCurrentException();
    }
}

void AddWarning(const char* text) { g_warnings.Add(text); }
void ClearWarnings() { g_warnings.RemoveAll(); }
const CStringArray& GetWarnings() { return g_warnings; }
