// Paths of an order's courier label images in the site's "CRIMG" folder, and
// of their document pages.
#include "core/LabelImagePaths.h"

#include <algorithm>

#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/TextHelpers.h"

CString GetLabelImagePath(const CString& list, int n) {
    if (list.IsEmpty()) return CString();
    CString item;
    if (list.Find('[') < 0) {
        if (n <= 1) item = list;
    } else {
        int position = -2;
        for (int i = 1; i <= std::max(n, 1) && position != -1; ++i) item = GetNextDelimited(list, position);
        if (position == -1) item.Empty();
    }
    // Only the file name counts, whichever separator the stored name used.
    int separator = std::max(item.ReverseFind('\\'), item.ReverseFind('/'));
    CString name = item.Mid(separator + 1);
    if (name.IsEmpty() || name == "." || name == "..") return CString();
    // Without a site location the program folder's, never the working folder's.
    CString folder = GetSiteFilePath("");
    if (folder.IsEmpty()) return GetProgramFilePath(("CRIMG/" + name).GetString());
    if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "/";
    return folder + "CRIMG/" + name;
}

CString MakeLabelDocName(const CString& imagePath) {
    if (imagePath.IsEmpty()) return CString();
    CString name;
    name.Format("%sDOC.%s", imagePath.Left(imagePath.GetLength() - 4).GetString(), "PNG");
    return WaitForFile(name, 1, 0) ? name : CString();
}
