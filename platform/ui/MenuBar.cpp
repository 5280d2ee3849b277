// The menu bar of a top-level window over QMenuBar.
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

#include "platform/ui/Menu.h"
#include "platform/ui/UiInternal.h"

namespace {

// Keeps the bar as wide as its window and enables the items of each popup as it opens.
class MenuBarKeeper : public QObject {
public:
    // The bar is the keeper's parent, so the keeper dies with it and KeeperOf can find it among
    // the bar's children.
    MenuBarKeeper(QWidget* window, QMenuBar* bar) : QObject(bar), m_window(window), m_bar(bar) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        // The bar is in no layout and would keep its old width when the window is resized. The
        // event is passed on in any case, so the window still handles it.
        if (object == m_window && event->type() == QEvent::Resize && m_bar)
            m_bar->setGeometry(0, 0, m_window->width(), m_bar->sizeHint().height());
        return false;
    }
    // As a frame window walks a popup: separators skipped, a submenu by its first
    // item, the walk going on past items an update removes.
    void Enable(QMenu* popup) {
        // The walk uses its own copy of the list, so removing an action below does not disturb it.
        const QList<QAction*> actions = popup->actions();
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            if (QMenu* sub = a->menu()) {
                for (QAction* first : sub->actions()) {
                    // Separators and nested sub-menus have no id and are passed over, so the
                    // updater sees the first command of the sub-menu.
                    auto it = ids.find(first);
                    if (first->isSeparator() || it == ids.end()) continue;
                    // The handler runs, but the entry itself stays as it is (the submenu's items get their
                    // states when it opens).
                    MenuItemUpdate item = StateOf(first, it->second);
                    if (updater) updater(item);
                    break;
                }
                continue;
            }
            auto it = ids.find(a);
            if (it == ids.end()) continue;
            MenuItemUpdate item = StateOf(a, it->second);
            if (updater) updater(item);
            if (item.removed) {
                // Takes the entry out of the popup for as long as this bar lives; erasing it from
                // ids also hides it from the lookups by command id.
                popup->removeAction(a);
                ids.erase(a);
                continue;
            }
            a->setEnabled(item.enabled);
            if (item.checked != a->isChecked()) {
                // An action that was not checked when the menu was filled is not checkable, and
                // setChecked would be ignored.
                a->setCheckable(true);
                a->setChecked(item.checked);
            }
            QString text = ToQ(item.text);
            QString keys;
            const int tab = text.indexOf('\t');
            if (tab >= 0) keys = text.mid(tab + 1), text = text.left(tab);
            if (text != a->text()) a->setText(text);
            // Text and keys are set only when they differ, so an updater that leaves the item
            // alone changes nothing.
            if (keys != a->shortcut().toString()) a->setShortcut(QKeySequence(keys));
        }
    }
    MenuItemUpdate StateOf(QAction* a, UINT id) const {
        MenuItemUpdate item;
        item.id = id;
        // Without an enabler the action's present state stands.
        item.enabled = enabler ? enabler(id) : a->isEnabled();
        item.checked = a->isChecked();
        QString text = a->text();
        // Joins text and keys again as the menu templates hold them, "Save" and Ctrl+S giving
        // "Save\tCtrl+S", so an updater works on the whole string; Enable splits it afterwards.
        if (!a->shortcut().isEmpty()) text += "\t" + a->shortcut().toString();
        item.text = FromQ(text);
        return item;
    }
    // Filled while the bar is built, with the commands of all its menus and the plain items on the
    // bar itself. The actions belong to their menus or the bar.
    std::map<QAction*, UINT> ids;
    MenuCommandEnabler enabler;
    MenuItemUpdater updater;

private:
    QPointer<QWidget> m_window;
    QPointer<QMenuBar> m_bar;
};

QMenuBar* BarOf(CWnd* window) {
    QWidget* w = window ? window->GetWidget() : nullptr;
    // The object name marks the bar made by SetWindowMenuBar, and only direct children count, so a
    // bar deeper in the window is not taken for it.
    return w ? w->findChild<QMenuBar*>("tvloMenuBar", Qt::FindDirectChildrenOnly) : nullptr;
}

MenuBarKeeper* KeeperOf(QMenuBar* bar) {
    if (!bar) return nullptr;
    for (QObject* child : bar->children())
        if (auto* keeper = dynamic_cast<MenuBarKeeper*>(child)) return keeper;
    return nullptr;
}

void ConnectPopups(QMenu* menu, MenuBarKeeper* keeper) {
    // The keeper is the connection's context, so the call ends with it and never reaches a deleted
    // keeper.
    QObject::connect(menu, &QMenu::aboutToShow, keeper, [menu, keeper] { keeper->Enable(menu); });
    for (QAction* a : menu->actions())
        if (a->menu()) ConnectPopups(a->menu(), keeper);
}

}  // namespace

