// The product code's website requests (a listing's details, products' stock to the
// shops) answered by CRemoteProcess, installed into the product code's handler table.
#include "connectors/shopify_magento/RemoteProcess.h"
#include "database/OwnConnection.h"
#include "products/ProductRecord.h"
#include "products/RemoteProcess.h"

namespace {

BOOL ListingDetails(CDatabaseConnection* connection, long platform, long connectId, const CString& item,
                    CStringArray& values, HWND, KnownWebsiteItems* known) {
    COwnConnection db(connection);
    CProductRecord product(nullptr, &*db, FALSE, FALSE);
    product.m_astrValues.Copy(values);
    // The caller's known items stand in for the Amazon listing cache, both ways.
    CAmazonListingCache cache;
    if (known)
        for (const auto& [id, listing] : *known) cache.push_back({id, listing.c_str()});
    CRemoteProcess remote(false);
    const bool found = remote.ImportProductDetails(*db, static_cast<int>(platform), static_cast<int>(connectId), item,
                                                   product, known ? &cache : nullptr);
    if (known)
        for (const CAmazonListingRef& ref : cache) known->insert({ref.ConnectionId, ref.ListingId.str()});
    if (found) values.Copy(product.m_astrValues);
    return found ? TRUE : FALSE;
}

BOOL ProductsStock(CDatabaseConnection* connection, const CString& productIds, HWND, BOOL hasWindow,
                   BOOL skipMultiSkuCheck, long connectId) {
    COwnConnection db(connection);
    CRemoteProcess remote(!hasWindow);
    CString ids = productIds;
    return remote.UpdateWebsiteStockLevels(*db, ids, nullptr, false, skipMultiSkuCheck != FALSE,
                                           static_cast<int>(connectId))
               ? TRUE
               : FALSE;
}

}  // namespace

void InstallRemoteProcessHandlers() {
    SetProductDetailsHandler(ListingDetails);
    SetWebsiteStockHandler(ProductsStock);
}
