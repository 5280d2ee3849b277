// Mouse cursors, the cursor position, the mouse capture and mouse-leave tracking.
#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/ui/UiInternal.h"

namespace {
// The capture is kept as a handle and not as a pointer, so GetCapture looks the window up afresh
// on each call.
HWND g_capture = nullptr;
}  // namespace

void SetWindowCursor(CWnd* wnd, int cursorId) {
    if (!wnd || !wnd->GetWidget()) return;
    // Any id other than IDC_HAND gives the arrow.
    wnd->GetWidget()->setCursor(cursorId == IDC_HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

BOOL TrackMouseLeave(CWnd* wnd) {
    if (!wnd || !wnd->GetWidget()) return FALSE;
    wnd->GetWidget()->setMouseTracking(true);
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point || !QApplication::instance()) return FALSE;
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    if (!QApplication::instance()) return FALSE;
    QCursor::setPos(x, y);
    return TRUE;
}

CWnd* WindowFromPoint(POINT point) {
    if (!QApplication::instance()) return nullptr;
    // The widget under the point may be an inner part with no window object of its own, so the
    // walk climbs to the nearest ancestor that has one.
    for (QWidget* w = QApplication::widgetAt(point.x, point.y); w; w = w->parentWidget())
        if (CWnd* wnd = WndFromWidget(w)) return wnd;
    return nullptr;
}

CWnd* SetCapture(CWnd* wnd) {
    CWnd* previous = GetCapture();
    // Capturing the same window again skips the release.
    if (previous && previous != wnd && previous->GetWidget()) previous->GetWidget()->releaseMouse();
    g_capture = wnd ? wnd->m_hWnd : nullptr;
    // Qt can grab the mouse just for a visible widget; a hidden one is still recorded as the
    // capture window.
    if (wnd && wnd->GetWidget() && wnd->GetWidget()->isVisible()) wnd->GetWidget()->grabMouse();
    return previous;
}

BOOL ReleaseCapture() {
    if (CWnd* wnd = GetCapture(); wnd && wnd->GetWidget()) wnd->GetWidget()->releaseMouse();
    g_capture = nullptr;
    return TRUE;
}

CWnd* GetCapture() { return g_capture ? CWnd::FromHandle(g_capture) : nullptr; }
