// CShopifyApi: the Shopify Admin API client of the order download - one request
// routine, the paged order list and the native order file written from it.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connectors/shopify_magento/ShopifyLocations.h"
#include "connectors/shopify_magento/ShopifyOrder.h"
#include "connectors/shopify_magento/ShopifySite.h"

namespace Json {
class Value;
}

// Result codes of the client's calls.
enum : long {
    SHOPIFY_OK = 0,
    SHOPIFY_SEND_FAILED = 45,
    SHOPIFY_REPLY_ERRORS = 46,
    SHOPIFY_THROTTLED = 47,
    SHOPIFY_BAD_ORDER = 48,
    SHOPIFY_BAD_PRODUCT = 50,
    SHOPIFY_BAD_VARIANT = 51,
    SHOPIFY_NOT_JSON = 58,
    SHOPIFY_ENDLESS_PAGING = 59,
};

// The filters common to the list requests; times of 0 are not set.
struct CShopifyQuery {
    CString ids;
    int limit = 100;
    int page = 1;  // counted by the paging, never sent
    unsigned long long since_id = 0;
    time_t created_at_min = 0, created_at_max = 0;
    time_t updated_at_min = 0, updated_at_max = 0;

    // "name=value&" for each parameter set, values percent-encoded.
    std::string BuildQuery() const;
};

struct CShopifyOrderQuery : CShopifyQuery {
    time_t processed_at_min = 0, processed_at_max = 0;
    CString status;
    CString financial_status;
    CString fulfillment_status;
    CString fields;
};
using ShopifyOrderQuery = CShopifyOrderQuery;

struct CShopifyProduct;
struct CShopifyVariant;
struct CShopifyImage;

struct CShopifyProductQuery : CShopifyQuery {
    explicit CShopifyProductQuery(std::vector<CShopifyProduct>& list) : products(&list) {}
    CString vendor;
    CString handle;
    CString product_type;
    unsigned long long collection_id = 0;
    time_t published_at_min = 0, published_at_max = 0;
    CString published_status;
    CString fields;
    std::vector<CShopifyProduct>* products;  // the caller's result list
    CString variantIds;                      // "[id][id]...": a listing by variant instead of by query
};

class CHttpRequest;
class CProductRecord;
struct CWebProductItem;

class CShopifyApi {
public:
    // An unconnected client.
    CShopifyApi();
    CShopifyApi(const CShopifySite& site, bool verbose);
    // connection: the packed "[shop][api key][password]..." text of a Shopify site.
    CShopifyApi(const CString& connection, bool verbose);
    ~CShopifyApi();
    CShopifyApi(const CShopifyApi&) = delete;
    CShopifyApi& operator=(const CShopifyApi&) = delete;

    // Fetches every page of the orders the query matches into the order list; 0 or a result code.
    long GetOrders(CShopifyOrderQuery query);
    void ClearOrders();
    // Writes the order list as a native order file (under a temporary name, renamed when complete).
    bool ImportOrders(const CString& path);
    // Appends the shop's locations (name and id) in the reply's order; 0 or a result code.
    long GetLocations(std::vector<ShopifyLocation>& locations);
    // The location id stock levels use ("ShopifyProductLocation" of the shop, else the shop's first
    // location, then stored); empty when none is known.
    std::string GetProductLocation();
    // Appends the products of every page, or one product per readable variant id; 0 or a result code.
    long GetProducts(CShopifyProductQuery query);
    long GetVariant(unsigned long long id, CShopifyVariant& variant);
    // True when the shop still has a variant of that id with a title.
    bool VariantExists(const CString& variantId);
    // Requests, accepts and creates a fulfilment with the tracking data for each unsubmitted
    // fulfilment order of the order; 0 or the code of the first request that failed.
    long FulfilOrder(const CShopifyFulfillment& fulfilment);
    // Fulfils each order of the items not yet done, once per order id: every item of that order takes
    // its result and is marked done. The first non-zero result of the items dealt with, else 0.
    long SendShipping(std::vector<CShopifyFulfillment>& items);
    // Sets the available stock of each variant not yet done at the product location, pausing a second
    // after each update from the 60th on. The first non-zero result of the items dealt with, else 0.
    long UpdateStockLevels(std::vector<CShopifyVariant>& items);
    // Every variant of every product (or of the "[id]..." selection) as one line of the products file, or,
    // with items, as a listing of each variant with a SKU. False when the list or a line's write failed.
    bool ImportProducts(const CString& path, bool detailsGiven, int details1, int details2,
                        std::vector<CWebProductItem>* items, const std::string& siteText, const CString& variantIds);
    // The product record's columns from a product and one of its variants; the VAT rate of the first
    // Shopify import type is looked up once per client.
    void FillProductRecord(const CShopifyProduct& product, const CShopifyVariant& variant, CProductRecord& record);

