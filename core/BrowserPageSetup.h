// The browser's page setup in our registry store, swapped for the time of a print
// job; margins in inches; the page break between HTML documents of one job.
#pragma once

#include "core/PageSetupValues.h"

// The key path of the page-setup values in both hives.
inline constexpr const char* BROWSER_PAGE_SETUP_KEY = "Software\\Microsoft\\Internet Explorer\\PageSetup";

// The values as they stand (a missing value reads as empty); the flag is set
// when a header or footer is not empty.
CPageSetupValues ReadBrowserPageSetup();
// Writes the new values and gives back those found before. Header and footer
// are emptied when the new flag is clear; an empty margin is left as it is; a
// write that the machine hive refuses is skipped.
CPageSetupValues SwapBrowserPageSetup(CPageSetupValues values);
// "19" gives "0.748031".
CString MillimetresToInchesText(const char* millimetres);
CString GetHtmlPageBreak();
// Takes a document's margin marker "#CM#top#bottom#left#right#" (millimetres)
// out of the text into the margins of both groups. Each value is a number
// closed by "#"; the values stop at the first that is not, so a short marker
// sets fewer margins. True when the text held a marker.
bool TakeMarginMarker(CString& text, CPageSetupValues& setup);
