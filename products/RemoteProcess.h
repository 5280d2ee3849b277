// CRemoteProcess: the website processing the product code asks for a shop
// item's product details. The website subsystem installs the handler at
// start-up; without one the request logs that it is not available yet.
#pragma once

#include <functional>

#include "platform/Collections.h"
#include "platform/Types.h"

class CDatabaseConnection;

using ProductDetailsHandler = std::function<BOOL(CDatabaseConnection* connection, long sellingPlatform, long connectId,
                                                 const CString& item, CStringArray& values, HWND owner)>;
void SetProductDetailsHandler(ProductDetailsHandler handler);

class CRemoteProcess {
public:
    explicit CRemoteProcess(HWND owner = nullptr) : m_hOwner(owner) {}
    // Puts the shop's details of the item into the product values (their
    // indexes of the product record); FALSE when none were obtained.
    BOOL GetProductDetails(CDatabaseConnection* connection, long sellingPlatform, long connectId, const CString& item,
                           CStringArray& values, HWND owner);

private:
    HWND m_hOwner;
};