    // Exchanges the code of the text the authorisation hands back (its first character and last three
    // left off) for an access token; empty when the exchange failed or no application secret is set.
    // The exchange's body and reply are never logged.
    std::string GetAccessToken(const std::string& received);

    static bool ParseOrder(const Json::Value& value, CShopifyOrder& order);
    static bool ParseProduct(const Json::Value& value, CShopifyProduct& product);
    static bool ParseImage(const Json::Value& value, CShopifyImage& image);
    static bool ParseVariant(const Json::Value& value, CShopifyVariant& variant);

    // 0 reply parsed; 45 not sent; 46 the reply carries errors; 47 throttled (429); 58 not JSON.
    // header: extra request headers in place of the Basic authorisation (empty: that authorisation).
    long SendRequest(const std::string& path, std::string& reply, const char* verb, const std::string& body,
                     const std::string& header = std::string());
    static std::string ApplyApiVersion(const std::string& path);
    static std::string BuildOrderQuery(CShopifyOrderQuery query);
    static std::string BuildProductQuery(const CShopifyProductQuery& query);
    std::string GetAuthorizationHeader() const;
    // Sets the call numbers from "X-Shopify-Shop-Api-Call-Limit" ("used/limit"); others keep them.
    void ReadCallLimit(const std::string& headers);
    // The path of the first "rel=\"next\"" part of the "Link" header (any case), or empty.
    static std::string GetNextPageLink(const std::string& headers);
    // "Admin API host" of the Shopify settings when set, else the shop name and the shop domain.
    std::string ShopHost() const;

    const std::vector<CShopifyOrder>& Orders() const { return m_orders; }
    const CString& LastError() const { return m_strLastError; }
    const CString& LastStatus() const { return m_strStatus; }
    const CShopifySite& Site() const { return m_site; }
    const Json::Value& Reply() const { return *m_pReply; }
    int m_nCallsUsed = 0;
    int m_nCallLimit = 0;
    double m_dVatRate = -1.0;

private:
    // Sends the first page and every next page, handing each reply's list member to add; stops with
    // 59 on a link already followed or past the page limit.
    long GetPages(std::string path, const char* member, const char* what,
                  const std::function<long(const Json::Value& element)>& add);
    long PutOrPost(const std::string& path, const char* verb, const std::string& body);

    CShopifySite m_site;
    bool m_bVerbose;
    std::unique_ptr<CHttpRequest> m_pRequest;
    std::vector<CShopifyOrder> m_orders;
    std::string m_strNextLink;
    CString m_strLastError;
    CString m_strStatus;
    std::unique_ptr<Json::Value> m_pReply;  // the last parsed reply
};

// "ApplicationSecret" of the Shopify settings (stored scrambled), empty when not set.
CString GetShopifyApplicationSecret();

// Installs the pause of the stock update in place of Sleep (none: Sleep again); tests count with it.
void SetShopifyPauseHook(std::function<void(unsigned long milliseconds)> pause);

// Installs the lister of the import types' numbers in list order, which the product import's VAT rate
// comes from (none: no import types are known, the rate is 20).
void SetShopifyImportTypeLister(std::function<std::vector<long>()> lister);

// The most order pages one download follows ("MaxOrderPages" of the Shopify settings, default 500).
int GetShopifyMaxOrderPages();
