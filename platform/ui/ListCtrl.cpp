// The report-view list control: the CListCtrl operations on its table model and view.
#include "platform/ui/ListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/ListCtrlModel.h"
#include "platform/ui/UiInternal.h"

// Carries out the list control's calls on two Qt objects reached through m_pWidget. The
// ListCtrlModel holds rows, texts, item data, ticks and colours; the QTableView, with its header
// and selection model, holds widths, selection, focus and scroll position. Methods get the model
// from Model(), and a null there becomes the method's own failure value. Where selection, focus or
// scrolling is addressed by row number, the model's Flush() comes first. Widths go in through
// ScreenWidth and come out through StoredWidth, so callers deal in font-independent units.
void DialogBaseUnits(const QFont& font, int& x, int& y);

namespace {

// The horizontal dialog base unit of the Windows 8-point dialog font, which the
// widths of templates, views and settings were measured in.
constexpr double kWindowsBaseUnitX = 6.0;

// Screen pixels per Windows pixel: the list font's dialog base unit over the Windows one.
double WidthScale(QTableView* view) {
    int x = 0, y = 0;
    DialogBaseUnits(view->font(), x, y);
    // A base unit of 9 gives 1.5, so a stored 100 becomes 150 on screen. The fallback of 1.0
    // covers a font that yields no base unit; StoredWidth divides by this value, so it must not be
    // 0.
    return x > 0 ? x / kWindowsBaseUnitX : 1.0;
}

// What the tick box and the icon take in column 0 before its text.
int Column0Extra(QTableView* view, ListCtrlModel* model) {
    const bool ticks = model->ExtendedStyle() & LVS_EX_CHECKBOXES;
    if (!ticks && !model->Images()) return 0;
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    // Only left edges are read from this layout, so the 400 is just ample room and not the width
    // of a real column.
    opt.rect = QRect(0, 0, 400, view->verticalHeader()->defaultSectionSize());
    opt.font = view->font();
    opt.text = "x";
    opt.features = QStyleOptionViewItem::HasDisplay;
    QStyle* style = view->style();
    // The text's left edge is taken twice with one option, first bare and then with tick box and
    // icon switched on. The difference is what those two push the text by; the style's own text
    // margin is in both and cancels out.
    const int plain = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view).left();
    if (ticks) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (model->Images()) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.decorationSize = QSize(16, 16);
    }
    return std::max(0, style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view).left() - plain);
}

// A stored width on screen: scaled to the font, column 0 with its tick box and
// icon, and never narrower than the heading (0 stays a column out of sight).
int ScreenWidth(QTableView* view, ListCtrlModel* model, int column, int width) {
    if (width <= 0) return 0;
    int screen = static_cast<int>(std::lround(width * WidthScale(view)));
    if (column == 0) screen += Column0Extra(view, model);
    // The heading's minimum makes the trip to the screen and back inexact: at scale 1.5 a stored
    // 40 becomes 60, a heading that needs 75 lifts it to 75, and StoredWidth then answers 50.
    return std::max(screen, view->horizontalHeader()->sectionSizeHint(column));
}

// Undoes ScreenWidth in reverse order: column 0's extra was added after scaling, so it comes off
// before the division. With scale 1.5 and an extra of 20, 170 pixels give (170 - 20) / 1.5 = 100.
// A visible column never comes back as 0, because a stored 0 would put it out of sight when set
// again.
int StoredWidth(QTableView* view, ListCtrlModel* model, int column, int screen) {
    if (screen <= 0) return 0;
    if (column == 0) screen -= Column0Extra(view, model);
    return std::max(1, static_cast<int>(std::lround(screen / WidthScale(view))));
}

}  // namespace

// The model keeps a list of the controls that point to it, to clear their m_model when it goes. A
// control that goes first has to leave that list, or the model would later write into a destroyed
// object.
CListCtrl::~CListCtrl() {
    if (m_model) m_model->RemoveUser(this);
}

