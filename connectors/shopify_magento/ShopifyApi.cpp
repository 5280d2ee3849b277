// CShopifyApi: sending to the Shopify Admin API and the paged order list.
#include "connectors/shopify_magento/ShopifyApi.h"

#include <json/json.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <strings.h>

#include "connectors/shopify_magento/ShopifyChanges.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "platform/File.h"

namespace {

// Sends requests to the Shopify Admin API, checks each reply and gathers paged lists. The query
// builders and ApplyApiVersion make the path, SendRequest adds host and authorisation, and its
// parsed reply stays in m_pReply for the calling method. GetPages repeats this along the next link
// that SendRequest leaves in m_strNextLink, and GetOrders collects the parsed orders in m_orders.
// Error text, status, next link and reply belong to the client and are overwritten by later
// requests, so they must be used before the next one.
void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

CString ReadShopifySetting(const char* name, const char* defaultValue) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, name, defaultValue);
}

// The status number of the reply's first line ("HTTP/1.1 429 Too Many Requests").
long ReplyStatus(const std::string& headers) {
    // 0 stands for no readable status. SendRequest takes it neither for throttling nor for a
    // refusal, since it tests for 429 and for 400 and above.
    if (headers.compare(0, 5, "HTTP/") != 0) return 0;
    const size_t space = headers.find(' ');
    return space == std::string::npos ? 0 : std::atol(headers.c_str() + space + 1);
}

// The value of the header of that name, matched without case; empty when there is none.
std::string HeaderValue(const std::string& headers, const char* name) {
    const size_t length = std::strlen(name);
    for (const std::string& line : SplitString(headers, "\r\n")) {
        // The size test keeps line[length] inside the line, and the colon must follow the name
        // directly, so "Link" does not match a longer name that begins with it. The first matching
        // line wins.
        if (line.size() > length && line[length] == ':' && strncasecmp(line.c_str(), name, length) == 0)
            return TrimSpaces(line.substr(length + 1));
    }
    return std::string();
}

std::string Styled(const Json::Value& value) { return Json::StyledWriter().write(value); }

bool ParseJson(const std::string& text, Json::Value& document, std::string& errors) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &document, &errors);
}

// Letters, digits and "-._~" as they are, "," and ":" kept, the rest as %XX.
std::string EncodeQueryValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum must not get a negative value and c >> 4 must stay within 0..15 as
    // an index.
    for (unsigned char c : value) {
        if (std::isalnum(c) || std::strchr("-._~,:", c)) out += static_cast<char>(c);
        else {
            out += '%';
            // High half first: "/" is 0x2F, so kHex[2] and kHex[15] give "%2F". A character of
            // several bytes becomes one such group per byte.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void AddTime(std::string& query, const char* name, time_t time) {
    // The closing "&" lets parameters be strung together in any number; AddText ends its own the
    // same way, and BuildOrderQuery takes the last one off.
    if (time != 0) query += std::string(name) + "=" + FormatTimestamp(time, 1, true) + "&";
}

void AddText(std::string& query, const char* name, const CString& text) {
    if (!text.IsEmpty()) query += std::string(name) + "=" + EncodeQueryValue(text.str()) + "&";
}

// A shop name that can stand before the shop domain: one DNS label.
bool IsShopLabel(const CString& name) {
    const std::string text = name.str();
    // 63 characters is the DNS limit for one label. "my-shop" passes; a name with a dot, slash or
    // colon fails, as it would change the host that ShopHost builds from it.
    if (text.empty() || text.size() > 63 || text.front() == '-' || text.back() == '-') return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

}  // namespace

int GetShopifyMaxOrderPages() {
    const int pages = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "MaxOrderPages", 500);
    // A stored 0 or negative number would make GetPages give up after the first page of a longer
    // list, so it counts as not set.
    return pages > 0 ? pages : 500;
}

CShopifyApi::CShopifyApi() : CShopifyApi(CShopifySite("", "", ""), false) {}

// The other constructors end up here, so the request and the reply exist in every client and
// Reply() can be called before the first request, when it gives a null value.
CShopifyApi::CShopifyApi(const CShopifySite& site, bool verbose)
    : m_site(site),
      m_bVerbose(verbose),
      m_pRequest(std::make_unique<CHttpRequest>(HTTP_SERVICE_SHOPIFY)),
      m_pReply(std::make_unique<Json::Value>()) {
    m_pRequest->m_strRequestHeaders = "Content-Type: application/json";
    // A shop that goes silent ends the call after this many seconds ("TimeoutSeconds", default 120).
    const int timeout = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "TimeoutSeconds", 120);
    m_pRequest->m_nTimeoutSeconds = timeout > 0 ? timeout : 120;
}

