// The window table: an HWND is a handle into it. Each entry is a window target
// that answers the Win32 messages sent to it. The widget layer registers its
// windows here; CMemoryListBox is a list box without widgets (batch runs, tests).
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/CString.h"

// List box messages.
#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SETTOPINDEX 0x0197
#define LB_GETHORIZONTALEXTENT 0x0193
#define LB_SETHORIZONTALEXTENT 0x0194
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_USER 0x0400
// Layer-private: lParam is a text; the answer is its width in the window's font.
#define WM_TVLO_TEXTWIDTH 0x7FF0

class CWindowTarget {
public:
    virtual ~CWindowTarget() = default;
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual CString GetTitle() const { return CString(); }
    virtual HWND GetParentHandle() const { return nullptr; }
    virtual bool IsTopLevel() const { return GetParentHandle() == nullptr; }
    // The control id within its dialog (0: none).
    virtual int GetControlId() const { return 0; }
    // Width in pixels of a text in the window's font.
    virtual int MeasureText(const CString& text) const;
    virtual void Repaint() {}
};

// Handles carry the owning process: a handle of another process (passed on a
// command line) is delivered through the foreign-window hook.
HWND RegisterWindowTarget(CWindowTarget* target);
void UnregisterWindowTarget(HWND hwnd);
CWindowTarget* FindWindowTarget(HWND hwnd);
// Points an existing handle at another target (a control object taking over
// the window of a dialog template); false when the handle is unknown.
bool ReplaceWindowTarget(HWND hwnd, CWindowTarget* target);
bool IsLocalWindowHandle(HWND hwnd);
// Handle <-> number, for command lines ("%lld").
long long WindowHandleToNumber(HWND hwnd);
HWND WindowHandleFromNumber(long long number);

using ForeignWindowHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
void SetForeignWindowHandler(ForeignWindowHandler handler);

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hwnd);
int GetWindowText(HWND hwnd, char* buffer, int maxChars);
CString GetWindowTextString(HWND hwnd);
HWND GetParent(HWND hwnd);
// The control id of a window of this process (0: none or unknown).
int GetDlgCtrlID(HWND hwnd);
BOOL UpdateWindow(HWND hwnd);
// Text width on the window's font (the stand-in for GetTextExtentPoint32 on its DC).
int GetTextWidth(HWND hwnd, const char* text);
// Top-level windows in registration order.
std::vector<HWND> GetTopLevelWindows();
std::vector<HWND> GetChildWindows(HWND parent);
// The active window; set by the widget layer.
HWND GetActiveWindow();
void SetActiveWindowHandle(HWND hwnd);

// Message boxes: the widget layer installs the real one. Without it (batch
// runs, no display) the text goes to standard error and the default button
// (the first of the type) is taken.
using MessageBoxBackend = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
void SetMessageBoxBackend(MessageBoxBackend backend);
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
int DefaultMessageBoxButton(UINT type);
// A message box owned by the active window, with its title as the caption.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);

// A list box kept in memory; safe to use from several threads.
class CMemoryListBox : public CWindowTarget {
public:
    CMemoryListBox();
    ~CMemoryListBox() override;
    HWND GetSafeHwnd() const { return m_hWnd; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<CString> Lines() const;
    int GetCurSel() const;
    int GetHorizontalExtent() const;

private:
    mutable std::mutex m_mutex;
    std::vector<CString> m_lines;
    int m_curSel = -1;
    int m_extent = 0;
    HWND m_hWnd = nullptr;
};
