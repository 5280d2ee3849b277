// A fake Shopify shop on 127.0.0.1 over TLS: orders and products with Link
// paging, variants, locations, the fulfillment_orders flow, inventory_levels/set
// and oauth/access_token, with the call-limit and Status headers. It records
// every request and can answer a family of paths empty, cut, malformed,
// throttled (429), failed (500), with "errors", endlessly or not at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "WebPeer.h"
#include "core/RegistryKey.h"

class CShopifyPeer {
public:
    // Looping: the next link names the page just sent; NoList: a JSON object without the list asked for.
    enum class Mode {
        Normal,
        Empty,
        Cut,
        Malformed,
        Throttled,
        ServerError,
        Errors,
        RefusedJson,  // 503 with a JSON body that has no "errors" member
        Endless,
        Looping,
        NoList,
        Stalled
    };

    struct Request {
        std::string method;
        std::string path;    // without the query
        std::string target;  // path and query as sent
        std::string body;
        std::string authorization;
        std::string accessToken;  // "X-Shopify-Access-Token"
        int port = 0;             // the client's end of the connection
    };

    // Shop data; tests fill it before Start.
    std::vector<std::string> orders;    // JSON order objects
    std::vector<std::string> products;  // JSON product objects
    size_t pageSize = 2;
    std::map<std::string, std::string> variants;                 // id -> JSON variant object
    std::vector<std::pair<std::string, std::string>> locations;  // (id, name)
    std::map<std::string, std::string> fulfillmentOrders;        // order id -> JSON array of fulfilment orders
    std::string callLimit = "1/40";
    std::string status = "200 OK";  // the "Status" header; empty: none
    std::string accessToken = "shpat_token";
    std::string tokenReply;  // in place of the access-token reply when not empty
    std::string linkHeaderName = "Link";
    std::map<std::string, std::string> extraHeaders;  // sent with every reply

    CShopifyPeer() : m_peer(true) {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        // Replies leave at once, not after the peer's delayed acknowledgement.
        m_peer.Server().set_tcp_nodelay(true);
        m_peer.Server().Get(R"(/admin/.*)", handle);
        m_peer.Server().Put(R"(/admin/.*)", handle);
        m_peer.Server().Post(R"(/admin/.*)", handle);
    }
    ~CShopifyPeer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
        m_peer.Stop();
    }

    // Starts listening and points the Shopify client at the peer; "127.0.0.1:port".
    CString Start() {
        m_host = m_peer.Start().str();
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", m_host.c_str());
        return m_host.c_str();
    }
    const std::string& Host() const { return m_host; }

    // Requests whose path holds pathPart are answered in that mode from the fromCall-th such
    // request on (counting from 1); an empty part matches every request.
    void Answer(const std::string& pathPart, Mode mode, int fromCall = 1) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rules.push_back({pathPart, mode, fromCall, 0});
    }

    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // The recorded requests of that method whose path holds pathPart.
    std::vector<Request> Requests(const std::string& method, const std::string& pathPart) {
        std::vector<Request> found;
        for (const Request& r : Requests())
            if (r.method == method && r.path.find(pathPart) != std::string::npos) found.push_back(r);
        return found;
    }

    // An order n ("#S<n>", id n000) with one "SH-TEA" line, to a UTF-8 address in Bath.
    static std::string SampleOrder(int n) {
        const std::string id = std::to_string(n);
        const std::string address =
            "{\"name\":\"Zo\xC3\xAB M\xC3\xBCller\",\"address1\":\"Stra\xC3\x9F"
            "e 5\",\"city\":\"Bath\",\"zip\":\"BA1 1AA\",\"country\":\"United Kingdom\"}";
        return "{\"id\":" + id + "000,\"name\":\"#S" + id + "\",\"email\":\"zoe" + id +
               "@example.com\",\"created_at\":\"2026-12-01T10:05:00Z\",\"currency\":\"GBP\",\"financial_status\":"
               "\"paid\",\"subtotal_price\":\"10.00\",\"total_price\":\"12.00\",\"total_tax\":\"2.00\","
               "\"payment_gateway_names\":[\"paypal\"],\"billing_address\":" +
               address + ",\"shipping_address\":" + address +
               ",\"shipping_lines\":[{\"code\":\"Standard\",\"price\":\"0.00\"}],\"line_items\":[{\"id\":" + id +
               "1,\"variant_id\":" + id +
               "11,\"sku\":\"SH-TEA\",\"title\":\"Tea \\\"Earl Grey\\\", loose\",\"price\":\"5.00\",\"quantity\":2,"
               "\"grams\":250,\"tax_lines\":[{\"title\":\"VAT\",\"price\":\"2.00\",\"rate\":0.2}]}]}";
    }

    static std::string Url(const std::string& host, const std::string& target) { return "https://" + host + target; }

