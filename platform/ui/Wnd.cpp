// Windows over Qt widgets: the window object of a handle, message routing, the
// procedure every window shares, geometry and timers; the dialog's own behaviour.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

#include <cstring>
#include <map>

#include "platform/AppHelp.h"
#include "platform/WindowServer.h"
#include "platform/ui/ControlKinds.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FittedText.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ListBoxStore.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/UiInternal.h"

namespace {

// Name of the dynamic property that AttachWidget sets on a widget. It holds the window handle as a
// number and not an object pointer, so a lookup yields whichever object is registered for the
// handle at that moment.
const char* kHandleProperty = "tvloHwnd";

// Keyed by the numeric window handle and the timer id, so two windows may use the same id. The map
// owns the QTimer objects: KillTimer deletes one, DetachWidget deletes those of its window.
std::map<std::pair<long long, UINT_PTR>, QTimer*> g_timers;
// Frame around the client area of top-level windows, as last seen on a shown
// window; hidden windows have no frame yet, so they are measured with this one.
QMargins g_frame;
// Subtracts the client rectangle from the frame rectangle edge by edge. With a frame at left 100,
// top 100 and a client area at 108, 131, the left margin is 8 and the top margin 31. Every call on
// a visible widget refreshes the cached g_frame, which also serves the other windows while they
// are hidden.
QMargins FrameOf(QWidget* w) {
    if (!w->isVisible()) return g_frame;
    QRect f = w->frameGeometry(), c = w->geometry();
    g_frame = QMargins(c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom());
    return g_frame;
}
QRect WindowRectOf(QWidget* w) { return w->geometry().marginsAdded(FrameOf(w)); }

std::vector<QPainter*> g_painters;  // painters of the paint events being handled (UI thread)
// Cleared before a WM_CHAR is sent from a key press and set by CWnd::DefWindowProc when that
// message gets there. It tells the event filter whether the handler kept the key or passed it on.
bool g_defaultCalled = false;

// Compares message numbers only, not ids or notification codes. The filter uses it to decide
// whether an event concerns the window object at all, before it takes the event away from Qt. The
// walk goes from the most derived map to the base, and an entry without a handler ends each table.
bool MapHandles(const AFX_MSGMAP* map, UINT message) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->entries; e && e->handler; ++e)
            if (e->message == message) return true;
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return false;
}

// The top-level dialog widget: Esc, Enter and the close box go through the
// message map as IDCANCEL / IDOK / WM_CLOSE.
class DialogWidget : public QDialog {
public:
    explicit DialogWidget(QWidget* parent) : QDialog(parent) {}
    // The window object is found through the handle, so a widget that outlives
    // its object (deleted later) reaches nothing.
    void reject() override {
        // QDialog::reject is not called, so Esc by itself does not close the widget. The dialog's
        // IDCANCEL handler decides, and EndDialog does the hiding.
        if (CWnd* owner = WndFromWidget(this)) owner->SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
    }
    // As with reject, the base version is left out: OnOK may refuse when UpdateData fails, and the
    // dialog then has to stay open.
    void accept() override {
        if (CWnd* owner = WndFromWidget(this)) owner->SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // An ignored close event keeps Qt from closing the widget. WM_CLOSE is then turned into an
        // IDCANCEL command by CDialog::DefWindowProc, unless a handler takes it first.
        event->ignore();
        if (CWnd* owner = WndFromWidget(this)) owner->SendMessage(WM_CLOSE);
    }
};

// NM_RCLICK of a list control in report view: the row and column under the cursor (-1 off the rows) and the
// cursor's screen position; true when the parent answered non-zero.
bool NotifyListRightClick(CWnd* wnd, QWidget* widget, const QPoint& screen) {
    auto* table = qobject_cast<QTableView*>(widget);
    // Both tests are needed: the widget must be a table view and the window's class a list view.
    // Otherwise parent stays null and the caller goes on with the ordinary context menu handling.
    HWND parent = table && wnd->GetControlClass() == WC_LISTVIEW ? wnd->GetParentHandle() : nullptr;
    if (!parent) return false;
    // indexAt expects viewport coordinates. Mapping from the table widget itself would be off by
    // the height of the header row.
    const QModelIndex at = table->indexAt(table->viewport()->mapFromGlobal(screen));
    NMLISTVIEW nm{};
    nm.hdr = NMHDR{wnd->m_hWnd, static_cast<UINT_PTR>(wnd->GetDlgCtrlID()), NM_RCLICK};
    nm.iItem = at.isValid() ? at.row() : -1;
    nm.iSubItem = at.isValid() ? at.column() : -1;
    nm.ptAction = POINT{screen.x(), screen.y()};
    return ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(wnd->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm)) !=
           0;
}

