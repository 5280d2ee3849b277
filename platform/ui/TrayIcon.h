// The notification-area (tray) icon of a window, over Qt's system tray icon. Without a tray (offscreen, a
// desktop without one) nothing is added and the window keeps its task-bar button.
#pragma once

#include "platform/ui/Wnd.h"

// Adds or replaces the window's icon id: the icon of the resource iconId, its tip (at most 63 characters), and
// clicks posted to the window as callbackMessage with the mouse message (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK,
// WM_RBUTTONDOWN) as lParam. False when there is no tray.
bool AddTrayIcon(CWnd* window, UINT id, UINT callbackMessage, UINT iconId, const char* tip);
// Removes the icon; false when the window had none of that id.
bool RemoveTrayIcon(CWnd* window, UINT id);
bool HasTrayIcon(CWnd* window, UINT id);
// Whether the desktop has a notification area.
bool IsTrayAvailable();
// Keeps a top-level window off the task bar, as an unseen owner window does. Given only while a tray exists, so
// the window can always be found again; false when it was not given.
bool SetSkipTaskBarHint(CWnd* window);
bool HasSkipTaskBarHint(CWnd* window);
