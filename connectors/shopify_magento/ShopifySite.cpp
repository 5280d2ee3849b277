// The Shopify site record shared by the Shopify pages and client, with the
// settings it takes its built-in values from (application key, shop domain).
#include "connectors/shopify_magento/ShopifySite.h"

#include "core/RegistryKey.h"

CShopifySite::CShopifySite(const CString& shopName, const CString& apiKey, const CString& password)
    : m_strShopName(shopName), m_strApiKey(apiKey), m_strPassword(password), m_strAppKey(GetShopifyApplicationKey()) {}

void CShopifySite::Assign(const CShopifySite& other) {
    m_strShopName = other.m_strShopName;
    m_strApiKey = other.m_strApiKey;
    m_strPassword = other.m_strPassword;
    m_strAppKey = other.m_strAppKey;
}

CString GetShopifyApplicationKey() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ApplicationKey",
                                     "0c7e2a94b51f68d3e0a72c915b48f6e3");
}

CString GetShopifyShopDomainSuffix() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ShopDomainSuffix",
                                     ".myshopify.com");
}

CString CleanShopifyShopName(const CString& typed) {
    CString name = typed;
    const CString suffix = GetShopifyShopDomainSuffix();
    if (!suffix.IsEmpty()) name.Replace(suffix, "");
    name.Replace("https", "");
    name.Replace("http", "");
    name.Replace("://", "");
    name.Trim();
    return name;
}