// Routes widget events to the message map of the window object that owns the
// widget now (its template object or a control class that took it over).
class EventRouter : public QObject {
public:
    // Returning true ends the event here and the widget does not see it; returning false lets Qt
    // handle it as usual. The window object is looked up anew for each event, because subclassing
    // can change it between two events.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        CWnd* wnd = widget ? WndFromWidget(widget) : nullptr;
        if (!wnd) return false;
        const AFX_MSGMAP* map = wnd->GetMessageMap();
        switch (event->type()) {
        case QEvent::Paint: {
            if (wnd->GetControlClass() == WC_BUTTON && (wnd->GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW) {
                QPainter painter(widget);
                // The painter goes on the stack before the device context is made and DrawItem
                // runs, so drawing code can reach it through CurrentPainters. Pushes and pops must
                // stay paired, since one paint can start while another is being handled.
                g_painters.push_back(&painter);
                CPaintDC dc(wnd);
                auto* button = qobject_cast<QAbstractButton*>(widget);
                DRAWITEMSTRUCT item{};
                item.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
                item.itemState = (button && button->isDown() ? ODS_SELECTED : 0) |
                                 (widget->isEnabled() ? 0 : ODS_DISABLED) | (widget->hasFocus() ? ODS_FOCUS : 0);
                item.hwndItem = wnd->m_hWnd;
                item.pDC = &dc;
                item.rcItem = RECT{0, 0, widget->width(), widget->height()};
                wnd->DrawItem(&item);
                g_painters.pop_back();
                return true;
            }
            // Without a WM_PAINT handler the widget draws itself. With one, returning true below
            // suppresses the widget's own painting, so the handler has to draw everything that is
            // to be seen.
            if (!MapHandles(map, WM_PAINT)) return false;
            QPainter painter(widget);
            g_painters.push_back(&painter);
            wnd->SendMessage(WM_PAINT);
            g_painters.pop_back();
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) return SendHelp(widget, wnd);
            // Alt+Space opens the system menu of the top-level window even when the focus is in
            // one of its controls. The menu's position is the top left corner of the client area.
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
                CWnd* top = widget->isWindow() ? wnd : WndFromWidget(widget->window());
                const QPoint at = widget->window()->mapToGlobal(QPoint(0, 0));
                if (top) return ShowWindowSystemMenu(top, POINT{at.x(), at.y()});
            }
            QString text = key->text();
            UINT ch = 0;
            // Backspace needs its own case because the next test drops control characters below
            // 0x20. Enter, Tab and Esc (13, 9 and 27) therefore produce no WM_CHAR and stay with
            // Qt.
            if (key->key() == Qt::Key_Backspace) ch = 8;
            else if (!text.isEmpty() && text[0].unicode() >= 0x20) ch = text[0].unicode();
            if (!ch || !MapHandles(map, WM_CHAR)) return false;
            // Has to be reset before each send; a value left from an earlier key would make a
            // swallowed character look as if it had been passed on.
            g_defaultCalled = false;
            wnd->SendMessage(WM_CHAR, ch, 1);
            return !g_defaultCalled;  // the handler let the key through by calling the default
        }
        case QEvent::FocusOut: {
            // An edit or a combo box tells its dialog when the focus moves on inside the window (not when the
            // window goes inactive or a popup opens).
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (wnd->GetControlClass() == WC_EDIT) NotifyParent(wnd, EN_KILLFOCUS);
                else if (wnd->GetControlClass() == WC_COMBOBOX) NotifyParent(wnd, CBN_KILLFOCUS);
            }
            // The notification is an extra: the widget still gets the event, which it needs to
            // update its caret and focus frame.
            return false;
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            // A list control first tells its parent of a right-click (NM_RCLICK); a non-zero answer ends it there.
            if (menu->reason() == QContextMenuEvent::Mouse && NotifyListRightClick(wnd, widget, menu->globalPos())) {
                menu->accept();
                return true;
            }
            QPoint p = menu->globalPos();
            if (!MapHandles(map, WM_CONTEXTMENU)) {
                if (!widget->isWindow()) {
                    // A button, a static or any disabled control has no menu of its own: as on Windows, the
                    // nearest window above it that handles the message gets it.
                    const CString& cls = wnd->GetControlClass();
                    // An enabled control of another class, such as an edit, goes back to Qt and
                    // shows whatever menu the widget has itself.
                    if (widget->isEnabled() && cls != WC_BUTTON && cls != WC_STATIC) return false;
                    // Climbs parent by parent and stops after the top-level window, so a click in
                    // a dialog cannot reach the dialog's owner. The message names the control that
                    // was clicked, not the window that handles it.
                    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
                        CWnd* owner = WndFromWidget(up);
                        if (owner && MapHandles(owner->GetMessageMap(), WM_CONTEXTMENU)) {
                            owner->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd->m_hWnd),
                                               MAKELONG(p.x(), p.y()));
                            return true;
                        }
                        if (up->isWindow()) break;
                    }
                    return false;
                }
                if (!HasWindowSystemMenu(wnd->m_hWnd)) return false;
                return ShowWindowSystemMenu(wnd, POINT{menu->globalPos().x(), menu->globalPos().y()});
            }
            // MAKELONG keeps 16 bits of each screen coordinate. On a monitor left of the primary
            // one x can be negative: -5 travels as 0xFFFB, and the handler gets -5 back only if it
            // reads the word as signed.
            wnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd->m_hWnd), MAKELONG(p.x(), p.y()));
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !MapHandles(map, WM_LBUTTONDOWN)) return false;
            QPoint p = mouse->position().toPoint();
            wnd->SendMessage(WM_LBUTTONDOWN, 1, MAKELONG(p.x(), p.y()));
            // The press goes on to the widget after the handler has run, so setting the caret,
            // selecting and pressing buttons keep working. The handler cannot suppress it.
            return false;
        }
        case QEvent::MouseMove: {
            // Qt sends moves without a pressed button only to widgets with mouse tracking on, so a
            // handler that wants hover positions depends on that setting.
            if (!MapHandles(map, WM_MOUSEMOVE)) return false;
            QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(p.x(), p.y()));
            return false;
        }
        case QEvent::Leave:
            if (MapHandles(map, WM_MOUSELEAVE)) wnd->SendMessage(WM_MOUSELEAVE);
            return false;
        case QEvent::Resize:
        case QEvent::Move:
            // Only top-level windows report WM_SIZE and WM_MOVE from here; moving or resizing a
            // control sends its object nothing.
            if (widget->isWindow()) UiAccessNotifyGeometry(wnd);
            return false;
        default: return false;
        }
    }
    static void UiAccessNotifyGeometry(CWnd* wnd);

