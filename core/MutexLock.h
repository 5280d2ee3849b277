// Scope locks over named mutexes, the main window's info bar and the list of
// warnings waiting to be shown.
#pragma once

#include "platform/Collections.h"

class CMutexLock {
public:
    // The mutex named "%s%d" of the prefix and the number.
    CMutexLock(const char* prefix, int number);
    virtual ~CMutexLock();
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;
    // Waits (milliseconds, INFINITE for no limit) and counts as held afterwards,
    // even when the wait ran out.
    void Lock(DWORD timeout);
    bool AlreadyExisted() const { return m_bAlreadyExisted; }
    bool TimedOut() const { return m_bTimedOut; }

protected:
    bool m_bHeld = false;
    bool m_bAlreadyExisted = false;
    HANDLE m_hMutex = nullptr;
    bool m_bTimedOut = false;
    CString m_strName;
};

class CMutexScopeLock : public CMutexLock {
public:
    CMutexScopeLock(const char* prefix, int number, DWORD timeout);
};

// The main window whose control 1074 is the info bar (null: no info bar yet).
void SetInfoBarWindow(HWND mainWindow);
HWND GetInfoBarWindow();
// Shows the text for so many ticks of the main window's timer (0: until replaced).
void SetInfoBarText(const char* text, int ticks);
// The countdown the main window's timer decreases; read and written under the info-bar mutex.
int GetInfoBarCountdown();
void SetInfoBarCountdown(int ticks);
// One tick of the countdown: the ticks left, or -1 when it was already at 0.
int TickInfoBarCountdown();

void AddWarning(const char* text);
void ClearWarnings();
const CStringArray& GetWarnings();
