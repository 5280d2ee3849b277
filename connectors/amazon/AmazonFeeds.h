// CAmazonFeeds: the Amazon feeds client of one account (shipment and stock
// feeds), over a replaceable feed source as CAmazonReports has its report source.
#pragma once

#include <memory>
#include <vector>

#include "connectors/amazon/AmazonFeedItem.h"
#include "platform/Collections.h"
#include "platform/Types.h"

enum class AmazonFeedKind { Shipment, Stock };

// Where feeds go. The shipped source has no Amazon service behind it and fails
// every submission; tests install their own.
class IAmazonFeedSource {
public:
    virtual ~IAmazonFeedSource() = default;
    // Submits the feed of the records put into it (InFeed set); 0 with the status and the
    // submission id, else an error code with message holding the reason.
    virtual long Submit(const CString& connection, AmazonFeedKind kind, std::vector<CAmazonFeedItem>& items,
                        int& status, CString& feedId, CString& message) = 0;
    // 0 when the feed has finished and its per-record results are in the records, 48 while
    // Amazon is still processing it, another code when the check failed.
    virtual long Check(const CString& connection, std::vector<CAmazonFeedItem>& items, int status,
                       const CString& feedId) = 0;
    // Whether the account's feeds are sent as tab-separated flat files.
    virtual bool UsesFlatFiles(const CString& connection) { (void)connection; return false; }
    // Milliseconds between two checks of an awaited feed.
    virtual DWORD CheckInterval() { return 30000; }
};

// The source the next client works with (none: the shipped one).
void SetAmazonFeedSource(std::shared_ptr<IAmazonFeedSource> source);

class CAmazonFeeds {
public:
    CAmazonFeeds(const CString& connection, bool verbose);
    virtual ~CAmazonFeeds();
    CAmazonFeeds(const CAmazonFeeds&) = delete;
    CAmazonFeeds& operator=(const CAmazonFeeds&) = delete;

    // The order-fulfilment feed of the records with an order id; unless dontWait, awaits its result.
    int SendShipmentFeed(std::vector<CAmazonFeedItem>& items, bool dontWait, int& status, CString& feedId);
    // The inventory feed of the records (Sku, StockQty); unless dontWait, awaits its result.
    int SendStockFeed(std::vector<CAmazonFeedItem>& items, bool dontWait, int& status, CString& feedId);
    // 0 when the feed finished (results read into the records), 48 while pending, else the failure.
    int CheckPendingFeeds(std::vector<CAmazonFeedItem>& items, int status, const CString& feedId);

    bool UsesFlatFiles() const { return m_bFlatFile; }
    // Manual-reset: set, it ends the wait for an awaited feed (the feed is then left unread, 48).
    HANDLE m_hWaitEvent;

private:
    int Send(AmazonFeedKind kind, std::vector<CAmazonFeedItem>& items, bool dontWait, int& status, CString& feedId);

    CString m_strConnection;
    bool m_bFlatFile;
    std::shared_ptr<IAmazonFeedSource> m_source;
};
