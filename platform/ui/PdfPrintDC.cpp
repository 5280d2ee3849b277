// A printing device context that draws pages into a PDF file (A4, 300 dots
// an inch), for the print jobs that CUPS then prints.
#include "platform/ui/PdfPrintDC.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/ui/UiApp.h"

namespace {
constexpr int kDpi = 300;
}

struct CPdfPrintDC::State {
    QString path;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    int saves = 0;
};

CPdfPrintDC::CPdfPrintDC() : m_state(std::make_unique<State>()) {}
CPdfPrintDC::~CPdfPrintDC() { AbortDoc(); }

bool CPdfPrintDC::StartDoc(const char* pdfFile, const char* title) {
    EnsureUiApplication();
    m_state->path = QString::fromUtf8(pdfFile);
    m_state->writer = std::make_unique<QPdfWriter>(m_state->path);
    m_state->writer->setResolution(kDpi);
    m_state->writer->setTitle(QString::fromUtf8(title ? title : ""));
    m_state->writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    m_nPages = 0;
    m_bPageOpen = false;
    return true;
}

bool CPdfPrintDC::StartPage() {
    if (!m_state->writer || m_bPageOpen) return false;
    if (!m_state->painter) {
        m_state->painter = std::make_unique<QPainter>();
        if (!m_state->painter->begin(m_state->writer.get())) {
            m_state->painter.reset();
            return false;
        }
        QFont font("DejaVu Sans");
        font.setPointSize(10);
        m_state->painter->setFont(font);
    } else if (!m_state->writer->newPage()) {
        return false;
    }
    m_bPageOpen = true;
    ++m_nPages;
    return true;
}

bool CPdfPrintDC::EndPage() {
    if (!m_bPageOpen) return false;
    m_bPageOpen = false;
    return true;
}

bool CPdfPrintDC::EndDoc() {
    if (!m_state->writer) return false;
    const bool ok = !m_state->painter || m_state->painter->end();
    m_state->painter.reset();
    m_state->writer.reset();
    return ok && m_nPages > 0 && QFile::exists(m_state->path);
}

void CPdfPrintDC::AbortDoc() {
    if (!m_state->writer) return;
    if (m_state->painter) m_state->painter->end();
    m_state->painter.reset();
    m_state->writer.reset();
    QFile::remove(m_state->path);
}

int CPdfPrintDC::GetDeviceCaps(int index) const {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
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
    if (m_state->painter && saved > 0 && saved <= m_state->saves) m_state->painter->restore();
    if (saved > 0) m_state->saves = saved - 1;
}

void CPdfPrintDC::TextOut(int x, int y, const char* text) {
    if (!m_state->painter) return;
    const QFontMetrics metrics(m_state->painter->font(), m_state->writer.get());
    m_state->painter->drawText(x, y + metrics.ascent(), QString::fromUtf8(text ? text : ""));
}

void CPdfPrintDC::Line(int x1, int y1, int x2, int y2) {
    if (m_state->painter) m_state->painter->drawLine(x1, y1, x2, y2);
}

int CPdfPrintDC::GetTextHeight() const {
    if (!m_state->writer) return 0;
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    return QFontMetrics(m_state->painter ? m_state->painter->font() : font, m_state->writer.get()).height();
}

int CPdfPrintDC::GetTextWidth(const char* text) const {
    if (!m_state->writer) return 0;
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    return QFontMetrics(m_state->painter ? m_state->painter->font() : font, m_state->writer.get())
        .horizontalAdvance(QString::fromUtf8(text ? text : ""));
}
