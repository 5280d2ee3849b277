// A printing device context that draws pages into a PDF file (the chosen paper,
// 300 dots an inch), for the print jobs that CUPS then prints.
#include "platform/ui/PdfPrintDC.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

#include "platform/ui/ImageObject.h"
#include "platform/ui/UiApp.h"
#include "platform/ui/UiFonts.h"

namespace {
// Pages are drawn with a QPainter on a QPdfWriter, behind calls shaped like a Windows device
// context whose unit is one dot. Paper is chosen first, StartDoc makes the writer, the first
// StartPage begins the painter, and EndDoc or AbortDoc tears both down. Drawing calls do nothing
// without a painter, whereas measuring works at any time, on a stand-by writer of the same
// resolution if need be. Font, background and paper live in State and outlast a document; the
// cached font metrics are dropped whenever the font or the writer changes.
constexpr int kDpi = 300;

QPageSize::PageSizeId PageSizeOf(int paperSize) {
    switch (paperSize) {
    case 1: return QPageSize::Letter;       // DMPAPER_LETTER
    case 5: return QPageSize::Legal;        // DMPAPER_LEGAL
    case 7: return QPageSize::Executive;    // DMPAPER_EXECUTIVE
    case 8: return QPageSize::A3;           // DMPAPER_A3
    case 11: return QPageSize::A5;          // DMPAPER_A5
    case 27: return QPageSize::EnvelopeDL;  // DMPAPER_ENV_DL
    default: return QPageSize::A4;
    }
}

// The red byte is the lowest, as in a COLORREF: 0x336699 gives red 0x99, green 0x66 and blue 0x33.
QColor ColourOf(unsigned long colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The single-line bit wins over word wrap when both are set. For example 0x26 (0x20, 0x4 and 0x2)
// becomes right-aligned, vertically centred, single line.
int QtFlags(unsigned format) {
    int flags = (format & 0x2) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & 0x4) ? Qt::AlignVCenter : Qt::AlignTop;
    if ((format & 0x10) && !(format & 0x20)) flags |= Qt::TextWordWrap;
    if (format & 0x20) flags |= Qt::TextSingleLine;
    return flags;
}
}  // namespace

// The painter is declared after the writer, so it is destroyed first; a QPainter must not outlive
// the device it paints on.
struct CPdfPrintDC::State {
    State() : font(TVLO_UI_FONT_FAMILY) { font.setPointSize(10); }
    QString path;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    int saves = 0;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QSizeF customMillimetres;  // empty: the standard size above
    bool landscape = false;
    QFont font;
    // The metrics of font on the writer, made again after a change of font.
    mutable std::optional<QFontMetrics> metrics;
    bool opaque = true;
    QColor background = Qt::white;
    // Texts are measured on the document's writer, or before the document starts on one of the same resolution.
    mutable std::unique_ptr<QPdfWriter> measureWriter;
    // Font metrics depend on the device's resolution: 10 points are about 42 dots at 300 dpi, so
    // measuring against the screen would give layouts too small for the page. The stand-by writer
    // has no file name and is never painted on.
    QPaintDevice* Device() const {
        if (writer) return writer.get();
        if (!measureWriter) {
            EnsureUiApplication();
            measureWriter = std::make_unique<QPdfWriter>(QString());
            measureWriter->setResolution(kDpi);
        }
        return measureWriter.get();
    }
    const QFontMetrics& Metrics() const {
        // Code that changes font, or creates or drops the writer, has to reset metrics, or texts
        // are measured with the old values.
        if (!metrics) metrics.emplace(font, Device());
        return *metrics;
    }
    QPageSize Page() const {
        // ExactMatch keeps a label's own size instead of letting Qt snap it to a standard size
        // that is nearly the same.
        return customMillimetres.isEmpty() ? QPageSize(pageSize)
                                           : QPageSize(customMillimetres, QPageSize::Millimeter, QString(),
                                                       QPageSize::ExactMatch);
    }
    QSizeF PageMillimetres() const {
        const QSizeF mm = Page().size(QPageSize::Millimeter);
        return landscape ? mm.transposed() : mm;
    }
};

CPdfPrintDC::CPdfPrintDC() : m_state(std::make_unique<State>()) {}
// A document still open when the object goes is given up and its file removed; after EndDoc there
// is no writer, and the finished file stays.
CPdfPrintDC::~CPdfPrintDC() { AbortDoc(); }

