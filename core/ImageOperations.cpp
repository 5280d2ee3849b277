// Image file operations and the printing of one label page, through the table
// that the window layer installs.
#include "core/ImageOperations.h"

#include <memory>

#include "core/Log.h"

namespace {

std::unique_ptr<ImageOperations> g_pOperations;

// The installed operation, or null after saying that it is not there.
template <typename F>
const F* Find(F ImageOperations::*member) {
    if (g_pOperations && g_pOperations.get()->*member) return &(g_pOperations.get()->*member);
    theLog.AppendLogLine("Image operations are not available yet", false, true);
    return nullptr;
}

}  // namespace

void SetImageOperations(const ImageOperations* operations) {
    g_pOperations = operations ? std::make_unique<ImageOperations>(*operations) : nullptr;
}

bool LoadImageFile(const CString& path) {
    const auto* f = Find(&ImageOperations::loadImageFile);
    return f && (*f)(path);
}

bool AddTextToImage(const CString& source, const CString& target, const CString& text, int x, int y, int imageType,
                    int textHeight, int lineLength, int maxLineWidth) {
    const auto* f = Find(&ImageOperations::addTextToImage);
    return f && (*f)(source, target, text, x, y, imageType, textHeight, lineLength, maxLineWidth);
}

bool MergeImageFiles(const CString& image, const CString& overlay) {
    const auto* f = Find(&ImageOperations::mergeImageFiles);
    return f && (*f)(image, overlay);
}

bool RotateImageFile(const CString& source, const CString& target, double degrees, bool onlyWhenTaller) {
    const auto* f = Find(&ImageOperations::rotateImageFile);
    return f && (*f)(source, target, degrees, onlyWhenTaller);
}

bool CutImageToRectangle(const CString& path, int left, int top, int right, int bottom) {
    const auto* f = Find(&ImageOperations::cutImageToRectangle);
    return f && (*f)(path, left, top, right, bottom);
}

bool ResizeImageToFit(const CString&, const CString& source, const CString& target, int size) {
    const auto* f = Find(&ImageOperations::resizeImageToFit);
    return f && (*f)(source, target, size);
}

bool AddImageMargins(const CString& path, int right, int bottom) {
    const auto* f = Find(&ImageOperations::addImageMargins);
    return f && (*f)(path, right, bottom);
}

LabelPageResult PrintLabelPage(const LabelPageJob& job) {
    const auto* f = Find(&ImageOperations::printLabelPage);
    return f ? (*f)(job) : LabelPageResult::NoDevice;
}
