// The online order tracking run (each order's page filled from its template
// and uploaded by FTP, with the failure page) and the purge of the uploaded
// pages. Both log into a list box and give the lines of the run back for the
// caller's results dialog.
#pragma once

#include "database/ViewFieldLookup.h"
#include "platform/Collections.h"
#include "platform/Types.h"

struct CTrackOrdersSettings;

// The main window's values the order pages are filled with.
struct CTrackingPrintSettings {
    const CViewFieldList* viewFields = nullptr;  // none: no view fields
    bool pricesIncludeTax = false;
    long currentView = 0;
};

// The ticked orders (nOrderSeq values separated by commas) with the stored
// settings of the current site; selectedCount is the total the progress
// lines show. False, with no lines, when the run did not start (no list box,
// no orders query).
bool SendTrackingDetails(const CString& orderList, const CTrackingPrintSettings& print, HWND logListBox,
                         long selectedCount, CStringArray& lines);

// Removes every "_VN_*.html" of the settings' folder (the failure page stays).
void PurgeTrackingPages(const CTrackOrdersSettings& settings, HWND logListBox, CStringArray& lines);
