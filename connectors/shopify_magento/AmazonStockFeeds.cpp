// The Amazon stock queue and the stock messages: process-wide, on the user-interface thread.
#include "connectors/shopify_magento/AmazonStockFeeds.h"

#include "connectors/shopify_magento/RemoteProcessCommon.h"
#include "core/ProgramState.h"
#include "core/ResultsWindow.h"

namespace {

// Shared by all callers through GetAmazonStockQueue; the poll, the clear and the state reset all
// work on this one object.
AmazonStockQueue g_queue;
CStringArray g_messages;

void ResetStockQueue() {
    g_queue = AmazonStockQueue();
    g_messages.RemoveAll();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetStockQueue);

}  // namespace

// The reference outlives a clear, because clearing assigns a new value to the same object.
// References to single records or feeds inside it do not.
AmazonStockQueue& GetAmazonStockQueue() {
    (void)kStateResetRegistered;
    return g_queue;
}

bool IsAmazonStockFeedPending() { return g_queue.pendingFlag; }

bool PollAmazonStockFeeds() {
    if (!PendingFeedsFinished(g_queue.pending, g_queue.records)) return false;
    bool found = false;
    for (const CAmazonFeedItem& r : g_queue.records) {
        // A record with result 0 has nothing to report, so a finished queue of such records is
        // emptied and the poll returns false.
        if (r.Result == 0) continue;
        CString text;
        text.Format("Amazon Main Product SKU : %s (Product Type SKU : %s) Error (%d): %s", r.MainSku, r.Sku, r.Result,
                    r.Message);
        AddStockMessage(text);
        found = true;
    }
    ClearAmazonStockFeedQueue();
    return found;
}

void ClearAmazonStockFeedQueue() { g_queue = AmazonStockQueue(); }

void AddStockMessage(const CString& text) { g_messages.Add(text); }

const CStringArray& GetStockMessages() { return g_messages; }

void ClearStockMessages() { g_messages.RemoveAll(); }

void ShowStockMessages(bool clear) {
    // The window gets a copy, so the collected messages change only through the clear below.
    CStringArray lines = g_messages;
    ShowResultsWindow(&lines, "Messages", RemoteMainWindow());
    if (clear) ClearStockMessages();
}
