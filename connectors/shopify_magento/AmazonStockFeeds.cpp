// The Amazon stock-feed queue: the program-wide queue object behind the free functions.
#include "connectors/shopify_magento/AmazonStockFeeds.h"

#include <mutex>

#include "core/Log.h"
#include "core/ProgramState.h"

namespace {

// Nothing sends Amazon stock feeds yet, so nothing is ever pending.
class CUnavailableStockFeedQueue : public IAmazonStockFeedQueue {
public:
    bool IsPending() override { return false; }
    bool Poll(int) override {
        theLog.AppendLogLine("AmazonSC: Polling Amazon stock feeds is not available", false, true);
        return false;
    }
    CStringArray Messages() override { return {}; }
    void ClearMessages() override {}
};

std::mutex g_mutex;
std::shared_ptr<IAmazonStockFeedQueue> g_queue;

std::shared_ptr<IAmazonStockFeedQueue> Queue() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_queue) g_queue = std::make_shared<CUnavailableStockFeedQueue>();
    return g_queue;
}

void ResetStockFeedQueue() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.reset();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetStockFeedQueue);

}  // namespace

void SetAmazonStockFeedQueue(std::shared_ptr<IAmazonStockFeedQueue> queue) {
    (void)kStateResetRegistered;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue = std::move(queue);
}

bool IsAmazonStockFeedPending() { return Queue()->IsPending(); }
bool PollAmazonStockFeeds(int flags) { return Queue()->Poll(flags); }
CStringArray GetAmazonStockFeedMessages() { return Queue()->Messages(); }
void ClearAmazonStockFeedMessages() { Queue()->ClearMessages(); }