private:
    // F1: WM_HELP to the window the control belongs to, naming the control.
    static bool SendHelp(QWidget* widget, CWnd* wnd) {
        // The message goes to the top-level window while the structure names the control that had
        // the key. Control id 0 means the window itself was asked. F1 counts as handled once there
        // is such a window, whatever its handler answers.
        CWnd* top = widget->isWindow() ? wnd : WndFromWidget(widget->window());
        if (!top) return false;
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = wnd == top ? 0 : wnd->GetDlgCtrlID();
        info.hItemHandle = wnd->m_hWnd;
        top->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return true;
    }
};

// One filter object serves all widgets. It holds no state per widget and is not deleted, so it
// outlasts every widget it is installed on.
EventRouter* Router() {
    static EventRouter* router = new EventRouter();
    return router;
}

}  // namespace

// Rounds to the nearest integer, halves away from zero, for positive mul and div. 7 * 6 / 4 is
// 10.5: (42 + 2) / 4 gives 11, and for -7 it is (-42 - 2) / 4 = -11. Without the added half,
// integer division would cut towards zero.
int MulDivInt(int value, int mul, int div) { return (value * mul + (value >= 0 ? div / 2 : -div / 2)) / div; }

QDialog* NewDialogWidget(QWidget* parent, CWnd*) { return new DialogWidget(parent); }

// Geometry notifications of top-level windows: WM_SIZE and WM_MOVE when the
// client size or position really changed.
struct UiAccess {
    // Last reported client size and position per window object. The key is the object's address,
    // so an entry has to go with its object; otherwise a new window at the same address would be
    // compared with the old one's geometry.
    static std::map<CWnd*, std::pair<QSize, QPoint>>& Last() {
        static std::map<CWnd*, std::pair<QSize, QPoint>> last;
        return last;
    }
    static void NotifyGeometry(CWnd* wnd) {
        QWidget* w = wnd->m_pWidget;
        if (!w) return;
        // A window seen for the first time gets a default entry. Its size is the invalid -1 x -1,
        // so the first call sends WM_SIZE; its position is 0, 0, so WM_MOVE comes only if the
        // client area lies elsewhere.
        auto& last = Last()[wnd];
        QSize size = w->size();
        QPoint pos = w->mapToGlobal(QPoint(0, 0));
        if (size != last.first) {
            // Stored before the message is sent. A WM_SIZE handler that moves or resizes the
            // window comes back into this function, and with the old value still in place the same
            // change would be reported again.
            last.first = size;
            UINT type = w->isMinimized() ? SIZE_MINIMIZED : w->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
            wnd->SendMessage(WM_SIZE, type, MAKELONG(size.width(), size.height()));
        }
        if (pos != last.second) {
            last.second = pos;
            wnd->SendMessage(WM_MOVE, 0, MAKELONG(pos.x(), pos.y()));
        }
    }
    static void Forget(CWnd* wnd) { Last().erase(wnd); }
};
void EventRouter::UiAccessNotifyGeometry(CWnd* wnd) { UiAccess::NotifyGeometry(wnd); }
void NotifyWindowGeometry(CWnd* wnd) { UiAccess::NotifyGeometry(wnd); }

std::vector<QPainter*>* CurrentPainters() { return &g_painters; }

// Removes the ampersands that mark access keys and turns a doubled one into a literal character:
// "&File" becomes "File" and "A && B" becomes "A & B". A single ampersand at the end is dropped.
QString StripMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Returns null for a widget that was never attached, such as the inner parts of a compound widget,
// and for a target that is not a CWnd. For a subclassed control it returns the subclass object,
// because SubclassWindow puts that in the handle's place.
CWnd* WndFromWidget(QWidget* widget) {
    QVariant v = widget->property(kHandleProperty);
    if (!v.isValid()) return nullptr;
    return dynamic_cast<CWnd*>(FindWindowTarget(WindowHandleFromNumber(v.toLongLong())));
}

// The low word carries the control id, the high word the notification code, and lParam the
// control's handle. OnWndMsg takes the words apart again, and OnCommand uses the handle to offer
// the notification to the control first.
void NotifyParent(CWnd* control, UINT code) {
    HWND parent = control->GetParentHandle();
    if (!parent) return;
    ::SendMessage(parent, WM_COMMAND, MAKELONG(control->GetDlgCtrlID(), code),
                  reinterpret_cast<LPARAM>(control->m_hWnd));
}

