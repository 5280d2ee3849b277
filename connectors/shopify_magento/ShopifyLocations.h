// The shop locations of a Shopify site for its options, read by the Shopify
// client (or by a reader installed in its place), and the location orders
// ship from.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CShopifySite;

struct ShopifyLocation {
    CString name;
    CString id;
};

// 0 and the shop's locations in the shop's order, or the client's error code.
using ShopifyLocationReader = std::function<long(const CShopifySite& site, std::vector<ShopifyLocation>& locations)>;

// Installs a reader in place of the Shopify client (none: the client again).
void SetShopifyLocationReader(ShopifyLocationReader reader);
long ReadShopifyLocations(const CShopifySite& site, std::vector<ShopifyLocation>& locations);

// "ShopifyProductLocation" of the shop (section "\" + shop name): the id of the location orders ship from.
CString ReadShopifyProductLocation(const CString& shopName);
void WriteShopifyProductLocation(const CString& shopName, const CString& locationId);
