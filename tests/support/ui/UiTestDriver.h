// Test drivers of the widget layer: acting like the user on the controls of a
// dialog, and picturing a window as it looks now.
#pragma once

#include "platform/ui/Wnd.h"

// Acting like the user on a control of a dialog.
void ClickDlgButton(CWnd* dialog, int id);
void TypeDlgItemText(CWnd* dialog, int id, const char* text);
void SelectListItem(CWnd* dialog, int id, int index);
void DoubleClickListItem(CWnd* dialog, int id, int index);
void ResizeWindowClient(CWnd* window, int clientWidth, int clientHeight);
void SendContextMenuKey(CWnd* control);
void TypeCharacter(CWnd* control, UINT character);

// Renders a window as it looks now into a PNG file.
bool SaveWindowImage(CWnd* window, const char* pngPath);
