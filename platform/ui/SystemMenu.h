// The system menu of a top-level window: a menu the window may add its own commands to, shown by Alt+Space (and by
// a right-click on a window that has no context menu of its own), whose choices reach the window as WM_SYSCOMMAND.
#pragma once

#include "platform/ui/Menu.h"

#define WM_SYSCOMMAND 0x0112
#define SC_CLOSE 0xF060

// The window's system menu, made with "&Close" on first use; revert gives the plain menu back (and NULL, as
// Windows does).
CMenu* GetWindowSystemMenu(CWnd* window, BOOL revert);
// Shows the window's system menu at the point (screen coordinates); the command chosen goes to the window as
// WM_SYSCOMMAND. False when the window has no system menu.
bool ShowWindowSystemMenu(CWnd* window, POINT at);
// Whether the window's system menu was asked for (its own entries may be in it).
bool HasWindowSystemMenu(HWND window);
// Drops the menu of a window that goes.
void ForgetWindowSystemMenu(HWND window);

#define ON_WM_SYSCOMMAND()                                                      \
    {WM_SYSCOMMAND, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { \
         TVLO_THIS(t)->OnSysCommand((UINT)w, l);                                \
         return 0;                                                              \
     }},
