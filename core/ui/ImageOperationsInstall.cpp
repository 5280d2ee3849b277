// The engine's image operations over the image kit, and one label page
// printed through a PDF file of the printer's paper that CUPS prints.
#include "core/ui/ImageOperationsInstall.h"

#include <algorithm>
#include <cmath>

#include "core/ExternalPrograms.h"
#include "core/ImageOperations.h"
#include "core/ui/ImageFile.h"
#include "platform/File.h"
#include "platform/ui/PdfPrintDC.h"

namespace {

// The image's size scaled down to fit the area, keeping its proportions; never larger.
SIZE FittedSize(int width, int height, int areaWidth, int areaHeight) {
    // The 1.0 stops enlargement. A 1000x500 image in a 600x800 area gives min(1, 0.6, 1.6) = 0.6
    // and so 600x300. Width and height must be above zero, which PrintLabelPageToPdf checks first.
    const double scale =
        std::min({1.0, static_cast<double>(areaWidth) / width, static_cast<double>(areaHeight) / height});
    SIZE size;
    // Rounding may take a thin side to 0, so it is raised to 1; the two lines after these keep the
    // result within the area.
    size.cx = std::max(1L, std::lround(width * scale));
    size.cy = std::max(1L, std::lround(height * scale));
    size.cx = std::min<long>(size.cx, areaWidth);
    size.cy = std::min<long>(size.cy, areaHeight);
    return size;
}

// Builds a one-page PDF in a private folder, hands it to lp and removes the folder on every path
// after its creation. The result tells a missing image (NoImage) from a page that could not be
// started or finished (NotPrinted); the other failures give NoDevice.
LabelPageResult PrintLabelPageToPdf(const LabelPageJob& job) {
    if (job.printer.IsEmpty()) return LabelPageResult::NoDevice;
    const DEVMODE* devMode = GetDevMode(job.devMode);
    // Without a DEVMODE the page is portrait.
    const bool landscape = devMode && devMode->dmOrientation == DMORIENT_LANDSCAPE;
    CPdfPrintDC dc;
    double width = 0, height = 0;
    // The size reported for the printer comes before the paper size in the DEVMODE, which is the
    // fallback. The orientation comes from the DEVMODE in both cases.
    if (GetPrinterMediaSize(job.printer, width, height)) dc.SetPaperMillimetres(width, height, landscape);
    else dc.SetPaper(devMode ? devMode->dmPaperSize : 0, landscape);
    const CString folder = CreatePrivateTempFolder("tvlolabel");
    if (folder.IsEmpty()) return LabelPageResult::NoDevice;
    const CString pdf = folder + "label.pdf";
    // The file has to go first, because RemoveDirectory removes only an empty directory.
    auto removeFolder = [&] {
        DeleteFile(pdf);
        RemoveDirectory(folder);
    };
    if (!dc.StartDoc(pdf, job.imagePath)) {
        removeFolder();
        return LabelPageResult::NoDevice;
    }
    // Read after the paper is set, as the area depends on it.
    const int areaWidth = dc.GetDeviceCaps(8), areaHeight = dc.GetDeviceCaps(10);
    if (!dc.StartPage()) {
        dc.AbortDoc();
        removeFolder();
        return LabelPageResult::NotPrinted;
    }
    // Loaded once the document is open, so a bad image must also abort the document before the
    // folder is removed.
    std::unique_ptr<CImageObject> image = LoadImageByExtension(job.imagePath);
    bool made = image && image->GetWidth() > 0 && image->GetHeight() > 0;
    if (made) {
        const SIZE fitted = FittedSize(image->GetWidth(), image->GetHeight(), areaWidth, areaHeight);
        if (fitted.cx != image->GetWidth() || fitted.cy != image->GetHeight())
            made = image->Resample(fitted.cx, fitted.cy);
        // The reduction to one bit comes after the scaling, so the scaling works with the full
        // range of colours and the page gets the final dots.
        if (made && job.reColour) made = image->ReduceToOneBit();
    }
    if (!made) {
        dc.AbortDoc();
        removeFolder();
        return LabelPageResult::NoImage;
    }
    // Only the image's own rectangle is drawn; the rest of the page stays blank.
    dc.DrawImage(0, 0, *image);
    // The PDF has to be complete before lp reads it. When EndPage fails, EndDoc is not tried.
    if (!dc.EndPage() || !dc.EndDoc()) {
        dc.AbortDoc();
        removeFolder();
        return LabelPageResult::NotPrinted;
    }
    // The arguments are passed as separate entries, so spaces in the printer name or path need no
    // quoting.
    CStringArray argv;
    argv.Add("lp");
    argv.Add("-d");
    argv.Add(job.printer);
    // Ends the options, so what follows is taken as a file name.
    argv.Add("--");
    argv.Add(pdf);
    const long code = RunProgramAndWait(argv, 60);
    // CUPS has copied the file to its spool when lp ends successfully, so the folder need not
    // outlive the call.
    removeFolder();
    // Printed means that lp accepted the job, not that paper has come out.
    return code == 0 ? LabelPageResult::Printed : LabelPageResult::NoDevice;
}

}  // namespace

// Fills the table through which the engine reaches the image functions. The lambdas turn CString
// arguments into the plain pointers ImageFile takes, and pass the results back unchanged.
void InstallImageOperations() {
    ImageOperations operations;
    // Only tests whether the file can be loaded; the image is discarded at once.
    operations.loadImageFile = [](const CString& path) { return LoadImageByExtension(path.GetString()) != nullptr; };
    operations.addTextToImage = [](const CString& source, const CString& target, const CString& text, int x, int y,
                                   int imageType, int textHeight, int lineLength, int maxLineWidth) {
        return AddTextToImage(source.GetString(), target.GetString(), text.GetString(), x, y, imageType, textHeight,
                              lineLength, maxLineWidth);
    };
    // The merged picture replaces the first file, and the overlay file is only read.
    operations.mergeImageFiles = [](const CString& image, const CString& overlay) {
        return MergeImageFiles(image.GetString(), overlay.GetString());
    };
    operations.rotateImageFile = [](const CString& source, const CString& target, double degrees,
                                    bool onlyWhenTaller) {
        return RotateImageFile(source.GetString(), target.GetString(), degrees, onlyWhenTaller);
    };
    operations.cutImageToRectangle = [](const CString& path, int left, int top, int right, int bottom) {
        return CropImageFile(path.GetString(), left, top, right, bottom);
    };
    operations.resizeImageToFit = [](const CString& source, const CString& target, int size) {
        return ResizeImageToFit(source.GetString(), target.GetString(), size);
    };
    // The margins are added to the file itself, as with cutting, so a second call adds them again.
    operations.addImageMargins = [](const CString& path, int right, int bottom) {
        return ExtendImageCanvas(path.GetString(), right, bottom);
    };
    // Needs no lambda, since it already takes the job as a whole.
    operations.printLabelPage = &PrintLabelPageToPdf;
    SetImageOperations(&operations);
}
