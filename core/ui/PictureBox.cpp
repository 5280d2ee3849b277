// A static control that shows a picture file.
#include "core/ui/PictureBox.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

void CPictureBox::PreSubclassWindow() { ModifyStyle(SS_TYPEMASK, SS_BITMAP); }

void CPictureBox::LoadImageFile(const char* path) {
    CRect client;
    GetClientRect(&client);
    if (!m_bFirstTaken) {
        m_firstClient = client;
        m_bFirstTaken = true;
    } else if (client.Width() == 0 && client.Height() == 0) {
        client = m_firstClient;
    }
    m_pImage = LoadImageByExtension(path);
    if (!m_pImage) {
        SetStaticImage(this, nullptr);
        return;
    }
    const double w = m_pImage->GetWidth(), h = m_pImage->GetHeight();
    const double W = client.Width(), H = client.Height();
    const double fittedHeight = W / w * h;
    int nw, nh;
    if (fittedHeight > H) {
        nw = static_cast<int>(w * H / h);
        nh = static_cast<int>(H);
    } else {
        nw = static_cast<int>(W);
        nh = static_cast<int>(fittedHeight);
    }
    m_pImage->Resample(std::max(nw, 1), std::max(nh, 1), 0);
    SetStaticImage(this, m_pImage.get());
}
