// The system menus of the top-level windows, kept by window handle.
#include "platform/ui/SystemMenu.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Keeps one popup menu per window handle, built on first request and owned by the map. Showing a
// menu fetches it through the same lookup, tracks it and sends the choice to the window as a
// message. The mutex guards the map alone, not the use of a menu after its pointer was handed out.
std::mutex g_menusMutex;
std::map<HWND, std::unique_ptr<CMenu>> g_menus;

std::unique_ptr<CMenu> PlainMenu() {
    auto menu = std::make_unique<CMenu>();
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    return menu;
}

}  // namespace

CMenu* GetWindowSystemMenu(CWnd* window, BOOL revert) {
    if (!window || !window->m_hWnd) return nullptr;
    std::lock_guard<std::mutex> lock(g_menusMutex);
    // Indexing adds an entry for a new handle, which is what HasWindowSystemMenu later finds.
    std::unique_ptr<CMenu>& menu = g_menus[window->m_hWnd];
    // Reverting destroys the old menu, so pointers obtained earlier become invalid.
    if (revert || !menu) menu = PlainMenu();
    return revert ? nullptr : menu.get();
}

bool ShowWindowSystemMenu(CWnd* window, POINT at) {
    if (!window || !window->m_hWnd) return false;
    CMenu* menu = GetWindowSystemMenu(window, FALSE);
    // The lock is already released here, so message handlers that run while the menu is open can
    // ask for it again.
    const UINT command =
        static_cast<UINT>(menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, window));
    // Close takes the ordinary WM_CLOSE path; 0 means the menu was dismissed without a choice.
    if (command == SC_CLOSE) window->SendMessage(WM_CLOSE);
    else if (command != 0) window->SendMessage(WM_SYSCOMMAND, command, 0);
    return true;
}

bool HasWindowSystemMenu(HWND window) {
    std::lock_guard<std::mutex> lock(g_menusMutex);
    return g_menus.count(window) > 0;
}

void ForgetWindowSystemMenu(HWND window) {
    std::lock_guard<std::mutex> lock(g_menusMutex);
    g_menus.erase(window);
}
