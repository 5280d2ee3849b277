// The Click & Drop retrieve runs over the list files and the orders.
#include "commands/ClickAndDropRetrieval.h"

#include <ctime>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropFiles.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderStatements.h"
#include "platform/Time.h"

namespace {

// Carries tracking numbers and errors from the Click & Drop list files into the orders. Both runs
// take the file lock, have ProcessClickAndDropResults bring the lists up to date, look up each
// order by its key and write what they find through SetClickAndDropTracking and
// RecordClickAndDropError. A list entry is removed only after its write returned true, so an entry
// that failed is met again on the next run. One run walks the exported orders, the other the
// orders the user ticked.
constexpr int kClickAndDropCourier = 16;

CString Section() { return TVLO_CLICKANDDROP_SECTION; }

// The number's value in a list without taking it out.
bool FindEntry(const char* fileName, const CString& number, CString& value) {
    // Reads the list afresh on each call, so entries removed a moment ago are no longer found. The
    // first match wins, and value is left untouched when there is none.
    for (const auto& [n, v] : ReadCADListEntries(fileName))
        if (n == number) {
            value = v;
            return true;
        }
    return false;
}

// Turns a sales number into the order's nOrderSeq and appends it with a comma. A number without an
// order adds nothing.
void AddOrderOf(CDatabaseConnection& connection, const CString& number, CString& list) {
    const long seq =
        QueryBoundLong(connection, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(number)});
    if (seq <= 0) return;
    CString text;
    text.Format("%ld", seq);
    list += (list.IsEmpty() ? "" : ",") + text;
}

void LogLockMissed() {
    theLog.AppendLogLine("The Click and Drop files stayed in use elsewhere for 10 seconds; nothing was retrieved",
                         false, true);
}

}  // namespace

