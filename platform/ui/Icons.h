// Icons: PNG files of the installed resources ("Icons/<id>.png"), drawn in
// their own size.
#pragma once

#include "platform/ui/Gdi.h"

struct IconHandle;
typedef IconHandle* HICON;

#define DST_ICON 0x3
#define DSS_NORMAL 0x0
#define DSS_DISABLED 0x20

// The icon of a resource id; null when there is none.
HICON LoadIcon(UINT id);
// An icon from a PNG file; null when it cannot be read.
HICON LoadIconFile(const char* path);
BOOL DestroyIcon(HICON icon);
SIZE GetIconSize(HICON icon);
// Draws the icon with its top-left at (x, y); DSS_DISABLED draws it greyed.
BOOL DrawIcon(CDC* dc, int x, int y, HICON icon, UINT state = DSS_NORMAL);
// Sets the window's big (caption and task bar) or small icon; the window shows the big one, or the small one
// while it has no big one. The caller keeps the icon alive; returns the previous icon of that kind.
HICON SetWindowIcon(CWnd* window, HICON icon, BOOL bigIcon);
HICON GetWindowIcon(const CWnd* window, BOOL bigIcon);
