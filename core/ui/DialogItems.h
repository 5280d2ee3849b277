// Small steps on a dialog's controls by id: enabling one that may be missing,
// and whether a box is ticked.
#pragma once

#include "platform/ui/Wnd.h"

// Enables or disables the dialog's control; a control the template lacks is passed over.
void EnableDlgItem(CWnd& dialog, int id, bool on);
// Whether the dialog's check box or radio button is ticked (BST_CHECKED).
bool IsDlgItemTicked(const CWnd& dialog, int id);
