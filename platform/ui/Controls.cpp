/*
 * Carries Windows-style list boxes, list controls, date pickers, menus, choosers, fonts, drawing
 * and an HTML view over to Qt. Both lists keep their own rows and tell the view afterwards:
 * ListBoxStore guards its items with a lock and gives the view a copy, m_view, while ListCtrlModel
 * counts in m_announced the rows the view has been told of. Choosers and popup menus ask a hook
 * first, then give up on an offscreen platform, and only then open anything. Drawing calls paint
 * through the QPainter that CPaintDC takes from the list of current painters.
 */
#include <algorithm>
#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>

#include <cstring>

#include "platform/ui/ImageObject.h"
#include "platform/ui/UiInternal.h"

// A hook that is set answers in place of the dialog or menu. It is asked before the offscreen
// check, so it works on an offscreen platform too.
FileDialogHook CurrentFileDialogHook();
PopupMenuHook CurrentPopupMenuHook();
bool IsOffscreenPlatform();
// CPaintDC draws with the last painter in this list. The list may be empty, but the pointer to it
// must not be null.
std::vector<QPainter*>* CurrentPainters();

// ---- list box contents ----

QVariant ListBoxStore::data(const QModelIndex& index, int role) const {
    // Reads m_view, the UI thread's copy, and so takes no lock. After a change from another thread
    // m_items may be ahead of it until FullSync has run.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(m_view.size())) return QVariant();
    return ToQ(m_view[static_cast<size_t>(index.row())]);
}

// Rebuilds the view's copy from m_items after changes that could not be applied row by row.
// Changed queues it to run on the UI thread.
void ListBoxStore::FullSync() {
    // Cleared first, so a change that gets the lock after this run posts a sync of its own. One
    // that slips in before the lock is copied below anyway and merely causes a second sync.
    m_syncPosted = false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The reset makes the view move its selection and report back on this same thread. The flag
    // has SetCurSelFromView and SetSelectionFromView refuse those reports, and the recursive mutex
    // lets them in without a deadlock.
    m_applying = true;
    beginResetModel();
    m_view.clear();
    m_view.reserve(m_items.size());
    for (const Item& item : m_items) m_view.push_back(item.text);
    m_dirty = false;
    endResetModel();
    // A model reset drops the view's selection, so the stored line is handed back to it.
    if (m_onCurrentChanged) m_onCurrentChanged(m_curSel);
    m_applying = false;
}

// Called with the lock held: applies a change to the view at once on the UI
// thread, or has the whole view synchronised there later.
void ListBoxStore::Changed(const std::function<void()>& incremental) {
    // Row-by-row changes are right only while m_view matches the items. Once another thread's
    // change has set m_dirty, changes on the UI thread wait for FullSync too, since their row
    // numbers may not fit the old copy.
    if (IsUiThread() && !m_dirty) {
        m_applying = true;
        // The step is run here or dropped, never kept, so callers may capture their locals by
        // reference.
        incremental();
        // The view may have moved its selection with the rows; the store's line counts.
        if (m_onCurrentChanged) m_onCurrentChanged(m_curSel);
        m_applying = false;
        return;
    }
    m_dirty = true;
    // One queued sync serves many changes: if a worker thread adds 1000 strings before the UI
    // thread gets to its queue, the first posts FullSync and the other 999 find the flag set.
    if (!m_syncPosted.exchange(true)) {
        QMetaObject::invokeMethod(this, [this] { FullSync(); }, Qt::QueuedConnection);
    }
}

int ListBoxStore::MeasureText(const CString& text) const {
    QFont font;
    {
        // Only the copy of the font needs the lock; the measuring runs without holding it.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        font = m_font;
    }
    return QFontMetrics(font).horizontalAdvance(ToQ(text));
}

// Takes over a line chosen in the view. True means m_curSel really changed, so a caller can tell a
// new choice from a repeated one.
bool ListBoxStore::SetCurSelFromView(int row) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // While m_dirty is set the view's row numbers belong to the old copy, and while m_applying is
    // set they merely echo the store's own change.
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
    // Runs to the end even after a difference is found, because rows is the whole selection and
    // each flag must be written: with items 0 to 3 and rows {1, 3}, items 0 and 2 are cleared.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const bool on = std::find(rows.begin(), rows.end(), static_cast<int>(i)) != rows.end();
        changed = changed || m_items[i].selected != on;
        m_items[i].selected = on;
    }
    return changed;
}

