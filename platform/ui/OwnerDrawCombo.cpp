// Owner-drawn combo boxes drawn through DrawItem, the installed font faces and text measuring.
#include "platform/ui/OwnerDrawCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cstring>

#include "platform/ui/UiInternal.h"

namespace {

// Combo boxes here are Qt widgets whose pixels come from the DrawItem of the window that wraps
// them. EnableOwnerDraw puts a delegate on the list and an event filter on the combo box and its
// popup; both paint through DrawThroughOwner, which lends the current Qt painter to a CPaintDC.
// The dropped width lives as a dynamic property on the widget, written by SetDroppedWidth and
// applied by the filter as the popup shows. The remaining functions list font families and measure
// text with Qt's metrics, and need the application object first.
const char* kDroppedWidth = "tvloDroppedWidth";

CWnd* Owner(QComboBox* combo) { return WndFromWidget(combo); }

// Runs DrawItem of the control with a painter on the given rectangle.
void DrawThroughOwner(QComboBox* combo, QPainter* painter, const QRect& rect, int item, UINT state) {
    CWnd* wnd = Owner(combo);
    if (!wnd) return;
    // The painter must be on the stack for the whole life of the CPaintDC, so the inner block
    // destroys the dc before the painter is popped.
    CurrentPainters()->push_back(painter);
    {
        CPaintDC dc(wnd);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
        // Without a selection item is -1, which reaches DrawItem as itemID 0xFFFFFFFF with
        // itemData 0, so a DrawItem override has to expect it.
        draw.itemID = static_cast<UINT>(item);
        draw.itemState = state;
        draw.hwndItem = wnd->m_hWnd;
        draw.pDC = &dc;
        // QRect::right() and bottom() name the last pixel inside, while a RECT ends one past it: a
        // QRect at x 1 that is 98 wide has right() 98 and becomes left 1, right 99.
        draw.rcItem = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        draw.itemData = item >= 0 ? static_cast<DWORD_PTR>(combo->itemData(item).toULongLong()) : 0;
        wnd->DrawItem(&draw);
    }
    CurrentPainters()->pop_back();
}

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(QComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
        // The view goes on using this painter for other rows, so whatever DrawItem changes in pen,
        // font or clipping is undone. The base paint isn't called: background and selection are
        // DrawItem's work too.
        painter->save();
        DrawThroughOwner(m_combo, painter, option.rect, index.row(), state);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Qt's own size is the starting value, so a MeasureItem that sets just the height keeps
        // Qt's width, and the empty base version keeps both.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        auto* wnd = dynamic_cast<COwnerDrawComboBox*>(Owner(m_combo));
        if (!wnd) return size;
        MEASUREITEMSTRUCT measure{ODT_COMBOBOX,
                                  static_cast<UINT>(wnd->GetDlgCtrlID()),
                                  static_cast<UINT>(index.row()),
                                  static_cast<UINT>(size.width()),
                                  static_cast<UINT>(size.height()),
                                  static_cast<DWORD_PTR>(m_combo->itemData(index.row()).toULongLong())};
        wnd->MeasureItem(&measure);
        return QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight));
    }

private:
    QComboBox* m_combo;
};

