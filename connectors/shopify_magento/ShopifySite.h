// The Shopify site record shared by the Shopify pages and client, with the
// settings it takes its built-in values from (application key, shop domain).
#pragma once

#include "platform/CString.h"

#define TVLO_SHOPIFY_SETTINGS_SECTION "\\Shopify"

class CShopifySite {
public:
    // The application key is the setting's.
    CShopifySite(const CString& shopName, const CString& apiKey, const CString& password);
    void Assign(const CShopifySite& other);

    CString m_strShopName;
    CString m_strApiKey;
    CString m_strPassword;
    CString m_strAppKey;
};

// "ApplicationKey" of the Shopify settings.
CString GetShopifyApplicationKey();
// "ShopDomainSuffix": the dot and domain of Shopify's shop addresses.
CString GetShopifyShopDomainSuffix();
// The bare shop name of a typed address: every shop-domain suffix, "https",
// "http" and "://" removed (exact case), then blanks at both ends.
CString CleanShopifyShopName(const CString& typed);