void NotifyParentNm(CWnd* control, UINT code, int item, UINT newState, UINT oldState, int subItem) {
    HWND parent = control->GetParentHandle();
    if (!parent) return;
    // The structure lives on this stack frame, so a handler must copy what it wants to keep. Its
    // NMHDR comes first, which lets OnWndMsg read the id and code without knowing the larger type.
    NMLISTVIEW nm{};
    nm.hdr.hwndFrom = control->m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(control->GetDlgCtrlID());
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(control->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}

// ---- message maps ----

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The root of all message maps: one entry without a handler ends the entry loop, and the
    // missing base function ends the walk up the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

// CWnd adds no entries of its own. A message that no derived map takes falls through to
// DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // These two values matter only for WM_COMMAND, WM_NOTIFY and reflected commands. For other
    // messages wParam has another meaning, and the results are not used.
    const UINT id = message == WM_NOTIFY ? static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom) : LOWORD(wParam);
    const UINT code = message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam)->code : HIWORD(wParam);
    // Searches the most derived class first, so its entry hides one for the same message in a base
    // class. The first match ends the search even if its handler returns 0; a handler that wants
    // the base behaviour has to call it.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->entries; e->handler; ++e) {
            if (e->message != message) continue;
            if (message == WM_COMMAND || message == WM_NOTIFY) {
                // The id range is inclusive at both ends: an entry for 100 to 105 takes a command
                // from 103 but not from 106. The notification code must match as well.
                if (e->code != code || id < e->id || id > e->lastId) continue;
            } else if (message == WM_REFLECT_BASE + WM_COMMAND) {
                // A reflected command has already been given to the control it came from, so the
                // id is not compared.
                if (e->code != code) continue;
            }
            LRESULT r = e->handler(this, wParam, lParam);
            if (result) *result = r;
            return true;
        }
        if (!map->pfnGetBaseMap) break;
    }
    return false;
}

// ---- CWnd ----

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A subclass object gives the handle back to the object it took it from, and the widget lives
    // on. Clearing m_pSubclass lets the control be subclassed again.
    if (m_pDefaultWnd && m_hWnd) {
        ReplaceWindowTarget(m_hWnd, m_pDefaultWnd);
        m_pDefaultWnd->m_pSubclass = nullptr;
    } else if (m_bOwnsWidget && m_pWidget) {
        QWidget* w = m_pWidget;
        // Detached before the deletion, so events that Qt raises while destroying the widget no
        // longer find this half-destroyed object. DetachWidget clears m_pWidget, hence the copy in
        // w.
        DetachWidget();
        delete w;
    }
    UiAccess::Forget(this);
}

CWnd* CWnd::FromHandle(HWND hwnd) { return dynamic_cast<CWnd*>(FindWindowTarget(hwnd)); }

// Ties a widget to this object. Registration has to come before the property, since it yields the
// handle stored there; the filter comes last, when an event can already be traced to the window.
// Ownership of the widget is not set here.
void CWnd::AttachWidget(QWidget* widget, HWND parent, int id, DWORD style, const char* className) {
    m_pWidget = widget;
    m_hParent = parent;
    m_nID = id;
    m_dwStyle = style;
    m_strClass = className;
    m_pKind = FindControlKind(className);
    m_hWnd = RegisterWindowTarget(this);
    widget->setProperty(kHandleProperty, QVariant::fromValue<qlonglong>(WindowHandleToNumber(m_hWnd)));
    widget->installEventFilter(Router());
}

// Cuts the link but does not delete the widget; that is left to the caller. Timers go before the
// handle is unregistered, so none of them can fire for a handle without a window. A second call
// finds no handle and changes nothing.
void CWnd::DetachWidget() {
    if (m_hWnd) {
        for (auto it = g_timers.begin(); it != g_timers.end();) {
            if (it->first.first == WindowHandleToNumber(m_hWnd)) {
                delete it->second;
                it = g_timers.erase(it);
            } else {
                ++it;
            }
        }
        UnregisterWindowTarget(m_hWnd);
    }
    m_hWnd = nullptr;
    m_pWidget = nullptr;
}

// Messages that the control kind can answer on any thread go straight to DefWindowProc on the
// caller's thread, so neither message maps nor a WindowProc override sees them.
LRESULT CWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A list box answers from any thread; its view follows on the UI thread.
    if (m_pKind && m_pKind->answersOnAnyThread && m_pKind->answersOnAnyThread(message))
        return DefWindowProc(message, wParam, lParam);
    if (IsUiThread()) return WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The handle is copied and looked up again on the UI thread, because the window may have been
    // destroyed or subclassed in the meantime. If it is gone, the result stays 0. The lambda
    // refers to locals of this call, so RunOnUiThread must not return before it has run.
    HWND hwnd = m_hWnd;
    RunOnUiThread([&] {
        if (CWindowTarget* t = FindWindowTarget(hwnd)) result = t->HandleMessage(message, wParam, lParam);
    });
    return result;
}

