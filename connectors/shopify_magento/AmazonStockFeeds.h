// The Amazon stock queue of the website stock updates (its feed records, the
// feeds still pending and the pending flag) and the stock messages its polls collect.
#pragma once

#include <vector>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "platform/Collections.h"

struct AmazonStockQueue {
    std::vector<CAmazonFeedItem> records;
    std::vector<CAmazonPendingFeed> pending;
    bool pendingFlag = false;
};
// The program's queue, filled by the stock update.
AmazonStockQueue& GetAmazonStockQueue();

bool IsAmazonStockFeedPending();
// Checks the pending feeds; once all have finished, every record with a result becomes a stock message and the
// queue is emptied. True when it added messages; false while any feed is unfinished.
bool PollAmazonStockFeeds();
// Deletes the pending feeds' clients and empties the queue.
void ClearAmazonStockFeedQueue();

void AddStockMessage(const CString& text);
const CStringArray& GetStockMessages();
void ClearStockMessages();
// The stock messages in the results window ("Messages"), emptied afterwards when clear is set.
void ShowStockMessages(bool clear);
