// Mouse cursors over a window and tracking the mouse leaving it.
#pragma once

#include "platform/ui/Wnd.h"

#define IDC_ARROW 32512
#define IDC_HAND 32649
void SetWindowCursor(CWnd* wnd, int cursorId);
#define TME_LEAVE 0x2
BOOL TrackMouseLeave(CWnd* wnd);
