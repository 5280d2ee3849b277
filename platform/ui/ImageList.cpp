// Image lists cut from PNG bitmap strips, one colour drawn transparent.
#include "platform/ui/ImageList.h"

#include <QImage>
#include <QPainter>

#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/ui/UiInternal.h"

struct CImageList::Images {
    std::vector<QImage> images;
};

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(UINT bitmapId, int width, int, COLORREF mask) {
    CString folder = GetResourceFolder();
    if (folder.IsEmpty()) return FALSE;
    CString path;
    path.Format("%sBitmaps/%u.png", folder, bitmapId);
    return CreateFromFile(path, width, mask);
}

BOOL CImageList::CreateFromFile(const char* path, int width, COLORREF mask) {
    QImage strip;
    if (width <= 0 || !strip.load(ToQ(path), "PNG")) return FALSE;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] | 0xFF000000) == transparent) line[x] = 0;
    }
    auto images = std::make_unique<Images>();
    for (int x = 0; x + width <= strip.width(); x += width)
        images->images.push_back(strip.copy(x, 0, width, strip.height()));
    if (images->images.empty()) return FALSE;
    m_images = std::move(images);
    return TRUE;
}

bool CImageList::IsCreated() const { return m_images != nullptr; }

int CImageList::GetImageCount() const { return m_images ? static_cast<int>(m_images->images.size()) : 0; }

const QImage* CImageList::ImageAt(int image) const {
    return m_images && image >= 0 && image < GetImageCount() ? &m_images->images[static_cast<size_t>(image)] : nullptr;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT) const {
    if (!m_images || image < 0 || image >= GetImageCount()) return FALSE;
    if (auto* painter = dc ? static_cast<QPainter*>(dc->GetPainter()) : nullptr)
        painter->drawImage(point.x, point.y, m_images->images[image]);
    return TRUE;
}
