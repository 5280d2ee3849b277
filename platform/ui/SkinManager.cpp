// The skin of the whole application: one named sheet of a style file, or the native look.
#include "platform/ui/SkinManager.h"

#include <QApplication>

#include <vector>

#include "platform/SkinFile.h"
#include "platform/ui/UiInternal.h"

namespace {
BOOL ApplySheet(const CString& text) {
    if (!qApp) return FALSE;
    RunOnUiThread([&text] { qApp->setStyleSheet(ToQ(text)); });
    return TRUE;
}
}  // namespace

BOOL LoadSkin(const char* styleFilePath, const char* format) {
    if (!styleFilePath || !*styleFilePath) return ApplySheet(CString());
    std::vector<SkinSheet> sheets;
    if (!ReadSkinFile(styleFilePath, sheets)) return FALSE;
    const SkinSheet* sheet = FindSkinSheet(sheets, format);
    if (!sheet) return FALSE;
    return ApplySheet(sheet->Text);
}

CString GetLoadedSkinSheet() {
    if (!qApp) return CString();
    CString text;
    RunOnUiThread([&text] { text = FromQ(qApp->styleSheet()); });
    return text;
}
