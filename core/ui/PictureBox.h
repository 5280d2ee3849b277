// A static control that shows a picture file.
#pragma once

#include <memory>

#include "platform/ui/ImageObject.h"
#include "platform/ui/Static.h"

class CPictureBox : public CStatic {
public:
    void PreSubclassWindow() override;
    void LoadImageFile(const char* path);
    std::unique_ptr<CImageObject> m_pImage;
    CRect m_firstClient;
    bool m_bFirstTaken = false;
};