// Answers the LB_ messages under the lock on whatever thread calls. Item data and the current line
// come from m_items and m_curSel, never from the view, so an answer is up to date even while a
// sync is still queued.
LRESULT ListBoxStore::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    const int count = static_cast<int>(m_items.size());
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    auto insertAt = [&](int at, const char* text) {
        m_items.insert(m_items.begin() + at, Item{CString(text), 0, false});
        if (m_curSel >= at) ++m_curSel;
        Changed([&] {
            beginInsertRows(QModelIndex(), at, at);
            m_view.insert(m_view.begin() + at, CString(text));
            endInsertRows();
        });
        return at;
    };
    auto setCurrent = [&](int sel) {
        m_curSel = sel;
        // No row changes, so the step is empty. Changed is called for what it does around it: pass
        // m_curSel to the view, or queue a sync.
        Changed([] {});
    };
    switch (message) {
    case LB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        int at = count;
        if (m_sorted) {
            // Linear search that ignores case. Equal texts are stepped over, so a new item goes
            // behind its equals and keeps the order of arrival.
            at = 0;
            while (at < count && m_items[static_cast<size_t>(at)].text.CompareNoCase(text) <= 0) ++at;
        }
        return insertAt(at, text ? text : "");
    }
    case LB_INSERTSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A position out of range, -1 included, appends. The sort order is not consulted.
        return insertAt(index < 0 || index > count ? count : index, text ? text : "");
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count) return LB_ERR;
        m_items.erase(m_items.begin() + index);
        if (m_curSel == index) m_curSel = -1;
        else if (m_curSel > index) --m_curSel;
        Changed([&] {
            beginRemoveRows(QModelIndex(), index, index);
            m_view.erase(m_view.begin() + index);
            endRemoveRows();
        });
        return static_cast<LRESULT>(m_items.size());
    case LB_RESETCONTENT:
        m_items.clear();
        m_curSel = -1;
        Changed([&] {
            beginResetModel();
            m_view.clear();
            endResetModel();
        });
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_SETCURSEL: {
        // -1 clears the current line, though the answer is then LB_ERR as for any index out of
        // range.
        int sel = index >= 0 && index < count ? index : -1;
        setCurrent(sel);
        return index >= 0 && index < count ? index : LB_ERR;
    }
    case LB_GETCURSEL:
        return m_curSel;
    case LB_GETTEXTLEN:
        return index >= 0 && index < count ? m_items[static_cast<size_t>(index)].text.GetLength() : LB_ERR;
    case LB_GETTEXT: {
        if (index < 0 || index >= count || !lParam) return LB_ERR;
        const CString& s = m_items[static_cast<size_t>(index)].text;
        // The caller's buffer must hold LB_GETTEXTLEN + 1 bytes; the extra one takes the
        // terminating null.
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
            // Starts after index and wraps, so the start item is tried last: with 4 items and
            // index 2 the order is 3, 0, 1, 2. An index out of range searches from item 0.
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
    case LB_GETHORIZONTALEXTENT:
        return m_extent;
    case LB_SETHORIZONTALEXTENT:
        m_extent = index;
        return 0;
    case LB_SETSEL: {
        // wParam selects or clears, lParam is the item (-1: every item).
        const int item = static_cast<int>(lParam);
        if (item < -1 || item >= count) return LB_ERR;
        for (int i = 0; i < count; ++i)
            if (item == -1 || i == item) m_items[static_cast<size_t>(i)].selected = wParam != 0;
        // LB_GETSEL and LB_GETSELCOUNT treat the current line as selected, so clearing an item
        // must also drop it as the current line.
        if (wParam == 0 && (item == -1 || item == m_curSel)) m_curSel = -1;
        if (IsUiThread() && !m_dirty && m_onItemSelected) {
            // Set so that the view's reports about these selections are not taken for new choices
            // by SetSelectionFromView.
            m_applying = true;
            for (int i = 0; i < count; ++i)
                if (item == -1 || i == item) m_onItemSelected(i, wParam != 0);
            m_applying = false;
        }
        return 0;
    }
    case LB_GETSELCOUNT: {
        int selected = 0;
        // An item that is both flagged and current counts once.
        for (int i = 0; i < count; ++i)
            if (m_items[static_cast<size_t>(i)].selected || i == m_curSel) ++selected;
        return selected;
    }
    case LB_GETSEL:
        return index >= 0 && index < count && (m_items[static_cast<size_t>(index)].selected || index == m_curSel) ? 1 : 0;
    default:
        return 0;
    }
}

// Asks for the length first, then fetches the text into a buffer with one byte more for the null.
// A bad index gives a negative length and leaves the text empty.
void CListBox::GetText(int index, CString& text) const {
    int len = GetTextLen(index);
    text.Empty();
    if (len < 0) return;
    std::string buffer(static_cast<size_t>(len) + 1, '\0');
    const_cast<CListBox*>(this)->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}

// Same two steps as CListBox::GetText, with the CB_ messages.
void CComboBox::GetLBText(int index, CString& text) const {
    int len = static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    text.Empty();
    if (len < 0) return;
    std::string buffer(static_cast<size_t>(len) + 1, '\0');
    const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}

