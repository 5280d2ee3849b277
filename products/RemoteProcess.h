// The website requests of the product code (a shop item's product details, the
// stock of products sent to the shops), through handlers the website updates
// install at start-up; without one a request says that it is not available yet.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/Collections.h"
#include "platform/Types.h"

class CDatabaseConnection;

// Website items known to be listed, as (connection id, item id): a handler that reads a connection's whole
// listing at once adds its items, so that later checks of that connection need no request.
using KnownWebsiteItems = std::set<std::pair<long, std::string>>;

// known may be null.
using ProductDetailsHandler =
    std::function<BOOL(CDatabaseConnection* connection, long sellingPlatform, long connectId, const CString& item,
                       CStringArray& values, HWND owner, KnownWebsiteItems* known)>;
void SetProductDetailsHandler(ProductDetailsHandler handler);

// Sends the stock of a comma list of products to the websites of their SKU maps (connectId -1: every connection);
// installed by the website updates.
using WebsiteStockHandler = std::function<BOOL(CDatabaseConnection* connection, const CString& productIds, HWND owner,
                                               BOOL hasWindow, BOOL flag, long connectId)>;
void SetWebsiteStockHandler(WebsiteStockHandler handler);

// Puts the shop's details of the item into the product values (their indexes of the product record) through the
// installed handler; FALSE when none were obtained. known (may be null) goes to the handler.
BOOL GetWebsiteProductDetails(CDatabaseConnection* connection, long sellingPlatform, long connectId,
                              const CString& item, CStringArray& values, HWND owner, KnownWebsiteItems* known = nullptr);
// The products' stock to the websites through the installed handler; without one it says (a message when the
// caller has a window, else a log line) that this is not available yet and gives FALSE.
BOOL UpdateWebsiteStockLevels(CDatabaseConnection* connection, const CString& productIds, HWND owner, BOOL hasWindow,
                              BOOL flag, long connectId);
