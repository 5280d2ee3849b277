// Menus: loaded from the menu templates, built item by item, shown as popups.
#include "platform/ui/Menu.h"

#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <map>

#include "platform/ProgramFolder.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiInternal.h"

// Holds menus as trees of CMenu, in which an item with a sub-menu owns it through a bare pointer
// that must be deleted by hand. LoadMenu builds such a tree from a flat template, and the editing
// calls find their item by position in this menu or by command id through the sub-menus too.
// FillQMenu copies a tree into a QMenu and records each command action's id in a map, which
// TrackPopupMenu uses to turn the chosen action into a command. Nothing flows back from the QMenu
// into the tree.
CMenu::~CMenu() {
    for (Item& item : m_items) delete item.popup;
}

BOOL CMenu::LoadMenu(UINT id) {
    const MenuTemplateData* t = FindMenuTemplate(id);
    // An unknown id returns before anything is freed, so the menu keeps its old items.
    if (!t) return FALSE;
    for (Item& item : m_items) delete item.popup;
    m_items.clear();
    // The menus open at this point, outermost first; an item of level n goes into entry n. For
    // levels 0, 1, 1, 0 the first item opens a sub-menu, the next two go into it, and the last
    // cuts the stack back to this menu.
    std::vector<CMenu*> stack{this};
    for (size_t i = 0; i < t->itemCount; ++i) {
        const MenuItemData& d = t->items[i];
        if (d.level < 0) continue;  // an item this variant of the menu leaves out
        size_t depth = static_cast<size_t>(d.level) + 1;
        // An item deeper than the open menus is left out. The resize after it can therefore only
        // shrink the stack and never adds a null menu.
        if (depth > stack.size()) continue;
        stack.resize(depth);
        // Looks past left-out items, so that the next one kept decides whether this item becomes a
        // sub-menu.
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
        // The copy in the list takes over the popup pointer. The stack stays valid as lists grow,
        // because sub-menus are allocated apart from the items that point to them.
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
    // Null for an item without a sub-menu. The sub-menu still belongs to its item and goes when
    // that item is removed or the menu reloaded.
    return m_items[static_cast<size_t>(position)].popup;
}
int CMenu::GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
    const Item& item = m_items[static_cast<size_t>(position)];
    // A sub-menu answers -1 even if it has an id of its own; a position out of range answers 0.
    return item.popup ? static_cast<UINT>(-1) : item.id;
}
CString CMenu::GetMenuString(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return CString();
    return m_items[static_cast<size_t>(position)].text;
}
UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    // Searches this menu's own items only, not its sub-menus. The old grey and disabled bits are
    // returned, or -1 when the id is not here.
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
// Where an item is found: the menu holding it and its position there.
struct ItemPlace {
    // Null means not found. The index holds only until the items of that menu change.
    CMenu* menu = nullptr;
    size_t index = 0;
};

bool IsCommand(const CMenu::Item& item) { return !item.popup && !(item.flags & MF_SEPARATOR); }

// The first item of the command id, depth first; a sub-menu's own id is matched before its items. With
// commandsOnly, sub-menu items themselves never match.
ItemPlace FindByCommand(CMenu& menu, UINT id, bool commandsOnly) {
    for (size_t i = 0; i < menu.m_items.size(); ++i) {
        CMenu::Item& item = menu.m_items[i];
        // Without this, a search for id 0 would stop at a separator, since those loaded from a
        // template have id 0.
        if (item.flags & MF_SEPARATOR) continue;
        if (item.id == id && (!commandsOnly || !item.popup)) return {&menu, i};
        if (item.popup) {
            ItemPlace inside = FindByCommand(*item.popup, id, commandsOnly);
            if (inside.menu) return inside;
        }
    }
    return {};
}

ItemPlace FindItem(CMenu& menu, UINT position, UINT flags, bool commandsOnly) {
    // A position counts in this menu alone and may name a separator or sub-menu; commandsOnly
    // matters only for the search by id.
    if (!(flags & MF_BYPOSITION)) return FindByCommand(menu, position, commandsOnly);
    if (position >= menu.m_items.size()) return {};
    return {&menu, position};
}
}  // namespace

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text, CMenu* popup) {
    ItemPlace at;
    // A position past the end appends: position 9 in a menu of 4 items becomes index 4. An unknown
    // command id fails instead.
    if ((flags & MF_BYPOSITION) && position >= m_items.size()) at = {this, m_items.size()};
    else at = FindItem(*this, position, flags, false);
    if (!at.menu) return FALSE;
    Item item;
    // MF_BYPOSITION tells how to find the place and is no state of the item, so it is not stored.
    item.flags = flags & ~MF_BYPOSITION;
    item.id = static_cast<UINT>(id);
    item.text = text ? text : "";
    if (flags & MF_POPUP) {
        item.popup = new CMenu();
        // Swapping the lists also hands over the nested sub-menus they own, so the caller's menu
        // can be destroyed without deleting them.
        if (popup) item.popup->m_items.swap(popup->m_items);
    }
    at.menu->m_items.insert(at.menu->m_items.begin() + static_cast<std::ptrdiff_t>(at.index), item);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    ItemPlace at = FindItem(*this, position, flags, false);
    if (!at.menu) return FALSE;
    // Erasing an item does not free its sub-menu, so that has to go first; for a plain command the
    // pointer is null and the delete does nothing.
    delete at.menu->m_items[at.index].popup;
    at.menu->m_items.erase(at.menu->m_items.begin() + static_cast<std::ptrdiff_t>(at.index));
    return TRUE;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    ItemPlace at = FindItem(*this, item, flags, true);
    // When the item itself is not found, the first of the range still leads to the menu whose
    // range is to be cleared.
    if (!at.menu) at = FindItem(*this, first, flags, true);
    if (!at.menu) return FALSE;
    const bool byPosition = flags & MF_BYPOSITION;
    BOOL checked = FALSE;
    for (size_t i = 0; i < at.menu->m_items.size(); ++i) {
        Item& entry = at.menu->m_items[i];
        // The range is compared in the caller's terms, positions or ids. With ids 10 to 12 and
        // item 11, 11 gets the radio mark while 10 and 12 lose theirs.
        const UINT key = byPosition ? static_cast<UINT>(i) : entry.id;
        if (!IsCommand(entry) || key < first || key > last) continue;
        if (key == item) {
            entry.flags |= MF_CHECKED | MFT_RADIOCHECK;
            checked = TRUE;
        } else {
            entry.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
        }
    }
    return checked;
}

