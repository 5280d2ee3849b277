// The image files of print fields: label logos and PPI images.
#include "printing/ui/PrintImageFiles.h"

#include "core/FileHelpers.h"
#include "core/ui/ImageFile.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {

// Makes JPG files for print fields by claiming an unused numbered name first and then writing the
// picture over it. CreateLabelLogo and CreatePpiImage share ClaimNumberedImageFile, and both
// delete the claimed file if the picture can't be made. An empty path tells the caller to stop, as
// the user has already had a message.
const CPpiClass kClasses[] = {
    {"QW_1stppi.jpg", 215, 83},      {"QW_2ndppi.jpg", 215, 83},    {"QW_econppi.jpg", 215, 83},
    {"QW_24ppi.jpg", 331, 83},       {"QW_48ppi.jpg", 331, 83},     {"QW_24signedppi.jpg", 331, 83},
    {"QW_48signedppi.jpg", 331, 83}, {"QW_Int1stppi.jpg", 100, 81}, {"QW_Int2ndppi.jpg", 100, 81},
    {"QW_Inteconppi.jpg", 100, 81},
};

void Say(const char* format, const CString& name) {
    CString text;
    text.Format(format, name.GetString());
    AfxMessageBox(text, MB_OK);
}

}  // namespace

bool IsPpiNumberText(const CString& number) {
    if (number.IsEmpty()) return false;
    for (char c : number.str())
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// The class is the index into kClasses, so the order of the table matters and the limit must match
// its length. Class 3 gives "QW_24ppi.jpg" at 331, 83; -1 and 10 both give class 0.
CPpiClass GetPpiClass(int ppiClass) { return kClasses[ppiClass >= 0 && ppiClass < 10 ? ppiClass : 0]; }

CString ClaimNumberedImageFile(const CString& base, CString& lastTried) {
    for (long n = 0; n < 32766; ++n) {
        lastTried.Format("%s%ld.jpg", base.GetString(), n);
        if (WaitForFile(lastTried, 1, 0)) continue;
        // Another program can take the name after the check above; creating the file then fails
        // and the next number is tried. With Logo0.jpg and Logo1.jpg present the result is
        // Logo2.jpg.
        if (CreateNewFile(lastTried)) return lastTried;
    }
    return CString();
}

CString CreateLabelLogo(const CString& source) {
    CString lastTried;
    const CString file = ClaimNumberedImageFile(GetProgramFilePath("Logo"), lastTried);
    if (file.IsEmpty()) {
        Say("Can't create the Label Logo file '%s'", lastTried);
        return CString();
    }
    if (!ResizeImageToFit(source, file, 60)) {
        DeleteFile(file);
        AfxMessageBox("Can't create the Label Logo file", MB_OK);
        return CString();
    }
    return file;
}

CString CreatePpiImage(int ppiClass, const CString& number) {
    if (!IsPpiNumberText(number)) {
        AfxMessageBox(TVLO_PPI_NUMBER_CHARACTERS_TEXT, MB_OK);
        return CString();
    }
    const CPpiClass& c = GetPpiClass(ppiClass);
    const CString stock = GetProgramFilePath(CString("Templates/") + c.picture);
    // Checked before a name is claimed, so a missing stock picture leaves no new file behind.
    if (!WaitForFile(stock, 1, 0)) {
        Say("Can't open the PPI file '%s'", stock);
        return CString();
    }
    CString lastTried;
    // The counter follows the number directly: "12" with counter 0 and "1" with counter 20 both
    // give PPI120.jpg. The claim skips a name in use, so neither overwrites the other.
    const CString file = ClaimNumberedImageFile(GetProgramFilePath("PPI" + number), lastTried);
    if (file.IsEmpty()) {
        Say("Can't create the PPI file '%s'", lastTried);
        return CString();
    }
    if (!AddTextToImage(stock, file, number, c.x, c.y, IMAGE_FORMAT_JPG, 17, 100, -1)) {
        DeleteFile(file);
        AfxMessageBox("Can't create the PPI file", MB_OK);
        return CString();
    }
    return file;
}
