// The style files of the themes in "Themes/" of the program folder: their paths and the formats they hold.
#pragma once

#include "platform/Collections.h"

// The style file of the native look.
#define THEME_SYSTEM_STYLE "System"

// The full path of a theme's style file; empty for no file or "System", which stand for the native look.
CString GetThemeStylePath(const char* styleFile);
// The formats of a style file as the theme editor offers them: each sheet's name upper-cased with "_" shown as
// ".", without the sheets whose name holds "THEMES.INI". False, with no formats, when the file cannot be read.
bool ListThemeStyleFormats(const char* styleFile, CStringArray& formats);