// ---- date-time picker ----

DWORD CDateTimeCtrl::GetTime(COleDateTime& time) const {
    // Writes to time only when it returns GDT_VALID; otherwise the caller's value stays as it was.
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d) return GDT_NONE;
    QDateTime t = d->dateTime();
    // Qt shows the special text in place of the minimum date, so with such a text the minimum
    // stands for "no date". Without one it is an ordinary date.
    if (!d->specialValueText().isEmpty() && t == d->minimumDateTime()) return GDT_NONE;
    time = COleDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d) return FALSE;
    d->setDateTime(QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()), QTime(time.GetHour(), time.GetMinute(), time.GetSecond())));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTimeNone() {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d || d->specialValueText().isEmpty()) return FALSE;  // only with DTS_SHOWNONE
    // GetTime recognises this value as "none", so the two methods must agree on the minimum.
    d->setDateTime(d->minimumDateTime());
    return TRUE;
}

// ---- list control ----

QVariant ListCtrlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return QVariant();
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    const size_t column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A row may hold fewer cells than there are columns; the missing ones read as empty text.
        return column < row.cells.size() ? ToQ(row.cells[column]) : QString();
    case Qt::CheckStateRole:
        if (column == 0 && (m_exStyle & LVS_EX_CHECKBOXES)) return row.checked ? Qt::Checked : Qt::Unchecked;
        // An empty QVariant, unlike Unchecked, tells Qt to draw no check box at all.
        return QVariant();
    case Qt::TextAlignmentRole: {
        int format = column < m_columns.size() ? m_columns[column].format : 0;
        return static_cast<int>((format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

// A click on a check box and CListCtrl::SetCheck both arrive here, so the parent is notified the
// same way for either.
bool ListCtrlModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    Row& row = m_rows[static_cast<size_t>(index.row())];
    bool checked = value.toInt() == Qt::Checked;
    // Setting the state it already has counts as success but sends nothing, so a parent that
    // repeats the state in its handler starts no endless round.
    if (checked == row.checked) return true;
    row.checked = checked;
    emit dataChanged(index, index);
    // State image 2 means checked and 1 unchecked. The new state goes before the old one, so
    // ticking a box passes image 2 and then image 1.
    if (m_owner)
        NotifyParentNm(m_owner, LVN_ITEMCHANGED, index.row(), INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), INDEXTOSTATEIMAGEMASK(checked ? 1 : 2));
    return true;
}

Qt::ItemFlags ListCtrlModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && (m_exStyle & LVS_EX_CHECKBOXES)) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size())) return QVariant();
    if (role == Qt::DisplayRole) return ToQ(m_columns[static_cast<size_t>(section)].heading);
    return QVariant();
}

// Rows appended at the end are announced to the view in one go.
void ListCtrlModel::Flush() {
    // Cleared first, so an append made while the view takes in the new rows can post another
    // flush.
    m_flushPosted = false;
    const int total = static_cast<int>(m_rows.size());
    // Nothing is left to do if another method flushed in the meantime or the rows were deleted.
    if (total <= m_announced) return;
    // With 100 rows announced and 50 appended, this announces rows 100 to 149. m_announced moves
    // between the begin and end calls, where Qt expects a model's size to change.
    beginInsertRows(QModelIndex(), m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

namespace {
// Null if the widget is missing, is no table view or has another model. Callers take that as "no
// list" and return a failure or empty value.
ListCtrlModel* ModelOf(QWidget* w) {
    auto* t = qobject_cast<QTableView*>(w);
    return t ? dynamic_cast<ListCtrlModel*>(t->model()) : nullptr;
}
}  // namespace

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return 0;
    DWORD old = m->m_exStyle;
    m->beginResetModel();
    m->Flush();
    m->m_exStyle = style;
    m->endResetModel();
    static_cast<QTableView*>(m_pWidget)->setShowGrid(style & LVS_EX_GRIDLINES);
    return old;
}
DWORD CListCtrl::GetExtendedStyle() const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    return m ? m->m_exStyle : 0;
}

int CListCtrl::InsertColumn(int index, const char* heading, int format, int width) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return -1;
    // Announces waiting rows first, so the view and m_rows agree before the columns move.
    m->Flush();
    int at = index < 0 || index > static_cast<int>(m->m_columns.size()) ? static_cast<int>(m->m_columns.size()) : index;
    m->beginInsertColumns(QModelIndex(), at, at);
    m->m_columns.insert(m->m_columns.begin() + at, ListCtrlModel::Column{CString(heading), format});
    // Texts move along with their columns: cells {a, b} become {a, empty, b} for an insert at 1. A
    // row that ends before the new column stays short and reads as empty there.
    for (auto& row : m->m_rows)
        if (static_cast<int>(row.cells.size()) > at) row.cells.insert(row.cells.begin() + at, CString());
    m->endInsertColumns();
    // A negative width keeps the width the view gives a new column.
    if (width >= 0) static_cast<QTableView*>(m_pWidget)->setColumnWidth(at, width);
    return at;
}

