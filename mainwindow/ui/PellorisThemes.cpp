// The main window's themes (the "Theme" menu under "&Manage Themes", commands 36000 + theme), "&Manage Themes"
// (35011), the view menu of button 1807 and "&Copy an Existing TVLO Site" (32991).
#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/Themes.h"
#include "core/ui/ThemesManagerDlg.h"
#include "core/ui/ThemesMenu.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/SkinManager.h"
#include "resources/tvlo/MainWindowResource.h"
#include "sites/ui/CopySiteDlg.h"

namespace {
constexpr UINT kManageThemes = 35011;
constexpr const char* kCompatLayers = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
}  // namespace

void CPellorisDlg::BuildThemeMenu() {
    if (!IsWindows8OrLater() || RunOptions.bFastPick) return;
    BuildThemesMenu(&m_menu, kManageThemes, kFirstThemeCommand, m_nTheme);
    ApplyTheme(m_nTheme);
}

bool CPellorisDlg::IsThemeCommand(UINT id) { return id >= kFirstThemeCommand && id <= kFirstThemeCommand + THEME_LAST; }

void CPellorisDlg::ApplyTheme(int theme) {
    try {
        g_nErrorCode = -1131;
        // Kept for the system's compatibility layer; nothing here reads it.
        CRegistryKey().WriteString(REG_PRODUCT_WHOLE_PATH, kCompatLayers, GetProgramFilePath("QW_TVLO.exe"),
                                   theme > 0 ? "~ WIN8RTM" : "DISABLETHEMES");
        // A theme of the table only: its number names the file, never a path from outside.
        CString format;
        const CString path = theme > 0 ? GetThemeStyleFile(theme, format) : CString();
        LoadSkin(path, format);
        m_menu.CheckMenuRadioItem(kFirstThemeCommand, kFirstThemeCommand + THEME_LAST,
                                  kFirstThemeCommand + static_cast<UINT>(theme), MF_BYCOMMAND);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnManageThemes() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1132;
        CString formatBefore;
        const CString fileBefore = GetThemeStyleFile(m_nTheme, formatBefore);
        CThemesManagerDlg dialog(this);
        if (dialog.DoModal() == 0) return;
        // The theme list may have changed: the submenu and the bar showing it are made again.
        BuildThemesMenu(&m_menu, kManageThemes, kFirstThemeCommand, m_nTheme);
        SetWindowMenuBar(this, &m_menu, [this](UINT id) { return IsCommandEnabled(id); });
        SetMenuBarItemUpdater(this, [this](MenuItemUpdate& item) { UpdateMenuItem(item); });
        CString formatAfter;
        const CString fileAfter = GetThemeStyleFile(m_nTheme, formatAfter);
        if (fileAfter != fileBefore || formatAfter != formatBefore) ApplyTheme(m_nTheme);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnThemeCommand(UINT id) {
    CBusyScope busy;
    const int theme = static_cast<int>(id - kFirstThemeCommand);
    ApplyTheme(theme);
    m_nTheme = theme;
}

void CPellorisDlg::OnViewMenuButton() {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_VIEW_CUSTOMISE, "Customize");
    menu.AppendMenu(MF_STRING, 35000, "Change Export Options");
    RunMenuAtCursor(menu);
}

void CPellorisDlg::OnCopySite() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1132;
        CCopySiteDlg dialog(this);
        dialog.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
