// Menus from the menu templates and popup (context) menus.
#pragma once

#include <vector>

#include "platform/ui/Wnd.h"

#define MF_STRING 0x0
#define MF_GRAYED 0x1
#define MF_ENABLED 0x0
#define MF_UNCHECKED 0x0
#define MF_DISABLED 0x2
#define MF_CHECKED 0x8
#define MF_POPUP 0x10
#define MFT_RADIOCHECK 0x200
#define MF_SEPARATOR 0x800
#define MF_BYCOMMAND 0x0
#define MF_BYPOSITION 0x400
#define TPM_LEFTALIGN 0x0
#define TPM_RIGHTBUTTON 0x2
#define TPM_RETURNCMD 0x100

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    CString GetMenuString(int position) const;
    UINT EnableMenuItem(UINT id, UINT enable);
    UINT CheckMenuItem(UINT id, UINT check);
    // Inserts an item before the one at the position, or (MF_BYCOMMAND) before the item of that command id in this
    // menu or its sub-menus. With MF_POPUP the items of popup move into the new sub-menu, whose own command id is id;
    // popup is left empty. FALSE when there is no such item.
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr, CMenu* popup = nullptr);
    // Takes out the item at the position or of that command id, with its sub-menu (a sub-menu's own command id is
    // matched before the items inside it). FALSE when there is no such item.
    BOOL RemoveMenu(UINT position, UINT flags);
    // Checks item as the radio choice of the range first to last in the menu that holds it (by command: the first
    // menu, this one or a sub-menu, holding a command item of that id); the other command items of the range there
    // lose their check. FALSE when item is not in the range or not found (the range is then only cleared).
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    // Shows a small square of the colour before the item (CLR_NONE: none), as a bitmap of the item would.
    BOOL SetMenuItemColour(UINT position, UINT flags, COLORREF colour);
    // Shows the bitmap (installed "Bitmaps/<id>.png", magenta transparent) before the item; one picture serves
    // both states here, so the checked one is used only when the unchecked one is 0. 0 for both: none.
    BOOL SetMenuItemBitmaps(UINT position, UINT flags, UINT uncheckedBitmap, UINT checkedBitmap);
    // Shows the menu; the chosen command goes to the owner as WM_COMMAND
    // (or is returned with TPM_RETURNCMD). 0 when nothing was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* unused = nullptr);

    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        CMenu* popup = nullptr;
        COLORREF colour = 0xFFFFFFFFU;  // the square before the text; none when CLR_NONE
        UINT bitmap = 0;                // the bitmap before the text; none when 0
    };
    std::vector<Item> m_items;
};