// The paper of the PDF itself is fixed by StartDoc, so this belongs before it; GetDeviceCaps
// follows the change at once.
void CPdfPrintDC::SetPaper(int paperSize, bool landscape) {
    m_state->pageSize = PageSizeOf(paperSize);
    m_state->customMillimetres = QSizeF();
    m_state->landscape = landscape;
}

void CPdfPrintDC::SetPaperMillimetres(double width, double height, bool landscape) {
    // A width or height of 0 or less falls back to the standard size last set by SetPaper.
    m_state->customMillimetres = width > 0 && height > 0 ? QSizeF(width, height) : QSizeF();
    m_state->landscape = landscape;
}

// This always returns true: the painter has not begun yet, so a file that can't be written shows
// up as a failing StartPage.
bool CPdfPrintDC::StartDoc(const char* pdfFile, const char* title) {
    EnsureUiApplication();
    m_state->path = QString::fromUtf8(pdfFile);
    m_state->writer = std::make_unique<QPdfWriter>(m_state->path);
    m_state->writer->setResolution(kDpi);
    m_state->writer->setTitle(QString::fromUtf8(title ? title : ""));
    // With no margins the origin is the corner of the paper, in line with the zero offsets of
    // GetDeviceCaps. The layout itself swaps the sides for landscape, so it is given the upright
    // size.
    m_state->writer->setPageLayout(QPageLayout(m_state->Page(),
                                               m_state->landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                               QMarginsF()));
    m_state->metrics.reset();
    m_nPages = 0;
    m_bPageOpen = false;
    return true;
}

bool CPdfPrintDC::StartPage() {
    if (!m_state->writer || m_bPageOpen) return false;
    if (!m_state->painter) {
        m_state->painter = std::make_unique<QPainter>();
        // Beginning the painter already opens page one, so newPage is called just for later pages.
        // On failure the painter is dropped, and a later call tries to begin again.
        if (!m_state->painter->begin(m_state->writer.get())) {
            m_state->painter.reset();
            return false;
        }
        // A new painter starts with the device's default font; a font chosen before the first page
        // is handed over here.
        m_state->painter->setFont(m_state->font);
    } else if (!m_state->writer->newPage()) {
        return false;
    }
    m_bPageOpen = true;
    ++m_nPages;
    return true;
}

bool CPdfPrintDC::EndPage() {
    if (!m_bPageOpen) return false;
    // Nothing is written here; the flag just lets the next StartPage through, which refuses while
    // a page is open.
    m_bPageOpen = false;
    return true;
}

bool CPdfPrintDC::EndDoc() {
    if (!m_state->writer) return false;
    // The painter has to end before the writer goes, as that completes the PDF. A document without
    // pages has no painter and still returns false, through the page count.
    const bool ok = !m_state->painter || m_state->painter->end();
    m_state->painter.reset();
    m_state->writer.reset();
    m_state->metrics.reset();
    return ok && m_nPages > 0 && QFile::exists(m_state->path);
}

void CPdfPrintDC::AbortDoc() {
    if (!m_state->writer) return;
    if (m_state->painter) m_state->painter->end();
    m_state->painter.reset();
    m_state->writer.reset();
    m_state->metrics.reset();
    QFile::remove(m_state->path);
}

int CPdfPrintDC::GetDeviceCaps(int index) const {
    const QSizeF mm = m_state->PageMillimetres();
    // Sizes are cut to whole dots: A4 is 210 by 297 mm, so 210 / 25.4 * 300 gives 2480 and 297
    // gives 3507, swapped in landscape.
    const int width = static_cast<int>(mm.width() / 25.4 * kDpi), height = static_cast<int>(mm.height() / 25.4 * kDpi);
    switch (index) {
    case 8: return width;     // HORZRES
    case 10: return height;   // VERTRES
    case 88: return kDpi;     // LOGPIXELSX
    case 90: return kDpi;     // LOGPIXELSY
    case 110: return width;   // PHYSICALWIDTH
    case 111: return height;  // PHYSICALHEIGHT
    default: return 0;        // the offsets: a PDF page prints whole
    }
}

int CPdfPrintDC::SaveDC() {
    if (m_state->painter) m_state->painter->save();
    return ++m_state->saves;
}

