// The Click & Drop settings that the shared label code reads (section
// "\CLICKANDDROP"): where the order note goes on a label image, the watch
// folder, and the field list the export keeps between exports.
#pragma once

#include "platform/Collections.h"

#define TVLO_CLICKANDDROP_SECTION "\\CLICKANDDROP"

struct ClickAndDropNoteSettings {
    int maxNoteWidth = 2120;  // ClickAndDropNoMaxNoteWidth
    int maxNoteLength = 50;   // ClickAndDropNoMaxNoteLen
    int noteSize = 65;        // ClickAndDropNoMaxNoteSize
    int xStart = 130;         // ClickAndDropNoXStart
    int yStart = 3210;        // ClickAndDropNoYStart
    bool rotate = true;       // ClickAndDropRotate
};

// The note settings; each of the five numbers is written back as read, so the
// label note dialog shows what the export used.
ClickAndDropNoteSettings ReadClickAndDropNoteSettings();

// The Click & Drop Desktop watch folder (ClickAndDropUserID, default the
// documents folder's "Click & Drop Desktop/Watch"), with "/" for either
// separator and no trailing one; and this computer's subfolder name of it
// (CAndDWorkStation).
CString GetClickAndDropWatchFolder();
CString ReadClickAndDropWorkstation();

// What the Click & Drop export keeps between exports: its field list and text.
struct ClickAndDropExportCache {
    CStringArray fields;
    CString text;
};
ClickAndDropExportCache& GetClickAndDropExportCache();
// Empties it, so that the next export reads its layout again.
void ClearClickAndDropExportCache();
