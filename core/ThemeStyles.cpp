// The style files of the themes in "Themes/" of the program folder: their paths and the formats they hold.
#include "core/ThemeStyles.h"

#include <vector>

#include "core/FileHelpers.h"
#include "platform/SkinFile.h"

CString GetThemeStylePath(const char* styleFile) {
    const CString file(styleFile);
    if (file.IsEmpty() || file == THEME_SYSTEM_STYLE) return CString();
    return GetProgramFilePath("Themes/") + file;
}

bool ListThemeStyleFormats(const char* styleFile, CStringArray& formats) {
    formats.RemoveAll();
    const CString path = GetThemeStylePath(styleFile);
    std::vector<SkinSheet> sheets;
    if (path.IsEmpty() || !ReadSkinFile(path, sheets)) return false;
    for (const SkinSheet& sheet : sheets) {
        if (sheet.Name.IsEmpty()) continue;
        CString format = sheet.Name;
        format.Replace('_', '.');
        format.MakeUpper();
        if (format.Find("THEMES.INI") < 0) formats.Add(format);
    }
    return true;
}
