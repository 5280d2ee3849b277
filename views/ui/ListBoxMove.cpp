// Moving a list box's selected entry.
#include "views/ui/ListBoxMove.h"

// Deletes the entry, then reinserts it at its final index, so moving down needs no correction:
// entry 2 moved by 1 goes back in at 3.
bool MoveListBoxEntry(CListBox& list, int by) {
    const int sel = list.GetCurSel();
    const int to = sel + by;
    if (sel < 0 || to < 0 || to >= list.GetCount()) return false;
    CString text;
    list.GetText(sel, text);
    const DWORD_PTR data = list.GetItemData(sel);
    list.DeleteString(static_cast<UINT>(sel));
    list.InsertString(to, text);
    list.SetItemData(to, data);
    list.SetCurSel(to);
    return true;
}