namespace {
CShopifySite SiteOfConnection(const CString& connection) {
    int position = -2;
    // The reads share position and go into locals one by one, because the order in which the
    // arguments of a call are evaluated is not fixed.
    const CString shop = GetNextDelimited(connection, position);
    const CString apiKey = GetNextDelimited(connection, position);
    const CString password = GetNextDelimited(connection, position);
    return CShopifySite(shop, apiKey, password);
}
}  // namespace

CShopifyApi::CShopifyApi(const CString& connection, bool verbose)
    : CShopifyApi(SiteOfConnection(connection), verbose) {}

// Defined here because the header only declares CHttpRequest and Json::Value, and unique_ptr needs
// the complete types to delete them.
CShopifyApi::~CShopifyApi() = default;

std::string CShopifyApi::ShopHost() const {
    const CString host = ReadShopifySetting("AdminApiHost", "");
    // The setting replaces the whole host, shop name included, though SendRequest still insists on
    // a valid shop name.
    if (!host.IsEmpty()) return host.str();
    return (m_site.m_strShopName + GetShopifyShopDomainSuffix()).str();
}

std::string CShopifyApi::GetAuthorizationHeader() const {
    // Basic authorisation joins name and password with a colon before encoding: "key" and "pw"
    // become "key:pw" and then "a2V5OnB3".
    const std::string pair = (m_site.m_strApiKey + ":" + m_site.m_strPassword).str();
    return "Authorization: Basic " + Base64Encode(reinterpret_cast<const unsigned char*>(pair.data()), pair.size());
}

std::string CShopifyApi::ApplyApiVersion(const std::string& path) {
    // Blanks and line ends around the path are an editor's, not part of it.
    CString base = ReadFileText(GetProgramFilePath("QW_ShopifyVersion.ini"));
    base.Trim(" \t\r\n");
    if (base.IsEmpty()) base = "/admin/api/2019-10/";
    const std::string version = base.str();
    std::string result = path;
    // The search goes on behind the inserted text, because that text may itself begin with
    // "/admin/", as the default does, and would otherwise be found again without end. With the
    // default, "/admin/orders.json" becomes "/admin/api/2019-10/orders.json".
    for (size_t at = result.find("/admin/"); at != std::string::npos; at = result.find("/admin/", at + version.size()))
        result.replace(at, 7, version);
    return result;
}

std::string CShopifyQuery::BuildQuery() const {
    std::string text;
    AddText(text, "ids", ids);
    if (limit != 0) text += "limit=" + std::to_string(limit) + "&";
    if (since_id != 0) text += "since_id=" + std::to_string(since_id) + "&";
    AddTime(text, "created_at_min", created_at_min);
    AddTime(text, "created_at_max", created_at_max);
    AddTime(text, "updated_at_min", updated_at_min);
    AddTime(text, "updated_at_max", updated_at_max);
    return text;
}

std::string CShopifyApi::BuildOrderQuery(CShopifyOrderQuery query) {
    // Overrides the caller's limit with 250, the most Shopify returns per page, to keep the number
    // of requests low. query is a copy, so the caller's own stays as it was.
    query.limit = 250;
    std::string text = query.BuildQuery();
    AddTime(text, "processed_at_min", query.processed_at_min);
    AddTime(text, "processed_at_max", query.processed_at_max);
    AddText(text, "status", query.status);
    AddText(text, "financial_status", query.financial_status);
    AddText(text, "fulfillment_status", query.fulfillment_status);
    AddText(text, "fields", query.fields);
    // Drops the closing "&". There is always one to drop, since the limit set above puts at least
    // "limit=250&" into the text.
    text.pop_back();
    return "?" + text;
}

std::string CShopifyApi::BuildProductQuery(const CShopifyProductQuery& query) {
    std::string text = query.BuildQuery();
    AddTime(text, "published_at_min", query.published_at_min);
    AddTime(text, "published_at_max", query.published_at_max);
    AddText(text, "vendor", query.vendor);
    AddText(text, "handle", query.handle);
    AddText(text, "product_type", query.product_type);
    AddText(text, "published_status", query.published_status);
    AddText(text, "fields", query.fields);
    if (query.collection_id != 0) text += "collection_id=" + std::to_string(query.collection_id) + "&";
    // Unlike the order query, this one keeps the caller's limit, so with a limit of 0 and no
    // filter set it can be empty; then no "?" is added either.
    return text.empty() ? text : "?" + text;
}

