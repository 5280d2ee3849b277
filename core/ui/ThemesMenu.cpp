// The "Theme" sub-menu of the main window, built from the theme table.
#include "core/ui/ThemesMenu.h"

#include "core/Themes.h"

void BuildThemesMenu(CMenu* menu, UINT insertBefore, UINT firstId, int currentTheme) {
    if (!menu) return;
    menu->RemoveMenu(firstId, MF_BYCOMMAND);
    const ThemeEntry* themes = GetThemeTable();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, firstId, themes[THEME_NONE].Name);
    for (int n = 1; n < THEME_LAST; ++n) {
        if (themes[n].Name.IsEmpty() || !themes[n].Enabled) continue;
        CString text = themes[n].Name;
        text.Replace("&", "&&");  // a name shows as written, never as a mnemonic
        popup.AppendMenu(MF_STRING, firstId + static_cast<UINT>(n), text);
    }
    menu->InsertMenu(insertBefore, MF_BYCOMMAND | MF_POPUP, firstId, "Theme", &popup);
    menu->CheckMenuRadioItem(firstId, firstId + THEME_LAST, firstId + static_cast<UINT>(currentTheme), MF_BYCOMMAND);
}
