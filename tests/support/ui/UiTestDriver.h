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
// A list's line, a combo box's entry or a tab strip's tab.
void SelectListItem(CWnd* dialog, int id, int index);
void DoubleClickListItem(CWnd* dialog, int id, int index);
// A mouse click on a list box's line, with Ctrl or Shift held as a user would to add or extend a selection.
void ClickListLine(CWnd* dialog, int id, int index, bool ctrl = false, bool shift = false);
// A click on a cell of a list control (report view): the cell becomes current and the control says so.
void ClickListCell(CWnd* dialog, int id, int row, int column);
void ResizeWindowClient(CWnd* window, int clientWidth, int clientHeight);
void SendContextMenuKey(CWnd* control);
void TypeCharacter(CWnd* control, UINT character);
// A key press on a control (focused first): virtual keys 'A' to 'Z', VK_F1 to VK_F12, Enter, Delete.
void PressKey(CWnd* control, UINT virtualKey, bool ctrl = false, bool shift = false);
// A click on a column heading of a list control of the dialog.
void ClickListHeader(CWnd* dialog, int id, int column);
// A right-click on a column heading of a list control of the dialog.
void RightClickListHeader(CWnd* dialog, int id, int column);
// A right-click with the mouse on a cell of a list control (report view) of the dialog.
void RightClickListCell(CWnd* dialog, int id, int row, int column);
// A right click at a point of the screen inside the window: the visible control there gets it first, as a mouse
// would give it.
void RightClickAt(CWnd* window, POINT screen);
// A left click (press and release) at a point of the screen inside the window, given to the visible control there.
void ClickAt(CWnd* window, POINT screen);
// A left click in the middle of a control of the dialog, given to whatever is shown there.
void ClickDlgItem(CWnd* dialog, int id);

// Renders a window as it looks now into a PNG file.
bool SaveWindowImage(CWnd* window, const char* pngPath);
// Renders a menu as its popup would show it into a PNG file.
bool SaveMenuImage(const CMenu& menu, const char* pngPath);
// A menu as one line: "text(id)" per item, "-" for a separator, "*" after a checked item, "o" after a radio one,
// a sub-menu's items in brackets after its own.
std::string DescribeMenu(const CMenu& menu);