// Reached from Model() when m_pWidget is no longer the widget looked up last. The registration
// moves with it: off the old model first, then onto the new one, so this control is entered with
// one model at a time.
ListCtrlModel* CListCtrl::LookUpModel() const {
    if (m_model) m_model->RemoveUser(const_cast<CListCtrl*>(this));
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    // The widget is remembered even when it has no ListCtrlModel, so the null answer is cached
    // too. The model therefore has to be on the view before the first call made through this
    // control.
    m_modelWidget = m_pWidget;
    m_model = view ? dynamic_cast<ListCtrlModel*>(view->model()) : nullptr;
    if (m_model) m_model->AddUser(const_cast<CListCtrl*>(this));
    return m_model;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    ListCtrlModel* m = Model();
    if (!m) return 0;
    DWORD old = m->SetExtendedStyle(style);
    // The grid is the view's to draw, so this bit is passed on here. The static_cast holds because
    // a non-null model means LookUpModel found a QTableView in this same m_pWidget; the other
    // methods rely on the same rule.
    static_cast<QTableView*>(m_pWidget)->setShowGrid(style & LVS_EX_GRIDLINES);
    return old;
}
DWORD CListCtrl::GetExtendedStyle() const {
    ListCtrlModel* m = Model();
    return m ? m->ExtendedStyle() : 0;
}

int CListCtrl::InsertColumn(int index, const char* heading, int format, int width) {
    ListCtrlModel* m = Model();
    if (!m) return -1;
    int at = m->InsertColumn(index, heading, format);
    auto* view = static_cast<QTableView*>(m_pWidget);
    // The width goes to the position the model returned, not to the index asked for. The default
    // of -1 leaves the column at the view's own width, while 0 is a real width and hides the
    // column.
    if (width >= 0) view->setColumnWidth(at, ScreenWidth(view, m, at, width));
    return at;
}

BOOL CListCtrl::DeleteColumn(int index) {
    ListCtrlModel* m = Model();
    return m && m->DeleteColumn(index);
}

int CListCtrl::GetColumnCount() const {
    ListCtrlModel* m = Model();
    return m ? static_cast<int>(m->Columns().size()) : 0;
}

CString CListCtrl::GetColumnHeading(int column) const {
    ListCtrlModel* m = Model();
    if (!m || column < 0 || column >= static_cast<int>(m->Columns().size())) return CString();
    return m->Columns()[static_cast<size_t>(column)].heading;
}

int CListCtrl::InsertItem(int index, const char* text) {
    ListCtrlModel* m = Model();
    return m ? m->InsertItem(index, text) : -1;
}

int CListCtrl::InsertItem(int index, const char* text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

namespace {
// Fills a row that is not in the model yet, so the fields are written directly. The tick travels
// as a state image number in the bits above the low twelve: 0x2000 gives 2 and ticks the row,
// 0x1000 gives 1 and leaves it unticked. Without state image bits in stateMask the tick keeps its
// initial value.
void SetNewRowItem(ListCtrlModel::Row& row, UINT mask, UINT state, UINT stateMask, int image, LPARAM param) {
    if (mask & LVIF_IMAGE) row.image = image;
    if (mask & LVIF_PARAM) row.data = static_cast<DWORD_PTR>(param);
    if ((mask & LVIF_STATE) && (stateMask & LVIS_STATEIMAGEMASK))
        row.checked = ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}
}  // namespace

int CListCtrl::InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image, LPARAM param) {
    ListCtrlModel* m = Model();
    if (!m) return -1;
    // text is looked at only under LVIF_TEXT, so it may be null when the mask leaves that bit out.
    ListCtrlModel::Row row = m->NewRow(mask & LVIF_TEXT ? text : "");
    SetNewRowItem(row, mask, state, stateMask, image, param);
    return m->InsertRow(index, std::move(row));
}

