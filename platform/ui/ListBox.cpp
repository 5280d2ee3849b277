// The list box: its store of lines and the window procedure of its LB_ messages.
#include "platform/ui/ListBox.h"

#include <QFontMetrics>
#include <QInputEvent>
#include <QListView>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/ListBoxStore.h"
#include "platform/ui/UiInternal.h"

void CListBox::GetText(int index, CString& text) const {
    int len = GetTextLen(index);
    text.Empty();
    if (len < 0) return;
    std::string buffer(static_cast<size_t>(len) + 1, '\0');
    const_cast<CListBox*>(this)->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index),
                                             reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}

QVariant ListBoxStore::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_view.size())) return QVariant();
    if (role == Qt::SizeHintRole) {
        // With a horizontal extent every line is that wide, so the view scrolls to the widest instead of cutting it.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_extent <= 0) return QVariant();
        const QFontMetrics fm(m_font);
        const int width = std::max(m_extent, fm.horizontalAdvance(ToQ(m_view[static_cast<size_t>(index.row())])));
        return QSize(width + 8, fm.height() + 2);
    }
    if (role != Qt::DisplayRole) return QVariant();
    return ToQ(m_view[static_cast<size_t>(index.row())]);
}

void ListBoxStore::FullSync() {
    m_syncPosted = false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_applying = true;
    beginResetModel();
    m_view.clear();
    m_view.reserve(m_items.size());
    for (const Item& item : m_items) m_view.push_back(item.text);
    m_dirty = false;
    endResetModel();
    if (m_onCurrentChanged) m_onCurrentChanged(m_curSel);
    m_applying = false;
}

// Called with the lock held: applies a change to the view at once on the UI
// thread, or has the whole view synchronised there later.
void ListBoxStore::Changed(const std::function<void()>& incremental) {
    if (IsUiThread() && !m_dirty) {
        m_applying = true;
        incremental();
        // The view may have moved its selection with the rows; the store's line counts.
        if (m_onCurrentChanged) m_onCurrentChanged(m_curSel);
        m_applying = false;
        return;
    }
    m_dirty = true;
    if (!m_syncPosted.exchange(true)) {
        QMetaObject::invokeMethod(
            this, [this] { FullSync(); }, Qt::QueuedConnection);
    }
}

int ListBoxStore::MeasureText(const CString& text) const {
    QFont font;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        font = m_font;
    }
    return QFontMetrics(font).horizontalAdvance(ToQ(text));
}

bool ListBoxStore::SetCurSelFromView(int row) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_dirty || m_applying) return false;
    const int sel = row < static_cast<int>(m_items.size()) ? row : -1;
    if (sel == m_curSel) return false;
    m_curSel = sel;
    return true;
}

bool ListBoxStore::SetSelectionFromView(const std::vector<int>& rows) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_dirty || m_applying) return false;
    bool changed = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const bool on = std::find(rows.begin(), rows.end(), static_cast<int>(i)) != rows.end();
        changed = changed || m_items[i].selected != on;
        m_items[i].selected = on;
    }
    return changed;
}

