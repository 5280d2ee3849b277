// The please-wait window of long core steps. The window belongs to the views
// library, which installs its functions here; without them no window shows.
#pragma once

#include "platform/Types.h"

class CWnd;

struct MessageWindowFunctions {
    // A modeless message window from a template, or none after an error.
    CWnd* (*show)(HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption);
    void (*hide)(CWnd* window);
    // Deletes a window that show gave.
    void (*destroy)(CWnd* window);
    void (*setProgressRange)(CWnd* window, int maximum, UINT controlId);
    void (*setProgressPos)(CWnd* window, int position, UINT controlId);
};
void SetMessageWindowFunctions(const MessageWindowFunctions* functions);
const MessageWindowFunctions* GetMessageWindowFunctions();

// A message window for the life of the object: hidden and deleted on every way
// out of the caller's scope.
class CWaitWindow {
public:
    CWaitWindow(HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption);
    ~CWaitWindow();
    CWaitWindow(const CWaitWindow&) = delete;
    CWaitWindow& operator=(const CWaitWindow&) = delete;

    CWnd* GetWindow() const { return m_pWindow; }
    void SetProgressRange(int maximum, UINT controlId);
    void SetProgressPos(int position, UINT controlId);

private:
    const MessageWindowFunctions* m_pFunctions;
    CWnd* m_pWindow = nullptr;
};