int CListCtrl::InsertItemWithTexts(UINT mask, int index, const std::vector<CString>& texts, UINT state, UINT stateMask,
                                   int image, LPARAM param) {
    ListCtrlModel* m = Model();
    if (!m) return -1;
    ListCtrlModel::Row row;
    row.cells = m->TakeSpareCells();
    const bool first = (mask & LVIF_TEXT) != 0;
    // Without LVIF_TEXT only column 0 is left empty; the texts of the other columns are still
    // taken, as separate SetItemText calls would have set them.
    row.cells.Assign(static_cast<int>(texts.size()), [&](int c) {
        return c == 0 && !first ? std::string_view() : std::string_view(texts[static_cast<size_t>(c)].str());
    });
    SetNewRowItem(row, mask, state, stateMask, image, param);
    return m->InsertRow(index, std::move(row));
}

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask,
                        LPARAM param) {
    ListCtrlModel* m = Model();
    if (!m || !m->IsItem(index) || subItem < 0) return FALSE;
    // The text goes first because it is the step that can refuse: on FALSE from here the image,
    // data and state are still untouched.
    if ((mask & LVIF_TEXT) && !m->SetItemText(index, subItem, text)) return FALSE;
    if (subItem == 0 && (mask & LVIF_IMAGE)) m->SetImage(index, image);
    // Item data and state belong to the whole row, so they are set whatever subItem is; only the
    // image is tied to column 0.
    if (mask & LVIF_PARAM) m->RowAt(index).data = static_cast<DWORD_PTR>(param);
    if (mask & LVIF_STATE) SetItemState(index, state, stateMask);
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
    ListCtrlModel* m = Model();
    if (!item || !m || !m->IsItem(item->iItem) || item->iSubItem < 0) return FALSE;
    const ListCtrlModel::Row& row = m->RowAt(item->iItem);
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        CString text = GetItemText(item->iItem, item->iSubItem);
        // One byte is kept for the terminating null, and the cut then moves back until it no
        // longer splits a UTF-8 character. For the bytes 61 C3 A9 and cchTextMax 3, n starts at 2,
        // the byte there (A9) is a continuation, so n drops to 1 and only 61 is copied.
        size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(item->cchTextMax - 1));
        while (n > 0 && n < static_cast<size_t>(text.GetLength()) && (text[static_cast<int>(n)] & 0xC0) == 0x80) --n;
        memcpy(item->pszText, text.GetString(), n);
        item->pszText[n] = 0;
    }
    if (item->mask & LVIF_IMAGE) item->iImage = item->iSubItem == 0 ? row.image : -1;
    if (item->mask & LVIF_PARAM) item->lParam = static_cast<LPARAM>(row.data);
    if (item->mask & LVIF_STATE) {
        item->state = 0;
        if (item->stateMask & LVIS_STATEIMAGEMASK) item->state |= INDEXTOSTATEIMAGEMASK(row.checked ? 2 : 1);
        // Selection and focus are kept by the view and not in the row, so they are asked for only
        // when stateMask wants them. What comes from the row reference has been read before the
        // Flush.
        if ((item->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)) && m_pWidget) {
            m->Flush();
            auto* view = static_cast<QTableView*>(m_pWidget);
            if ((item->stateMask & LVIS_SELECTED) && view->selectionModel()->isRowSelected(item->iItem, QModelIndex()))
                item->state |= LVIS_SELECTED;
            if ((item->stateMask & LVIS_FOCUSED) && view->selectionModel()->currentIndex().row() == item->iItem)
                item->state |= LVIS_FOCUSED;
        }
    }
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int type) {
    ListCtrlModel* m = Model();
    if (!m || type != LVSIL_SMALL) return nullptr;
    CImageList* old = m->Images();
    m->SetImages(images);
    return old;
}

CImageList* CListCtrl::GetImageList(int type) const {
    ListCtrlModel* m = Model();
    return m && type == LVSIL_SMALL ? m->Images() : nullptr;
}

void CListCtrl::SetRowColor(int index, COLORREF text, COLORREF background, BOOL redraw) {
    ListCtrlModel* m = Model();
    if (!m || !m->SetRowColours(index, text, background)) return;
    // With redraw FALSE no Flush is made here, so a caller that colours many rows can have one at
    // the end instead of one per row.
    if (redraw) m->Flush();
}

BOOL CListCtrl::SetColumnColor(int column, COLORREF text, COLORREF background) {
    ListCtrlModel* m = Model();
    return m && m->SetColumnColours(column, text, background);
}