// Goes through the handle and not directly to WindowProc, so when this object is the template's
// one beneath a subclass, the subclass gets the message.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    if (!hwnd) return FALSE;
    // Captures the handle and not the object, which may be deleted before the message runs. The
    // parameters are copied as plain numbers: anything lParam points to must live until then. TRUE
    // means queued, not handled.
    PostToUiThread([=] { ::SendMessage(hwnd, message, wParam, lParam); });
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return FALSE;
    PostToUiThread([=] { ::SendMessage(hwnd, message, wParam, lParam); });
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A message sent from within a handler overwrites these three, so they describe the latest
    // message to start, not necessarily the one still being handled.
    m_nLastMessage = message;
    m_lastWParam = wParam;
    m_lastLParam = lParam;
    if (message == WM_COMMAND) {
        // A command that no handler takes goes on to DefWindowProc, while a handled one returns 0
        // whatever its handler returned. For WM_NOTIFY the handler's value is passed back, which
        // lets a parent answer a notification.
        if (OnCommand(wParam, lParam)) return 0;
    } else if (message == WM_NOTIFY) {
        if (OnNotify(wParam, lParam, &result)) return result;
    } else if (OnWndMsg(message, wParam, lParam, &result)) {
        return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A control gets its own notification first (reflection).
    if (lParam) {
        // If the control handles its own notification, the parent's handler does not run. Commands
        // without a control handle, such as those the dialog widget sends for Esc and Enter, skip
        // this step.
        CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
        if (child && child != this && child->OnWndMsg(WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnWndMsg(WM_COMMAND, wParam, lParam, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return OnWndMsg(WM_NOTIFY, wParam, lParam, result);
}

void CWnd::SetWindowText(const char* text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")); }

CString CWnd::GetWindowTextString() const {
    if (!m_hWnd) return CString();
    // Works from any thread, since both requests are messages. The length counts UTF-8 bytes
    // without the terminator, hence the extra byte. If the text grows between the two messages,
    // the copy is cut to the buffer.
    int length = static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    ::SendMessage(m_hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.c_str());
}
void CWnd::GetWindowText(CString& text) const { text = GetWindowTextString(); }
int CWnd::GetWindowTextLength() const { return GetWindowTextString().GetLength(); }
CString CWnd::GetTitle() const { return GetWindowTextString(); }
HWND CWnd::GetParentHandle() const { return m_hParent; }

// A list box is measured by its store. Other controls use their widget's font, which may be
// touched only on the UI thread; on another thread, or without a widget, the base class supplies
// the width.
int CWnd::MeasureText(const CString& text) const {
    if (auto* view = qobject_cast<QListView*>(m_pWidget)) {
        if (auto* store = dynamic_cast<ListBoxStore*>(view->model())) return store->MeasureText(text);
    }
    if (m_pWidget && IsUiThread()) return QFontMetrics(m_pWidget->font()).horizontalAdvance(ToQ(text));
    return CWindowTarget::MeasureText(text);
}

void CWnd::Repaint() {
    if (m_pWidget && IsUiThread()) m_pWidget->repaint();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!m_pWidget) return FALSE;
    // Returns the former state, TRUE if the window was disabled. Qt also reports a child as
    // disabled while one of its parents is, so the answer can be TRUE for a control that was not
    // disabled itself.
    BOOL wasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(enable != FALSE);
    return wasDisabled;
}
BOOL CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

BOOL CWnd::ShowWindow(int command) {
    if (!m_pWidget) return FALSE;
    BOOL wasVisible = !m_pWidget->isHidden();
    switch (command) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: m_pWidget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (m_pWidget->isWindow()) m_pWidget->showNormal();
        else m_pWidget->show();
        break;
    default: m_pWidget->show(); break;
    }
    // Reports the new geometry before returning instead of waiting for Qt's events. When those
    // arrive with the same values, the comparison in NotifyGeometry keeps them from being reported
    // twice.
    if (m_pWidget->isWindow()) UiAccess::NotifyGeometry(this);
    return wasVisible;
}
// A control counts as visible when it is not hidden itself (its dialog may not be shown yet).
BOOL CWnd::IsWindowVisible() const {
    return m_pWidget && (m_pWidget->isWindow() ? m_pWidget->isVisible() : !m_pWidget->isHidden());
}
BOOL CWnd::IsIconic() const { return m_pWidget && m_pWidget->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_pWidget && m_pWidget->isMaximized(); }

// Screen coordinates, with the frame included for a top-level window. Right and bottom are
// exclusive as in Windows, while QRect::right() is one less: left 10 and width 50 give 60 here and
// 59 there, so they are computed from the width and height.
void CWnd::GetWindowRect(LPRECT rect) const {
    *rect = RECT{0, 0, 0, 0};
    if (!m_pWidget) return;
    QRect r;
    if (m_pWidget->isWindow()) {
        r = WindowRectOf(m_pWidget);
    } else {
        QPoint p = m_pWidget->mapToGlobal(QPoint(0, 0));
        r = QRect(p, m_pWidget->size());
    }
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(LPRECT rect) const {
    *rect = RECT{0, 0, 0, 0};
    if (m_pWidget) *rect = RECT{0, 0, m_pWidget->width(), m_pWidget->height()};
}

void CWnd::ScreenToClient(LPRECT rect) const {
    if (!m_pWidget) return;
    QPoint origin = m_pWidget->mapToGlobal(QPoint(0, 0));
    rect->left -= origin.x();
    rect->right -= origin.x();
    rect->top -= origin.y();
    rect->bottom -= origin.y();
}

void CWnd::ClientToScreen(POINT* point) const {
    if (!m_pWidget) return;
    QPoint origin = m_pWidget->mapToGlobal(QPoint(0, 0));
    point->x += origin.x();
    point->y += origin.y();
}

// For a top-level window the rectangle is in screen coordinates and includes the frame; for a
// control it is relative to the parent widget and has no frame.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!m_pWidget) return;
    if (m_pWidget->isWindow()) {
        // Window rectangle: the frame around the client area counts.
        QMargins m = FrameOf(m_pWidget);
        // With side margins of 8 each, a window width of 400 leaves 384 for the client area. The
        // lower limit of 1 keeps a rectangle smaller than the frame from giving a zero or negative
        // size.
        const int w = std::max(1, width - m.left() - m.right()), h = std::max(1, height - m.top() - m.bottom());
        // A window the user cannot resize can still be resized by the program.
        if (m_pWidget->minimumSize() == m_pWidget->maximumSize()) m_pWidget->setFixedSize(w, h);
        // setGeometry places the client area, so the left and top margins are added to the window
        // position. It obeys the size limits, which is why the fixed size had to be changed first.
        m_pWidget->setGeometry(x + m.left(), y + m.top(), w, h);
        UiAccess::NotifyGeometry(this);
    } else {
        m_pWidget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    if (repaint) m_pWidget->update();
}

// The stacking argument is ignored; only position, size and the redraw flag have an effect.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
    if (!m_pWidget) return FALSE;
    CRect r;
    GetWindowRect(&r);
    // GetWindowRect gives screen coordinates but MoveWindow wants a control's position relative to
    // its parent. Without the conversion, SWP_NOMOVE would shift a control by the parent's
    // position on the screen.
    if (!m_pWidget->isWindow() && m_hParent) {
        if (CWnd* parent = FromHandle(m_hParent)) parent->ScreenToClient(&r);
    }
    if (flags & SWP_NOMOVE) x = r.left, y = r.top;
    if (flags & SWP_NOSIZE) cx = r.Width(), cy = r.Height();
    MoveWindow(x, y, cx, cy, !(flags & SWP_NOREDRAW));
    return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    if (!m_pWidget || !placement) return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->showCmd = m_pWidget->isMinimized()   ? SW_SHOWMINIMIZED
                         : m_pWidget->isMaximized() ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
    QRect r = m_pWidget->geometry();
    if (m_pWidget->isWindow()) {
        // While the window is maximized or minimized, this is the rectangle it returns to, so a
        // stored placement keeps the restored size. The frame is added because SetWindowPlacement
        // passes the rectangle to MoveWindow, which takes it off again.
        QRect normal = m_pWidget->normalGeometry();
        r = (normal.isValid() ? normal : r).marginsAdded(FrameOf(m_pWidget));
    }
    placement->rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    if (!m_pWidget || !placement) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    const bool visible = m_pWidget->isVisible();
    if (placement->showCmd == SW_SHOWMINIMIZED || placement->showCmd == SW_SHOWMAXIMIZED) {
        // The normal rectangle is set before the state, so that the window has it to return to
        // when it is restored.
        MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        // ShowWindow would make a hidden window appear. For a hidden one only the state is
        // recorded, and Qt applies it when the window is shown.
        if (visible) ShowWindow(static_cast<int>(placement->showCmd));
        else
            m_pWidget->setWindowState(placement->showCmd == SW_SHOWMINIMIZED ? Qt::WindowMinimized
                                                                             : Qt::WindowMaximized);
    } else {
        // Here the order is reversed: the maximized or minimized state must go first, so that the
        // rectangle applies to a normal window.
        m_pWidget->setWindowState(Qt::WindowNoState);
        MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    return TRUE;
}

// Only schedules a repaint, and Qt may merge several into one. RedrawWindow paints before it
// returns.
void CWnd::Invalidate(BOOL) {
    if (m_pWidget) m_pWidget->update();
}
void CWnd::RedrawWindow() {
    if (m_pWidget) m_pWidget->repaint();
}
void CWnd::UpdateWindow() { RedrawWindow(); }

CWnd* CWnd::GetParent() const { return FromHandle(m_hParent); }

// Searches the direct child windows only, and with duplicate ids the first one in the list wins. A
// subclassed control is returned as its subclass object, which carries the same id.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_hWnd) return nullptr;
    for (HWND child : GetChildWindows(m_hWnd)) {
        CWnd* w = FromHandle(child);
        if (w && w->m_nID == id) return w;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_nID; }

void CWnd::SetDlgItemText(int id, const char* text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}
CString CWnd::GetDlgItemTextString(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? w->GetWindowTextString() : CString();
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString text = GetDlgItemTextString(id).Trim();
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole trimmed text must be a number: "12" is accepted, while "12a" and an empty text
    // fail and give 0. "-5" is accepted only when isSigned is set. As 0 is also a valid value, a
    // caller needs translated to tell the two apart.
    bool ok = !text.IsEmpty() && end && *end == '\0' && (isSigned || value >= 0);
    if (translated) *translated = ok;
    return ok ? static_cast<UINT>(value) : 0;
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned) text.Format("%d", static_cast<int>(value));
    else text.Format("%u", value);
    SetDlgItemText(id, text);
}
void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(BM_SETCHECK, check);
}
UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK)) : 0;
}
void CWnd::CheckRadioButton(int first, int last, int check) {
    // Both ends of the range are included, and ids without a control are skipped by
    // CheckDlgButton. If check lies outside the range, all the buttons end up unchecked.
    for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}