BOOL CListCtrl::DeleteColumn(int index) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_columns.size())) return FALSE;
    m->Flush();
    m->beginRemoveColumns(QModelIndex(), index, index);
    m->m_columns.erase(m->m_columns.begin() + index);
    // Takes out the deleted column's cell so that later texts stay under their headings; a shorter
    // row has none to take out.
    for (auto& row : m->m_rows)
        if (static_cast<int>(row.cells.size()) > index) row.cells.erase(row.cells.begin() + index);
    m->endRemoveColumns();
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    return m ? static_cast<int>(m->m_columns.size()) : 0;
}

// Appending is the cheap path: the row is stored at once and a single queued Flush tells the view
// of a whole run of appends. An insert before an existing row is announced immediately, because it
// shifts rows the view already shows.
int CListCtrl::InsertItem(int index, const char* text) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return -1;
    const int count = static_cast<int>(m->m_rows.size());
    ListCtrlModel::Row row;
    row.cells.reserve(m->m_columns.size());
    row.cells.emplace_back(text ? text : "");
    if (index < 0 || index >= count) {
        m->m_rows.push_back(std::move(row));
        // Only the first append of a run posts a flush; later ones find the flag set and are
        // announced with it.
        if (!m->m_flushPosted) {
            m->m_flushPosted = true;
            QMetaObject::invokeMethod(m, [m] { m->Flush(); }, Qt::QueuedConnection);
        }
        return count;
    }
    // The index may lie among rows the view has not heard of, so those are announced before the
    // insert.
    m->Flush();
    m->beginInsertRows(QModelIndex(), index, index);
    m->m_rows.insert(m->m_rows.begin() + index, std::move(row));
    // The flush made m_announced equal to the row count; counting the new row keeps them equal.
    m->m_announced++;
    m->endInsertRows();
    return index;
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size()) || subItem < 0) return FALSE;
    auto& cells = m->m_rows[static_cast<size_t>(index)].cells;
    // Cells grow on demand: writing sub-item 3 of a row with one cell creates cells 1 to 3, and 1
    // and 2 stay empty.
    if (static_cast<int>(cells.size()) <= subItem) cells.resize(static_cast<size_t>(subItem) + 1);
    cells[static_cast<size_t>(subItem)] = text ? text : "";
    // A row not yet announced needs no signal, as the view reads its text after Flush announces
    // it.
    if (index < m->m_announced) {
        QModelIndex at = m->index(index, subItem);
        emit m->dataChanged(at, at);
    }
    return TRUE;
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size()) || subItem < 0) return CString();
    const auto& cells = m->m_rows[static_cast<size_t>(index)].cells;
    return subItem < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(subItem)] : CString();
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
    m->m_rows[static_cast<size_t>(index)].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    // The 0 for a bad index looks the same as a stored 0.
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return 0;
    return m->m_rows[static_cast<size_t>(index)].data;
}

BOOL CListCtrl::SetCheck(int index, BOOL check) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
    // The model index below must name a row the view knows, so a row just appended is announced
    // first.
    m->Flush();
    return m->setData(m->index(index, 0), check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

BOOL CListCtrl::GetCheck(int index) const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
    return m->m_rows[static_cast<size_t>(index)].checked;
}

int CListCtrl::GetItemCount() const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    return m ? static_cast<int>(m->m_rows.size()) : 0;
}

BOOL CListCtrl::DeleteItem(int index) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
    m->Flush();
    m->beginRemoveRows(QModelIndex(), index, index);
    m->m_rows.erase(m->m_rows.begin() + index);
    // Exact only because of the flush above: with each row announced, the erased one was among
    // those counted.
    m->m_announced--;
    m->endRemoveRows();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return FALSE;
    m->beginResetModel();
    m->m_rows.clear();
    // A flush still in the queue then finds no rows beyond m_announced and does nothing.
    m->m_announced = 0;
    m->endResetModel();
    return TRUE;
}

