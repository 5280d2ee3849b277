// The table model of a report-view list control: its rows, and the notices that
// tell the view of them in blocks.
#include "platform/ui/ListCtrlModel.h"

#include <QBrush>
#include <QImage>

#include <algorithm>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiInternal.h"

// Serves a Qt table view from a deque of rows and holds back its notices, so that a burst of
// changes reaches the view as few blocks. Items count every row in m_rows, while view rows leave
// out the pending block; ItemOfRow and RowOfItem convert between the two. InsertRow widens the
// pending block, NoteChanged widens one changed rectangle, and both post a Flush to the event
// loop. Calls that remove a row or change the columns flush first, so that both numberings agree;
// clearing and reordering drop the pending state inside a model reset instead.
ListCtrlModel::~ListCtrlModel() {
    for (CListCtrl* control : m_users) control->ForgetModel();
}

void ListCtrlModel::RemoveUser(CListCtrl* control) { std::erase(m_users, control); }

QVariant ListCtrlModel::data(const QModelIndex& index, int role) const {
    // The limit is rowCount, not ItemCount: rows of the pending block have no view row until Flush
    // announces them.
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const Row& row = RowAt(ItemOfRow(index.row()));
    const size_t column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view text = row.cells.Text(static_cast<int>(column));
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::CheckStateRole:
        // An invalid QVariant makes the view draw no check box at all, which differs from
        // Qt::Unchecked, an empty box.
        if (column == 0 && (m_exStyle & LVS_EX_CHECKBOXES)) return row.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::DecorationRole:
        if (column == 0 && m_images) {
            if (const QImage* image = m_images->ImageAt(row.image)) return *image;
        }
        return QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const bool back = role == Qt::BackgroundRole;
        // A cell's swatch is drawn in one colour, over everything else.
        if (const COLORREF swatch = row.CellColour(column); swatch != CLR_NONE)
            return QVariant(QBrush(ToQColor(swatch)));
        // Later choices override earlier ones: the row's colour, then the column's, then the sort
        // colour. CLR_NONE at a step keeps what was there, so a sorted column with only a sort
        // background still takes its text colour from the column or row.
        COLORREF colour = back ? row.background : row.text;
        if (column < m_columns.size()) {
            const COLORREF own = back ? m_columns[column].background : m_columns[column].text;
            if (own != CLR_NONE) colour = own;
        }
        if (static_cast<int>(column) == m_sortColumn) {
            const COLORREF sorted = back ? m_sortBackground : m_sortText;
            if (sorted != CLR_NONE) colour = sorted;
        }
        return colour == CLR_NONE ? QVariant() : QVariant(QBrush(ToQColor(colour)));
    }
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
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    // A click in the view goes through SetCheck like a call from the program, so the checked count
    // and the owner's notice stay the same for both. A partly checked value counts as unchecked.
    return SetCheck(ItemOfRow(index.row()), value.toInt() == Qt::Checked);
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

// A row inserted next to or inside the block not yet shown joins it, so rows
// added one by one at the top or the end reach the view as one block.
int ListCtrlModel::InsertItem(int index, const char* text) { return InsertRow(index, NewRow(text)); }

ListCtrlModel::Row ListCtrlModel::NewRow(const char* text) const {
    Row row;
    // Every column's text in its place, with room for the texts set after: as
    // much as the last row's texts take, since rows are mostly alike.
    const int columns = std::max(static_cast<int>(m_columns.size()), 1);
    const std::string_view first = text ? text : "";
    size_t room = 16 * static_cast<size_t>(columns);
    if (!m_rows.empty()) room = std::max(room, m_rows.back().cells.TextBytes());
    row.cells.AssignWithRoom(
        columns, [&](int c) { return c == 0 ? first : std::string_view(); }, room);
    return row;
}

int ListCtrlModel::InsertRow(int index, Row&& row) {
    const int count = ItemCount();
    const int at = index < 0 || index > count ? count : index;
    // An index from m_pendingAt to m_pendingAt + m_pendingCount, both ends included, touches the
    // block. With a block of 3 at 5, inserting at 5 to 8 joins it, while 4 or 9 flushes it first,
    // because only one contiguous block can be held. This must run before m_rows grows, or
    // rowCount would be wrong during the notice.
    if (m_pendingCount > 0 && (at < m_pendingAt || at > m_pendingAt + m_pendingCount)) Flush();
    if (m_pendingCount == 0) m_pendingAt = at;
    if (row.checked) ++m_checkedCount;
    if (at == count) m_rows.push_back(std::move(row));
    else m_rows.insert(m_rows.begin() + at, std::move(row));
    ++m_pendingCount;
    PostFlush();
    return at;
}