void CWnd::SetFocus() {
    if (m_pWidget) m_pWidget->setFocus();
}

CWnd* CWnd::GetFocus() {
    // Qt may give the focus to an inner widget, such as the line edit of an editable combo box,
    // which has no handle. Climbing the parents finds the control it belongs to.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = WndFromWidget(w)) return wnd;
    return nullptr;
}
void CWnd::SetToolTipText(const char* text) {
    if (m_pWidget) m_pWidget->setToolTip(ToQ(text));
}

CString CWnd::GetToolTipText() const { return m_pWidget ? FromQ(m_pWidget->toolTip()) : CString(); }

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Sent first, while the handle, the widget and the timers still exist, so that a handler can
    // still use them.
    SendMessage(WM_DESTROY);
    ForgetWindowSystemMenu(m_hWnd);
    if (m_pWidget) {
        QWidget* w = m_pWidget;
        // After this the widget reaches no window object, so hiding it raises no more messages.
        // deleteLater is used because this can run inside one of the widget's own events; deleting
        // it at once would pull it from under Qt.
        DetachWidget();
        w->deleteLater();
        w->hide();
    }
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    if (!m_hWnd) return 0;
    auto key = std::make_pair(WindowHandleToNumber(m_hWnd), id);
    auto it = g_timers.find(key);
    // Setting an id that is already running reuses its timer and restarts it with the new period,
    // so there is one timer for each window and id.
    QTimer* timer = it != g_timers.end() ? it->second : (g_timers[key] = new QTimer());
    HWND hwnd = m_hWnd;
    // Removes the connection of an earlier call. Without this, each restart would add another
    // WM_TIMER to every tick.
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    QObject::connect(timer, &QTimer::timeout, [hwnd, id] { ::SendMessage(hwnd, WM_TIMER, id, 0); });
    timer->start(static_cast<int>(elapse));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    auto it = g_timers.find(std::make_pair(WindowHandleToNumber(m_hWnd), id));
    if (it == g_timers.end()) return FALSE;
    delete it->second;
    g_timers.erase(it);
    return TRUE;
}