private:
    struct Rule {
        std::string pathPart;
        Mode mode;
        int fromCall;
        int calls;
    };

    Mode ModeFor(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        Mode mode = Mode::Normal;
        for (Rule& rule : m_rules) {
            if (path.find(rule.pathPart) == std::string::npos) continue;
            if (++rule.calls >= rule.fromCall) mode = rule.mode;
        }
        return mode;
    }

    // One page of a list with the Link header of its neighbours.
    std::string Page(const httplib::Request& req, httplib::Response& res, const char* member,
                     const std::vector<std::string>& items, Mode mode) {
        const std::string page = req.get_param_value("page_info");
        const size_t index = page.empty() ? 0 : std::stoul(page);
        const size_t size = pageSize == 0 ? items.size() : pageSize;
        std::string text = std::string("{\"") + member + "\":[";
        for (size_t i = index * size; i < items.size() && i < (index + 1) * size; ++i)
            text += (text.back() == '[' ? "" : ",") + items[i];
        text += "]}";
        std::vector<std::string> links;
        const std::string base = Url(m_host, req.path) + "?limit=250&page_info=";
        if (index > 0) links.push_back("<" + base + std::to_string(index - 1) + ">; rel=\"previous\"");
        if (mode == Mode::Looping) links.push_back("<" + base + std::to_string(index) + ">; rel=\"next\"");
        else if (mode == Mode::Endless || (index + 1) * size < items.size())
            links.push_back("<" + base + std::to_string(index + 1) + ">; rel=\"next\"");
        std::string link;
        for (const std::string& l : links) link += (link.empty() ? "" : ", ") + l;
        if (!link.empty()) res.set_header(linkHeaderName, link);
        return text;
    }

    // The normal reply of a request: status and body.
    std::pair<int, std::string> Reply(const httplib::Request& req, httplib::Response& res, Mode mode) {
        static const std::regex kVersioned(R"(/admin/api/[^/]+/(.*))");
        std::smatch match;
        const std::string path = req.path;
        if (path == "/admin/oauth/access_token")
            return {200, "{\"access_token\":\"" + accessToken + "\",\"scope\":\"read_orders\"}"};
        if (!std::regex_match(path, match, kVersioned)) return {404, "{\"errors\":\"Not Found\"}"};
        const std::string rest = match[1];
        if (rest == "oauth/access_token.json")
            return {200, tokenReply.empty() ? "{\"access_token\":\"" + accessToken + "\",\"scope\":\"read_orders\"}"
                                            : tokenReply};
        if (rest == "orders.json") return {200, Page(req, res, "orders", orders, mode)};
        if (rest == "products.json") return {200, Page(req, res, "products", products, mode)};
        if (rest == "locations.json") {
            std::string text = "{\"locations\":[";
            for (const auto& [id, name] : locations)
                text += (text.back() == '[' ? "" : ",") + ("{\"id\":" + id + ",\"name\":\"" + name + "\"}");
            return {200, text + "]}"};
        }
        std::smatch part;
        if (std::regex_match(rest, part, std::regex(R"(variants/(\d+)\.json)"))) {
            const auto found = variants.find(part[1]);
            if (found == variants.end()) return {404, "{\"errors\":\"Not Found\"}"};
            return {200, "{\"variant\":" + found->second + "}"};
        }
        if (std::regex_match(rest, part, std::regex(R"(orders/(\d+)/fulfillment_orders\.json)"))) {
            const auto found = fulfillmentOrders.find(part[1]);
            return {200, "{\"fulfillment_orders\":" + (found == fulfillmentOrders.end() ? "[]" : found->second) + "}"};
        }
        if (std::regex_match(rest, part, std::regex(R"(fulfillment_orders/(\d+)/fulfillment_request\.json)")))
            return {200, "{\"original_fulfillment_order\":{\"id\":" + std::string(part[1]) +
                             ",\"request_status\":\"submitted\"}}"};
        if (std::regex_match(rest, part, std::regex(R"(fulfillment_orders/(\d+)/fulfillment_request/accept\.json)")))
            return {200,
                    "{\"fulfillment_order\":{\"id\":" + std::string(part[1]) + ",\"request_status\":\"accepted\"}}"};
        if (rest == "fulfillments.json") return {201, "{\"fulfillment\":{\"id\":9001,\"status\":\"success\"}}"};
        if (rest == "inventory_levels/set.json")
            return {200, "{\"inventory_level\":" + (req.body.empty() ? std::string("{}") : req.body) + "}"};
        return {404, "{\"errors\":\"Not Found\"}"};
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back({req.method, req.path, req.target, req.body, req.get_header_value("Authorization"),
                                  req.get_header_value("X-Shopify-Access-Token"), req.remote_port});
        }
        const Mode mode = ModeFor(req.path);
        if (!callLimit.empty()) res.set_header("X-Shopify-Shop-Api-Call-Limit", callLimit);
        if (!status.empty()) res.set_header("Status", status);
        for (const auto& [name, value] : extraHeaders) res.set_header(name, value);
        switch (mode) {
        case Mode::Stalled: {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            res.status = 504;
            return;
        }
        case Mode::Empty: res.set_content("", "application/json"); return;
        case Mode::NoList: res.set_content("{\"shop\":{}}", "application/json"); return;
        case Mode::Malformed: res.set_content("<html><body>Bad gateway</body></html>", "text/html"); return;
        case Mode::Throttled:
            res.status = 429;
            res.set_header("Retry-After", "2.0");
            res.set_content("{\"errors\":\"Exceeded 2 calls per second for api client.\"}", "application/json");
            return;
        case Mode::ServerError:
            res.status = 500;
            res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
            return;
        case Mode::RefusedJson:
            res.status = 503;
            res.set_content("{\"message\":\"unavailable\"}", "application/json");
            return;
        case Mode::Errors:
            res.status = 422;
            res.set_content("{\"errors\":{\"base\":[\"Something went wrong\"]}}", "application/json");
            return;
        default: break;
        }
        auto [code, body] = Reply(req, res, mode);
        res.status = code;
        if (mode == Mode::Cut) body = body.substr(0, body.size() / 2);
        res.set_content(body, "application/json");
    }

    CWebPeer m_peer;
    std::string m_host;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    std::vector<Rule> m_rules;
    std::vector<Request> m_requests;
};
