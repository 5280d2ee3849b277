// A courier label image of the current site's CRIMG folder for the label tests:
// a plain image of the given size and colour, saved as PNG under the name.
#pragma once

#include "core/FileHelpers.h"
#include "core/LabelImagePaths.h"
#include "platform/ui/ImageObject.h"

inline bool WriteLabelImage(const char* name, int width, int height, COLORREF colour) {
    const CString path = GetLabelImagePath(name, 1);
    CreateFolderPath(path, true);
    CImageObject image;
    return image.CreateBlank(width, height, colour) && image.Save(path, IMAGE_FORMAT_PNG);
}