// Returns 0 when there is no such timer or it is not running.
UINT CWnd::GetTimerPeriod(UINT_PTR id) const {
    auto it = g_timers.find(std::make_pair(WindowHandleToNumber(m_hWnd), id));
    return it != g_timers.end() && it->second->isActive() ? static_cast<UINT>(it->second->interval()) : 0;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* control = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control->m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    CWnd* current = FromHandle(hwnd);
    // Refuses a handle without a window object, this object's own window, and an object that
    // already has a window: one object stands for one window at a time.
    if (!current || current == this || m_hWnd) return FALSE;
    // Finds the object made for the template. If a subclass is already attached, its m_pSubclass
    // is set and the call fails, so there is at most one subclass layer.
    CWnd* base = current->m_pDefaultWnd ? current->m_pDefaultWnd : current;
    if (base->m_pSubclass) return FALSE;
    // The description is copied, not shared. Style changes made through this object stay in it
    // until UnsubclassWindow writes them back.
    m_pWidget = base->m_pWidget;
    m_hWnd = hwnd;
    m_hParent = base->m_hParent;
    m_nID = base->m_nID;
    m_dwStyle = base->m_dwStyle;
    m_strClass = base->m_strClass;
    m_pKind = base->m_pKind;
    m_pDefaultWnd = base;
    base->m_pSubclass = this;
    // The handle must lead to this object before PreSubclassWindow runs, so that messages sent
    // from there go through its message map.
    ReplaceWindowTarget(hwnd, this);
    PreSubclassWindow();
    if (m_pWidget) m_pWidget->update();
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (!m_pDefaultWnd || !hwnd) return nullptr;
    ReplaceWindowTarget(hwnd, m_pDefaultWnd);
    // The style may have changed while this object stood for the window, so the template's object
    // has to take over the current one.
    m_pDefaultWnd->m_dwStyle = m_dwStyle;
    m_pDefaultWnd->m_pSubclass = nullptr;
    // With these three cleared, the destructor leaves the window alone, and this object can be
    // attached to another one.
    m_pDefaultWnd = nullptr;
    m_hWnd = nullptr;
    m_pWidget = nullptr;
    return hwnd;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // Failed validation is signalled by a CUserException thrown out of DoDataExchange, which ends
    // the exchange at that point: fields already transferred keep their new values. Other
    // exceptions pass through to the caller.
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- the procedure every window shares ----

void CopyTextToBuffer(const QString& text, WPARAM size, LPARAM buffer) {
    if (!buffer || size == 0) return;
    std::string utf8 = text.toUtf8().toStdString();
    // The size includes the terminator: "hello" with a size of 4 is stored as "hel" and a zero
    // byte. A size of 0 had to be turned away above, because subtracting 1 from it would wrap to a
    // huge number.
    size_t n = std::min(utf8.size(), static_cast<size_t>(size) - 1);
    std::memcpy(reinterpret_cast<char*>(buffer), utf8.data(), n);
    reinterpret_cast<char*>(buffer)[n] = '\0';
}

namespace {

// Edits and combo boxes are read from the widget, since the user may have changed them. For
// buttons, statics and group boxes the stored property comes back, which still has the ampersands
// and line breaks that the display dropped. A text browser answers with its source address, not
// its contents.
QString RawText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText().replace("\n", "\r\n");
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* browser = qobject_cast<QTextBrowser*>(w)) return browser->source().toString();
    QVariant raw = w->property("tvloText");
    if (raw.isValid()) return raw.toString();
    if (w->isWindow()) return w->windowTitle();
    return QString();
}

// A text that its static wraps: a single line break was put where another font
// broke the line, and goes; a blank line between paragraphs stays.
QString WrappingText(QString text) {
    // Line endings are unified first, because the pattern looks for a newline with no other
    // newline next to it. "a\nb\n\nc" becomes "a b\n\nc".
    text.replace("\r\n", "\n");
    static const QRegularExpression single("(?<!\n)\n(?!\n)");
    return text.replace(single, " ");
}

