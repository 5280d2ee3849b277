// Customising the main window: hiding and renaming its buttons from their context menu, the customising hub,
// and the size handler.
#include "core/ErrorReport.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/HideableControls.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/Menu.h"
#include "views/ui/ChangeName.h"
#include "views/ui/CustomiseInterface.h"

namespace {
constexpr int kFeatureCustomiseInterface = 32;
}

// True means that the id belongs here, even if its handler gave up or reported an exception; false
// leaves the id to the caller.
bool CPellorisDlg::RunInterfaceCommand(UINT commandId) {
    switch (commandId) {
    case ID_CUSTOMISE_INTERFACE:
        OnCustomiseInterface();
        return true;
    case ID_SHOW_BUTTON:
        OnShowButton();
        return true;
    case ID_RENAME_BUTTON:
        OnRenameButton();
        return true;
    default:
        return false;
    }
}

void CPellorisDlg::OnCustomiseInterface() {
    try {
        CBusyScope busy;
        CCustomiseInterface dialog(this);
        dialog.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

// The point must be in screen coordinates, as GetWindowRect gives them. Where rectangles overlap,
// the first id in kHideableControls wins; 0 means that no control was hit.
int CPellorisDlg::CustomisableControlAt(POINT point) {
    // The rectangle test ignores visibility, so a hidden control is found at its place.
    for (int id : kHideableControls) {
        CWnd* control = GetDlgItem(id);
        if (!control) continue;
        CRect place;
        control->GetWindowRect(&place);
        if (place.PtInRect(point)) return id;
    }
    return 0;
}

void CPellorisDlg::OnContextMenu(CWnd*, POINT point) {
    try {
        if (!IsFeatureOn(kFeatureCustomiseInterface)) return;
        const int clicked = CustomisableControlAt(point);
        if (!clicked) return;
        // Kept before the menu opens, because OnShowButton and OnRenameButton take their control
        // from this member and are given no id.
        m_nClickedControl = clicked;
        CMenu menu;
        if (!menu.LoadMenu(IDR_CONFIG_MENU)) return;
        CMenu* popup = menu.GetSubMenu(0);
        if (!popup) return;
        // The tick means "shown": a hidden button has the item unticked.
        popup->CheckMenuItem(ID_SHOW_BUTTON,
                             MF_BYCOMMAND | (IsControlHidden(static_cast<UINT>(clicked)) ? MF_UNCHECKED : MF_CHECKED));
        // These items have no action in this window.
        for (UINT id : {static_cast<UINT>(ID_SETUP_BUTTON), 32988u, 32989u})
            popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
        // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
        // command has to be run by hand. 0 means that the menu was dismissed.
        const UINT chosen = static_cast<UINT>(
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, this));
        if (chosen != 0) RunCommand(chosen);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnShowButton() {
    try {
        if (!m_nClickedControl) return;
        const bool hidden = ToggleControlHidden(static_cast<UINT>(m_nClickedControl));
        ShowDlgControl(static_cast<UINT>(m_nClickedControl), hidden);
        UpdateButtonTexts();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnRenameButton() {
    try {
        CWnd* control = m_nClickedControl ? GetDlgItem(m_nClickedControl) : nullptr;
        if (!control) return;
        // The old caption is kept with its ampersand and saved beside the new name, while the user
        // edits it without one: "&Search" is offered as "Search".
        const CString caption = control->GetWindowTextString();
        CChangeName dialog(this);
        dialog.m_strName = caption;
        dialog.m_strName.Remove('&');
        if (dialog.DoModal() != IDOK) return;
        control->SetWindowText(dialog.m_strName);
        SaveControlRename(static_cast<UINT>(m_nClickedControl), caption, dialog.m_strName);
    } catch (...) {
        ReportCurrentException();
    }
}

// WM_SIZE can arrive while the window is still being created, before the filter list has a handle;
// only the base class handles it then. Later the single width set here follows the list, so a
// client area 180 wide gives column 0 a width of 180.
void CPellorisDlg::OnSize(UINT type, int cx, int cy) {
    CDialogBase::OnSize(type, cx, cy);
    if (!m_lstFilters.GetSafeHwnd()) return;
    CRect client;
    m_lstFilters.GetClientRect(&client);
    m_lstFilters.SetColumnWidth(0, client.Width());
}