// start itself is not looked at, so -1 begins at row 0, and passing each result back in walks the
// list until -1. LVNI_SELECTED is the one flag that is tested.
int CListCtrl::GetNextItem(int start, int flags) const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return -1;
    // The selection model knows announced rows only.
    m->Flush();
    const int count = static_cast<int>(m->m_rows.size());
    auto* view = static_cast<QTableView*>(m_pWidget);
    for (int i = start + 1; i < count; ++i) {
        if (!(flags & LVNI_SELECTED)) return i;
        if (view->selectionModel()->isRowSelected(i, QModelIndex())) return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    return view ? static_cast<int>(view->selectionModel()->selectedRows().size()) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
    m->Flush();
    if (mask & LVIS_SELECTED) {
        auto* view = static_cast<QTableView*>(m_pWidget);
        // The index names column 0, but the Rows flag widens the change to the whole row.
        view->selectionModel()->select(m->index(index, 0), (state & LVIS_SELECTED ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                               QItemSelectionModel::Rows);
    }
    // The image number sits in bits 12 to 15: 0x2000 shifted by 12 is 2, checked, while 0x1000
    // gives 1, unchecked.
    if (mask & LVIS_STATEIMAGEMASK) SetCheck(index, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return FALSE;
    // A row just appended can be scrolled to only after the view has been told of it.
    m->Flush();
    static_cast<QTableView*>(m_pWidget)->scrollTo(m->index(index, 0));
    return TRUE;
}

void CListCtrl::SetRedraw(BOOL redraw) {
    if (!m_pWidget) return;
    m_pWidget->setUpdatesEnabled(redraw != FALSE);
    if (redraw) {
        // Shows rows that are still waiting now, without waiting for the queued flush.
        if (ListCtrlModel* m = ModelOf(m_pWidget)) m->Flush();
    }
}

// ---- menus ----

CMenu::~CMenu() {
    // Each item owns its submenu, whose destructor frees the next level in turn. Pointers handed
    // out by GetSubMenu end with this menu.
    for (Item& item : m_items) delete item.popup;
}

// Builds the menu tree from a flat table in which each item gives its level. An unknown id returns
// FALSE and leaves the present items as they are.
BOOL CMenu::LoadMenu(UINT id) {
    const MenuTemplateData* t = FindMenuTemplate(id);
    if (!t) return FALSE;
    for (Item& item : m_items) delete item.popup;
    m_items.clear();
    // stack[n] is the menu that takes items of level n. For levels 0, 1, 1, 0 the first item goes
    // into this menu, the next two into its popup, and the last into this menu again.
    std::vector<CMenu*> stack{this};
    for (size_t i = 0; i < t->itemCount; ++i) {
        const MenuItemData& d = t->items[i];
        if (d.level < 0) continue;  // an item this variant of the menu leaves out
        size_t depth = static_cast<size_t>(d.level) + 1;
        // An item with no open menu at its level is dropped, such as a level 2 item directly after
        // a level 0 one.
        if (depth > stack.size()) continue;
        stack.resize(depth);
        // Looks past items that are left out, so a submenu is made only if the next item kept lies
        // deeper.
        size_t next = i + 1;
        while (next < t->itemCount && t->items[next].level < 0) ++next;
        const bool next_is_child = next < t->itemCount && t->items[next].level > d.level;
        Item item;
        item.id = d.id;
        item.text = d.text ? d.text : "";
        // No id and no text together mark a separator; an item with id 0 and a text is an ordinary
        // entry.
        item.flags = d.id == 0 && item.text.IsEmpty() ? MF_SEPARATOR : MF_STRING;
        if (next_is_child) {
            item.popup = new CMenu();
            item.flags |= MF_POPUP;
        }
        // The stored copy carries the popup pointer and owns it; the stack only borrows it. Popups
        // live on the heap, so m_items may grow without moving them.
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

// The submenu still belongs to this menu and must not be deleted by the caller. Null also means an
// item without one.
CMenu* CMenu::GetSubMenu(int position) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(position)].popup;
}
int CMenu::GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
    const Item& item = m_items[static_cast<size_t>(position)];
    // -1 marks a submenu; 0 is a separator or a position out of range.
    return item.popup ? static_cast<UINT>(-1) : item.id;
}
CString CMenu::GetMenuString(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return CString();
    return m_items[static_cast<size_t>(position)].text;
}
UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    // Searches this menu only, not its submenus, and stops at the first item with the id. The
    // result is the former state, or -1 if no item has it.
    for (Item& item : m_items)
        if (item.id == id) {
            UINT old = item.flags & (MF_GRAYED | MF_DISABLED);
            // Both bits are replaced together, so a value with neither makes the item available
            // again.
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
// Copies the menu into Qt's, going down into submenus by recursion. ids records plain items only,
// since separators and submenu titles are never the user's choice.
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
            // "Copy\tCtrl+C" becomes the text Copy with the shortcut Ctrl+C. The shortcut must be
            // taken out first, because the second step cuts it off.
            if (tab >= 0) shortcut = text.mid(tab + 1), text = text.left(tab);
            QAction* a = target->addAction(text);
            if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // Must come before setChecked, which Qt ignores on an action that is not checkable.
            a->setCheckable(item.flags & MF_CHECKED);
            a->setChecked(item.flags & MF_CHECKED);
            ids[a] = item.id;
        }
    }
}
}  // namespace

