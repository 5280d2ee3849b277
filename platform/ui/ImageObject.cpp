// The image kit over QImage, and images shown in static controls.
#include "platform/ui/ImageObject.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include "platform/ui/GifWriter.h"
#include "platform/ui/UiApp.h"

namespace {
QImage& Img(void* p) { return *static_cast<QImage*>(p); }
const char* FormatName(int format) {
    switch (format) {
    case IMAGE_FORMAT_BMP: return "BMP";
    case IMAGE_FORMAT_GIF: return "GIF";
    case IMAGE_FORMAT_JPG: return "JPEG";
    case IMAGE_FORMAT_PNG: return "PNG";
    default: return nullptr;
    }
}
QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
}  // namespace

CImageObject::CImageObject() : m_image(new QImage()) {}
CImageObject::~CImageObject() { delete static_cast<QImage*>(m_image); }

bool CImageObject::Load(const char* path, int format) {
    QImageReader reader(QString::fromUtf8(path ? path : ""), format ? QByteArray(FormatName(format)) : QByteArray());
    if (format) reader.setDecideFormatFromContent(false);
    Img(m_image) = reader.read();
    return IsValid();
}

bool CImageObject::Save(const char* path, int format) {
    if (!IsValid()) return false;
    const char* name = FormatName(format);
    if (!name) return false;
    if (format == IMAGE_FORMAT_GIF) return SaveGifImage(Img(m_image), QString::fromUtf8(path ? path : ""));
    QImage out = Img(m_image);
    if (format == IMAGE_FORMAT_JPG || format == IMAGE_FORMAT_BMP) out = out.convertToFormat(QImage::Format_RGB888);
    return out.save(QString::fromUtf8(path), name, format == IMAGE_FORMAT_JPG ? m_quality : -1);
}

bool CImageObject::IsValid() const { return !Img(m_image).isNull(); }
int CImageObject::GetWidth() const { return Img(m_image).width(); }
int CImageObject::GetHeight() const { return Img(m_image).height(); }
bool CImageObject::IsGrayScale() const { return IsValid() && Img(m_image).isGrayscale(); }
int CImageObject::GetBpp() const { return Img(m_image).depth(); }

void CImageObject::IncreaseBpp(int bpp) {
    if (!IsValid() || Img(m_image).depth() >= bpp) return;
    QImage& img = Img(m_image);
    img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

bool CImageObject::Resample(int width, int height, int) {
    if (!IsValid() || width <= 0 || height <= 0) return false;
    Img(m_image) = Img(m_image).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

bool CImageObject::ReduceToOneBit() {
    if (!IsValid()) return false;
    QImage& img = Img(m_image);
    // Transparent parts print as white paper.
    if (img.hasAlphaChannel()) {
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, img);
        painter.end();
        img = flat;
    }
    img = img.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
    return !img.isNull();
}

bool CImageObject::Rotate(double degrees) {
    if (!IsValid()) return false;
    QImage& img = Img(m_image);
    if (!img.hasAlphaChannel()) img = img.convertToFormat(QImage::Format_RGB32);
    img = img.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    return true;
}

bool CImageObject::Crop(int left, int top, int right, int bottom) {
    if (!IsValid()) return false;
    QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(Img(m_image).rect());
    if (r.isEmpty()) return false;
    Img(m_image) = Img(m_image).copy(r);
    return true;
}

bool CImageObject::Expand(int extraRight, int extraBottom, COLORREF fill) {
    if (!IsValid() || extraRight < 0 || extraBottom < 0) return false;
    const QImage& old = Img(m_image);
    QImage bigger(old.width() + extraRight, old.height() + extraBottom,
                  old.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bigger.fill(ToColor(fill));
    QPainter p(&bigger);
    p.drawImage(0, 0, old);
    p.end();
    Img(m_image) = bigger;
    return true;
}

void CImageObject::Mix(const CImageObject& other, int x, int y) {
    if (!IsValid() || !other.IsValid()) return;
    QImage& img = Img(m_image);
    if (img.format() != QImage::Format_ARGB32 && img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage src = Img(other.m_image).convertToFormat(QImage::Format_ARGB32);
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            int tx = x + sx, ty = y + sy;
            if (tx < 0 || ty < 0 || tx >= img.width() || ty >= img.height()) continue;
            QRgb pixel = src.pixel(sx, sy);
            if (qAlpha(pixel) == 0) continue;
            img.setPixel(tx, ty, pixel);
        }
    }
}

int CImageObject::DrawString(int x, int y, const char* text, const ImageTextStyle& style, bool measureOnly) {
    EnsureUiApplication();
    QFont font(QString::fromUtf8(style.fontName.GetString()));
    font.setPixelSize(std::max(1, style.height));
    font.setWeight(style.weight >= 700 ? QFont::Bold : style.weight >= 500 ? QFont::Medium : QFont::Normal);
    font.setStyleStrategy(style.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    QString t = QString::fromUtf8(text ? text : "");
    const int width = QFontMetrics(font).horizontalAdvance(t);
    if (measureOnly || !IsValid()) return width;
    QImage& img = Img(m_image);
    if (img.format() == QImage::Format_Indexed8 || img.depth() < 24) img = img.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, style.smooth);
    p.setFont(font);
    p.setPen(ToColor(style.colour));
    p.drawText(QRect(x, y, std::max(width, 1) + 2, style.height + 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               t);
    return width;
}

COLORREF CImageObject::GetPixelColour(int x, int y) const {
    if (!IsValid() || !Img(m_image).rect().contains(x, y)) return 0;
    QRgb p = Img(m_image).pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void CImageObject::SetPixelColour(int x, int y, COLORREF colour) {
    if (IsValid() && Img(m_image).rect().contains(x, y)) Img(m_image).setPixel(x, y, ToColor(colour).rgb());
}

bool CImageObject::CreateBlank(int width, int height, COLORREF fill, bool alpha) {
    Img(m_image) = QImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (alpha) Img(m_image).fill(Qt::transparent);
    else Img(m_image).fill(ToColor(fill));
    return IsValid();
}

int ImageFormatFromExtension(const char* path) {
    CString ext = CString(path).Right(4);
    ext.MakeUpper();
    if (ext == ".BMP") return IMAGE_FORMAT_BMP;
    if (ext == ".JPG") return IMAGE_FORMAT_JPG;
    if (ext == ".PNG") return IMAGE_FORMAT_PNG;
    if (ext == ".GIF") return IMAGE_FORMAT_GIF;
    return IMAGE_FORMAT_UNKNOWN;
}

BOOL SetStaticImage(CWnd* control, const CImageObject* image) {
    auto* label = control ? qobject_cast<QLabel*>(control->GetWidget()) : nullptr;
    if (!label) return FALSE;
    if (!image || !image->IsValid()) {
        label->setPixmap(QPixmap());
        label->setProperty("tvloImageSize", QSize());
        return TRUE;
    }
    const QImage& img = *static_cast<const QImage*>(image->RawImage());
    label->setPixmap(QPixmap::fromImage(img));
    label->setProperty("tvloImageSize", img.size());
    return TRUE;
}

SIZE GetStaticImageSize(const CWnd* control) {
    auto* label = control ? qobject_cast<QLabel*>(control->GetWidget()) : nullptr;
    QSize size = label ? label->property("tvloImageSize").toSize() : QSize();
    return SIZE{size.isValid() ? size.width() : 0, size.isValid() ? size.height() : 0};
}