// Writes two columns: the tracking number itself, then a generated reference in sTrackingIDAct.
// True needs both updates to succeed.
bool SetClickAndDropTracking(CDatabaseConnection& connection, const CString& number, const CString& tracking) {
    try {
        g_nErrorCode = -17131;
        const CString pending = ReadClickAndDropPendingText();
        // Callers pass the pending text when no tracking has arrived. Returning false here makes
        // them keep the list entries for a later run.
        if (number.IsEmpty() || tracking.IsEmpty() || tracking == pending) return false;
        CString stored;
        if (!QueryBound(connection, "SELECT sTrackingID FROM TOrder WHERE sSalesNum = ?", {BoundText(number)}, stored))
            return false;
        // The first pending text in the stored value is replaced, otherwise the number is
        // appended. With "WAIT" as the pending text and "CD2" arriving, "AB1,WAIT" becomes
        // "AB1,CD2", and "AB1" also becomes "AB1,CD2".
        CString value;
        if (stored.IsEmpty()) {
            value = tracking;
        } else if (const int at = pending.IsEmpty() ? -1 : stored.Find(pending); at >= 0) {
            value = stored.Left(at) + tracking + stored.Mid(at + pending.GetLength());
        } else {
            value = stored + "," + tracking;
        }
        if (!ExecuteBound(connection, "UPDATE TOrder SET sTrackingID = ? WHERE sSalesNum = ?",
                          {BoundText(value), BoundText(number)}))
            return false;
        CRegistryKey reg;
        // The counter is shared by all orders through the registry. The first use gives 101, and
        // after 999999 it starts again at 100, which keeps it within the six digits of the
        // reference.
        int counter = reg.ReadInt(REG_PRODUCT_TVLO, Section(), "CAndDConsignment", 100) + 1;
        if (counter > 999999) counter = 100;
        reg.WriteInt(REG_PRODUCT_TVLO, Section(), "CAndDConsignment", counter);
        const time_t now = time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        CString reference;
        // Counter, then day, hour, minute and second: counter 101 on the 5th at 14:03:09 gives
        // "000101-05140309".
        reference.Format("%06d-%02d%02d%02d%02d", counter, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        CString act;
        QueryBound(connection, "SELECT sTrackingIDAct FROM TOrder WHERE sSalesNum = ?", {BoundText(number)}, act);
        act += (act.IsEmpty() ? "" : ",") + reference;
        return ExecuteBound(connection, "UPDATE TOrder SET sTrackingIDAct = ? WHERE sSalesNum = ?",
                            {BoundText(act), BoundText(number)}) != FALSE;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

// Adds a warning of the form "[1001][Bad postcode]", calls the banner if there is one and, when
// the setting allows, appends the text to the order's notes.
bool RecordClickAndDropError(CDatabaseConnection& connection, const CString& number, const CString& text,
                             const ClickAndDropBanner& banner) {
    try {
        g_nErrorCode = -17132;
        if (number.IsEmpty() || text.IsEmpty()) return false;
        AddWarning("[" + number + "][" + text + "]");
        if (banner) banner("Click to see Click and Drop Errors");
        // The marker for errors without an order is kept out of the lookup, as there is no order
        // to take the note.
        if (number != TVLO_CAD_NO_ORDER &&
            CRegistryKey().ReadBool(REG_PRODUCT_TVLO, Section(), "ClickAndDropAddToMemo", true)) {
            const long seq =
                QueryBoundLong(connection, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(number)});
            if (seq > 0) AppendOrderNote(seq, text, &connection);
        }
        // True even when the note was switched off or no order matched: the warning has been
        // given, so the caller may drop the entry.
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

ClickAndDropRunResult RetrieveTrackingForExportedOrders(CDatabaseConnection& connection,
                                                        const ClickAndDropBanner& banner) {
    ClickAndDropRunResult result;
    try {
        g_nErrorCode = -17133;
        // Held until the try block is left, so the whole read, update and remove sequence runs
        // under one lock. Its address is passed on so that ProcessClickAndDropResults works under
        // the lock already held.
        CClickAndDropLock lock;
        if (!lock.IsHeld()) {
            LogLockMissed();
            return result;
        }
        // Set only once the lock is held, so a caller can tell a run that found nothing from one
        // that never started.
        result.ran = true;
        CRegistryKey reg;
        const bool again = reg.ReadString(REG_PRODUCT_TVLO, Section(), "ClickAndDropUserID", "").Find("#!#") >= 0;
        // Results are processed once before the loop, or, with the marker in the setting, again
        // for each order found in the database, just before its entries are looked up.
        if (!again) ProcessClickAndDropResults(&lock);
        const bool byPurchaseOrder = IsClickAndDropEbayTrack();
        const CString pending = ReadClickAndDropPendingText();
        for (const CString& number : ReadCADExportedOrders()) {
            CString key = number, purchaseOrder;
            if (again || byPurchaseOrder) {
                CStringArray row;
                QueryBoundRow(connection, "SELECT nOrderSeq, sPurchaseOrderNum FROM TOrder WHERE sSalesNum = ?",
                              {BoundText(number)}, row);
                if (row.GetSize() >= 2) {
                    if (again) ProcessClickAndDropResults(&lock);
                    purchaseOrder = row[1];
                    // With eBay tracking on, the tracking and error lists are searched by purchase
                    // order number. An order without one falls back to its sales number.
                    if (byPurchaseOrder && !purchaseOrder.IsEmpty()) key = purchaseOrder;
                }
            }
            CString error, tracking;
            const bool hasError = FindEntry(TVLO_CAD_ERRORS_FILE, key, error);
            if (!FindEntry(TVLO_CAD_TRACKING_FILE, key, tracking)) tracking = pending;
            if (hasError) {
                // An error takes the place of any tracking number found, so the order shows the
                // error text in its tracking column. Writing the text back stores the default when
                // nothing was set before.
                tracking = reg.ReadString(REG_PRODUCT_TVLO, Section(), "ClickAndDropErrorText", "Error");
                reg.WriteString(REG_PRODUCT_TVLO, Section(), "ClickAndDropErrorText", tracking);
            }
            if (SetClickAndDropTracking(connection, number, tracking)) {
                // Two different keys: the tracking list goes by key, which may be the purchase
                // order number, while the exported list always goes by sales number.
                RemoveCADTrackingEntry(key);
                RemoveCADExportedOrder(number);
                result.updated = true;
                AddOrderOf(connection, number, result.changedOrders);
                ExportClickAndDropOrders(connection, key, "", 0, purchaseOrder);
            }
            if (hasError && RecordClickAndDropError(connection, number, error, banner)) {
                RemoveCADErrorEntry(key);
                RemoveCADExportedOrder(number);
                result.errorRecorded = true;
                AddOrderOf(connection, number, result.changedOrders);
            }
        }
        // An error that names no order cannot turn up in the loop over exported orders, so it is
        // picked up separately at the end.
        CString orphan;
        if (FindEntry(TVLO_CAD_ERRORS_FILE, TVLO_CAD_NO_ORDER, orphan) &&
            RecordClickAndDropError(connection, TVLO_CAD_NO_ORDER, orphan, banner)) {
            RemoveCADErrorEntry(TVLO_CAD_NO_ORDER);
            result.errorRecorded = true;
        }
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

ClickAndDropRunResult RetrieveTrackingForTickedOrders(CDatabaseConnection& connection, const CString& orderIds,
                                                      const ClickAndDropBanner& banner, DWORD waitMs) {
    ClickAndDropRunResult result;
    try {
        g_nErrorCode = -17134;
        // Returns before the lock is taken, so ran stays false for an empty selection.
        if (orderIds.IsEmpty()) return result;
        CClickAndDropLock lock;
        if (!lock.IsHeld()) {
            LogLockMissed();
            return result;
        }
        result.ran = true;
        // The id list is placed into the text by WithIdList, while the courier is bound. Ticked
        // orders of other couriers drop out here without a message.
        CString sql = WithIdList(
            "SELECT nOrderSeq, sSalesNum, sPurchaseOrderNum, sTrackingID FROM TOrder WHERE nOrderSeq in (%s) and "
            "nCourier = ? ORDER BY nOrderSeq",
            orderIds);
        std::vector<CStringArray> rows;
        if (!QueryBoundRows(connection, sql, {BoundLong(kClickAndDropCourier)}, rows) || rows.empty()) return result;
        // The wait comes before the results are processed, so files that arrive meanwhile are
        // still taken in by this run.
        if (waitMs) Sleep(waitMs);
        ProcessClickAndDropResults(&lock);
        const CString pending = ReadClickAndDropPendingText();
        const bool byPurchaseOrder = IsClickAndDropEbayTrack();
        for (const CStringArray& row : rows) {
            const CString number = row[1], purchaseOrder = row[2], stored = row[3];
            const CString key = byPurchaseOrder && !purchaseOrder.IsEmpty() ? purchaseOrder : number;
            CString tracking;
            // As in the other run, the pending text stands for "nothing yet" and is refused by
            // SetClickAndDropTracking.
            if (!FindEntry(TVLO_CAD_TRACKING_FILE, key, tracking)) tracking = pending;
            if (SetClickAndDropTracking(connection, number, tracking)) {
                RemoveCADTrackingEntry(key);
                result.updated = true;
                result.changedOrders += (result.changedOrders.IsEmpty() ? "" : ",") + row[0];
            }
            if (result.updated || (!stored.IsEmpty() && stored != pending))
                ExportClickAndDropOrders(connection, number, "", result.updated ? 1 : 0, purchaseOrder);
            CString error;
            // Checked apart from the tracking, so one order can receive both in a single run.
            // Unlike the run over exported orders, the error text is not written into the tracking
            // column.
            if (FindEntry(TVLO_CAD_ERRORS_FILE, key, error) &&
                RecordClickAndDropError(connection, number, error, banner)) {
                RemoveCADErrorEntry(key);
                result.errorRecorded = true;
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