// An id of 0 means nothing was chosen. With TPM_RETURNCMD the id is the result and no message is
// sent; otherwise WM_COMMAND is posted, so the owner handles it after this call has returned.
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

// ---- file choosers ----

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags, const char* filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_strDefExt(defaultExt), m_strPathName(fileName), m_dwFlags(flags), m_strFilter(filter),
      m_pParent(parent) {}

CString CFileDialog::GetFileName() const {
    // The later of the two kinds of slash counts: "a/b\c.txt" has them at 1 and 3, so the name
    // starts at 4. Without a slash both searches give -1 and the whole path is the name.
    int slash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    return m_strPathName.Mid(slash + 1);
}

INT_PTR CFileDialog::DoModal() {
    if (FileDialogHook hook = CurrentFileDialogHook()) {
        // The hook works on a copy, so a cancelled choice leaves m_strPathName unchanged. Its
        // second argument is false for a file; BrowseForFolderDialog passes true there.
        CString path = m_strPathName;
        int result = hook(m_bOpenFileDialog != FALSE, false, path);
        if (result == IDOK) m_strPathName = path;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    // "Name (*.x)|*.x|All (*.*)|*.*|" becomes Qt's "Name (*.x);;All (*)".
    QStringList parts = ToQ(m_strFilter).split('|');
    QStringList filters;
    // Names and patterns alternate. The closing bar leaves an empty last part, which has no
    // partner and is left out by the i + 1 test.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        // Qt separates patterns by spaces, so "*.x;*.y" becomes "*.x *.y".
        pattern.replace(';', ' ').replace("*.*", "*");
        filters << parts[i] + " (" + pattern + ")";
    }
    QWidget* parent = m_pParent ? m_pParent->GetWidget() : nullptr;
    QString title = ToQ(m_strTitle);
    QString path = m_bOpenFileDialog ? QFileDialog::getOpenFileName(parent, title, ToQ(m_strPathName), filters.join(";;"))
                                     : QFileDialog::getSaveFileName(parent, title, ToQ(m_strPathName), filters.join(";;"));
    if (path.isEmpty()) return IDCANCEL;
    m_strPathName = FromQ(path);
    return IDOK;
}

// Writes to folder only on IDOK; after a cancel the caller's value is unchanged.
INT_PTR BrowseForFolderDialog(CWnd* parent, const char* title, const char* startFolder, CString& folder) {
    if (FileDialogHook hook = CurrentFileDialogHook()) {
        CString path(startFolder);
        int result = hook(true, true, path);
        if (result == IDOK) folder = path;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    QString path = QFileDialog::getExistingDirectory(parent ? parent->GetWidget() : nullptr, ToQ(title), ToQ(startFolder));
    if (path.isEmpty()) return IDCANCEL;
    folder = FromQ(path);
    return IDOK;
}

// ---- drawing ----

namespace {
QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// Lays a LOGFONT over a base font. An empty face name or a height of 0 keeps the base's own, while
// weight, italic and underline are set in any case.
QFont ToQFont(const LOGFONT& lf, QFont base) {
    if (lf.lfFaceName[0]) base.setFamily(QString::fromUtf8(lf.lfFaceName));
    // The sign is dropped, so -12 and 12 both give 12 pixels.
    if (lf.lfHeight != 0) base.setPixelSize(std::abs(static_cast<int>(lf.lfHeight)));
    base.setWeight(lf.lfWeight >= 700 ? QFont::Bold : lf.lfWeight >= 600 ? QFont::DemiBold : lf.lfWeight >= 500 ? QFont::Medium : QFont::Normal);
    base.setItalic(lf.lfItalic != 0);
    base.setUnderline(lf.lfUnderline != 0);
    return base;
}
}  // namespace

QFont QFontFromLogFont(const LOGFONT& font, const QFont& base) { return ToQFont(font, base); }

COLORREF GetSysColor(int index) {
    // The palette belongs to the QApplication, so one must exist even if a colour is asked for
    // before the first window.
    EnsureUiApplication();
    QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_BTNFACE: c = p.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = p.color(QPalette::Mid); break;
    case COLOR_GRAYTEXT: c = p.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNTEXT: c = p.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: c = p.color(QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = p.color(QPalette::Shadow); break;
    case COLOR_WINDOW: c = p.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = p.color(QPalette::Text); break;
    case COLOR_HIGHLIGHT: c = p.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = p.color(QPalette::HighlightedText); break;
    default: c = p.color(QPalette::Window); break;
    }
    return RGB(c.red(), c.green(), c.blue());
}

// Only copies the description; the QFont is built when CDC::SelectObject puts it to use. There is
// no system object to free, so DeleteObject just clears the valid flag.
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font) return FALSE;
    m_font = *font;
    m_valid = true;
    return TRUE;
}
BOOL CFont::GetLogFont(LOGFONT* font) const {
    if (!m_valid || !font) return FALSE;
    *font = m_font;
    return TRUE;
}
BOOL CFont::DeleteObject() {
    bool was = m_valid;
    m_valid = false;
    return was;
}