void CListCtrl::SetSortColor(int column, COLORREF text, COLORREF background) {
    if (ListCtrlModel* m = Model()) m->SetSortColours(column, text, background);
}

void CListCtrl::SetCellColor(int index, int subItem, COLORREF colour) {
    ListCtrlModel* m = Model();
    if (m && m->SetCellColour(index, subItem, colour)) m->Flush();
}

COLORREF CListCtrl::GetCellColor(int index, int subItem) const {
    ListCtrlModel* m = Model();
    if (!m || !m->IsItem(index) || subItem < 0) return CLR_NONE;
    return m->RowAt(index).CellColour(static_cast<size_t>(subItem));
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
    ListCtrlModel* m = Model();
    return m && m->SetItemText(index, subItem, text);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    ListCtrlModel* m = Model();
    if (!m || !m->IsItem(index) || subItem < 0) return CString();
    // The view of the text need not end in a null, so its length is passed along with the pointer.
    const std::string_view text = m->RowAt(index).cells.Text(subItem);
    return CString(text.data(), static_cast<int>(text.size()));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    ListCtrlModel* m = Model();
    if (!m || !m->IsItem(index)) return FALSE;
    m->RowAt(index).data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    ListCtrlModel* m = Model();
    // 0 is the answer both for a missing row and for a row whose data is 0; a caller that must
    // tell them apart has to check the index itself.
    return m && m->IsItem(index) ? m->RowAt(index).data : 0;
}

BOOL CListCtrl::SetCheck(int index, BOOL check) {
    ListCtrlModel* m = Model();
    return m && m->SetCheck(index, check != FALSE);
}

int CListCtrl::GetCheckedCount() const {
    ListCtrlModel* m = Model();
    return m ? m->CheckedCount() : 0;
}

BOOL CListCtrl::GetCheck(int index) const {
    ListCtrlModel* m = Model();
    return m && m->IsItem(index) && m->RowAt(index).checked;
}

int CListCtrl::GetItemCount() const {
    ListCtrlModel* m = Model();
    return m ? m->ItemCount() : 0;
}

BOOL CListCtrl::DeleteItem(int index) {
    ListCtrlModel* m = Model();
    return m && m->DeleteItem(index);
}

