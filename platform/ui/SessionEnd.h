// The end of the desktop session and a polite stop of the process (SIGTERM) as
// WM_ENDSESSION to one window, so that it closes as its close handler says.
#pragma once

#include "platform/ui/Wnd.h"

#define WM_QUERYENDSESSION 0x0011
#define WM_ENDSESSION 0x0016

// The window that gets WM_ENDSESSION (wParam TRUE) when the session manager asks the program to save its work
// or the process receives SIGTERM; none: the process ends on SIGTERM as it would without this.
void SetEndSessionWindow(CWnd* window);