BOOL GetWindowLogFont(const CWnd* wnd, LOGFONT* font) {
    if (!wnd || !wnd->GetWidget() || !font) return FALSE;
    QFont f = wnd->GetWidget()->font();
    *font = LOGFONT{};
    // In a LOGFONT a negative height is the character height. QFontInfo gives pixels even for a
    // font set in points, where QFont::pixelSize returns -1.
    font->lfHeight = -QFontInfo(f).pixelSize();
    font->lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
    font->lfItalic = f.italic();
    font->lfUnderline = f.underline();
    std::string family = f.family().toUtf8().toStdString();
    // Copies at most size - 1 bytes; the struct was zeroed above, so even a name that is too long
    // ends in a null.
    std::strncpy(font->lfFaceName, family.c_str(), sizeof(font->lfFaceName) - 1);
    return TRUE;
}

void SetWindowLogFont(CWnd* wnd, const LOGFONT* font) {
    if (!wnd || !wnd->GetWidget()) return;
    QWidget* w = wnd->GetWidget();
    if (!font) {
        // A null font takes the widget's own font away, so that it follows its parent again.
        w->setFont(QFont());
        w->setAttribute(Qt::WA_SetFont, false);
        return;
    }
    // Starts from the parent's font and not the widget's own, so repeated calls do not build on
    // each other.
    QFont base = w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
    w->setFont(ToQFont(*font, base));
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    m_style = style;
    m_width = width;
    m_colour = colour;
    m_valid = true;
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) {
    std::vector<QPainter*>* painters = CurrentPainters();
    if (!painters->empty()) m_painter = painters->back();
    // LineTo uses m_pen without a test, so there must be a pen from the start; SelectObject keeps
    // it that way by ignoring null.
    m_pen = &m_defaultPen;
    m_wnd = wnd;
    if (auto* p = static_cast<QPainter*>(m_painter); p && wnd && wnd->GetWidget()) p->setFont(wnd->GetWidget()->font());
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = m_pen;
    if (pen) m_pen = pen;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = m_font;
    m_font = font;
    if (auto* p = static_cast<QPainter*>(m_painter); p && font && font->HasFont()) {
        // What the LOGFONT leaves open is taken from the window's font, not from the font selected
        // before.
        QFont base = m_wnd && m_wnd->GetWidget() ? m_wnd->GetWidget()->font() : QApplication::font();
        p->setFont(ToQFont(font->m_font, base));
    }
    return old;
}

POINT CDC::MoveTo(int x, int y) {
    POINT old = m_pos;
    m_pos = POINT{x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    if (auto* p = static_cast<QPainter*>(m_painter)) {
        QPen pen(ToColor(m_pen->m_colour));
        pen.setWidth(m_pen->m_width);
        pen.setCapStyle(Qt::SquareCap);
        p->setPen(pen);
        p->drawLine(m_pos.x, m_pos.y, x, y);
    }
    // The position moves on even without a painter, as LineTo calls in a row each start where the
    // last one ended.
    m_pos = POINT{x, y};
    return TRUE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    if (auto* p = static_cast<QPainter*>(m_painter))
        p->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToColor(colour));
}

void CDC::FrameRect(const RECT& rect, COLORREF colour) {
    if (auto* p = static_cast<QPainter*>(m_painter)) {
        p->setPen(QPen(ToColor(colour), 1));
        p->setBrush(Qt::NoBrush);
        // Qt's outline covers one pixel more than the given width and height, hence the - 1: from
        // left 3 to right 12 the width is 8 and columns 3 to 11 are painted.
        p->drawRect(QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
    }
}

void CDC::DrawFocusRect(const RECT& rect) {
    if (auto* p = static_cast<QPainter*>(m_painter)) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
    }
}

