// What the shipping, stock and product-list halves of CRemoteProcess share: the
// main window's functions, the run's log lines and the log list they go to.
#pragma once

#include <memory>
#include <vector>

#include "connectors/ebay/EbayApi.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/Log.h"

// The installed main window functions, or null.
const RemoteMainWindowFunctions* RemoteMainWindowTable();
// The main window's handle; null without one.
HWND RemoteMainWindow();

inline void RemoteLogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
// " Error (code): message".
CString RemoteErrorPart(int code, const CString& message);

// For a run with windows: its log lines go into the main window's log list and are captured there for the
// results window; nothing without a list.
std::unique_ptr<CLogListBoxScope> CaptureRunLog();

// The client of one pass over a work list: made by the platform of the pass's first item for its account, with
// "Verbose Logging"; none for another platform or when the Magento client cannot be made.
struct CRemotePassClient {
    CRemotePassClient(int platform, const CString& connectionText);
    bool Made() const { return ebay || amazon || shopify || magento; }
    std::unique_ptr<CEbayApi> ebay;
    std::unique_ptr<CAmazonFeeds> amazon;
    std::unique_ptr<CShopifyApi> shopify;
    CMagentoApi* magento = nullptr;
};

// Checks each pending feed not yet done; true when every one has finished (its results are in the records).
bool PendingFeedsFinished(std::vector<CAmazonPendingFeed>& pending, std::vector<CAmazonFeedItem>& records);
