// CShopifyApi: sending to the Shopify Admin API and the paged order list.
#include "connectors/shopify_magento/ShopifyApi.h"

#include <json/json.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "connectors/shopify_magento/ShopifyChanges.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/File.h"

namespace {

void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

CString ReadShopifySetting(const char* name, const char* defaultValue) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, name, defaultValue);
}

// The status number of the reply's first line ("HTTP/1.1 429 Too Many Requests").
long ReplyStatus(const std::string& headers) {
    if (headers.compare(0, 5, "HTTP/") != 0) return 0;
    const size_t space = headers.find(' ');
    return space == std::string::npos ? 0 : std::atol(headers.c_str() + space + 1);
}

std::string Styled(const Json::Value& value) { return Json::StyledWriter().write(value); }

void AddTime(std::string& query, const char* name, time_t time) {
    if (time != 0) query += std::string(name) + "=" + FormatTimestamp(time, 1, true) + "&";
}

void AddText(std::string& query, const char* name, const CString& text) {
    if (!text.IsEmpty()) query += std::string(name) + "=" + text.str() + "&";
}

}  // namespace

int GetShopifyMaxOrderPages() {
    const int pages = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "MaxOrderPages", 500);
    return pages > 0 ? pages : 500;
}

CShopifyApi::CShopifyApi(const CShopifySite& site, bool verbose)
    : m_site(site),
      m_bVerbose(verbose),
      m_pRequest(std::make_unique<CHttpRequest>(HTTP_SERVICE_SHOPIFY)),
      m_pReply(std::make_unique<Json::Value>()) {
    m_pRequest->m_strRequestHeaders = "Content-Type: application/json";
}

CShopifyApi::~CShopifyApi() = default;

std::string CShopifyApi::ShopHost() const {
    const CString host = ReadShopifySetting("AdminApiHost", "");
    if (!host.IsEmpty()) return host.str();
    return (m_site.m_strShopName + GetShopifyShopDomainSuffix()).str();
}

std::string CShopifyApi::GetAuthorizationHeader() const {
    const std::string pair = (m_site.m_strApiKey + ":" + m_site.m_strPassword).str();
    return "Authorization: Basic " + Base64Encode(reinterpret_cast<const unsigned char*>(pair.data()), pair.size());
}

std::string CShopifyApi::ApplyApiVersion(const std::string& path) {
    std::string base = ReadFileText(GetProgramFilePath("QW_ShopifyVersion.ini")).str();
    if (base.empty()) base = "/admin/api/2019-10/";
    std::string result = path;
    for (size_t at = result.find("/admin/"); at != std::string::npos; at = result.find("/admin/", at + base.size()))
        result.replace(at, 7, base);
    return result;
}

std::string CShopifyApi::BuildOrderQuery(const ShopifyOrderQuery& query) {
    std::string text;
    AddText(text, "ids", query.ids);
    text += "limit=250&";
    if (query.since_id != 0) text += "since_id=" + std::to_string(query.since_id) + "&";
    AddTime(text, "created_at_min", query.created_at_min);
    AddTime(text, "created_at_max", query.created_at_max);
    AddTime(text, "updated_at_min", query.updated_at_min);
    AddTime(text, "updated_at_max", query.updated_at_max);
    AddTime(text, "processed_at_min", query.processed_at_min);
    AddTime(text, "processed_at_max", query.processed_at_max);
    AddText(text, "status", query.status);
    AddText(text, "financial_status", query.financial_status);
    AddText(text, "fulfillment_status", query.fulfillment_status);
    AddText(text, "fields", query.fields);
    text.pop_back();
    return "?" + text;
}

std::string CShopifyApi::GetNextPageLink(const std::string& headers) {
    for (const std::string& line : SplitString(headers, "\r\n")) {
        if (line.find("Link") == std::string::npos) continue;
        for (const std::string& part : SplitString(line, ",")) {
            if (part.find("rel=\"next\"") == std::string::npos) continue;
            const size_t start = part.find("/admin");
            const size_t end = part.find(">;");
            if (start == std::string::npos || end == std::string::npos || end < start) continue;
            return part.substr(start, end - start);
        }
        return std::string();
    }
    return std::string();
}

