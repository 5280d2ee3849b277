// CCrystalEventSink: the record pictures of the report viewer.
#include "printing/ui/ReportEventSink.h"

#include "core/FileHelpers.h"
#include "core/ui/ImageFile.h"
#include "platform/File.h"
#include "platform/ui/ScreenMetrics.h"
#include "printing/ReportFile.h"
#include "printing/ui/ReportHolder.h"

CString ResolveReportPicture(const CString& name, const CString& folder, const CString& defaultPicture) {
    CString file = name;
    file.Trim();
    if (file.IsEmpty()) file = defaultPicture;
    if (file.IsEmpty()) return file;
    const bool absolute = file[0] == '/' || file[0] == '\\' || (file.GetLength() > 1 && file[1] == ':');
    if (!absolute) {
        CString base = folder;
        if (!base.IsEmpty() && base.Right(1) != "/" && base.Right(1) != "\\") base += "/";
        file = base + file;
    }
    file.Replace('\\', '/');
    return file;
}

bool CCrystalEventSink::Disconnect(const char* interfaceId) {
    if (!interfaceId || CString(interfaceId) != kSectionEventInterface) return false;
    m_bConnected = false;
    return true;
}

void CCrystalEventSink::OnFormat() {
    try {
        if (!m_pHolder) return;
        // Every picture of the report starts the record without a file.
        for (long s = 1; CReportSection* section = m_pHolder->GetSection(s); ++s)
            for (CReportObject& o : section->objects)
                if (o.kind == kReportPictureObject) o.pictureFile.Empty();
        CReportSection* section = m_pHolder->GetSection(m_pHolder->m_nSection);
        if (!section) return;
        CString name;
        for (const CReportObject& o : section->objects)
            if (o.kind == kReportFieldObject && o.fieldName == kProductImageField) {
                name = o.value;
                break;
            }
        const CString file = ResolveReportPicture(name, m_strPictureFolder, m_strDefaultPicture);
        if (file.IsEmpty() || !PathFileExists(file)) return;
        const int ppiX = m_nPixelsPerInchX > 0 ? m_nPixelsPerInchX : GetScreenPixelsPerInch(true);
        const int ppiY = m_nPixelsPerInchY > 0 ? m_nPixelsPerInchY : GetScreenPixelsPerInch(false);
        std::unique_ptr<CImageObject> image;  // loaded once, for the first picture
        for (CReportObject& o : section->objects) {
            if (o.kind != kReportPictureObject) continue;
            if (!image) image = LoadImageByExtension(file);
            if (!image) continue;
            o.heightTwips = PixelsToTwips(image->GetHeight(), ppiY);
            o.widthTwips = PixelsToTwips(image->GetWidth(), ppiX);
            o.pictureFile = file;
        }
    } catch (...) {
        // The record keeps the pictures set so far.
    }
}
