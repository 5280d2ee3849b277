// The label images of the NetDespatch couriers: where a job's archive goes,
// the overlay of test mode, the UK Mail layout, and the preparation of one
// extracted PNG as the order's label.
#include "couriers/netdespatch/NetDespatchLabels.h"

#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "couriers/framework/LabelFiles.h"
#include "platform/File.h"

namespace {

const char kUKMailSection[] = "\\UKMailLabel";

int ReadBack(const char* name, int defaultValue) {
    CRegistryKey key;
    const int value = key.ReadInt(REG_PRODUCT_TVLO, kUKMailSection, name, defaultValue);
    key.WriteInt(REG_PRODUCT_TVLO, kUKMailSection, name, value);
    return value;
}

// The path less its last four characters (".PNG") followed by the ending.
CString Companion(const CString& path, const char* ending) { return path.Left(path.GetLength() - 4) + ending; }

bool IsIreland(const NetDespatchLabelOrder& order) { return order.countryCode.CompareNoCase("IE") == 0; }

// What the courier does to the extracted image before the overlay.
CString ShapeLabel(const CString& png, const NetDespatchLabelOrder& order, const LabelTextDrawer& addText) {
    CString label = png;
    switch (order.style) {
    case NetDespatchLabelStyle::RoyalMail:
    case NetDespatchLabelStyle::RoyalMailInternational:
        return addText(label, order.customerNotes, 130, 3225, 65, 50, 2120);
    case NetDespatchLabelStyle::UKMail: {
        UKMailLabelLayout layout;
        layout.LoadAndWriteBack();
        if (layout.map) {
            AddImageMargins(label, 1050, 0);
            label = addText(label, order.customerNotes, 2800, 1500, 110, 19, 1000);
            RotateImageFile(label, label, -90, false);
        } else {
            AddImageMargins(label, layout.width, layout.height);
            label = addText(label, order.customerNotes, layout.textX, layout.textY, layout.textSize, layout.textLength,
                            layout.textMaxWidth);
            if (layout.rotate != 0) RotateImageFile(label, label, layout.rotate, false);
        }
        return label;
    }
    case NetDespatchLabelStyle::Yodel:
        if (order.labelOption == 0) CutImageToRectangle(label, 0, 0, 2363, 3544);
        return label;
    case NetDespatchLabelStyle::YodelInternational:
        if (order.labelOption != 0) return label;
        if (IsIreland(order)) {
            // The resize writes a JPEG picture: it goes under a ".JPG" name, and
            // the widened PNG picture comes back under the label's own name.
            const CString resized = Companion(label, "S.JPG");
            if (ResizeImageToFit(CString(), label, resized, 3544)) {
                if (AddImageMargins(resized, 591, 0)) MoveFileEx(resized, label, MOVEFILE_REPLACE_EXISTING);
                DeleteFile(resized);
            }
        } else {
            CutImageToRectangle(label, 0, 0, 2363, 3544);
        }
        return label;
    }
    return label;
}

}  // namespace

void UKMailLabelLayout::LoadAndWriteBack() {
    CRegistryKey key;
    map = key.ReadBool(REG_PRODUCT_TVLO, kUKMailSection, "UKMailMap", map);
    key.WriteBool(REG_PRODUCT_TVLO, kUKMailSection, "UKMailMap", map);
    width = ReadBack("LabelWidth", width);
    height = ReadBack("LabelHeight", height);
    textX = ReadBack("LabelTextX", textX);
    textY = ReadBack("LabelTextY", textY);
    textSize = ReadBack("LabelTextSize", textSize);
    textLength = ReadBack("LabelTextLength", textLength);
    textMaxWidth = ReadBack("LabelTextMaxWidth", textMaxWidth);
    rotate = ReadBack("LabelRotate", rotate);
}

const char* NetDespatchOverlayFile(const NetDespatchLabelOrder& order) {
    switch (order.style) {
    case NetDespatchLabelStyle::RoyalMail:
    case NetDespatchLabelStyle::RoyalMailInternational: return "QW_LBLTXT.xlt";
    case NetDespatchLabelStyle::UKMail: return "QW_LBSTXT.xlt";
    case NetDespatchLabelStyle::Yodel: return order.labelOption == 0 ? "QW_LBNTXT.xlt" : "QW_LBOTXT.xlt";
    case NetDespatchLabelStyle::YodelInternational:
        if (order.labelOption == 0) return IsIreland(order) ? "QW_LBRTXT.xlt" : "QW_LBNTXT.xlt";
        return IsIreland(order) ? "QW_LBQTXT.xlt" : "QW_LBPTXT.xlt";
    }
    return "QW_LBLTXT.xlt";
}

CString NetDespatchArchivePath(const CString& uniqueReference) {
    const CString folder = GetProgramFilePath("CRIMG");
    CreateFolderPath(folder, false);
    CString name = uniqueReference;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) name.SetAt(i, '_');
    }
    return folder + "/" + name + ".zip";
}

CString NetDespatchLabelFolder() {
    // The folder where the label runs look for an order's label images.
    const CString image = GetLabelImagePath("label.png", 1);
    const CString folder = image.Left(image.GetLength() - 9);
    CreateFolderPath(folder.Left(folder.GetLength() - 1), false);
    return folder;
}

CString PrepareNetDespatchLabel(const CString& png, const NetDespatchLabelOrder& order, const CString& firstLabel,
                                const LabelTextDrawer& addText) {
    if (order.style == NetDespatchLabelStyle::RoyalMailInternational && !firstLabel.IsEmpty()) {
        MoveFileEx(png, Companion(firstLabel, "DOC.PNG"), MOVEFILE_REPLACE_EXISTING);
        return firstLabel;
    }
    CString label = ShapeLabel(png, order, addText);
    if (order.testMode) MergeImageFiles(label, GetProgramFilePath(NetDespatchOverlayFile(order)));
    label = MakeLabelFileName(label, false);
    RotateImageFile(label, Companion(label, "R.PNG"), 90, false);
    return label;
}