bool ListCtrlModel::SetItemText(int item, int column, const char* text) {
    if (!IsItem(item) || column < 0) return false;
    RowAt(item).cells.Set(column, text ? text : "");
    // An item still in the pending block has row -1 and needs no change notice: the view reads its
    // text when the block is announced.
    if (int row = RowOfItem(item); row >= 0) NoteChanged(row, column);
    return true;
}

bool ListCtrlModel::SetCheck(int item, bool checked) {
    if (!IsItem(item)) return false;
    Row& row = RowAt(item);
    // An unchanged state succeeds without a notice, so the parent hears only of real changes and
    // m_checkedCount is not counted twice.
    if (checked == row.checked) return true;
    row.checked = checked;
    m_checkedCount += checked ? 1 : -1;
    if (int shown = RowOfItem(item); shown >= 0) NoteChanged(shown, 0);
    // State image 1 is the empty box and 2 the checked one, shifted into bits 12 and up: checking
    // an item passes 0x2000, then 0x1000.
    if (m_owner)
        NotifyParentNm(m_owner, LVN_ITEMCHANGED, item, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1),
                       INDEXTOSTATEIMAGEMASK(checked ? 1 : 2));
    return true;
}

bool ListCtrlModel::SetImage(int item, int image) {
    if (!IsItem(item)) return false;
    Row& row = RowAt(item);
    if (row.image == image) return true;
    row.image = image;
    if (int shown = RowOfItem(item); shown >= 0) NoteChanged(shown, 0);
    return true;
}

bool ListCtrlModel::SetColumnColours(int column, COLORREF text, COLORREF background) {
    if (column < 0 || column >= columnCount()) return false;
    m_columns[static_cast<size_t>(column)].text = text;
    m_columns[static_cast<size_t>(column)].background = background;
    // Sent at once rather than through NoteChanged, and only for rows the view knows. With no rows
    // there is no valid index to send.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
    return true;
}

