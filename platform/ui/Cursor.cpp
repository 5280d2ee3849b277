// Mouse cursors over a window and tracking the mouse leaving it.
#include "platform/ui/Cursor.h"

#include <QWidget>

void SetWindowCursor(CWnd* wnd, int cursorId) {
    if (!wnd || !wnd->GetWidget()) return;
    wnd->GetWidget()->setCursor(cursorId == IDC_HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

BOOL TrackMouseLeave(CWnd* wnd) {
    if (!wnd || !wnd->GetWidget()) return FALSE;
    wnd->GetWidget()->setMouseTracking(true);
    return TRUE;
}
