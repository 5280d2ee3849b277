// Drawing over QPainter: system colours, fonts, pens and the device context of a paint event.
#include "platform/ui/Gdi.h"
#include "platform/ui/UiFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/ImageObject.h"
#include "platform/ui/UiInternal.h"

namespace {
// Carries out GDI-style drawing calls with QPainter. A CPaintDC borrows the last painter in the
// list from CurrentPainters, and the CDC methods draw through it; without a painter they draw
// nothing, but state changes and text measuring still work. Fonts and pens are plain descriptions,
// turned into Qt objects when a font is selected or a line is drawn. The device context holds them
// by pointer, so a selected pen must outlive the lines drawn with it.
QFont ToQFont(const LOGFONT& lf, QFont base) {
    // An empty face name keeps the base font's family, and a zero height below keeps its size;
    // weight, italic and underline are replaced in every case.
    if (lf.lfFaceName[0]) base.setFamily(InstalledFamilyFor(QString::fromUtf8(lf.lfFaceName)));
    if (lf.lfHeight != 0) base.setPixelSize(std::abs(static_cast<int>(lf.lfHeight)));
    // Weights snap down to the nearest step listed: 650 gives DemiBold, 499 gives Normal.
    base.setWeight(lf.lfWeight >= 700   ? QFont::Bold
                   : lf.lfWeight >= 600 ? QFont::DemiBold
                   : lf.lfWeight >= 500 ? QFont::Medium
                                        : QFont::Normal);
    base.setItalic(lf.lfItalic != 0);
    base.setUnderline(lf.lfUnderline != 0);
    return base;
}
}  // namespace

QFont QFontFromLogFont(const LOGFONT& font, const QFont& base) { return ToQFont(font, base); }

COLORREF GetSysColor(int index) {
    // The palette belongs to the application object, and a colour may be asked for before any
    // window has been made.
    EnsureUiApplication();
    QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_BTNFACE: c = p.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = p.color(QPalette::Mid); break;
    // Grey text is the ordinary text role taken from the palette's disabled group.
    case COLOR_GRAYTEXT: c = p.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNTEXT: c = p.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: c = p.color(QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = p.color(QPalette::Shadow); break;
    case COLOR_3DLIGHT: c = p.color(QPalette::Midlight); break;
    case COLOR_WINDOW: c = p.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = p.color(QPalette::Text); break;
    case COLOR_HIGHLIGHT: c = p.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = p.color(QPalette::HighlightedText); break;
    // An index without a case of its own gets the window background.
    default: c = p.color(QPalette::Window); break;
    }
    return RGB(c.red(), c.green(), c.blue());
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font) return FALSE;
    // A copy is kept, so the caller's LOGFONT may go away after the call.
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
    // Only the flag is cleared; a second call therefore returns FALSE, and GetLogFont refuses
    // until a new font is created.
    m_valid = false;
    return was;
}

BOOL GetWindowLogFont(const CWnd* wnd, LOGFONT* font) {
    if (!wnd || !wnd->GetWidget() || !font) return FALSE;
    QFont f = wnd->GetWidget()->font();
    *font = LOGFONT{};
    // QFontInfo gives the size in pixels even when the font was set in points, where
    // QFont::pixelSize() would be -1. The minus sign marks a character height.
    font->lfHeight = -QFontInfo(f).pixelSize();
    // Only two weights are reported. Qt counts anything above Medium as bold, so a DemiBold font
    // reads back as 700 and a Medium one as 400.
    font->lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
    font->lfItalic = f.italic();
    font->lfUnderline = f.underline();
    std::string family = f.family().toUtf8().toStdString();
    // The structure was zeroed above and the copy stops at 31 bytes, so the name stays terminated
    // even when it is cut.
    std::strncpy(font->lfFaceName, family.c_str(), sizeof(font->lfFaceName) - 1);
    return TRUE;
}

