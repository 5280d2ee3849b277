// The tray icon of a window.
#include "platform/ui/TrayIcon.h"

#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>
#include <map>
#include <utility>

#include "platform/ProgramFolder.h"
#include "platform/Utf8.h"

namespace {

// Keeps the tray icons in one process-wide map keyed by window handle number and icon id, which
// adding, removing and testing share. Clicks travel from Qt's activated signal through a lambda to
// the window's message queue. An icon must be removed while its window still has the handle it was
// added under, or the lookup misses it.
std::map<std::pair<long long, UINT>, QSystemTrayIcon*>& Icons() {
    static std::map<std::pair<long long, UINT>, QSystemTrayIcon*> icons;
    return icons;
}

constexpr LPARAM kRightButtonDown = 0x0204;

}  // namespace

bool IsTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool AddTrayIcon(CWnd* window, UINT id, UINT callbackMessage, UINT iconId, const char* tip) {
    if (!window || !window->GetSafeHwnd() || !IsTrayAvailable()) return false;
    const auto key = std::make_pair(WindowHandleToNumber(window->GetSafeHwnd()), id);
    // A reference into the map: a new key starts as null and is filled here, a known key reuses
    // its icon.
    QSystemTrayIcon*& icon = Icons()[key];
    if (!icon) icon = new QSystemTrayIcon();
    CString path;
    // Nothing is put between the folder and "Icons", so the folder text must end with its own
    // slash.
    path.Format("%sIcons/%u.png", GetResourceFolder().GetString(), iconId);
    icon->setIcon(QIcon(QPixmap::fromImage(QImage(QString::fromUtf8(path.GetString())))));
    icon->setToolTip(QString::fromUtf8(Utf8Left(tip ? tip : "", 63).c_str()));
    // Drops the connection of an earlier call for this id; otherwise one click would post both the
    // old and the new message.
    QObject::disconnect(icon, nullptr, nullptr, nullptr);
    const HWND hwnd = window->GetSafeHwnd();
    QObject::connect(icon, &QSystemTrayIcon::activated, [hwnd, callbackMessage](QSystemTrayIcon::ActivationReason r) {
        // Any reason other than a double click or a context request counts as a left press.
        LPARAM mouse = r == QSystemTrayIcon::DoubleClick ? WM_LBUTTONDBLCLK
                       : r == QSystemTrayIcon::Context   ? kRightButtonDown
                                                         : WM_LBUTTONDOWN;
        if (CWnd* target = CWnd::FromHandle(hwnd)) target->PostMessage(callbackMessage, 0, mouse);
    });
    icon->show();
    return true;
}

bool RemoveTrayIcon(CWnd* window, UINT id) {
    if (!window) return false;
    auto it = Icons().find(std::make_pair(WindowHandleToNumber(window->GetSafeHwnd()), id));
    if (it == Icons().end()) return false;
    it->second->hide();
    delete it->second;
    Icons().erase(it);
    return true;
}

bool HasTrayIcon(CWnd* window, UINT id) {
    return window && Icons().count(std::make_pair(WindowHandleToNumber(window->GetSafeHwnd()), id)) > 0;
}

bool SetSkipTaskBarHint(CWnd* window) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget || !IsTrayAvailable()) return false;
    // Read first, because changing a window flag hides the widget in Qt; a window that was hidden
    // stays hidden.
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::Tool, true);
    if (visible) widget->show();
    return true;
}

bool HasSkipTaskBarHint(CWnd* window) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    return widget && widget->windowFlags().testFlag(Qt::Tool);
}
