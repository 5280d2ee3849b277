// CRemoteProcess: the website updates after shipping, stock changes and for
// product lists: one object per command, built on the stack, called once.
#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include "connectors/amazon/AmazonFeeds.h"
#include "platform/Collections.h"
#include "platform/Types.h"

class CDatabaseConnection;
class CProductRecord;
struct CWebProductItem;

// One order line to send to its shop.
struct CRemoteShipItem {
    CString ConnectionText;
    CString OrderId;
    CString TransactionId;
    CString ItemId;
    CString TransId;
    int Quantity = 0;
    CString Carrier;
    CString TrackingInfo;
    CString TrackingNumber;
    CString TrackingLink;
    time_t ShipDate = 0;
    int OrderSeq = 0;
    CString BuyerId;
    bool Done = false;
    int Platform = 0;
};

// One listing whose stock is to be sent to its shop.
struct CRemoteStockItem {
    CString ConnectionText;
    int Platform = 0;
    int ProductId = 0;
    CString Sku;
    CString MainSku;
    CString ItemId;
    int StockQty = 0;
    bool Done = false;
    // The product checks only: the mapping row, and what the shop's list said of it.
    int MapId = 0;
    bool Found = false;
    bool CheckFailed = false;
    bool Duplicate = false;
};

// The listings of one shop account, read in one go by the product checks.
struct CRemoteConnection {
    long ConnectId = 0;
    CString ConnectionText;
    int Platform = 0;
    // "[sku]" and "[item]" per mapping row of the account, run together.
    CString SkuList;
    CString ItemList;
};

// One submitted Amazon feed whose result is not known yet; owns the client that submitted it.
struct CAmazonPendingFeed {
    std::unique_ptr<CAmazonFeeds> Feeds;
    int Status = 0;
    CString FeedId;
    bool Done = false;
};

// The caller's options for filling the order placeholders of the tracking texts.
struct OrderFieldOptions {
    long countryLineMode = 0;
    bool pricesIncludeTax = false;
    bool euAddressFormat = false;
    long currentView = 0;
    CString templatePath;
};

// What the main window offers the website updates; installed by the main window. Each may be null.
struct RemoteMainWindowFunctions {
    HWND (*window)();
    // The main window's log list, where a run's lines are shown.
    HWND (*logList)();
    void (*showBanner)(bool showBitmap, bool showText, const char* text);
    // The next feedback comment for eBay; empty when none is set.
    CString (*nextFeedbackComment)();
};
void SetRemoteMainWindowFunctions(const RemoteMainWindowFunctions* functions);

// One Amazon listing known from an account's downloaded list.
struct CAmazonListingRef {
    long ConnectionId = 0;
    CString ListingId;
};
// The caller's Amazon listings, kept across look-ups so that each account's list is downloaded once.
using CAmazonListingCache = std::vector<CAmazonListingRef>;

// The product manager as the stock update sees it: its banner.
class IStockProductWindow {
public:
    virtual void ShowBanner(bool showBitmap, bool showText, const char* text) = 0;

protected:
    ~IStockProductWindow() = default;
};

class CRemoteProcess {
public:
    explicit CRemoteProcess(bool quiet);
    ~CRemoteProcess();
    CRemoteProcess(const CRemoteProcess&) = delete;
    CRemoteProcess& operator=(const CRemoteProcess&) = delete;

    // Tells the shops of the orders of orderList (order numbers, comma list) that they have shipped;
    // orderList then holds the orders the caller may mark shipped (once per line): an order is kept
    // only when none of its lines failed or was refused. False when, awaiting Amazon, an Amazon
    // line had no carrier.
    bool UpdateWebsitesAfterShipping(CDatabaseConnection& connection, CString& orderList, time_t shipDate,
                                     const OrderFieldOptions& options, bool toEbay, bool toAmazon, bool toShopify,
                                     bool toMagento, bool waitForAmazon);
    // 0, or 51 (nothing added, logged) when the carrier is empty.
    int AddItem(int platform, const CString& connectionText, const CString& orderId, const CString& transactionId,
                const CString& itemId, const CString& transId, int quantity, const CString& carrier,
                const CString& trackingInfo, const CString& trackingNumber, const CString& trackingLink,
                const CString& buyerId, int orderSeq, time_t shipDate);
    // Sends the work list account by account; the comma list of the orders of the lines shipped.
    // failedOrders gets the order of every line that failed.
    CString SendShippingToWebsites(int* shippedCount, int* failedCount, bool waitForAmazon,
                                   std::vector<int>* failedOrders = nullptr);

    // Sends the stock of the stock-controlled products of productIds (product numbers, comma list) to their
    // listings on the enabled shops; productIds then holds one product number per listing updated or needing
    // no update. productWindow may be null; notUsed is not read; connectionId -1 takes every account, else only
    // that TConnect account's listings. Always true.
    bool UpdateWebsiteStockLevels(CDatabaseConnection& connection, CString& productIds,
                                  IStockProductWindow* productWindow, bool notUsed, bool skipMultiSkuCheck,
                                  int connectionId);
    int AddStockItem(int platform, const CString& connectionText, int productId, const CString& itemId,
                     int stockQty, const CString& sku, const CString& mainSku);
    // Sends the stock work list account by account; the comma list of the product numbers updated.
    CString SendStockToWebsite(CDatabaseConnection& connection, int* updatedCount, int* failedCount);

    // Looks one listing up in its shop: eBay fills the product from it; Amazon (only with a cache), Shopify and
    // Magento say whether it still exists.
    bool ImportProductDetails(CDatabaseConnection& connection, int platform, int connectionId,
                              const CString& listingId, CProductRecord& product, CAmazonListingCache* cache);
    // The product list of one account as the platform's product file in the program folder (or into list when
    // given); the file's path, empty when the list could not be read.
    CString ImportWebsiteProducts(CDatabaseConnection* connection, int platform, const CString& connectionText,
                                  bool detailsGiven, int detailMask1, int detailMask2,
                                  std::vector<CWebProductItem>* list, bool stockOnly, const CString& skuList,
                                  const CString& itemList);
    // Checks the SKU mappings of the products: duplicates gets the mappings repeating the one before them; with
    // checkNotForSale the mappings whose listing is missing from its shop's list are returned. Mappings of an
    // account whose list could not be read are judged neither way and set checkFailed.
    CString CollectProductStock(CDatabaseConnection& connection, const CString& productIds, CString& duplicates,
                                bool& checkFailed, bool checkNotForSale);

private:
    std::vector<std::unique_ptr<CRemoteShipItem>> m_items;
    std::vector<std::unique_ptr<CRemoteStockItem>> m_stockItems;
    std::vector<std::unique_ptr<CRemoteConnection>> m_connections;
    bool m_bQuiet;
    bool m_bQueueAmazonStock = false;
    IStockProductWindow* m_pProductWindow = nullptr;
};

// Answers the product code's website requests (listing details, products' stock) through CRemoteProcess.
void InstallRemoteProcessHandlers();

// The Amazon shipping queue, polled by the main window's timer.
bool IsAmazonShippingFeedPending();
// True when the finished feeds held errors, added as warnings; false while any feed is unfinished.
bool PollAmazonShippingFeeds();

// The first count characters of a UTF-8 text, never half a character.
CString CutToCharacters(const CString& text, int count);
