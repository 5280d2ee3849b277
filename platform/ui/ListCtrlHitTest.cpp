// The list control's hit test over the table view's cells and the style's
// parts of a cell (check box, image, text), and the rectangle of a cell.
#include "platform/ui/ListCtrlHitTest.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

#include "platform/ui/ListCtrlModel.h"

// Translates between points or rectangles in the control's coordinates and the cells of the table
// view. The hit test goes from a point to a cell and then to the part of it that was hit;
// GetSubItemRect goes from a cell to its rectangle. Both flush the model before they ask the view,
// and both fill a style option from the cell's check and decoration data, so that the style says
// where the parts lie. The options must describe the cell alike in both, or their answers would
// not agree.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    if (!info) return -1;
    info->flags = LVHT_NOWHERE;
    info->iItem = info->iSubItem = -1;
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    ListCtrlModel* model = Model();
    if (!view || !model) return -1;
    model->Flush();
    // The control's coordinates include the headings, the viewport's begin below them: under a
    // heading 24 high, y 30 becomes 6. A point on the headings comes out negative and is turned
    // away by the next test.
    const QPoint at = view->viewport()->mapFrom(view, QPoint(info->pt.x, info->pt.y));
    if (!view->viewport()->rect().contains(at)) return -1;
    const QModelIndex index = view->indexAt(at);
    if (!index.isValid()) return -1;
    info->iItem = index.row();
    info->iSubItem = index.column();
    info->flags = LVHT_ONITEMLABEL;

    // The parts of the cell as the style lays them out.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    option.showDecorationSelected = true;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid() && !decoration.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
    QStyle* style = view->style() ? view->style() : QApplication::style();
    const bool hasImage = (option.features & QStyleOptionViewItem::HasDecoration) != 0;
    const QRect image = hasImage ? style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, view) : QRect();
    if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
        // The check box with the margins up to the image, or its own right margin.
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        // With the check box ending at 17 and the image starting at 22, x 20 still counts as the
        // check box; without an image the zone ends after 17.
        const int end = hasImage ? image.left() : check.right() + 1;
        if (at.x() < end) info->flags = LVHT_ONITEMSTATEICON;
    }
    // A check box hit is not overruled, and whatever is neither box nor image stays a label hit,
    // including the blank space beside the text.
    if (info->flags == LVHT_ONITEMLABEL && hasImage && at.x() >= image.left() && at.x() <= image.right())
        info->flags = LVHT_ONITEMICON;
    return info->iItem;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
    auto* view = qobject_cast<QTableView*>(m_pWidget);
    ListCtrlModel* model = Model();
    if (!view || !model) return FALSE;
    model->Flush();
    const QModelIndex index = model->index(item, subItem);
    if (!index.isValid()) return FALSE;
    QRect cell = view->visualRect(index);
    if (area == LVIR_LABEL) {
        // The text part: after the check box and the image of the first column.
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = cell;
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
        option.features = QStyleOptionViewItem::HasDisplay;
        if (index.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (decoration.isValid() && !decoration.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
        QStyle* style = view->style() ? view->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // Only the left edge moves, and never out to the left of the cell; the right edge stays
        // the cell's, however short the text is.
        if (text.isValid()) cell.setLeft(std::max(cell.left(), text.left()));
    }
    const QPoint topLeft = view->viewport()->mapTo(view, cell.topLeft());
    // Right and bottom lie one past the last pixel: left 10 and width 50 give right 60, where
    // QRect::right() would say 59.
    rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + cell.width(), topLeft.y() + cell.height());
    return TRUE;
}