BOOL SetWindowMenuBar(CWnd* window, CMenu* menu, MenuCommandEnabler enabler) {
    QWidget* top = window ? window->GetWidget() : nullptr;
    if (!top || !menu) return FALSE;
    int previous = 0;
    if (QMenuBar* old = BarOf(window)) {
        // The old height is kept so that a replacement moves the children by the difference only:
        // 22 to 24 shifts them by 2, while a first bar shifts them by its full height. Deleting
        // the bar also removes its keeper, with the enabler and updater.
        previous = old->height();
        delete old;
    }
    auto* bar = new QMenuBar(top);
    bar->setObjectName("tvloMenuBar");
    bar->setNativeMenuBar(false);
    auto* keeper = new MenuBarKeeper(top, bar);
    keeper->enabler = std::move(enabler);
    // The items are copied into Qt menus and the CMenu is not kept, so later changes to it do not
    // show in the bar.
    for (const CMenu::Item& item : menu->m_items) {
        if (item.popup) {
            QMenu* popup = bar->addMenu(ToQ(item.text));
            FillQMenu(popup, *item.popup, keeper->ids);
            ConnectPopups(popup, keeper);
        } else if (!(item.flags & MF_SEPARATOR)) {
            keeper->ids[bar->addAction(ToQ(item.text))] = item.id;
        }
    }
    // The handlers keep the handle and look the window up at each trigger instead of holding a
    // pointer to it.
    HWND hwnd = window->m_hWnd;
    for (auto& [action, id] : keeper->ids) {
        // Keeps the keys shown in the menus from acting across the whole window, as the default
        // context would.
        action->setShortcutContext(Qt::WidgetShortcut);
        UINT command = id;
        QObject::connect(action, &QAction::triggered, bar, [hwnd, command] {
            if (CWnd* w = CWnd::FromHandle(hwnd)) w->PostMessage(WM_COMMAND, MAKELONG(command, 0), 0);
        });
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, top->width(), height);
    const int shift = height - previous;
    // Children move down to make room for the bar; dialogs and other separate windows owned by
    // this one stay where they are.
    for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != bar && !child->isWindow()) child->move(child->x(), child->y() + shift);
    // Growing by the same shift keeps the area below the bar at its former size; a minimum height,
    // if set, grows with it.
    top->resize(top->width(), top->height() + shift);
    if (top->minimumHeight() > 0) top->setMinimumHeight(top->minimumHeight() + shift);
    bar->show();
    bar->raise();
    return TRUE;
}

int GetMenuBarHeight(CWnd* window) {
    QMenuBar* bar = BarOf(window);
    return bar ? bar->height() : 0;
}

BOOL ChooseMenuBarCommand(CWnd* window, UINT commandId) {
    MenuBarKeeper* keeper = KeeperOf(BarOf(window));
    if (!keeper) return FALSE;
    for (auto& [action, id] : keeper->ids) {
        if (id != commandId) continue;
        // The popup may not have been opened lately, so the enabler is asked again instead of
        // relying on the state left by the last opening. The updater is not run here.
        if (keeper->enabler) action->setEnabled(keeper->enabler(id));
        if (!action->isEnabled()) return FALSE;
        // Takes the same path as a click, so TRUE means the command was posted, not that it has
        // been handled.
        action->trigger();
        return TRUE;
    }
    return FALSE;
}

BOOL SetMenuBarItemText(CWnd* window, UINT commandId, const char* text) {
    MenuBarKeeper* keeper = KeeperOf(BarOf(window));
    if (!keeper || !text) return FALSE;
    for (auto& [action, id] : keeper->ids) {
        if (id != commandId) continue;
        // Only the text changes; the shortcut stays. An updater can replace the text again when
        // the popup next opens.
        action->setText(ToQ(text));
        return TRUE;
    }
    return FALSE;
}

CString GetMenuBarItemText(CWnd* window, UINT commandId) {
    MenuBarKeeper* keeper = KeeperOf(BarOf(window));
    if (!keeper) return CString();
    for (auto& [action, id] : keeper->ids)
        if (id == commandId) return FromQ(action->text());
    return CString();
}

void SetMenuBarItemUpdater(CWnd* window, MenuItemUpdater updater) {
    // Does nothing without a bar, so it must follow SetWindowMenuBar, and be called again after
    // the bar is replaced.
    if (MenuBarKeeper* keeper = KeeperOf(BarOf(window))) keeper->updater = std::move(updater);
}

namespace {
// Writes the entries separated by spaces, each with its id, then * when checked and ~ when
// disabled. A checked, disabled Save of id 5 gives "Save(5)*~"; a sub-menu has id 0 and its items
// in brackets, as in "Recent(0)[A(7)]".
CString Describe(QMenu* menu, const std::map<QAction*, UINT>& ids) {
    CString line;
    for (QAction* a : menu->actions()) {
        if (!line.IsEmpty()) line += " ";
        if (a->isSeparator()) {
            line += "-";
            continue;
        }
        QString text = a->text();
        if (!a->shortcut().isEmpty()) text += "\t" + a->shortcut().toString();
        auto it = ids.find(a);
        CString id;
        id.Format("(%u)", it == ids.end() ? 0U : it->second);
        line += FromQ(text) + id;
        if (a->isChecked()) line += "*";
        if (!a->isEnabled()) line += "~";
        if (a->menu()) {
            // Opened as the pointer would open it.
            emit a->menu()->aboutToShow();
            line += "[" + Describe(a->menu(), ids) + "]";
        }
    }
    return line;
}
}  // namespace

CString DescribeMenuBarPopup(CWnd* window, int index) {
    QMenuBar* bar = BarOf(window);
    MenuBarKeeper* keeper = KeeperOf(bar);
    if (!keeper) return CString();
    const QList<QAction*> tops = bar->actions();
    // The index counts the entries on the bar, where separators of the menu were left out; a plain
    // command there has no popup and gives an empty string.
    if (index < 0 || index >= tops.size() || !tops[index]->menu()) return CString();
    QMenu* popup = tops[index]->menu();
    // What a click gives the popup before it shows: its aboutToShow.
    emit popup->aboutToShow();
    return Describe(popup, keeper->ids);
}
