// Test drivers of the widget layer: acting like the user on the controls of a
// dialog, and picturing a window as it looks now.
#pragma once

#include <string>

#include "platform/ui/Wnd.h"

class CMenu;

// Acting like the user on a control of a dialog.
void ClickDlgButton(CWnd* dialog, int id);
void TypeDlgItemText(CWnd* dialog, int id, const char* text);
// Moves the keyboard focus to a control as the Tab key would, its window made the active one first.
void FocusDlgItem(CWnd* dialog, int id);
void SelectListItem(CWnd* dialog, int id, int index);
void DoubleClickListItem(CWnd* dialog, int id, int index);
void ResizeWindowClient(CWnd* window, int clientWidth, int clientHeight);
void SendContextMenuKey(CWnd* control);
void TypeCharacter(CWnd* control, UINT character);

// Renders a window as it looks now into a PNG file.
bool SaveWindowImage(CWnd* window, const char* pngPath);
// Renders a menu as its popup would show it into a PNG file.
bool SaveMenuImage(const CMenu& menu, const char* pngPath);
// A menu as one line: "text(id)" per item, "-" for a separator, "*" after a checked item, "o" after a radio one,
// a sub-menu's items in brackets after its own.
std::string DescribeMenu(const CMenu& menu);