void SetRawText(QWidget* w, const QString& text) {
    // Kept for every kind of widget, so that RawText can return the text as it was given where the
    // widget shows a changed form.
    w->setProperty("tvloText", text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The caret, and so the view, at the start, as a Windows edit shows a text it is given.
        if (edit->text() != text) edit->setText(text), edit->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = text;
        t.replace("\r\n", "\n");
        // Qt uses bare newlines, and RawText turns them back into CR LF. An unchanged text is not
        // set again, because setPlainText would reset the caret and the undo history.
        if (plain->toPlainText() != t) plain->setPlainText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An editable combo box takes any text. One with a fixed list can only select an entry;
        // findText returns -1 for an unknown text, which clears the selection.
        if (combo->isEditable()) {
            combo->setEditText(text);
            if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
        }
        else combo->setCurrentIndex(combo->findText(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
        // Called after setText, since the fitting depends on the new caption.
        FitButtonCaption(button);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label without a buddy would show the ampersands as they are, so they are stripped
        // here. Buttons and group boxes get them unchanged, as Qt reads them as access keys there.
        label->setText(label->property("tvloMayWrap").toBool() ? WrappingText(StripMnemonic(text))
                                                               : StripMnemonic(text));
    } else if (w->isWindow()) {
        w->setWindowTitle(text);
    }
}

}  // namespace

// The control's own procedure first (found from its kind, whatever object is
// attached), then what every window answers: its text and characters.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The kind's procedure returns true when it has handled the message, and its result is then
    // final. It runs even without a widget; the general answers below need one.
    if (m_pKind && m_pKind->windowProc && m_pKind->windowProc(this, message, wParam, lParam, &result)) return result;
    QWidget* w = m_pWidget;
    if (!w) return 0;
    switch (message) {
    // Reached when no handler took the character or when a handler called the default. The event
    // filter then lets the key press go on to the widget.
    case WM_CHAR: g_defaultCalled = true; return 0;
    case WM_SETTEXT: SetRawText(w, ToQ(reinterpret_cast<const char*>(lParam))); return TRUE;
    case WM_GETTEXT: {
        CopyTextToBuffer(RawText(w), wParam, lParam);
        return static_cast<LRESULT>(std::strlen(reinterpret_cast<const char*>(lParam)));
    }
    case WM_GETTEXTLENGTH: return RawText(w).toUtf8().size();
    case WM_TVLO_TEXTWIDTH: return MeasureText(CString(reinterpret_cast<const char*>(lParam)));
    case WM_TVLO_RAISE:
        if (!w->isWindow()) return FALSE;
        // Raising does not restore a minimized window, so that has to happen first.
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
        return TRUE;
    default: return 0;
    }
}

// ---- CDialog ----

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_hWnd) {
        // Inside this destructor virtual calls no longer reach the derived class, so its message
        // map does not see the WM_DESTROY sent from here. A dialog that needs that message has to
        // be destroyed earlier.
        m_bModalRunning = false;
        DestroyWindow();
    }
    // Also needed when the window has already been destroyed: DestroyWindow detaches the dialog's
    // widget but leaves the control objects in m_controls.
    DestroyControls();
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Sent as a command and not as a direct call to OnCancel, so the close box, Esc and the
        // Cancel button all take the same path through the message map.
        SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    if (message == WM_INITDIALOG) return OnInitDialog();
    // A dialog's help is the application's page of its template.
    if (message == WM_HELP) return CallApplicationHelp(HID_BASE_RESOURCE + m_nIDTemplate, HELP_CONTEXT);
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
    // Moves the members' values into the controls. A derived class that overrides this without
    // calling it has to do the exchange itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // If validation fails, the dialog stays open with what the user typed.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    // Set before the loop is told to quit, so the result is ready when the modal call resumes. A
    // modal dialog also clears its running flag, so a second call does not quit the loop again. In
    // either case the window is only hidden, not destroyed.
    m_nModalResult = result;
    if (m_bModalRunning) {
        m_bModalRunning = false;
        if (m_pWidget) m_pWidget->hide();
        if (m_pLoop) static_cast<QEventLoop*>(m_pLoop)->quit();
    } else if (m_pWidget) {
        m_pWidget->hide();
    }
}

// Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
// height. With base units 6 and 13, x = 50 becomes 75 and y = 14 becomes 23 (22.75 rounded). Edges
// are converted, not sizes, so controls that share an edge in the template still share it in
// pixels.
void CDialog::MapDialogRect(LPRECT rect) const {
    rect->left = MulDivInt(rect->left, m_baseUnitX, 4);
    rect->right = MulDivInt(rect->right, m_baseUnitX, 4);
    rect->top = MulDivInt(rect->top, m_baseUnitY, 8);
    rect->bottom = MulDivInt(rect->bottom, m_baseUnitY, 8);
}

void CDialog::DestroyControls() {
    for (CWnd* control : m_controls) {
        // A subclass object can outlive the control's own object. It is cut loose first; otherwise
        // its destructor would hand the handle back to an object that has been deleted.
        if (CWnd* sub = control->m_pSubclass) {
            sub->m_hWnd = nullptr;
            sub->m_pWidget = nullptr;
            sub->m_pDefaultWnd = nullptr;
        }
        // Detaching clears m_pWidget, so the destructor called next does not delete the widget.
        control->DetachWidget();
        delete control;
    }
    m_controls.clear();
}