void ListCtrlModel::SetSortColours(int column, COLORREF text, COLORREF background) {
    const int before = m_sortColumn;
    m_sortColumn = column;
    m_sortText = text;
    m_sortBackground = background;
    // The column that loses the sort colours must be redrawn as well as the one that gains them;
    // -1 on either side is passed over.
    for (int c : {before, column})
        if (c >= 0 && c < columnCount() && rowCount() > 0) emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

bool ListCtrlModel::SetCellColour(int item, int column, COLORREF colour) {
    if (!IsItem(item) || column < 0) return false;
    Row& row = RowAt(item);
    if (!row.cellColours) row.cellColours = std::make_unique<std::vector<COLORREF>>();
    // The list grows only as far as the column needs, the gap filled with CLR_NONE: a first swatch
    // in column 3 makes four entries, of which three are none.
    if (row.cellColours->size() <= static_cast<size_t>(column)) row.cellColours->resize(column + 1, CLR_NONE);
    (*row.cellColours)[column] = colour;
    if (int shown = RowOfItem(item); shown >= 0) NoteChanged(shown, column);
    return true;
}

bool ListCtrlModel::SetRowColours(int item, COLORREF text, COLORREF background) {
    if (!IsItem(item)) return false;
    Row& row = RowAt(item);
    if (row.text == text && row.background == background) return true;
    row.text = text;
    row.background = background;
    if (int shown = RowOfItem(item); shown >= 0) {
        // Noting the first and the last column stretches the changed rectangle over the whole row.
        NoteChanged(shown, 0);
        NoteChanged(shown, std::max(columnCount() - 1, 0));
    }
    return true;
}

void ListCtrlModel::SetImages(CImageList* images) {
    if (m_images == images) return;
    m_images = images;
    // Announces pending rows first, so that the notice below covers every item.
    Flush();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

bool ListCtrlModel::DeleteItem(int item) {
    if (!IsItem(item)) return false;
    // After the flush no block is pending, so the item number is also the view row that
    // beginRemoveRows expects.
    Flush();
    beginRemoveRows(QModelIndex(), item, item);
    if (RowAt(item).checked) --m_checkedCount;
    m_rows.erase(m_rows.begin() + item);
    endRemoveRows();
    return true;
}

void ListCtrlModel::DeleteAllItems(bool keepStorage) {
    beginResetModel();
    // The swap hands the current rows to m_spare; the clear that follows then frees the earlier
    // spare rows. TakeSpareCells later gives out their cells.
    if (keepStorage) m_spare.swap(m_rows);
    m_rows.clear();
    m_checkedCount = 0;
    // The pending count must go with the rows, since rowCount subtracts it from ItemCount and
    // would turn negative.
    m_pendingAt = m_pendingCount = 0;
    m_changedTop = -1;
    endResetModel();
}

bool ListCtrlModel::ReorderRows(const std::vector<int>& order) {
    const int count = ItemCount();
    if (static_cast<int>(order.size()) != count) return false;
    // The right length, no number out of range and none repeated together prove that each item
    // occurs once. Everything is checked before the first move, so a refused order leaves the rows
    // whole. An order of {2, 0, 1} puts old item 2 first.
    std::vector<char> seen(static_cast<size_t>(count), 0);
    for (int item : order) {
        if (item < 0 || item >= count || seen[static_cast<size_t>(item)]) return false;
        seen[static_cast<size_t>(item)] = 1;
    }
    beginResetModel();
    Rows moved;
    for (int item : order) moved.push_back(std::move(RowAt(item)));
    m_rows.swap(moved);
    // The reset makes the view read all rows afresh, so pending rows become visible with it and
    // need no insert notice of their own.
    m_pendingAt = m_pendingCount = 0;
    m_changedTop = -1;
    endResetModel();
    return true;
}

PackedTexts ListCtrlModel::TakeSpareCells() {
    if (m_spare.empty()) return PackedTexts();
    // In the order the rows were made, which is the order their memory lies in.
    PackedTexts cells = std::move(m_spare.front().cells);
    m_spare.pop_front();
    return cells;
}

int ListCtrlModel::InsertColumn(int index, const char* heading, int format) {
    Flush();
    const int count = static_cast<int>(m_columns.size());
    const int at = index < 0 || index > count ? count : index;
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(m_columns.begin() + at, Column{CString(heading), format});
    // Each row's texts open a gap at the same place, which keeps texts and columns lined up; this
    // has to happen between the begin and end notices.
    for (auto& row : m_rows) row.cells.Insert(at);
    endInsertColumns();
    return at;
}

bool ListCtrlModel::DeleteColumn(int index) {
    if (index < 0 || index >= static_cast<int>(m_columns.size())) return false;
    Flush();
    beginRemoveColumns(QModelIndex(), index, index);
    m_columns.erase(m_columns.begin() + index);
    for (auto& row : m_rows) row.cells.Erase(index);
    endRemoveColumns();
    return true;
}

DWORD ListCtrlModel::SetExtendedStyle(DWORD style) {
    const DWORD old = m_exStyle;
    Flush();
    // The check box style alters both data and flags in column 0, so the view is made to read
    // everything again.
    beginResetModel();
    m_exStyle = style;
    endResetModel();
    return old;
}

void ListCtrlModel::Flush() {
    if (m_changedTop >= 0) {
        // SetItemText and SetCellColour accept columns past the last one. With 3 columns, a change
        // in column 5 alone gives right 2 and left 5, and no notice is sent.
        const int right = std::min(m_changedRight, columnCount() - 1);
        const int top = m_changedTop;
        // Cleared before the signal, so that a change made by a receiver starts a new rectangle.
        // The rectangle goes out before the insert notice because its rows were numbered without
        // the pending block.
        m_changedTop = -1;
        if (m_changedLeft <= right) emit dataChanged(index(top, m_changedLeft), index(m_changedBottom, right));
    }
    if (m_pendingCount > 0) {
        beginInsertRows(QModelIndex(), m_pendingAt, m_pendingAt + m_pendingCount - 1);
        // rowCount must give the old number at beginInsertRows and the new one at endInsertRows;
        // clearing the count between them does this, as the rows are already in m_rows.
        m_pendingCount = 0;
        endInsertRows();
    }
}

void ListCtrlModel::NoteChanged(int row, int column) {
    if (m_changedTop < 0) {
        m_changedTop = m_changedBottom = row;
        m_changedLeft = m_changedRight = column;
    } else {
        // The rectangle is the bounding box of all changes: cells (2, 0) and (9, 3) give rows 2 to
        // 9 and columns 0 to 3, including cells that did not change.
        m_changedTop = std::min(m_changedTop, row);
        m_changedBottom = std::max(m_changedBottom, row);
        m_changedLeft = std::min(m_changedLeft, column);
        m_changedRight = std::max(m_changedRight, column);
    }
    PostFlush();
}

void ListCtrlModel::PostFlush() {
    if (m_flushPosted) return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before Flush, so that changes made while it runs can post another. A direct
            // Flush leaves the posted one queued, which then may find nothing to do.
            m_flushPosted = false;
            Flush();
        },
        Qt::QueuedConnection);
}
