// The theme list of the Themes Manager: filled from the theme table, saved back to it and to "QW_Themes.ini".
#pragma once

#include "platform/ui/ListCtrl.h"

// Columns "Name" (ticked when enabled), "Style File" and "Format" at their stored widths, one row per named theme
// of 1 to 100.
void FillThemeList(CListCtrl& list);
// Row k becomes theme k + 1 (rows without a name change nothing), the themes after the last row are removed, and
// the column widths are stored for the next time.
void SaveThemeList(CListCtrl& list);
