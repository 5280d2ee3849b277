// CShopifyApi: the Shopify Admin API client of the order download - one request
// routine, the paged order list and the native order file written from it.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "connectors/shopify_magento/ShopifyLocations.h"
#include "connectors/shopify_magento/ShopifyOrder.h"
#include "connectors/shopify_magento/ShopifySite.h"

// Result codes of the client's calls.
enum : long {
    SHOPIFY_OK = 0,
    SHOPIFY_SEND_FAILED = 45,
    SHOPIFY_REPLY_ERRORS = 46,
    SHOPIFY_THROTTLED = 47,
    SHOPIFY_BAD_ORDER = 48,
    SHOPIFY_NOT_JSON = 58,
    SHOPIFY_ENDLESS_PAGING = 59,
};

struct ShopifyOrderQuery {
    CString ids;
    int limit = 100;
    int page = 1;
    unsigned long long since_id = 0;
    int reserved = 0;
    time_t created_at_min = 0, created_at_max = 0;
    time_t updated_at_min = 0, updated_at_max = 0;
    time_t processed_at_min = 0, processed_at_max = 0;
    CString status;
    CString financial_status;
    CString fulfillment_status;
    CString fields;
};

class CHttpRequest;

class CShopifyApi {
public:
    CShopifyApi(const CShopifySite& site, bool verbose);
    ~CShopifyApi();
    CShopifyApi(const CShopifyApi&) = delete;
    CShopifyApi& operator=(const CShopifyApi&) = delete;

    // Fetches every page of the orders the query matches into the order list; 0 or a result code.
    long GetOrders(const ShopifyOrderQuery& query);
    // Writes the order list as a native order file (under a temporary name, renamed when complete).
    bool ImportOrders(const CString& path);
    // Appends the shop's locations (name and id) in the reply's order; 0 or a result code.
    long GetLocations(std::vector<ShopifyLocation>& locations);

    // 0 reply parsed; 45 not sent; 46 the reply carries errors; 47 throttled (429); 58 not JSON.
    long SendRequest(const std::string& path, std::string& reply, const char* verb, const std::string& body);
    static std::string ApplyApiVersion(const std::string& path);
    static std::string BuildOrderQuery(const ShopifyOrderQuery& query);
    std::string GetAuthorizationHeader() const;
    // The path of the first "rel=\"next\"" part of the "Link" header, or empty.
    static std::string GetNextPageLink(const std::string& headers);
    // "Admin API host" of the Shopify settings when set, else the shop name and the shop domain.
    std::string ShopHost() const;

    const std::vector<CShopifyOrder>& Orders() const { return m_orders; }
    const CString& LastError() const { return m_strLastError; }
    int m_nCallsUsed = 0;
    int m_nCallLimit = 0;

private:
    CShopifySite m_site;
    bool m_bVerbose;
    std::unique_ptr<CHttpRequest> m_pRequest;
    std::vector<CShopifyOrder> m_orders;
    std::string m_strNextLink;
    CString m_strLastError;
    std::unique_ptr<Json::Value> m_pReply;  // the last parsed reply
};

// The most order pages one download follows ("MaxOrderPages" of the Shopify settings, default 500).
int GetShopifyMaxOrderPages();
