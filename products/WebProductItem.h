// One listing of a shop's product list: its site type (1 eBay, 3 Amazon,
// 18 Magento, 21 Shopify), its SKU, its id in the shop and the caller's text.
#pragma once

#include <string>

struct CWebProductItem {
    CWebProductItem() = default;
    CWebProductItem(const std::string& sku, const std::string& listingId, int siteType, const std::string& text)
        : SiteType(siteType), Sku(sku), ListingId(listingId), Text(text) {}
    int SiteType = 0;
    std::string Sku;
    std::string ListingId;
    std::string Text;
};