// Paints the edit part through DrawItem and reports the list opening. The popup
// is known from when the filter was installed: while the combo box is being
// destroyed its popup still sends events here, and the combo box must not be asked.
class OwnerDrawFilter : public QObject {
public:
    explicit OwnerDrawFilter(QComboBox* combo) : QObject(combo), m_combo(combo), m_popup(combo->view()->window()) {}
    // Returning true for the combo box's paint event keeps QComboBox from painting over the
    // result, so its usual frame and arrow don't appear. Other events return false and go their
    // normal way.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_combo && event->type() == QEvent::Paint) {
            QPainter painter(m_combo);
            QRect rect = m_combo->rect();
            painter.fillRect(rect, m_combo->palette().color(QPalette::Base));
            painter.setPen(m_combo->palette().color(QPalette::Mid));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle,
            // hence the -1. The owner then gets the area inside the frame: a 100 by 22 box gives
            // it a RECT of 1, 1, 99, 21.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            UINT state = ODS_COMBOBOXEDIT | (m_combo->hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0);
            DrawThroughOwner(m_combo, &painter, rect.adjusted(1, 1, -1, -1), m_combo->currentIndex(), state);
            return true;
        }
        if (object == m_popup && event->type() == QEvent::Show) {
            // The parent hears of the opening before the width is read, so a width set while it
            // handles CBN_DROPDOWN already counts for this opening.
            if (CWnd* wnd = Owner(m_combo)) NotifyParent(wnd, CBN_DROPDOWN);
            // A property that was never set reads as 0 and leaves the popup at the size Qt gave
            // it.
            int width = m_combo->property(kDroppedWidth).toInt();
            if (width > 0)
                m_combo->view()->window()->resize(std::max(width, m_combo->width()),
                                                  m_combo->view()->window()->height());
        }
        return false;
    }

private:
    QComboBox* m_combo;
    QObject* m_popup;
};

// The window's font, or the application's when there is no widget, is both the answer for a null
// font and the base a LOGFONT is applied to.
QFont FontOf(const LOGFONT* font, const CWnd* wnd) {
    QFont base = wnd && wnd->GetWidget() ? wnd->GetWidget()->font() : QApplication::font();
    return font ? QFontFromLogFont(*font, base) : base;
}

}  // namespace

void COwnerDrawComboBox::EnableOwnerDraw() {
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    // The property marks the widget as done, so a second call doesn't stack another delegate and
    // filter on it. Before the widget exists the call does nothing.
    if (!combo || combo->property("tvloOwnerDraw").toBool()) return;
    combo->setProperty("tvloOwnerDraw", true);
    // setItemDelegate doesn't take ownership; the delegate and the filter are freed as children of
    // the combo box.
    combo->setItemDelegate(new OwnerDrawDelegate(combo));
    auto* filter = new OwnerDrawFilter(combo);
    combo->installEventFilter(filter);
    combo->view()->window()->installEventFilter(filter);
}

int COwnerDrawComboBox::GetDroppedWidth() const {
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    if (!combo) return CB_ERR;
    int width = combo->property(kDroppedWidth).toInt();
    // The list is never reported narrower than the control: 80 set on a box 120 wide gives 120.
    return width > 0 ? std::max(width, combo->width()) : combo->width();
}

int COwnerDrawComboBox::SetDroppedWidth(UINT width) {
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    if (!combo) return CB_ERR;
    // The width is stored as asked, not raised to the control's, so it is compared afresh if the
    // control is resized later. 0 goes back to the control's own width.
    combo->setProperty(kDroppedWidth, static_cast<int>(width));
    return GetDroppedWidth();
}

void EnumerateFontFaces(const std::function<void(const CString& face, DWORD fontType)>& callback) {
    EnsureUiApplication();
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        callback(FromQ(family), QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE);
    }
}

SIZE MeasureTextInFont(const LOGFONT* font, const char* text, const CWnd* wnd) {
    EnsureUiApplication();
    QFontMetrics fm(FontOf(font, wnd));
    // The height is that of the font's line, whatever the text, which is why GetFontLineHeight can
    // measure an empty string.
    return SIZE{fm.horizontalAdvance(ToQ(text)), fm.height()};
}

int GetFontLineHeight(const LOGFONT& font) { return MeasureTextInFont(&font, "").cy; }

void GetDefaultGuiFont(LOGFONT* font) {
    EnsureUiApplication();
    QFont f = QApplication::font();
    *font = LOGFONT{};
    // A negative lfHeight means the character height without internal leading. QFontInfo supplies
    // pixels even for a font set in points, where QFont::pixelSize() would give -1.
    font->lfHeight = -QFontInfo(f).pixelSize();
    font->lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
    // The record was zeroed above, so copying at most one byte less than the field leaves a
    // terminator after a long name.
    std::strncpy(font->lfFaceName, f.family().toUtf8().constData(), sizeof(font->lfFaceName) - 1);
}
