// Image lists: a strip of equally wide images cut from a PNG bitmap of the
// installed resources ("Bitmaps/<id>.png"), one colour drawn transparent.
#pragma once

#include <memory>

#include "platform/ui/Gdi.h"

#define ILD_NORMAL 0x0
#define ILD_TRANSPARENT 0x1

class QImage;

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
    // From a PNG file; the resource form above uses this.
    BOOL CreateFromFile(const char* path, int width, COLORREF mask);
    bool IsCreated() const;
    int GetImageCount() const;
    BOOL Draw(CDC* dc, int image, POINT point, UINT style) const;

    // The image at index (Qt side), or none.
    const QImage* ImageAt(int image) const;

private:
    struct Images;
    std::unique_ptr<Images> m_images;
};