BOOL CListCtrl::DeleteAllItems() {
    ListCtrlModel* m = Model();
    if (!m) return FALSE;
    m->DeleteAllItems();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItemsForRefill() {
    ListCtrlModel* m = Model();
    if (!m) return FALSE;
    m->DeleteAllItems(true);
    return TRUE;
}

void CListCtrl::ReleaseSpareRows() {
    if (ListCtrlModel* m = Model()) m->ReleaseSpareRows();
}

// The view's selection and focus go by row number, so both are noted under the old numbers, the
// rows are moved, and both are set again under the new numbers. Reading them after ReorderRows
// would pair old numbers with rows that have already moved.
BOOL CListCtrl::ReorderItems(const std::vector<int>& order) {
    ListCtrlModel* m = Model();
    if (!m) return FALSE;
    m->Flush();
    QItemSelectionModel* selection = static_cast<QTableView*>(m_pWidget)->selectionModel();
    const int count = m->ItemCount();
    std::vector<char> wasSelected(static_cast<size_t>(count), 0);
    for (const QItemSelectionRange& range : selection->selection())
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < count; ++row)
            wasSelected[static_cast<size_t>(row)] = 1;
    const int focused = selection->currentIndex().row();
    // This check also guards the code below, which uses the entries of order as indexes without
    // testing them: it relies on order having count entries, each a valid row.
    if (!m->ReorderRows(order)) return FALSE;
    // The selection again as runs of rows, in one change.
    QItemSelection moved;
    // With order {2, 0, 1} and old rows 0 and 2 selected, new row 0 (old 2) and new row 1 (old 0)
    // are selected and new row 2 (old 1) is not, which makes one run, 0 to 1.
    for (int row = 0; row < count;) {
        if (!wasSelected[static_cast<size_t>(order[static_cast<size_t>(row)])]) {
            ++row;
            continue;
        }
        const int top = row;
        while (row < count && wasSelected[static_cast<size_t>(order[static_cast<size_t>(row)])]) ++row;
        // With no columns the last column would be -1; the lower bound of 0 avoids asking for
        // that.
        moved.select(m->index(top, 0), m->index(row - 1, std::max(m->columnCount() - 1, 0)));
    }
    // Select only adds to what is selected and clears nothing, so the result is right only if
    // ReorderRows leaves no old selection behind.
    if (!moved.isEmpty()) selection->select(moved, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (focused >= 0) {
        // The focused row's new number is the place where its old number stands in order: old row
        // 2 in {2, 0, 1} is now row 0. NoUpdate moves the current row without touching the
        // selection just restored.
        const auto at = std::find(order.begin(), order.end(), focused);
        selection->setCurrentIndex(m->index(static_cast<int>(at - order.begin()), 0), QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    ListCtrlModel* m = Model();
    if (!m) return -1;
    m->Flush();
    const int count = m->ItemCount();
    QItemSelectionModel* selection = static_cast<QTableView*>(m_pWidget)->selectionModel();
    // The focused row is the view's current row.
    const int focused = selection->currentIndex().row();
    // The search begins after start, so -1 begins at row 0, and passing each result back in as
    // start walks through the matches.
    int first = std::max(start + 1, 0);
    if (flags & LVNI_FOCUSED) {
        // With no current row focused is -1, which is below first and ends the search here too.
        if (focused < first || focused >= count) return -1;
        first = focused;
    }
    if (flags & LVNI_SELECTED) {
        // No row before the first selected range past start is selected.
        int top = count;
        // Jumps to the first range that reaches first or beyond, to avoid testing each row of a
        // long list. With ranges 3-5 and 10-12, start 4 gives first 5 and top 5; start 5 gives
        // first 6, skips the first range and gives top 10. With no such range top stays at count
        // and nothing is found.
        for (const QItemSelectionRange& range : selection->selection())
            if (range.bottom() >= first) top = std::min(top, std::max(range.top(), first));
        // With both flags the one candidate is the focused row, so there is no search for a later
        // selected one.
        if (flags & LVNI_FOCUSED) return top == first && selection->isRowSelected(first, QModelIndex()) ? first : -1;
        // Rows are still tested one by one from there, since a range may cover only some of a
        // row's columns and there may be gaps between ranges.
        for (int i = top; i < count; ++i)
            if (selection->isRowSelected(i, QModelIndex())) return i;
        return -1;
    }
    return first < count ? first : -1;
}

int CListCtrl::GetSelectedCount() const {
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    // selectedRows lists a row once, and only when all its columns are selected, so cells selected
    // singly do not count.
    return view ? static_cast<int>(view->selectionModel()->selectedRows().size()) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    ListCtrlModel* m = Model();
    if (!m || !m->IsItem(index)) return FALSE;
    m->Flush();
    if (mask & LVIS_SELECTED) {
        auto* view = static_cast<QTableView*>(m_pWidget);
        // Select and Deselect change this row alone and keep the rest of the selection; the Rows
        // flag widens the one index to all columns.
        view->selectionModel()->select(
            m->index(index, 0), (state & LVIS_SELECTED ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        QItemSelectionModel* selection = static_cast<QTableView*>(m_pWidget)->selectionModel();
        // Taking the focus away acts only when this row has it, so clearing the state on one row
        // cannot drop the focus of another. NoUpdate keeps the selection out of it in both cases.
        if (state & LVIS_FOCUSED) selection->setCurrentIndex(m->index(index, 0), QItemSelectionModel::NoUpdate);
        else if (selection->currentIndex().row() == index)
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_STATEIMAGEMASK) SetCheck(index, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    ListCtrlModel* m = Model();
    if (!m) return FALSE;
    m->Flush();
    static_cast<QTableView*>(m_pWidget)->scrollTo(m->index(index, 0));
    return TRUE;
}

void CListCtrl::SetRedraw(BOOL redraw) {
    if (!m_pWidget) return;
    // This stops painting only; calls that change rows still reach the model meanwhile, and the
    // Flush when redraw comes back on brings the view up to date.
    m_pWidget->setUpdatesEnabled(redraw != FALSE);
    if (redraw) {
        if (ListCtrlModel* m = Model()) m->Flush();
    }
}

int CListCtrl::GetColumnWidth(int column) const {
    // GetColumnCount is 0 without a model, so this test also turns away a widget that is no table
    // before the cast below.
    if (column < 0 || column >= GetColumnCount()) return 0;
    QHeaderView* header = static_cast<QTableView*>(m_pWidget)->horizontalHeader();
    // Finds the visual position of the last column in sight, which is the one that gets stretched.
    // With four columns and the fourth hidden, last goes from 3 to 2.
    int last = header->count() - 1;
    while (last > 0 && header->isSectionHidden(header->logicalIndex(last))) --last;
    auto* view = static_cast<QTableView*>(m_pWidget);
    if (!header->stretchLastSection() || header->visualIndex(column) != last)
        return StoredWidth(view, Model(), column, header->sectionSize(column));
    // The last column is drawn stretched to the edge; its own width is the one it gets back unstretched.
    const QSignalBlocker quiet(header);
    // The stretch is lifted just long enough to read the width. The signals are blocked first, so
    // that no listener takes the two resizes for a change of width.
    header->setStretchLastSection(false);
    const int width = header->sectionSize(column);
    header->setStretchLastSection(true);
    return StoredWidth(view, Model(), column, width);
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    // A width of 0 is accepted and puts the column out of sight; only negative ones are refused.
    if (column < 0 || column >= GetColumnCount() || width < 0) return FALSE;
    auto* view = static_cast<QTableView*>(m_pWidget);
    view->setColumnWidth(column, ScreenWidth(view, Model(), column, width));
    return TRUE;
}

void CListCtrl::SetSortArrow(int column, bool ascending) {
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    if (!view) return;
    QHeaderView* header = view->horizontalHeader();
    const bool shown = column >= 0 && column < GetColumnCount();
    // With signals on, setting the indicator would reach the header's listeners like a click on a
    // heading and could start a sort.
    const QSignalBlocker quiet(header);
    header->setSortIndicatorShown(shown);
    // Set before the loop below, whose size hints have to include the arrow. That loop passes over
    // sections of size 0, which would otherwise come back into sight.
    if (shown) header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The arrow takes room in a heading: no column narrower than its heading with it.
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > 0 && header->sectionSize(c) < header->sectionSizeHint(c))
            header->resizeSection(c, header->sectionSizeHint(c));
}

void CListCtrl::SetSelectionColor(COLORREF background) {
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    if (!view) return;
    QPalette palette = view->palette();
    // The view's own palette may already hold an earlier colour from here, so the way back for
    // CLR_NONE is read from the application's palette for this kind of widget.
    const QPalette standard = QApplication::palette(view);
    // Both groups are set so that the selected rows keep their colour when the window is not the
    // active one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         background == CLR_NONE ? standard.color(group, QPalette::Highlight) : ToQColor(background));
        palette.setColor(group, QPalette::HighlightedText,
                         background == CLR_NONE ? standard.color(group, QPalette::HighlightedText) : QColor(Qt::white));
    }
    view->setPalette(palette);
}

int CListCtrl::GetTopIndex() const {
    ListCtrlModel* m = Model();
    if (!m) return 0;
    m->Flush();
    const int row = static_cast<QTableView*>(m_pWidget)->rowAt(0);
    // rowAt gives -1 when no row lies at the top of the viewport, as in an empty list.
    return row < 0 ? 0 : row;
}

BOOL CListCtrl::SetTopIndex(int index) {
    ListCtrlModel* m = Model();
    if (!m) return FALSE;
    m->Flush();
    // Checked after the Flush, against the row count the view itself works with, because the index
    // is made for the view.
    if (index < 0 || index >= m->rowCount()) return FALSE;
    static_cast<QTableView*>(m_pWidget)->scrollTo(m->index(index, 0), QAbstractItemView::PositionAtTop);
    return TRUE;
}
