// The hit test of a list click at the cursor.
#include "core/ui/ListClickHit.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListCtrlHitTest.h"

// Takes the cursor's present position, converts it to the list's client coordinates and asks the
// list which cell lies there, so it must be called while the click is being handled.
ListClickHit HitTestListClick(CListCtrl& list, int row) {
    LVHITTESTINFO hit;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    CRect at(cursor.x, cursor.y, cursor.x, cursor.y);
    list.ScreenToClient(&at);
    hit.pt = POINT{at.left, at.top};
    list.SubItemHitTest(&hit);
    ListClickHit result;
    // On another row, or on none, the result keeps its defaults of -1 and false.
    if (hit.iItem == row) {
        result.column = hit.iSubItem;
        result.onTickBox = (hit.flags & LVHT_ONITEMSTATEICON) && hit.iSubItem == 0;
    }
    return result;
}
