// Image file operations and the printing of one label page, for the engine
// folders: a function table that core/ui installs at start-up over the image
// kit and the PDF printing device. Without it every operation fails and says
// that it is not available yet.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/Printers.h"

// One label image printed alone on one page of a printer.
struct LabelPageJob {
    CString imagePath;
    CString printer;
    DevModeBlock devMode;  // the printer's device mode (paper and orientation)
    bool reColour = true;  // reduced to black and white by error diffusion
};

enum class LabelPageResult {
    Printed,
    NoDevice,    // no printing device for the printer, or the job did not reach it
    NoImage,     // the image did not load
    NotPrinted,  // the page failed
};

struct ImageOperations {
    std::function<bool(const CString& path)> loadImageFile;
    std::function<bool(const CString& source, const CString& target, const CString& text, int x, int y, int imageType,
                       int textHeight, int lineLength, int maxLineWidth)>
        addTextToImage;
    std::function<bool(const CString& image, const CString& overlay)> mergeImageFiles;
    std::function<bool(const CString& source, const CString& target, double degrees, bool onlyWhenTaller)>
        rotateImageFile;
    std::function<bool(const CString& path, int left, int top, int right, int bottom)> cutImageToRectangle;
    std::function<bool(const CString& source, const CString& target, int size)> resizeImageToFit;
    std::function<bool(const CString& path, int right, int bottom)> addImageMargins;
    std::function<LabelPageResult(const LabelPageJob& job)> printLabelPage;
};

// The table (copied); nullptr removes it.
void SetImageOperations(const ImageOperations* operations);

// Whether the file loads as a BMP, JPG, PNG or GIF image (by its last four characters).
bool LoadImageFile(const CString& path);
// Draws the text onto a copy of the source saved under the target (image type 4: PNG).
bool AddTextToImage(const CString& source, const CString& target, const CString& text, int x, int y, int imageType,
                    int textHeight, int lineLength, int maxLineWidth);
bool MergeImageFiles(const CString& image, const CString& overlay);
bool RotateImageFile(const CString& source, const CString& target, double degrees, bool onlyWhenTaller);
bool CutImageToRectangle(const CString& path, int left, int top, int right, int bottom);
// The first argument is not used.
bool ResizeImageToFit(const CString& unused, const CString& source, const CString& target, int size);
bool AddImageMargins(const CString& path, int right, int bottom);
// Prints the image on one page of the printer, scaled down to the printable
// area keeping its proportions (never enlarged).
LabelPageResult PrintLabelPage(const LabelPageJob& job);
