// The theme table: named style files read once from "QW_Themes.ini".
#pragma once

#include <vector>

#include "platform/CString.h"

struct ThemeEntry {
    CString Name;
    CString StyleFile;
    CString StyleFormat;
    bool Enabled = false;
};

// Entry 0 is "None"; themes 1 to 100 come from the file (100 is never chosen as a style).
enum : int { THEME_NONE = 0, THEME_LAST = 100, THEME_TABLE_SIZE = THEME_LAST + 1 };

// The cached table of THEME_TABLE_SIZE entries, read on the first call; a theme without a name is an empty slot.
ThemeEntry* GetThemeTable();
// The full path of a theme's style file in "Themes/" of the program folder, with its format; empty for a number
// outside 1 to 99, a theme without a name or a file that is not there (the format is set for 1 to 99 only).
CString GetThemeStyleFile(int theme, CString& styleFormat);
// Writes the Themes Manager's rows to the table and the file: row k becomes theme k + 1 unless its name is empty,
// the themes after the last row are removed. Rows past theme 100 have no place and are left out (logged).
void StoreThemeRows(const std::vector<ThemeEntry>& rows);
// Forgets the cached table (program state reset).
void ResetThemeTable();