void CPdfPrintDC::RestoreDC(int saved) {
    if (m_state->painter && saved > 0 && saved <= m_state->saves) {
        m_state->painter->restore();
        // The painter's restore brings back its earlier font, so State must follow. Otherwise
        // texts would be measured in the wrong font, and SelectFont, which compares with State,
        // could skip a change that is needed.
        m_state->font = m_state->painter->font();
        m_state->metrics.reset();
    }
    if (saved > 0) m_state->saves = saved - 1;
}

void CPdfPrintDC::TextOut(int x, int y, const char* text) {
    if (!m_state->painter) return;
    const QFontMetrics& metrics = m_state->Metrics();
    const QString value = QString::fromUtf8(text ? text : "");
    if (m_state->opaque)
        m_state->painter->fillRect(x, y, metrics.horizontalAdvance(value), metrics.height(), m_state->background);
    // y is the top of the text, but Qt draws from the baseline: with an ascent of 38, y 100 puts
    // the baseline at 138.
    m_state->painter->drawText(x, y + metrics.ascent(), value);
}

void CPdfPrintDC::Line(int x1, int y1, int x2, int y2) {
    if (m_state->painter) m_state->painter->drawLine(x1, y1, x2, y2);
}

int CPdfPrintDC::GetTextHeight() const { return m_state->Metrics().height(); }

int CPdfPrintDC::GetTextWidth(const char* text) const {
    return m_state->Metrics().horizontalAdvance(QString::fromUtf8(text ? text : ""));
}

void CPdfPrintDC::SelectFont(const char* face, int pointSize, int weight) {
    QFont font(QString::fromUtf8(face && *face ? face : TVLO_UI_FONT_FAMILY));
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    // Choosing the same font again keeps the cached metrics. Without a painter the font is just
    // remembered until StartPage.
    if (font == m_state->font) return;
    m_state->font = font;
    m_state->metrics.reset();
    if (m_state->painter) m_state->painter->setFont(font);
}

void CPdfPrintDC::DrawImage(int x, int y, const CImageObject& image) {
    if (!m_state->painter || !image.IsValid()) return;
    m_state->painter->drawImage(QPoint(x, y), *static_cast<const QImage*>(image.RawImage()));
}

void CPdfPrintDC::FillSolidRect(int left, int top, int right, int bottom, unsigned long colour) {
    // right and bottom lie just outside the area while this QRect constructor takes the last
    // pixels inside: 0, 0, 10, 5 fills 10 by 5 dots.
    if (m_state->painter)
        m_state->painter->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ColourOf(colour));
}

int CPdfPrintDC::SetBkMode(int mode) {
    const int old = m_state->opaque ? 2 : 1;
    // Any mode but 2 counts as transparent, and the old mode is returned as 2 or 1 so a caller can
    // put it back.
    m_state->opaque = mode == 2;
    return old;
}

unsigned long CPdfPrintDC::SetBkColor(unsigned long colour) {
    const QColor old = m_state->background;
    m_state->background = ColourOf(colour);
    return static_cast<unsigned long>(old.red()) | static_cast<unsigned long>(old.green()) << 8 |
           static_cast<unsigned long>(old.blue()) << 16;
}

int CPdfPrintDC::DrawText(const char* text, int left, int top, int right, int bottom, unsigned format) {
    if (!m_state->painter) return 0;
    const QString value = QString::fromUtf8(text ? text : "");
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int flags = QtFlags(format);
    // Cutting the measured area to the box keeps the background fill inside it and limits the
    // returned height: a text 300 dots high in a box of 200 gives 200.
    const QRect used = m_state->Metrics().boundingRect(box, flags, value).intersected(box);
    if (m_state->opaque && !value.isEmpty()) m_state->painter->fillRect(used, m_state->background);
    m_state->painter->drawText(box, flags, value);
    return used.height();
}

int CPdfPrintDC::MeasureText(const char* text, int width, unsigned format) const {
    const QString value = QString::fromUtf8(text ? text : "");
    if (value.isEmpty()) return 0;
    // The box is made practically endless in height, so unlike DrawText the result is the full
    // height of the text. No document is needed, so a layout can be planned before StartDoc.
    return m_state->Metrics().boundingRect(QRect(0, 0, width, 1 << 24), QtFlags(format), value).height();
}