std::string CShopifyApi::GetNextPageLink(const std::string& headers) {
    const std::string line = HeaderValue(headers, "Link");
    // The header may carry a previous and a next link, separated by a comma. From the part
    // <.../admin/api/2019-10/orders.json?page_info=abc>; rel="next" the text from "/admin" up to
    // ">;" is returned; the host is left off because SendRequest sets it itself.
    for (const std::string& part : SplitString(line, ",")) {
        if (part.find("rel=\"next\"") == std::string::npos) continue;
        const size_t start = part.find("/admin");
        const size_t end = part.find(">;");
        if (start == std::string::npos || end == std::string::npos || end < start) continue;
        return part.substr(start, end - start);
    }
    return std::string();
}

void CShopifyApi::ReadCallLimit(const std::string& headers) {
    const std::vector<std::string> parts = SplitString(HeaderValue(headers, "X-Shopify-Shop-Api-Call-Limit"), "/");
    // "39/40" sets 39 used and a limit of 40. Without the header there are not two parts, and the
    // numbers of the last reply that had it remain.
    if (parts.size() == 2) {
        m_nCallsUsed = std::atoi(parts[0].c_str());
        m_nCallLimit = std::atoi(parts[1].c_str());
    }
}

// Checks run from the outside in: shop name, sending, throttling, readable JSON, then errors in
// the content. The first that fails sets the result code. Only SHOPIFY_OK replaces m_pReply, so
// after a failure Reply() still holds the document of the last successful request.
long CShopifyApi::SendRequest(const std::string& path, std::string& reply, const char* verb, const std::string& body,
                              const std::string& header) {
    m_strLastError.Empty();
    m_strStatus.Empty();
    if (!IsShopLabel(m_site.m_strShopName)) {
        LogLine("Shopify: The shop name \"" + m_site.m_strShopName +
                    "\" is not a bare shop name (letters, digits and \"-\" only), so nothing was sent",
                true);
        return SHOPIFY_SEND_FAILED;
    }
    m_pRequest->m_strObjectPath = path;
    m_pRequest->m_strHost = ShopHost();
    // Serves both ways: it goes into Send with the request's headers and afterwards holds those of
    // the reply, which the lines below read.
    std::string headers = header.empty() ? GetAuthorizationHeader() : header;
    if (!m_pRequest->Send(body, reply, headers, verb, true, nullptr)) return SHOPIFY_SEND_FAILED;
    ReadCallLimit(headers);
    // Set from each reply that arrives, also to empty, which is how GetPages learns that the last
    // page is reached.
    m_strNextLink = GetNextPageLink(headers);
    m_strStatus = HeaderValue(headers, "Status");
    // Tested before the body is parsed, so a throttled call gets its own code whatever its body
    // holds. Nothing is repeated here; waiting and trying again is up to the caller.
    if (ReplyStatus(headers) == 429) {
        m_strLastError = "The shop refused the request: too many requests (429)";
        const std::string retry = HeaderValue(headers, "Retry-After");
        if (!retry.empty()) m_strLastError += CString(", retry after " + retry + " seconds");
        LogLine("Shopify: " + m_strLastError, true);
        return SHOPIFY_THROTTLED;
    }
    ApplyShopifyChanges(reply);
    // An errors object further on in the reply counts as well.
    std::string fragment;
    // Finds only this exact spelling, without blanks. In {"orders":[]}{"errors":"x"} the second
    // object becomes the fragment, though the first has no "errors" member. A fragment that does
    // not parse is passed over.
    const size_t errorsAt = reply.find("{\"errors\":");
    if (errorsAt != std::string::npos) {
        Json::Value errorsDocument;
        std::string ignored;
        if (ParseJson(reply.substr(errorsAt), errorsDocument, ignored)) fragment = Styled(errorsDocument);
    }
    Json::Value document;
    std::string errors;
    if (!ParseJson(reply, document, errors)) {
        if (reply.empty()) errors = "The reply is empty\n";
        std::string text = errors + fragment;
        const size_t column = text.find("Column ");
        // A private exchange keeps the reply's text out of the error as well.
        if (!m_pRequest->m_bPrivateExchange && column != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(text[column + 7]))) {
            // The number after the 7 characters of "Column " picks an excerpt of the reply for the
            // log: 45 gives up to 60 characters from offset 25, and 10 starts at 0 because 10 - 20
            // is negative.
            const long number = std::atol(text.c_str() + column + 7);
            const size_t from = number - 20 < 0 ? 0 : static_cast<size_t>(number - 20);
            text += "[" + (from < reply.size() ? reply.substr(from, 60) : std::string()) + "]";
        }
        m_strLastError = text.c_str();
        m_strLastError.Trim();
        LogLine("Shopify: " + m_strLastError, true);
        return SHOPIFY_NOT_JSON;
    }
    // isObject comes first because isMember may only be asked of an object or null. An "errors"
    // member that is null counts as no error.
    if (document.isObject() && document.isMember("errors") && !document["errors"].isNull()) {
        m_strLastError = Styled(document["errors"]).c_str();
    } else if (!fragment.empty()) {
        m_strLastError = fragment.c_str();
    } else if (const long status = ReplyStatus(headers); status >= 400) {
        // A refusal without an "errors" member is still no answer.
        m_strLastError.Format("The shop answered with HTTP status %ld", status);
    } else {
        *m_pReply = std::move(document);
        return SHOPIFY_OK;
    }
    // Only the logged copy is trimmed; LastError() keeps the text as formatted.
    CString line = m_strLastError;
    line.Trim();
    LogLine("Shopify: " + line, true);
    return SHOPIFY_REPLY_ERRORS;
}

