// Menus from the menu templates and popup (context) menus.
#pragma once

#include <vector>

#include "platform/ui/Wnd.h"

#define MF_STRING 0x0
#define MF_GRAYED 0x1
#define MF_DISABLED 0x2
#define MF_CHECKED 0x8
#define MF_POPUP 0x10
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
    // Shows the menu; the chosen command goes to the owner as WM_COMMAND
    // (or is returned with TPM_RETURNCMD). 0 when nothing was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* unused = nullptr);

    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        CMenu* popup = nullptr;
    };
    std::vector<Item> m_items;
};
