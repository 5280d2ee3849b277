// CAmazonFeeds: feed submission and result polling through the installed source.
#include "connectors/amazon/AmazonFeeds.h"

#include <mutex>

#include "connectors/amazon/AmazonReports.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/Process.h"

namespace {

// Sends shipment or stock feeds through an exchangeable source and, if asked, waits until the feed
// is processed. Both public send methods lead to Send, which picks the records not yet in a feed,
// submits copies of them, writes the results back and then polls CheckPendingFeeds. A caller that
// does not wait keeps the status and feed id and calls CheckPendingFeeds later. The current source
// is shared under a mutex, but a client holds the one it was built with.
const char kNotAvailable[] = "Amazon feeds are not available";

// No Amazon service is reached from here: every submission fails and says so.
class CUnavailableFeedSource : public IAmazonFeedSource {
public:
    long Submit(const CString&, AmazonFeedKind, std::vector<CAmazonFeedItem>&, int& status, CString& feedId,
                CString& message) override {
        status = 0;
        feedId.Empty();
        message = kNotAvailable;
        return -1;
    }
    long Check(const CString&, std::vector<CAmazonFeedItem>&, int, const CString&) override { return -1; }
};

std::mutex g_mutex;
std::shared_ptr<IAmazonFeedSource> g_source;

std::shared_ptr<IAmazonFeedSource> CurrentSource() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Made on first use, so a null source set earlier or a state reset also ends up here with the
    // built-in one.
    if (!g_source) g_source = std::make_shared<CUnavailableFeedSource>();
    return g_source;
}

void ResetFeedSource() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source.reset();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetFeedSource);

}  // namespace

void SetAmazonFeedSource(std::shared_ptr<IAmazonFeedSource> source) {
    (void)kStateResetRegistered;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

CAmazonFeeds::CAmazonFeeds(const CString& connection, bool /*verbose*/)
    : m_hWaitEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      m_strConnection(connection),
      m_source(CurrentSource()) {
    // Set in the body because m_source is declared after m_bFlatFile and is therefore initialised
    // later.
    m_bFlatFile = m_source->UsesFlatFiles(connection);
}

CAmazonFeeds::~CAmazonFeeds() { CloseHandle(m_hWaitEvent); }

int CAmazonFeeds::SendShipmentFeed(std::vector<CAmazonFeedItem>& items, bool dontWait, int& status,
                                   CString& feedId) {
    return Send(AmazonFeedKind::Shipment, items, dontWait, status, feedId);
}

int CAmazonFeeds::SendStockFeed(std::vector<CAmazonFeedItem>& items, bool dontWait, int& status, CString& feedId) {
    return Send(AmazonFeedKind::Stock, items, dontWait, status, feedId);
}

int CAmazonFeeds::Send(AmazonFeedKind kind, std::vector<CAmazonFeedItem>& items, bool dontWait, int& status,
                       CString& feedId) {
    status = 0;
    feedId.Empty();
    // Only records not yet put into a feed go into this one: a record is never submitted twice.
    std::vector<size_t> fresh;
    for (size_t i = 0; i < items.size(); ++i) {
        const CAmazonFeedItem& item = items[i];
        // A shipment needs an order id and a stock record needs a SKU. Records without one are
        // passed over and stay unmarked.
        if (!item.InFeed && (kind == AmazonFeedKind::Shipment ? !item.OrderId.empty() : !item.Sku.empty()))
            fresh.push_back(i);
    }
    if (fresh.empty()) return 0;
    std::vector<CAmazonFeedItem> feed;
    for (size_t i : fresh) {
        feed.push_back(items[i]);
        feed.back().InFeed = true;
    }
    CString message;
    const long result = m_source->Submit(m_strConnection, kind, feed, status, feedId, message);
    if (result != 0) {
        theLog.AppendLogLine("AmazonSC: " + message, false, true);
        for (CAmazonFeedItem& item : feed) {
            item.ResultType = "Connect Error";
            item.Result = -1;
            item.Message = static_cast<const char*>(message);
        }
    }
    // Submit must keep the length and order of the feed, since results return by position: if
    // records 0 and 2 of three were fresh, feed[1] goes back to items[2]. This also runs after a
    // failure, so the caller sees the error in each submitted record.
    for (size_t k = 0; k < fresh.size(); ++k) items[fresh[k]] = feed[k];
    if (result != 0) return static_cast<int>(result);
    if (dontWait) return 0;
    if (kind == AmazonFeedKind::Stock) theLog.AppendLogLine("AmazonSC: Waiting for Amazon to update stock level", false, false);
    for (;;) {
        const int checked = CheckPendingFeeds(items, status, feedId);
        // AMAZON_ABORTED is 48, the same code Check gives for a feed still in progress, so any
        // other value ends the wait, whether success or failure.
        if (checked != AMAZON_ABORTED) return checked;
        // The wait doubles as the pause between checks, 30 seconds by default. The event is
        // manual-reset, so once set it also ends later waits until it is reset.
        if (WaitForSingleObject(m_hWaitEvent, m_source->CheckInterval()) == WAIT_OBJECT_0) return AMAZON_ABORTED;
    }
}

int CAmazonFeeds::CheckPendingFeeds(std::vector<CAmazonFeedItem>& items, int status, const CString& feedId) {
    return static_cast<int>(m_source->Check(m_strConnection, items, status, feedId));
}