void CDC::SetPixel(int x, int y, COLORREF colour) {
    if (auto* p = static_cast<QPainter*>(m_painter)) {
        p->setPen(QPen(ToColor(colour), 1));
        p->drawPoint(x, y);
    }
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    COLORREF old = m_textColour;
    // Only stored here; DrawText sets the painter's pen itself, because lines and frames change
    // that pen in between.
    m_textColour = colour;
    return old;
}
COLORREF CDC::SetBkColor(COLORREF colour) {
    COLORREF old = m_bkColour;
    m_bkColour = colour;
    return old;
}
int CDC::SetBkMode(int mode) {
    int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

// Returns the text's height in any case. With DT_CALCRECT it draws nothing and moves only the
// right and bottom edges of rect to fit.
int CDC::DrawText(const char* text, RECT* rect, UINT format) {
    auto* p = static_cast<QPainter*>(m_painter);
    // Without a painter the window's font is used, so text can be measured outside painting.
    QFont font = p ? p->font() : (m_wnd && m_wnd->GetWidget() ? m_wnd->GetWidget()->font() : QApplication::font());
    QFontMetrics fm(font);
    QString t = StripMnemonic(ToQ(text));
    QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    // DT_SINGLELINE wins if DT_WORDBREAK is given as well.
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    // Shortened before it is measured, so the bounds and the opaque background fit the text as
    // drawn.
    if (format & DT_END_ELLIPSIS) t = fm.elidedText(t, Qt::ElideRight, r.width());
    QRect bounds = fm.boundingRect(r, flags, t);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    if (p) {
        if (m_bkMode == OPAQUE) p->fillRect(bounds, ToColor(m_bkColour));
        p->setPen(ToColor(m_textColour));
        p->drawText(r, flags, t);
    }
    return bounds.height();
}

SIZE CDC::GetTextExtent(const char* text) const {
    auto* p = static_cast<QPainter*>(m_painter);
    QFont font = p ? p->font() : (m_wnd && m_wnd->GetWidget() ? m_wnd->GetWidget()->font() : QApplication::font());
    QFontMetrics fm(font);
    // Measures the text as it is, without the StripMnemonic step of DrawText.
    return SIZE{fm.horizontalAdvance(ToQ(text)), fm.height()};
}

void CDC::DrawImage(const CImageObject& image, int x, int y) {
    auto* p = static_cast<QPainter*>(m_painter);
    // RawImage returns an untyped pointer that is read as a QImage, so the cast must match what
    // CImageObject holds.
    if (p && image.IsValid()) p->drawImage(x, y, *static_cast<const QImage*>(image.RawImage()));
}

// ---- cursors ----

void SetWindowCursor(CWnd* wnd, int cursorId) {
    if (!wnd || !wnd->GetWidget()) return;
    wnd->GetWidget()->setCursor(cursorId == IDC_HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

BOOL TrackMouseLeave(CWnd* wnd) {
    if (!wnd || !wnd->GetWidget()) return FALSE;
    // Without tracking, Qt reports mouse moves only while a button is held down.
    wnd->GetWidget()->setMouseTracking(true);
    return TRUE;
}

// ---- colour chooser ----

ColourDialogHook CurrentColourDialogHook();

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_colour(initial), m_dwFlags(flags), m_pParent(parent) {}

// The hook works on a copy and an invalid colour means cancel, so m_colour changes only when IDOK
// is returned.
INT_PTR CColorDialog::DoModal() {
    if (ColourDialogHook hook = CurrentColourDialogHook()) {
        COLORREF colour = m_colour;
        int result = hook(colour);
        if (result == IDOK) m_colour = colour;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    if (lpCustColors)
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToColor(lpCustColors[i]));
    QColor chosen = QColorDialog::getColor(ToColor(m_colour), m_pParent ? m_pParent->GetWidget() : nullptr);
    // Runs before the cancel test, so changes to the 16 custom colours are kept even if no colour
    // is chosen.
    if (lpCustColors)
        for (int i = 0; i < 16; ++i) {
            QColor c = QColorDialog::customColor(i);
            lpCustColors[i] = RGB(c.red(), c.green(), c.blue());
        }
    if (!chosen.isValid()) return IDCANCEL;
    m_colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return IDOK;
}

// ---- rich-text browser ----

void CHtmlBrowser::Navigate(const char* path) {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    if (!b) return;
    QString file = ToQ(path);
    file.replace('\\', '/');
    // Stored on the widget before the file is looked for, so GetLocationURL names the requested
    // page even when the error page is shown.
    b->setProperty("tvloLocation", file);
    if (QFileInfo::exists(file)) {
        b->setSource(QUrl::fromLocalFile(file));
    } else {
        // The path is escaped so that a character such as & or < in it shows as text.
        b->setHtml("<h3>The page cannot be displayed</h3><p>The file " + file.toHtmlEscaped() + " was not found.</p>");
    }
}

CString CHtmlBrowser::GetLocationURL() const { return m_pWidget ? FromQ(m_pWidget->property("tvloLocation").toString()) : CString(); }

// Gives the page without its markup, so after a missing file it returns the text of the error
// page.
CString CHtmlBrowser::GetPageText() const {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    return b ? FromQ(b->toPlainText()) : CString();
}
