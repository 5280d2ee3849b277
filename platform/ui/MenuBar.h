// The menu bar of a top-level window: a menu shown above the client area,
// each popup's items enabled by the window as the popup opens.
#pragma once

#include <functional>

#include "platform/ui/Wnd.h"

class CMenu;

// Whether a command of the bar is enabled now (asked as its popup opens).
using MenuCommandEnabler = std::function<bool(UINT commandId)>;

// An item of a popup as the popup opens, for the window's update handler to
// change: enabled (from the enabler), checked and text as they stand; removed
// takes the item out of the popup. A submenu's entry runs the handler of its
// first item, which changes nothing of the entry itself.
struct MenuItemUpdate {
    UINT id = 0;
    bool enabled = true;
    bool checked = false;
    // With its "\t" and keys, as the menu resource gives it.
    CString text;
    bool removed = false;
};
using MenuItemUpdater = std::function<void(MenuItemUpdate& item)>;

// Shows menu (kept by the caller while the bar lives) as the window's menu bar;
// a chosen command reaches the window as WM_COMMAND. The controls move down
// and the window grows by the bar's height, so the client area keeps its
// layout. The keys named in the items are shown, not bound: the window's key
// pre-translation handles them. A second call replaces the bar.
BOOL SetWindowMenuBar(CWnd* window, CMenu* menu, MenuCommandEnabler enabler = nullptr);
// The window's update handler of every item, run after the enabler as each popup opens.
void SetMenuBarItemUpdater(CWnd* window, MenuItemUpdater updater);
// Opens the bar's popup at index as a click would (its items updated) and
// describes it: "text(id)" per item ("&" and keys kept), "-" for a separator,
// "*" after a checked and "~" after a disabled item, a submenu's items (opened
// too) in brackets after its own; nothing is shown. Empty without such a popup.
CString DescribeMenuBarPopup(CWnd* window, int index);
// The bar's height in pixels (0 without a bar).
int GetMenuBarHeight(CWnd* window);
// Chooses a command of the bar as a click would, after the enabling of its
// popup: FALSE when the bar has no such item or it is disabled.
BOOL ChooseMenuBarCommand(CWnd* window, UINT commandId);
// Sets the text of the bar's item of that command (an update handler's text); FALSE when it has none.
BOOL SetMenuBarItemText(CWnd* window, UINT commandId, const char* text);
// The text of the bar's item of that command (empty when it has none).
CString GetMenuBarItemText(CWnd* window, UINT commandId);