long CShopifyApi::GetLocations(std::vector<ShopifyLocation>& locations) {
    std::string reply;
    const long result = SendRequest(ApplyApiVersion("/admin/locations.json"), reply, "GET", std::string());
    // Returns before the list is touched, so entries the caller already has stay as they are.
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
        // The id is taken as text or as a number, the latter with 64 bits because Shopify ids can
        // exceed 32. Any other type gives an empty id, and the location is still appended.
        location.id = id.isString()     ? id.asString().c_str()
                      : id.isIntegral() ? std::to_string(id.asUInt64()).c_str()
                                        : "";
        locations.push_back(location);
    }
    return SHOPIFY_OK;
}

bool CShopifyApi::ParseOrder(const Json::Value& value, CShopifyOrder& order) { return ParseShopifyOrder(value, order); }

void CShopifyApi::ClearOrders() { m_orders.clear(); }

long CShopifyApi::GetPages(std::string path, const char* member, const char* what,
                           const std::function<long(const Json::Value& element)>& add) {
    // Holds the next links met so far, to recognise a list that leads back to itself.
    std::set<std::string> seen;
    const int maxPages = GetShopifyMaxOrderPages();
    // The pages of one list share their connections; changes to the shop never go on a kept one.
    struct CKeptConnections {
        CHttpRequest& request;
        explicit CKeptConnections(CHttpRequest& r) : request(r) { request.KeepConnections(true); }
        // Runs on every way out of GetPages, so no return can leave the connections kept.
        ~CKeptConnections() { request.KeepConnections(false); }
    } kept(*m_pRequest);
    for (int page = 1;; ++page) {
        std::string reply;
        const long result = SendRequest(path, reply, "GET", std::string());
        if (result != SHOPIFY_OK) return result;
        // Refers into m_pReply, which the next SendRequest replaces; the elements must be handed
        // to add before the loop goes round.
        const Json::Value& list = (*m_pReply)[member];
        if (!m_pReply->isObject() || !list.isArray()) {
            m_strLastError = CString("The reply holds no ") + what + " list";
            LogLine("Shopify: " + m_strLastError, true);
            return SHOPIFY_NOT_JSON;
        }
        for (const Json::Value& element : list) {
            const long added = add(element);
            // A code other than SHOPIFY_OK from add ends the whole list, not just this element,
            // and becomes the result of GetPages.
            if (added != SHOPIFY_OK) return added;
        }
        // Must come before the page limit: with a limit of 500, a list of exactly 500 pages ends
        // well here, while a 500th page that still has a next link gives SHOPIFY_ENDLESS_PAGING.
        if (m_strNextLink.empty()) return SHOPIFY_OK;
        // A next link already followed, or more pages than any download needs, never ends.
        if (!seen.insert(m_strNextLink).second || page >= maxPages) {
            CString line;
            line.Format("Shopify: The %s list did not end after %d pages. No %ss were retrieved", what, page, what);
            LogLine(line, true);
            return SHOPIFY_ENDLESS_PAGING;
        }
        // Goes out as received, without ApplyApiVersion: the link already carries the version,
        // which would otherwise be inserted a second time.
        path = m_strNextLink;
    }
}

long CShopifyApi::GetOrders(CShopifyOrderQuery query) {
    m_orders.clear();
    const long result = GetPages(ApplyApiVersion("/admin/orders.json") + BuildOrderQuery(query), "orders", "order",
                                 [this](const Json::Value& element) {
                                     CShopifyOrder order;
                                     // Parsed into a local first, so a half-read order never gets
                                     // into m_orders.
                                     if (!ParseOrder(element, order)) return SHOPIFY_BAD_ORDER;
                                     m_orders.push_back(std::move(order));
                                     return SHOPIFY_OK;
                                 });
    // An unreadable order or a list without end keeps nothing; a failed request keeps the earlier pages.
    if (result == SHOPIFY_BAD_ORDER || result == SHOPIFY_ENDLESS_PAGING) m_orders.clear();
    return result;
}
