// The Amazon stock-feed queue of the website stock updates: whether feeds are
// pending, their polling and the stock messages it collects, over a replaceable queue.
#pragma once

#include <memory>

#include "platform/Collections.h"

// The queue behind the free functions. The shipped one queues nothing (no website
// stock update sends Amazon feeds yet); tests install their own.
class IAmazonStockFeedQueue {
public:
    virtual ~IAmazonStockFeedQueue() = default;
    virtual bool IsPending() = 0;
    // Processes the results of the queued feeds; true when it collected messages.
    virtual bool Poll(int flags) = 0;
    virtual CStringArray Messages() = 0;
    virtual void ClearMessages() = 0;
};

// The queue the functions below use (none: the shipped one).
void SetAmazonStockFeedQueue(std::shared_ptr<IAmazonStockFeedQueue> queue);

bool IsAmazonStockFeedPending();
bool PollAmazonStockFeeds(int flags);
CStringArray GetAmazonStockFeedMessages();
void ClearAmazonStockFeedMessages();
