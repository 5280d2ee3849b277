// The Click & Drop list files: the orders exported and waiting for their results
// ("QW_CADOrders.blk", entries "|number|"), and the tracking numbers and errors
// taken from Click & Drop Desktop's result files ("QW_CADTracking.blk",
// "QW_CADErrors.blk", entries "|number|value|"). Every reader and writer holds
// the named mutex TVLOCANDD0; files are rewritten whole under a temporary name,
// the previous text kept as the ".bkk" backup.
#pragma once

#include <utility>
#include <vector>

#include "core/MutexLock.h"
#include "platform/Collections.h"

class CDatabaseConnection;

#define TVLO_CAD_ORDERS_FILE "QW_CADOrders.blk"
#define TVLO_CAD_TRACKING_FILE "QW_CADTracking.blk"
#define TVLO_CAD_ERRORS_FILE "QW_CADErrors.blk"
// The order number of errors that belong to no order.
#define TVLO_CAD_NO_ORDER "XXX"

// The lock of the list files, waited for up to timeout milliseconds.
class CClickAndDropLock : public CMutexLock {
public:
    explicit CClickAndDropLock(DWORD timeout = 10000);
    // False when the wait ran out: nothing may be read or written then.
    bool IsHeld() const { return !TimedOut(); }
};

// The path of a list file: the central folder ("ClickAndDropUserID" plus "Track/", made when missing) when
// "CAndDCentralTrack" is set, else the program folder.
CString GetCADListFilePath(const char* fileName);
// "ClickAndDropEbayTrack" of "\CLICKANDDROP": orders are looked up by their purchase-order number.
bool IsClickAndDropEbayTrack();
// "ClickAndDropPendingText" (default "Pending", written back).
CString ReadClickAndDropPendingText();

// The order numbers of "QW_CADOrders.blk" in file order.
CStringArray ReadCADExportedOrders();
// Adds the order's entry unless it is there (the export's step).
bool AddCADExportedOrder(const CString& number);
// The entries of a tracking or errors list in file order.
std::vector<std::pair<CString, CString>> ReadCADListEntries(const char* fileName);
// Adds or replaces the number's entry of a tracking or errors list.
bool SetCADListEntry(const char* fileName, const CString& number, const CString& value);

// Remove the number's entry; false when the file could not be rewritten (it stays as it was).
bool RemoveCADExportedOrder(const CString& number);
bool RemoveCADTrackingEntry(const CString& number);
bool RemoveCADErrorEntry(const CString& number);
// The number's value, taken out of its list; empty (errors) or the pending text (tracking) when it has none.
CString TakeCADErrorEntry(const CString& number, CClickAndDropLock* lock);
CString TakeCADTrackingEntry(const CString& number, CClickAndDropLock* lock);

// Reads Click & Drop Desktop's result files: CSV files "Order ID,Tracking ID,Error" in the watch folder's
// "Results"; each row's error goes to the errors list, else its tracking number to the tracking list, and the
// file moves to "Processed". An empty, cut or malformed file records nothing and stays, logged. Uses the given
// lock or takes its own; the number of rows recorded, -1 when the lock was not had.
int ProcessClickAndDropResults(CClickAndDropLock* lock);

// The label step of one order: a label Click & Drop Desktop left as "Labels/<number>.pdf" in the watch folder
// (the purchase-order number in place of the number when the eBay tracking option is on and it is given)
// becomes the order's label image. The number's "#", "*", "@", "/", "\" and ".." become "_", so no name leaves
// the folder. True when a label was taken.
bool ExportClickAndDropOrders(CDatabaseConnection& connection, const CString& number, const CString& text, int flag,
                              const CString& purchaseOrderNumber);
// The file name a number's label has.
CString ClickAndDropLabelName(const CString& number);