BOOL CMenu::SetMenuItemColour(UINT position, UINT flags, COLORREF colour) {
    ItemPlace at = FindItem(*this, position, flags, true);
    if (!at.menu) return FALSE;
    at.menu->m_items[at.index].colour = colour;
    return TRUE;
}

BOOL CMenu::SetMenuItemBitmaps(UINT position, UINT flags, UINT uncheckedBitmap, UINT checkedBitmap) {
    ItemPlace at = FindItem(*this, position, flags, true);
    if (!at.menu) return FALSE;
    at.menu->m_items[at.index].bitmap = uncheckedBitmap ? uncheckedBitmap : checkedBitmap;
    return TRUE;
}

namespace {
QIcon BitmapIcon(UINT id) {
    const CString folder = GetResourceFolder();
    CString path;
    path.Format("%sBitmaps/%u.png", folder.GetString(), id);
    QImage image;
    // A missing folder or file gives an empty icon, and the item shows without a picture.
    if (folder.IsEmpty() || !image.load(ToQ(path), "PNG")) return QIcon();
    // The loop below reads each pixel as a 32-bit QRgb and writes transparency, so the image must
    // have this format.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The alpha is forced to opaque for the comparison only, so magenta matches whatever its
        // alpha; 0 is fully transparent.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000) == qRgb(255, 0, 255)) line[x] = 0;
    }
    return QIcon(QPixmap::fromImage(image));
}

QIcon ColourSquare(COLORREF colour) {
    QPixmap square(9, 9);
    square.fill(ToQColor(colour));
    QPainter frame(&square);
    frame.setPen(Qt::black);
    // A one-pixel outline of width 8 covers pixels 0 to 8, the edge of the 9 by 9 square, and
    // leaves 7 by 7 of the colour.
    frame.drawRect(0, 0, 8, 8);
    return QIcon(square);
}
}  // namespace

void FillQMenu(QMenu* target, const CMenu& menu, std::map<QAction*, UINT>& ids) {
    QActionGroup* radios = nullptr;
    for (const CMenu::Item& item : menu.m_items) {
        if (item.flags & MF_SEPARATOR) {
            target->addSeparator();
        } else if (item.popup) {
            FillQMenu(target->addMenu(ToQ(item.text)), *item.popup, ids);
        } else {
            QString text = ToQ(item.text);
            QString shortcut;
            int tab = text.indexOf('\t');
            // "Open\tCtrl+O" becomes the text "Open" and the shortcut "Ctrl+O". The keys must be
            // taken before the text is cut.
            if (tab >= 0) shortcut = text.mid(tab + 1), text = text.left(tab);
            QAction* a = target->addAction(text);
            // A colour wins over a bitmap when an item has both.
            if (item.colour != 0xFFFFFFFFU) a->setIcon(ColourSquare(item.colour));
            else if (item.bitmap) a->setIcon(BitmapIcon(item.bitmap));
            if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // Must come before setChecked, which has no effect on an action that is not checkable.
            a->setCheckable(item.flags & MF_CHECKED);
            a->setChecked(item.flags & MF_CHECKED);
            if (item.flags & MFT_RADIOCHECK) {
                // An exclusive group draws its checked action with a radio mark.
                if (!radios) radios = new QActionGroup(target);
                a->setActionGroup(radios);
            }
            // Separators and sub-menus get no entry, so an action missing from the map is no
            // command. Nested calls share the one map.
            ids[a] = item.id;
        }
    }
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
    UINT chosen = 0;
    if (PopupMenuHook hook = CurrentPopupMenuHook()) {
        // A hook takes the place of the display. On an offscreen platform without one, nothing is
        // shown and nothing is chosen.
        chosen = hook(*this);
    } else if (!IsOffscreenPlatform()) {
        QMenu menu;
        std::map<QAction*, UINT> ids;
        FillQMenu(&menu, *this, ids);
        QAction* a = menu.exec(QPoint(x, y));
        // The action is null when the menu was dismissed, which leaves the choice at 0.
        if (a && ids.count(a)) chosen = ids[a];
    }
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, not sent: the owner handles the command after this call has returned.
    if (chosen && owner) owner->PostMessage(WM_COMMAND, MAKELONG(chosen, 0), 0);
    return chosen != 0;
}
