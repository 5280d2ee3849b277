// Bringing Click & Drop's results into the orders: the tracking numbers and
// errors of the exported orders, or of the ticked Click & Drop orders, stored
// in the orders (sTrackingID, sTrackingIDAct with a consignment reference, the
// notes), each list entry removed only once its order was updated.
#pragma once

#include <functional>

#include "platform/CString.h"

class CDatabaseConnection;

// What a run did: whether an order was updated or an error recorded, and the changed orders (nOrderSeq list).
struct ClickAndDropRunResult {
    bool ran = false;  // false: the list files were in use elsewhere for 10 seconds
    bool updated = false;
    bool errorRecorded = false;
    CString changedOrders;
};

// Shows the main window's banner with the text (none: no banner).
using ClickAndDropBanner = std::function<void(const char* text)>;

// Stores a tracking number: appended after "," to sTrackingID ("Pending" replaced in place), a consignment
// reference ("CAndDConsignment" stepped, 999999 wraps to 100) appended to sTrackingIDAct. False for an empty
// number or text, the pending text, or a failed update.
bool SetClickAndDropTracking(CDatabaseConnection& connection, const CString& number, const CString& tracking);
// Queues "[number][text]" for the messages list, shows the banner and, unless the number is "XXX" and while
// "ClickAndDropAddToMemo" is on, adds the text to the order's notes. False for an empty number or text.
bool RecordClickAndDropError(CDatabaseConnection& connection, const CString& number, const CString& text,
                             const ClickAndDropBanner& banner);

// The orders of "QW_CADOrders.blk".
ClickAndDropRunResult RetrieveTrackingForExportedOrders(CDatabaseConnection& connection,
                                                        const ClickAndDropBanner& banner);
// The ticked orders (nOrderSeq list) whose courier is Click & Drop; waitMs before the result files are read.
ClickAndDropRunResult RetrieveTrackingForTickedOrders(CDatabaseConnection& connection, const CString& orderIds,
                                                      const ClickAndDropBanner& banner, DWORD waitMs = 2000);