void SetWindowLogFont(CWnd* wnd, const LOGFONT* font) {
    if (!wnd || !wnd->GetWidget()) return;
    QWidget* w = wnd->GetWidget();
    if (!font) {
        // A default QFont sets no attributes of its own, so the widget inherits its font again.
        w->setFont(QFont());
        w->setAttribute(Qt::WA_SetFont, false);
        return;
    }
    // Starts from the parent's font rather than the widget's own, so a family or size set by an
    // earlier call does not leak into a LOGFONT that leaves it open.
    QFont base = w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
    w->setFont(ToQFont(*font, base));
    // A list's rows are as high as its font.
    if (auto* table = qobject_cast<QTableView*>(w))
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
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
    // With no painter in the list m_painter stays null, and the context can measure but not draw.
    if (!painters->empty()) m_painter = painters->back();
    // LineTo reads the pen without a null check, so one must be selected from the start.
    m_pen = &m_defaultPen;
    m_wnd = wnd;
    if (auto* p = static_cast<QPainter*>(m_painter); p && wnd && wnd->GetWidget()) p->setFont(wnd->GetWidget()->font());
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = m_pen;
    // A null pen is ignored for the same reason: m_pen must stay usable for LineTo.
    if (pen) m_pen = pen;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = m_font;
    m_font = font;
    if (auto* p = static_cast<QPainter*>(m_painter); p && font && font->HasFont()) {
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
        QPen pen(ToQColor(m_pen->m_colour));
        pen.setWidth(m_pen->m_width);
        // Square caps reach half the pen width past each end, so wide horizontal and vertical
        // segments meet without a notch at the corner.
        pen.setCapStyle(Qt::SquareCap);
        p->setPen(pen);
        p->drawLine(m_pos.x, m_pos.y, x, y);
    }
    // The position moves on even without a painter, as a chain of LineTo calls starts each segment
    // where the last one ended.
    m_pos = POINT{x, y};
    return TRUE;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    if (auto* p = static_cast<QPainter*>(m_painter))
        p->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQColor(colour));
}

void CDC::FrameRect(const RECT& rect, COLORREF colour) {
    if (auto* p = static_cast<QPainter*>(m_painter)) {
        p->setPen(QPen(ToQColor(colour), 1));
        p->setBrush(Qt::NoBrush);
        // A one-pixel outline in Qt covers one pixel more than the given width and height. With
        // left 0 and right 10 the width passed is 9, and the outline covers columns 0 to 9.
        p->drawRect(QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
    }
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    auto* p = static_cast<QPainter*>(m_painter);
    if (!p || rect.right <= rect.left || rect.bottom <= rect.top) return;
    // The right and bottom of a RECT lie outside it, so these are the last column and row inside.
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    p->setPen(QPen(ToQColor(topLeft), 1));
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. For 0,0,10,10 the top line covers columns 0 to 8 and the right line
    // fills column 9 from row 0 to 9.
    p->drawLine(l, t, r - 1, t);
    p->drawLine(l, t, l, b - 1);
    p->setPen(QPen(ToQColor(bottomRight), 1));
    p->drawLine(r, t, r, b);
    p->drawLine(l, b, r, b);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags) {
    // Only a request for all four sides is drawn; a partial one returns FALSE and draws nothing.
    if (!rect || (flags & BF_RECT) != BF_RECT) return FALSE;
    CRect r(*rect);
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER) Draw3dRect(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        else Draw3dRect(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // Moves the inner frame inside the outer one; when no outer edge is asked for, the inner
        // frame lies on the rectangle itself.
        r.DeflateRect(1, 1);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_RAISEDINNER) Draw3dRect(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        else Draw3dRect(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    return TRUE;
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
        p->setPen(QPen(ToQColor(colour), 1));
        p->drawPoint(x, y);
    }
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    COLORREF old = m_textColour;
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

int CDC::DrawText(const char* text, RECT* rect, UINT format) {
    auto* p = static_cast<QPainter*>(m_painter);
    // Falls back from the painter's font to the window's and then the application's, so text can
    // be measured outside a paint event.
    QFont font = p ? p->font() : (m_wnd && m_wnd->GetWidget() ? m_wnd->GetWidget()->font() : QApplication::font());
    QFontMetrics fm(font);
    QString t = StripMnemonic(ToQ(text));
    QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    // DT_SINGLELINE wins when DT_WORDBREAK is given too.
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    // Cut before measuring, so the bounds and the returned height belong to the text as shown.
    if (format & DT_END_ELLIPSIS) t = fm.elidedText(t, Qt::ElideRight, r.width());
    QRect bounds = fm.boundingRect(r, flags, t);
    // Measuring keeps the left and top, moves the right and bottom to fit the text, and draws
    // nothing.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    if (p) {
        // An opaque background covers only the bounds of the text, not the whole rectangle.
        if (m_bkMode == OPAQUE) p->fillRect(bounds, ToQColor(m_bkColour));
        p->setPen(ToQColor(m_textColour));
        p->drawText(r, flags, t);
    }
    return bounds.height();
}

SIZE CDC::GetTextExtent(const char* text) const {
    auto* p = static_cast<QPainter*>(m_painter);
    QFont font = p ? p->font() : (m_wnd && m_wnd->GetWidget() ? m_wnd->GetWidget()->font() : QApplication::font());
    QFontMetrics fm(font);
    // Measures the text as given, without the StripMnemonic step of DrawText; the height is the
    // font's, even for an empty text.
    return SIZE{fm.horizontalAdvance(ToQ(text)), fm.height()};
}

void CDC::DrawImage(const CImageObject& image, int x, int y) {
    auto* p = static_cast<QPainter*>(m_painter);
    if (p && image.IsValid()) p->drawImage(x, y, *static_cast<const QImage*>(image.RawImage()));
}
