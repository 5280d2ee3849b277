// The report-view list control: its table model and the CListCtrl operations on it.
#include "platform/ui/ListCtrl.h"

#include <QTableView>

#include "platform/ui/ListCtrlModel.h"
#include "platform/ui/UiInternal.h"

QVariant ListCtrlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return QVariant();
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    const size_t column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole: return column < row.cells.size() ? ToQ(row.cells[column]) : QString();
    case Qt::CheckStateRole:
        if (column == 0 && (m_exStyle & LVS_EX_CHECKBOXES)) return row.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole: {
        int format = column < m_columns.size() ? m_columns[column].format : 0;
        return static_cast<int>((format == LVCFMT_RIGHT    ? Qt::AlignRight
                                 : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft) |
                                Qt::AlignVCenter);
    }
    default: return QVariant();
    }
}

bool ListCtrlModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    Row& row = m_rows[static_cast<size_t>(index.row())];
    bool checked = value.toInt() == Qt::Checked;
    if (checked == row.checked) return true;
    row.checked = checked;
    emit dataChanged(index, index);
    if (m_owner)
        NotifyParentNm(m_owner, LVN_ITEMCHANGED, index.row(), INDEXTOSTATEIMAGEMASK(checked ? 2 : 1),
                       INDEXTOSTATEIMAGEMASK(checked ? 1 : 2));
    return true;
}

Qt::ItemFlags ListCtrlModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && (m_exStyle & LVS_EX_CHECKBOXES)) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size()))
        return QVariant();
    if (role == Qt::DisplayRole) return ToQ(m_columns[static_cast<size_t>(section)].heading);
    return QVariant();
}

// Rows appended at the end are announced to the view in one go.
void ListCtrlModel::Flush() {
    m_flushPosted = false;
    const int total = static_cast<int>(m_rows.size());
    if (total <= m_announced) return;
    beginInsertRows(QModelIndex(), m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

namespace {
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
    m->Flush();
    int at = index < 0 || index > static_cast<int>(m->m_columns.size()) ? static_cast<int>(m->m_columns.size()) : index;
    m->beginInsertColumns(QModelIndex(), at, at);
    m->m_columns.insert(m->m_columns.begin() + at, ListCtrlModel::Column{CString(heading), format});
    for (auto& row : m->m_rows)
        if (static_cast<int>(row.cells.size()) > at) row.cells.insert(row.cells.begin() + at, CString());
    m->endInsertColumns();
    if (width >= 0) static_cast<QTableView*>(m_pWidget)->setColumnWidth(at, width);
    return at;
}

BOOL CListCtrl::DeleteColumn(int index) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_columns.size())) return FALSE;
    m->Flush();
    m->beginRemoveColumns(QModelIndex(), index, index);
    m->m_columns.erase(m->m_columns.begin() + index);
    for (auto& row : m->m_rows)
        if (static_cast<int>(row.cells.size()) > index) row.cells.erase(row.cells.begin() + index);
    m->endRemoveColumns();
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    return m ? static_cast<int>(m->m_columns.size()) : 0;
}

int CListCtrl::InsertItem(int index, const char* text) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return -1;
    const int count = static_cast<int>(m->m_rows.size());
    ListCtrlModel::Row row;
    row.cells.reserve(m->m_columns.size());
    row.cells.emplace_back(text ? text : "");
    if (index < 0 || index >= count) {
        m->m_rows.push_back(std::move(row));
        if (!m->m_flushPosted) {
            m->m_flushPosted = true;
            QMetaObject::invokeMethod(
                m, [m] { m->Flush(); }, Qt::QueuedConnection);
        }
        return count;
    }
    m->Flush();
    m->beginInsertRows(QModelIndex(), index, index);
    m->m_rows.insert(m->m_rows.begin() + index, std::move(row));
    m->m_announced++;
    m->endInsertRows();
    return index;
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size()) || subItem < 0) return FALSE;
    auto& cells = m->m_rows[static_cast<size_t>(index)].cells;
    if (static_cast<int>(cells.size()) <= subItem) cells.resize(static_cast<size_t>(subItem) + 1);
    cells[static_cast<size_t>(subItem)] = text ? text : "";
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
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return 0;
    return m->m_rows[static_cast<size_t>(index)].data;
}

BOOL CListCtrl::SetCheck(int index, BOOL check) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m || index < 0 || index >= static_cast<int>(m->m_rows.size())) return FALSE;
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
    m->m_announced--;
    m->endRemoveRows();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return FALSE;
    m->beginResetModel();
    m->m_rows.clear();
    m->m_announced = 0;
    m->endResetModel();
    return TRUE;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return -1;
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
        view->selectionModel()->select(
            m->index(index, 0), (state & LVIS_SELECTED ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
    }
    if (mask & LVIS_STATEIMAGEMASK) SetCheck(index, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    ListCtrlModel* m = ModelOf(m_pWidget);
    if (!m) return FALSE;
    m->Flush();
    static_cast<QTableView*>(m_pWidget)->scrollTo(m->index(index, 0));
    return TRUE;
}

void CListCtrl::SetRedraw(BOOL redraw) {
    if (!m_pWidget) return;
    m_pWidget->setUpdatesEnabled(redraw != FALSE);
    if (redraw) {
        if (ListCtrlModel* m = ModelOf(m_pWidget)) m->Flush();
    }
}
