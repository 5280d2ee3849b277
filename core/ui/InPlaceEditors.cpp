// The in-place editors of list rows: edit box, combo box and date-time picker with their context menu.
#include "core/ui/InPlaceEditors.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

// Gives the in-place editors a shared context menu and filters what is typed in number mode. Three
// flags on each editor choose the menu template, and ShowContextMenu sends the chosen command to
// the parent of the clicked control. For the edit part of a combo box that parent is the combo
// box, which posts the command on to its own parent, where the row is handled.
UINT CInPlaceEditMenu::ChooseMenu() const {
    if (m_bOfferCopyPaste) {
        if (m_bOfferTicked && m_bOfferSelected) return IDR_INPLACE_MENU_COPY_ALL;
        if (m_bOfferTicked) return IDR_INPLACE_MENU_COPY_TICKED;
        if (m_bOfferSelected) return IDR_INPLACE_MENU_COPY_SELECTED;
        return IDR_INPLACE_MENU_COPY;
    }
    if (m_bOfferTicked && m_bOfferSelected) return IDR_INPLACE_MENU_TICKED_SELECTED;
    if (m_bOfferTicked) return IDR_INPLACE_MENU_TICKED;
    if (m_bOfferSelected) return IDR_INPLACE_MENU_SELECTED;
    return IDR_INPLACE_MENU;
}

void CInPlaceEditMenu::ShowContextMenu(CWnd* clicked, int x, int y) {
    // Comes before LoadMenu, which needs the menu templates to be registered.
    RegisterCoreResources();
    CMenu menu;
    if (!menu.LoadMenu(ChooseMenu())) return;
    CMenu* popup = menu.GetSubMenu(0);
    // The parent gets the command, not the clicked control.
    if (popup && clicked) popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, clicked->GetParent());
}

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_CONTEXTMENU()
ON_WM_CHAR()
END_MESSAGE_MAP()

void CInPlaceEdit::OnContextMenu(CWnd*, POINT point) { ShowContextMenu(this, point.x, point.y); }

bool CInPlaceEdit::AcceptsInNumberMode(UINT ch) {
    // Backspace arrives as a character too and would otherwise be blocked.
    if (ch == 8) return true;
    // The currency signs pound, dollar, euro and yen, and R, k and Z.
    for (UINT sign :
         {0xA3u, 0x24u, 0x20ACu, 0xA5u, static_cast<UINT>('R'), static_cast<UINT>('k'), static_cast<UINT>('Z')})
        if (ch == sign) return true;
    // Codes from 0x80 up do not fit the one-byte text built below. The currency signs among them
    // were accepted above.
    if (ch >= 0x80) return false;
    char text[2] = {static_cast<char>(ch), 0};
    return IsNumericText(text, true);
}

void CInPlaceEdit::OnChar(UINT ch, UINT, UINT) {
    // Returning without Default() drops the key, so the edit box does not see it.
    if (m_bNumberMode && !AcceptsInNumberMode(ch)) return;
    Default();
}

BEGIN_MESSAGE_MAP(CInPlaceComboBox, CComboBox)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_INPLACE_SAVE, OnSaveChanges)
ON_COMMAND(ID_INPLACE_UPDATE_TICKED, OnUpdateTicked)
ON_COMMAND(ID_INPLACE_UPDATE_SELECTED, OnUpdateSelected)
ON_COMMAND(ID_INPLACE_CANCEL, OnCancelEditing)
END_MESSAGE_MAP()

void CInPlaceComboBox::PreSubclassWindow() { m_edit.SubclassDlgItem(IDC_INPLACE_EDIT_PART, this); }

// The combo box and its m_edit each carry their own offer flags, so a flag set on one does not
// change the menu of the other.
void CInPlaceComboBox::OnContextMenu(CWnd*, POINT point) { ShowContextMenu(this, point.x, point.y); }

namespace {
// Posted rather than sent, so the control's own handler has returned before the parent acts on the
// command.
void PostToParent(CWnd* wnd, UINT command) {
    if (CWnd* parent = wnd->GetParent()) parent->PostMessage(WM_COMMAND, command, 0);
}
}  // namespace

void CInPlaceComboBox::OnSaveChanges() { PostToParent(this, ID_INPLACE_SAVE); }
void CInPlaceComboBox::OnUpdateTicked() { PostToParent(this, ID_INPLACE_UPDATE_TICKED); }
void CInPlaceComboBox::OnUpdateSelected() { PostToParent(this, ID_INPLACE_UPDATE_SELECTED); }
// Goes through the virtual CancelEditing, so a derived class can change what cancelling does.
void CInPlaceComboBox::OnCancelEditing() { CancelEditing(); }
void CInPlaceComboBox::CancelEditing() { PostToParent(this, ID_INPLACE_CANCEL); }
