// Menus: loaded from the menu templates, built item by item, shown as popups.
#include "platform/ui/Menu.h"

#include <QMenu>

#include <map>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiInternal.h"

CMenu::~CMenu() {
    for (Item& item : m_items) delete item.popup;
}

BOOL CMenu::LoadMenu(UINT id) {
    const MenuTemplateData* t = FindMenuTemplate(id);
    if (!t) return FALSE;
    for (Item& item : m_items) delete item.popup;
    m_items.clear();
    std::vector<CMenu*> stack{this};
    for (size_t i = 0; i < t->itemCount; ++i) {
        const MenuItemData& d = t->items[i];
        if (d.level < 0) continue;  // an item this variant of the menu leaves out
        size_t depth = static_cast<size_t>(d.level) + 1;
        if (depth > stack.size()) continue;
        stack.resize(depth);
        size_t next = i + 1;
        while (next < t->itemCount && t->items[next].level < 0) ++next;
        const bool next_is_child = next < t->itemCount && t->items[next].level > d.level;
        Item item;
        item.id = d.id;
        item.text = d.text ? d.text : "";
        item.flags = d.id == 0 && item.text.IsEmpty() ? MF_SEPARATOR : MF_STRING;
        if (next_is_child) {
            item.popup = new CMenu();
            item.flags |= MF_POPUP;
        }
        stack.back()->m_items.push_back(item);
        if (item.popup) stack.push_back(item.popup);
    }
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
    for (Item& item : m_items) delete item.popup;
    m_items.clear();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
    Item item;
    item.flags = flags;
    item.id = static_cast<UINT>(id);
    item.text = text ? text : "";
    m_items.push_back(item);
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(position)].popup;
}
int CMenu::GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
    const Item& item = m_items[static_cast<size_t>(position)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}
CString CMenu::GetMenuString(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return CString();
    return m_items[static_cast<size_t>(position)].text;
}
UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    for (Item& item : m_items)
        if (item.id == id) {
            UINT old = item.flags & (MF_GRAYED | MF_DISABLED);
            item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
            return old;
        }
    return static_cast<UINT>(-1);
}
UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    for (Item& item : m_items)
        if (item.id == id) {
            UINT old = item.flags & MF_CHECKED;
            item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
            return old;
        }
    return static_cast<UINT>(-1);
}

namespace {
void FillQMenu(QMenu* target, const CMenu& menu, std::map<QAction*, UINT>& ids) {
    for (const CMenu::Item& item : menu.m_items) {
        if (item.flags & MF_SEPARATOR) {
            target->addSeparator();
        } else if (item.popup) {
            FillQMenu(target->addMenu(ToQ(item.text)), *item.popup, ids);
        } else {
            QString text = ToQ(item.text);
            QString shortcut;
            int tab = text.indexOf('\t');
            if (tab >= 0) shortcut = text.mid(tab + 1), text = text.left(tab);
            QAction* a = target->addAction(text);
            if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            a->setCheckable(item.flags & MF_CHECKED);
            a->setChecked(item.flags & MF_CHECKED);
            ids[a] = item.id;
        }
    }
}
}  // namespace

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
    UINT chosen = 0;
    if (PopupMenuHook hook = CurrentPopupMenuHook()) {
        chosen = hook(*this);
    } else if (!IsOffscreenPlatform()) {
        QMenu menu;
        std::map<QAction*, UINT> ids;
        FillQMenu(&menu, *this, ids);
        QAction* a = menu.exec(QPoint(x, y));
        if (a && ids.count(a)) chosen = ids[a];
    }
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && owner) owner->PostMessage(WM_COMMAND, MAKELONG(chosen, 0), 0);
    return chosen != 0;
}
