// Mouse cursors over a window, the cursor position, the mouse capture and
// tracking the mouse leaving a window.
#pragma once

#include "platform/ui/Wnd.h"

#define IDC_ARROW 32512
#define IDC_HAND 32649
void SetWindowCursor(CWnd* wnd, int cursorId);
#define TME_LEAVE 0x2
BOOL TrackMouseLeave(CWnd* wnd);

// The cursor position in screen coordinates, and the window of this program under a point.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
CWnd* WindowFromPoint(POINT point);
// The window that has the mouse capture (null: none); one at a time.
CWnd* SetCapture(CWnd* wnd);
BOOL ReleaseCapture();
CWnd* GetCapture();