LRESULT ListBoxStore::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    const int count = static_cast<int>(m_items.size());
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    auto insertAt = [&](int at, const char* text) {
        m_items.insert(m_items.begin() + at, Item{CString(text), 0, false});
        if (m_curSel >= at) ++m_curSel;
        if (m_anchor >= at) ++m_anchor;
        Changed([&] {
            beginInsertRows(QModelIndex(), at, at);
            m_view.insert(m_view.begin() + at, CString(text));
            endInsertRows();
        });
        return at;
    };
    auto setCurrent = [&](int sel) {
        m_curSel = sel;
        Changed([] {});
    };
    switch (message) {
    case LB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        int at = count;
        if (m_sorted) {
            at = 0;
            while (at < count && m_items[static_cast<size_t>(at)].text.CompareNoCase(text) <= 0) ++at;
        }
        return insertAt(at, text ? text : "");
    }
    case LB_INSERTSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        return insertAt(index < 0 || index > count ? count : index, text ? text : "");
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count) return LB_ERR;
        m_items.erase(m_items.begin() + index);
        if (m_curSel == index) m_curSel = -1;
        else if (m_curSel > index) --m_curSel;
        if (m_anchor == index) m_anchor = -1;
        else if (m_anchor > index) --m_anchor;
        Changed([&] {
            beginRemoveRows(QModelIndex(), index, index);
            m_view.erase(m_view.begin() + index);
            endRemoveRows();
        });
        return static_cast<LRESULT>(m_items.size());
    case LB_RESETCONTENT:
        m_items.clear();
        m_curSel = -1;
        m_anchor = -1;
        Changed([&] {
            beginResetModel();
            m_view.clear();
            endResetModel();
        });
        return 0;
    case LB_GETCOUNT: return count;
    case LB_SETCURSEL: {
        int sel = index >= 0 && index < count ? index : -1;
        m_anchor = sel;
        setCurrent(sel);
        return index >= 0 && index < count ? index : LB_ERR;
    }
    case LB_GETCURSEL: return m_curSel;
    case LB_GETTEXTLEN:
        return index >= 0 && index < count ? m_items[static_cast<size_t>(index)].text.GetLength() : LB_ERR;
    case LB_GETTEXT: {
        if (index < 0 || index >= count || !lParam) return LB_ERR;
        const CString& s = m_items[static_cast<size_t>(index)].text;
        std::memcpy(reinterpret_cast<char*>(lParam), s.GetString(), static_cast<size_t>(s.GetLength()) + 1);
        return s.GetLength();
    }
    case LB_GETITEMDATA:
        return index >= 0 && index < count ? static_cast<LRESULT>(m_items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count) return LB_ERR;
        m_items[static_cast<size_t>(index)].data = static_cast<DWORD_PTR>(lParam);
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        CString wanted(text ? text : "");
        for (int k = 0; k < count; ++k) {
            int i = index < 0 || index >= count ? k : (index + 1 + k) % count;
            const CString& item = m_items[static_cast<size_t>(i)].text;
            bool match = message == LB_FINDSTRINGEXACT ? item.CompareNoCase(wanted) == 0
                                                       : item.Left(wanted.GetLength()).CompareNoCase(wanted) == 0;
            if (match) {
                if (message == LB_SELECTSTRING) setCurrent(i);
                return i;
            }
        }
        return LB_ERR;
    }
    case LB_GETHORIZONTALEXTENT: return m_extent;
    case LB_SETHORIZONTALEXTENT:
        if (m_extent == index) return 0;
        m_extent = index;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_onExtentChanged) m_onExtentChanged();
            },
            Qt::QueuedConnection);
        return 0;
    case LB_SETSEL: {
        // wParam selects or clears, lParam is the item (-1: every item).
        const int item = static_cast<int>(lParam);
        if (item < -1 || item >= count) return LB_ERR;
        for (int i = 0; i < count; ++i)
            if (item == -1 || i == item) m_items[static_cast<size_t>(i)].selected = wParam != 0;
        if (wParam == 0 && (item == -1 || item == m_curSel)) m_curSel = -1;
        if (wParam != 0 && item >= 0) m_anchor = item;
        if (IsUiThread() && !m_dirty && m_onItemSelected) {
            m_applying = true;
            for (int i = 0; i < count; ++i)
                if (item == -1 || i == item) m_onItemSelected(i, wParam != 0);
            m_applying = false;
        }
        return 0;
    }
    case LB_GETSELCOUNT: {
        int selected = 0;
        for (int i = 0; i < count; ++i)
            if (m_items[static_cast<size_t>(i)].selected || i == m_curSel) ++selected;
        return selected;
    }
    case LB_GETSELITEMS: {
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int i = 0; i < count && n < index && out; ++i)
            if (m_items[static_cast<size_t>(i)].selected || i == m_curSel) out[n++] = i;
        return n;
    }
    case LB_GETANCHORINDEX: return m_anchor >= 0 && m_anchor < count ? m_anchor : -1;
    case LB_SETANCHORINDEX:
        if (index < 0 || index >= count) return LB_ERR;
        m_anchor = index;
        return 0;
    case LB_GETSEL:
        return index >= 0 && index < count && (m_items[static_cast<size_t>(index)].selected || index == m_curSel) ? 1
                                                                                                                  : 0;
    default: return 0;
    }
}

namespace {

// Keeps whether the latest click or key of the view held Shift: such a
// selection extends from the anchor instead of starting a new one.
class ShiftWatcher : public QObject {
public:
    explicit ShiftWatcher(QObject* parent) : QObject(parent) {}
    bool shift = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            shift = (static_cast<QInputEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
        return false;
    }
};

}  // namespace

void WatchListBoxAnchor(QListView* view, ListBoxStore* store) {
    auto* watcher = new ShiftWatcher(view);
    view->installEventFilter(watcher);
    view->viewport()->installEventFilter(watcher);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [view, store, watcher] {
        if (!watcher->shift) store->SetAnchorFromView(view->selectionModel()->currentIndex().row());
    });
}

namespace {
bool IsListBoxMessage(UINT message) { return message >= LB_ADDSTRING && message <= 0x01AF; }
}  // namespace

bool ListBoxAnswersOnAnyThread(UINT message) { return IsListBoxMessage(message) || message == WM_TVLO_TEXTWIDTH; }

// Answered without the widget too: a list box whose view is gone says LB_ERR.
bool ListBoxWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_TVLO_TEXTWIDTH) {
        *result = wnd->MeasureText(CString(reinterpret_cast<const char*>(lParam)));
        return true;
    }
    if (!IsListBoxMessage(message)) return false;
    auto* view = qobject_cast<QListView*>(wnd->GetWidget());
    auto* store = view ? dynamic_cast<ListBoxStore*>(view->model()) : nullptr;
    if (store) *result = store->Handle(message, wParam, lParam);
    else *result = message == LB_GETHORIZONTALEXTENT || message == LB_SETHORIZONTALEXTENT ? 0 : LB_ERR;
    return true;
}