long CShopifyApi::SendRequest(const std::string& path, std::string& reply, const char* verb, const std::string& body) {
    m_pRequest->m_strObjectPath = path;
    m_pRequest->m_strHost = ShopHost();
    m_strLastError.Empty();
    std::string headers = GetAuthorizationHeader();
    if (!m_pRequest->Send(body, reply, headers, verb, true, nullptr)) return SHOPIFY_SEND_FAILED;
    const std::string limit = GetHeaderValue(headers, "X-Shopify-Shop-Api-Call-Limit");
    const std::vector<std::string> parts = SplitString(limit, "/");
    if (parts.size() == 2) {
        m_nCallsUsed = std::atoi(parts[0].c_str());
        m_nCallLimit = std::atoi(parts[1].c_str());
    }
    m_strNextLink = GetNextPageLink(headers);
    if (ReplyStatus(headers) == 429) {
        m_strLastError = "The shop refused the request: too many requests (429)";
        LogLine("Shopify: " + m_strLastError, true);
        return SHOPIFY_THROTTLED;
    }
    ApplyShopifyChanges(reply);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    if (reply.empty() || !reader->parse(reply.data(), reply.data() + reply.size(), &document, &errors)) {
        if (reply.empty()) errors = "The reply is empty";
        m_strLastError = errors.c_str();
        m_strLastError.Trim();
        LogLine("Shopify: " + m_strLastError + " [" + CString(reply.substr(0, 60)) + "]", true);
        return SHOPIFY_NOT_JSON;
    }
    if (document.isObject() && document.isMember("errors") && !document["errors"].isNull()) {
        m_strLastError = Styled(document["errors"]).c_str();
        LogLine("Shopify: " + m_strLastError, true);
        return SHOPIFY_REPLY_ERRORS;
    }
    *m_pReply = std::move(document);
    return SHOPIFY_OK;
}

long CShopifyApi::GetLocations(std::vector<ShopifyLocation>& locations) {
    std::string reply;
    const long result = SendRequest(ApplyApiVersion("/admin/locations.json"), reply, "GET", std::string());
    if (result != SHOPIFY_OK) return result;
    const Json::Value& list = (*m_pReply)["locations"];
    if (!m_pReply->isObject() || !list.isArray()) {
        m_strLastError = "The reply holds no location list";
        LogLine("Shopify: " + m_strLastError, true);
        return SHOPIFY_NOT_JSON;
    }
    for (const Json::Value& element : list) {
        ShopifyLocation location;
        location.name = element["name"].isString() ? element["name"].asString().c_str() : "";
        const Json::Value& id = element["id"];
        location.id = id.isString()     ? id.asString().c_str()
                      : id.isIntegral() ? std::to_string(id.asUInt64()).c_str()
                                        : "";
        locations.push_back(location);
    }
    return SHOPIFY_OK;
}

long CShopifyApi::GetOrders(const ShopifyOrderQuery& query) {
    m_orders.clear();
    std::string path = ApplyApiVersion("/admin/orders.json") + BuildOrderQuery(query);
    std::set<std::string> seen;
    const int maxPages = GetShopifyMaxOrderPages();
    for (int page = 1;; ++page) {
        std::string reply;
        const long result = SendRequest(path, reply, "GET", std::string());
        if (result != SHOPIFY_OK) return result;
        const Json::Value& orders = (*m_pReply)["orders"];
        if (!m_pReply->isObject() || !orders.isArray()) {
            m_strLastError = "The reply holds no order list";
            LogLine("Shopify: " + m_strLastError, true);
            return SHOPIFY_NOT_JSON;
        }
        for (const Json::Value& element : orders) {
            CShopifyOrder order;
            if (!ParseShopifyOrder(element, order)) {
                m_orders.clear();
                return SHOPIFY_BAD_ORDER;
            }
            m_orders.push_back(std::move(order));
        }
        if (m_strNextLink.empty()) return SHOPIFY_OK;
        // A next link already followed, or more pages than any download needs, never ends: nothing is kept.
        if (!seen.insert(m_strNextLink).second || page >= maxPages) {
            CString line;
            line.Format("Shopify: The order list did not end after %d pages. No orders were retrieved", page);
            LogLine(line, true);
            m_orders.clear();
            return SHOPIFY_ENDLESS_PAGING;
        }
        path = m_strNextLink;
    }
}
