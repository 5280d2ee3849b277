// Enabling and tick reading of a dialog's controls by id.
#include "core/ui/DialogItems.h"

void EnableDlgItem(CWnd& dialog, int id, bool on) {
    if (CWnd* w = dialog.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

bool IsDlgItemTicked(const CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }
