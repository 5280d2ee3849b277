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
    MenuBarKeeper(QWidget* window, QMenuBar* bar) : QObject(bar), m_window(window), m_bar(bar) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_window && event->type() == QEvent::Resize && m_bar)
            m_bar->setGeometry(0, 0, m_window->width(), m_bar->sizeHint().height());
        return false;
    }
    void Enable(QMenu* popup) {
        for (QAction* a : popup->actions()) {
            auto it = ids.find(a);
            if (it != ids.end() && enabler) a->setEnabled(enabler(it->second));
        }
    }
    std::map<QAction*, UINT> ids;
    MenuCommandEnabler enabler;

private:
    QPointer<QWidget> m_window;
    QPointer<QMenuBar> m_bar;
};

QMenuBar* BarOf(CWnd* window) {
    QWidget* w = window ? window->GetWidget() : nullptr;
    return w ? w->findChild<QMenuBar*>("tvloMenuBar", Qt::FindDirectChildrenOnly) : nullptr;
}

MenuBarKeeper* KeeperOf(QMenuBar* bar) {
    if (!bar) return nullptr;
    for (QObject* child : bar->children())
        if (auto* keeper = dynamic_cast<MenuBarKeeper*>(child)) return keeper;
    return nullptr;
}

void ConnectPopups(QMenu* menu, MenuBarKeeper* keeper) {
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
        previous = old->height();
        delete old;
    }
    auto* bar = new QMenuBar(top);
    bar->setObjectName("tvloMenuBar");
    bar->setNativeMenuBar(false);
    auto* keeper = new MenuBarKeeper(top, bar);
    keeper->enabler = std::move(enabler);
    for (const CMenu::Item& item : menu->m_items) {
        if (item.popup) {
            QMenu* popup = bar->addMenu(ToQ(item.text));
            FillQMenu(popup, *item.popup, keeper->ids);
            ConnectPopups(popup, keeper);
        } else if (!(item.flags & MF_SEPARATOR)) {
            keeper->ids[bar->addAction(ToQ(item.text))] = item.id;
        }
    }
    HWND hwnd = window->m_hWnd;
    for (auto& [action, id] : keeper->ids) {
        action->setShortcutContext(Qt::WidgetShortcut);
        UINT command = id;
        QObject::connect(action, &QAction::triggered, bar, [hwnd, command] {
            if (CWnd* w = CWnd::FromHandle(hwnd)) w->PostMessage(WM_COMMAND, MAKELONG(command, 0), 0);
        });
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, top->width(), height);
    const int shift = height - previous;
    for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != bar && !child->isWindow()) child->move(child->x(), child->y() + shift);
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
        if (keeper->enabler) action->setEnabled(keeper->enabler(id));
        if (!action->isEnabled()) return FALSE;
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
