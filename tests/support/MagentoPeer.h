// A fake Magento shop on 127.0.0.1 over TLS. Version 1: login with sessions that
// can expire (fault 5), order list and info, shipment list and info, carriers,
// shipment create, add track, catalogue list and info, stock list and update.
// Version 2: the order repository's GetList and the shipment repository's Save,
// with the bearer key checked (env:Fault otherwise). It records every request and
// can answer a call family empty, cut, malformed, 429, 500, with a fault,
// endlessly or not at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "WebPeer.h"
#include "core/RegistryKey.h"

// Answers SOAP calls from canned shop data, so that a client can be tested against a shop that
// behaves or misbehaves on demand. A test fills the public data, calls Start, and passes the
// Definition to the client. Each POST reaches Handle on a server thread, which names the call,
// records it, lets ModeFor pick the kind of answer, and has Version1 or Version2 build the reply
// from the data. One mutex guards the records, rules and session shared by the server threads and
// the test. Afterwards the test reads back Requests, Calls, Logins and Created.
class CMagentoPeer {
public:
    // Expired: fault 5, the session has ended.
    enum class Mode { Normal, Empty, Cut, Malformed, Throttled, ServerError, Fault, Expired, Endless, Stalled };

    // SampleOrder fills this by position, so a new or moved field shifts the values there. The
    // price is for one unit: both reply builders send price times qty as the row total, without
    // tax.
    struct Line {
        std::string itemId, sku, name;
        double qty = 1, price = 0, tax = 0, shipped = 0;
    };
    // The amounts are sent as given and nothing adds them up, so a test that changes the lines
    // must set subtotal, tax and grandTotal to match.
    struct Order {
        std::string entityId, incrementId, status = "processing", createdAt = "2024-03-05 14:30:00";
        std::string email, firstname, lastname, company, city, region, postcode, country = "GB", telephone;
        std::vector<std::string> street;
        std::string currency = "GBP", storeName = "Main Store", payment = "checkmo", shippingDescription;
        double shipping = 0, tax = 0, subtotal = 0, grandTotal = 0, paid = 0;
        std::vector<Line> lines;
        std::vector<std::pair<std::string, std::string>> history;  // (status, created_at)
    };
    // An empty carrierCode makes a shipment without a track: its info reply then holds an empty
    // tracks element.
    struct Shipment {
        std::string incrementId, orderId, carrierCode, title, number;
    };
    // The quantity, weight and price are strings because they go into the replies just as written,
    // not through Number.
    struct Product {
        std::string id, sku, name, type = "simple", qty = "0.0000", description, weight = "0", url, price = "0";
    };
    // Recorded before the answer is chosen, so requests that get a fault, a 404 or no answer are
    // here too.
    struct Request {
        std::string path;    // without the query
        std::string target;  // as sent
        std::string call;    // "login", "salesOrderList", ..., or the v2 operation
        std::string body;
        std::string soapAction;
        std::string authorization;
    };

    // Shop data; tests fill it before Start.
    std::string userName = "apiuser", apiKey = "key-SECRET-789";
    // Server threads read the shop data under the mutex while a test writes it without, hence the
    // filling before Start. Changing a vector during a request would pull it away from a loop that
    // is building a reply.
    std::vector<Order> orders;
    std::vector<Shipment> shipments;
    std::vector<std::pair<std::string, std::string>> carriers = {{"custom", "Custom Value"},
                                                                 {"royalmail", "Royal Mail"}};
    std::vector<Product> products;
    // A session ends after this many calls (0: never); a call with an ended session gets fault 5.
    int sessionCalls = 0;
    // The create call before it still succeeds and is still listed in Created, so this gives a
    // shipment that exists without its tracking number.
    bool addTrackFault = false;  // salesOrderShipmentAddTrack answered with a fault
    std::string v1Path = "/index.php/api/soap/";
    std::string v2Path = "/soap/default";

    CMagentoPeer() : m_peer(true) {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        // The pattern takes any path, so a POST to a wrong one also arrives in Handle, is recorded
        // there and gets a 404.
        m_peer.Server().Post(R"(/.*)", handle);
        // Replies leave at once, not after the peer's delayed acknowledgement.
        m_peer.Server().set_tcp_nodelay(true);
        // As a shop's web server keeps a connection for many requests.
        m_peer.Server().set_keep_alive_max_count(100);
    }
    ~CMagentoPeer() {
        // Release comes first so that a handler still waiting or streaming can return. Stop is
        // called here and not left to the destruction of m_peer: that member is declared before
        // the mutex and the condition variable, so it would go after them while handlers may still
        // use them.
        Release();
        m_peer.Stop();
    }
    // Ends stalled and endless answers.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the lock, so that a stalled handler cannot check the flag, find it false
            // and miss the wake-up before it sleeps. The flag is not set back: from then on a
            // stalled answer is a 504 at once and an endless one ends without any items.
            m_released = true;
        }
        m_wake.notify_all();
    }

    // Starts listening; "127.0.0.1:port". Short time limits keep a stalled or endless answer brief.
    CString Start() {
        // The port is known once the server listens. Before this the host is empty, and a
        // Definition made from it would have no address.
        m_host = m_peer.Start().str();
        CRegistryKey key;
        key.WriteInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 2);
        key.WriteInt(REG_PRODUCT_TVLO, "\\Magento", "ExchangeTimeoutSeconds", 4);
        return m_host.c_str();
    }
    const std::string& Host() const { return m_host; }
    // The site definition of a Magento site on this peer.
    CString Definition(int version, int days = 7) const {
        CString text;
        // Version 0 takes the path of the version 1 interface, any other number that of version 2;
        // the number itself is also written into the definition, before the days.
        text.Format("#[%s][%s][%s][%s][%d][%d]", m_host.c_str(), version == 0 ? v1Path.c_str() : v2Path.c_str(),
                    userName.c_str(), apiKey.c_str(), version, days);
        return text;
    }

    // Calls whose name holds callPart are answered in that mode from the fromCall-th such call on.
    void Answer(const std::string& callPart, Mode mode, int fromCall = 1) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The count of a rule starts at zero when it is added, so fromCall counts from here and
        // not from Start. The name is matched as a part: "ShipmentInfo" hits one call,
        // "salesOrder" hits the order and shipment calls of version 1 and the order list of
        // version 2, and an empty part hits them all.
        m_rules.push_back({callPart, mode, fromCall, 0});
    }
    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A copy made under the lock, so the test can go through it while further requests come
        // in. Two calls may therefore give different lists.
        return m_requests;
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const Request& r : Requests()) calls.push_back(r.call);
        return calls;
    }
    std::vector<Request> Requests(const std::string& call) {
        std::vector<Request> found;
        for (const Request& r : Requests())
            if (r.call == call) found.push_back(r);
        return found;
    }
    // Counts the login requests received, including refused ones and those that a rule answered.
    int Logins() { return static_cast<int>(Requests("login").size()); }
    // Shipments made by create or save: (order increment id, request body).
    std::vector<std::string> Created() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // One entry for each create or save in the order they came, holding the increment id read
        // from the request. It is empty when the request had none.
        return m_created;
    }

    // An order of Zoë Müller at Straße 5 with one line.
    static Order SampleOrder(const std::string& entity, const std::string& prefix) {
        // With entity "7" and prefix "1000" the increment id is "10007" and the line's item id
        // "71". The amounts agree: 2 pieces at 5 make the subtotal of 10, and with tax of 2 the
        // total is 12, fully paid.
        Order o;
        o.entityId = entity;
        o.incrementId = prefix + entity;
        o.email = "zoe@example.com";
        o.firstname = "Zo\xC3\xAB";
        o.lastname = "M\xC3\xBCller";
        // The literal is split after the two UTF-8 bytes of the sharp s because a hex escape takes
        // in as many hex digits as follow: unsplit, the "e" would become part of \x9F.
        o.street = {
            "Stra\xC3\x9F"
            "e 5",
            "Flat 2"};
        o.city = "Bath";
        o.postcode = "BA1 1AA";
        o.subtotal = 10;
        o.tax = 2;
        o.grandTotal = o.paid = 12;
        o.lines = {{entity + "1", "MG-1", "Tea, loose", 2, 5, 2, 0}};
        o.history = {{"processing", "2024-03-05 14:31:00"}};
        return o;
    }

    // The body goes in as it is, so callers escape the texts inside it first.
    static std::string Soap(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://"
               "schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:Magento\"><SOAP-ENV:Body>" +
               body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    }
    // The SOAP 1.1 form, with plain faultcode and faultstring elements. Version1 sends it with
    // status 500.
    static std::string Fault(const std::string& code, const std::string& text) {
        return Soap("<SOAP-ENV:Fault><faultcode>" + code + "</faultcode><faultstring>" + text +
                    "</faultstring></SOAP-ENV:Fault>");
    }
    // The SOAP 1.2 form, where code and reason are nested elements in another envelope namespace,
    // so a client cannot read it with the paths of the older form.
    static std::string Fault2(const std::string& code, const std::string& text) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><env:Body><env:Fault><env:Code><env:Value>" +
               code + "</env:Value></env:Code><env:Reason><env:Text xml:lang=\"en\">" + text +
               "</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>";
    }
    // Enough for text between tags. Quotes stay as they are, so the result does not fit into an
    // attribute value.
    static std::string Escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
            }
        }
        return out;
    }
    static std::string Unescape(std::string text) {
        // The ampersand must come last: "&amp;lt;" then ends as the text "&lt;", while replacing
        // it first would make a "<" out of it. The search goes on one character after each
        // replacement, so a character just put in is not read again.
        for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                text.replace(at, entity.size(), c);
        return text;
    }
    // The unescaped text of the first element of that name in a request.
    static std::string ValueOf(const std::string& body, const std::string& tag) {
        // Tries the tag without attributes first, then one followed by a blank, so that "sku" does
        // not match "skuList". A missing or unclosed element gives an empty string, the same as an
        // empty one. Elements inside the value are returned with their tags.
        size_t at = body.find("<" + tag + ">");
        if (at == std::string::npos) at = body.find("<" + tag + " ");
        if (at == std::string::npos) return std::string();
        const size_t start = body.find('>', at) + 1;
        const size_t end = body.find("</" + tag + ">", start);
        return end == std::string::npos ? std::string() : Unescape(body.substr(start, end - start));
    }

    // Version 1 replies of the shop's data.
    std::string OrderInfoResult(const Order& o) const {
        // The shipping and the billing address are both made from the same fields, so they differ
        // in the element name alone. The street lines are joined by a line break in one element,
        // as "Flat 2" below the first line.
        auto address = [&](const char* type) {
            std::string street;
            for (const std::string& line : o.street) street += (street.empty() ? "" : "\n") + Escape(line);
            return std::string("<") + type + "><address_id>" + o.entityId + "9</address_id><firstname>" +
                   Escape(o.firstname) + "</firstname><lastname>" + Escape(o.lastname) + "</lastname><company>" +
                   Escape(o.company) + "</company><street>" + street + "</street><city>" + Escape(o.city) +
                   "</city><region>" + Escape(o.region) + "</region><postcode>" + o.postcode +
                   "</postcode><country_id>" + o.country + "</country_id><telephone>" + o.telephone + "</telephone></" +
                   type + ">";
        };
        std::string items;
        for (const Line& l : o.lines)
            items += "<item><item_id>" + l.itemId + "</item_id><order_id>" + o.entityId + "</order_id><sku>" +
                     Escape(l.sku) + "</sku><name>" + Escape(l.name) + "</name><qty_ordered>" + Number(l.qty) +
                     "</qty_ordered><qty_shipped>" + Number(l.shipped) + "</qty_shipped><price>" + Number(l.price) +
                     "</price><tax_amount>" + Number(l.tax) + "</tax_amount><row_total>" + Number(l.price * l.qty) +
                     "</row_total></item>";
        std::string history;
        for (const auto& [status, at] : o.history)
            history += "<item><parent_id>" + o.entityId + "</parent_id><created_at>" + at + "</created_at><status>" +
                       status + "</status></item>";
        return "<result><order_id>" + o.entityId + "</order_id><increment_id>" + o.incrementId +
               "</increment_id><status>" + o.status + "</status><created_at>" + o.createdAt +
               "</created_at><tax_amount>" + Number(o.tax) + "</tax_amount><shipping_amount>" + Number(o.shipping) +
               "</shipping_amount><subtotal>" + Number(o.subtotal) + "</subtotal><grand_total>" + Number(o.grandTotal) +
               "</grand_total><total_paid>" + Number(o.paid) + "</total_paid><order_currency_code>" + o.currency +
               "</order_currency_code><customer_email>" + Escape(o.email) + "</customer_email><store_name>" +
               Escape(o.storeName) + "</store_name><shipping_description>" + Escape(o.shippingDescription) +
               "</shipping_description>" + address("shipping_address") + address("billing_address") + "<items>" +
               items + "</items><payment><method>" + o.payment + "</method></payment><status_history>" + history +
               "</status_history></result>";
    }
    // Version 2: one order of the GetList reply.
    std::string RepositoryOrder(const Order& o) const {
        // Here each street line is an item of its own, unlike in version 1. The tag is also
        // written as the address type.
        auto address = [&](const char* tag) {
            std::string street;
            for (const std::string& line : o.street) street += "<item>" + Escape(line) + "</item>";
            return std::string("<") + tag + "><addressType>" + tag + "</addressType><city>" + Escape(o.city) +
                   "</city><company>" + Escape(o.company) + "</company><countryId>" + o.country +
                   "</countryId><customerAddressId>" + o.entityId + "9</customerAddressId><entityId>" + o.entityId +
                   "7</entityId><firstname>" + Escape(o.firstname) + "</firstname><lastname>" + Escape(o.lastname) +
                   "</lastname><parentId>" + o.entityId + "</parentId><postcode>" + o.postcode + "</postcode><region>" +
                   Escape(o.region) + "</region><street>" + street + "</street><telephone>" + o.telephone +
                   "</telephone></" + tag + ">";
        };
        std::string items;
        for (const Line& l : o.lines)
            items += "<item><itemId>" + l.itemId + "</itemId><orderId>" + o.entityId + "</orderId><sku>" +
                     Escape(l.sku) + "</sku><name>" + Escape(l.name) + "</name><qtyOrdered>" + Number(l.qty) +
                     "</qtyOrdered><qtyShipped>" + Number(l.shipped) + "</qtyShipped><price>" + Number(l.price) +
                     "</price><taxAmount>" + Number(l.tax) + "</taxAmount><rowTotal>" + Number(l.price * l.qty) +
                     "</rowTotal></item>";
        // The billing address stands directly in the order, but the shipping address is inside the
        // extension attributes under shippingAssignments. The items appear twice, in the order and
        // in the assignment, so a client that gathers items at any depth would count them double.
        return "<item><baseCurrencyCode>" + o.currency + "</baseCurrencyCode>" + address("billingAddress") +
               "<createdAt>" + o.createdAt + "</createdAt><customerEmail>" + Escape(o.email) +
               "</customerEmail><entityId>" + o.entityId + "</entityId><grandTotal>" + Number(o.grandTotal) +
               "</grandTotal><incrementId>" + o.incrementId + "</incrementId><items>" + items +
               "</items><orderCurrencyCode>" + o.currency + "</orderCurrencyCode><payment><entityId>" + o.entityId +
               "5</entityId><method>" + o.payment + "</method></payment><shippingAmount>" + Number(o.shipping) +
               "</shippingAmount><shippingDescription>" + Escape(o.shippingDescription) +
               "</shippingDescription><status>" + o.status + "</status><storeName>" + Escape(o.storeName) +
               "</storeName><subtotal>" + Number(o.subtotal) + "</subtotal><taxAmount>" + Number(o.tax) +
               "</taxAmount><totalPaid>" + Number(o.paid) +
               "</totalPaid><extensionAttributes><shippingAssignments><item><shipping>" + address("address") +
               "<method>flatrate_flatrate</method></shipping><items>" + items +
               "</items></item></shippingAssignments></extensionAttributes></item>";
    }

private:
    // A rule keeps its own count of the calls that matched it, so rules with overlapping names do
    // not disturb each other's counting.
    struct Rule {
        std::string callPart;
        Mode mode;
        int fromCall;
        int calls;
    };

    // Gives four decimals, so 12 becomes "12.0000". snprintf uses the decimal sign of the current
    // locale; a comma is turned into a point so that the replies do not depend on it.
    static std::string Number(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", value);
        std::string result(text);
        for (char& c : result)
            if (c == ',') c = '.';
        return result;
    }

    // Goes through the whole list without stopping, because each matching rule must count the
    // call. Among those that have reached their fromCall the one added last wins: with Fault from
    // call 1 and a later Normal from call 3, calls 1 and 2 get the fault and the third succeeds.
    // Handle calls it once per request with the mutex held.
    Mode ModeFor(const std::string& call) {
        Mode mode = Mode::Normal;
        for (Rule& rule : m_rules) {
            if (call.find(rule.callPart) == std::string::npos) continue;
            if (++rule.calls >= rule.fromCall) mode = rule.mode;
        }
        return mode;
    }

    // The pointer goes into the orders vector and holds as long as that is not changed.
    const Order* FindOrder(const std::string& incrementId) const {
        for (const Order& o : orders)
            if (o.incrementId == incrementId) return &o;
        return nullptr;
    }

    // Returns the HTTP status and the body. It changes the session and the list of created
    // shipments, so the caller must hold the mutex.
    std::pair<int, std::string> Version1(const std::string& call, const std::string& body) {
        if (call == "login") {
            if (ValueOf(body, "username") != userName || ValueOf(body, "apiKey") != apiKey)
                return {500, Fault("2", "Access denied.")};
            // There is one session at a time: a new login makes the earlier id worthless and
            // starts the count of calls afresh.
            m_session = "sess-" + std::to_string(++m_sessions);
            m_sessionUse = 0;
            return {200, Soap("<ns1:loginResponse><loginReturn>" + m_session + "</loginReturn></ns1:loginResponse>")};
        }
        // Comes after login, which has no session yet, and before all other calls. With
        // sessionCalls at 3 three calls pass and the fourth gets fault 5. A call with a wrong id
        // is not counted, but it also ends the current session, so the next call needs a new
        // login.
        if (ValueOf(body, "sessionId") != m_session || (sessionCalls > 0 && ++m_sessionUse > sessionCalls)) {
            m_session = "ended";
            return {500, Fault("5", "Session expired. Try to relogin.")};
        }
        if (call == "salesOrderList") {
            std::string list;
            // Lists all orders whatever filter the request holds; a test of the filter must look
            // at the recorded request.
            for (const Order& o : orders)
                list += "<item><increment_id>" + o.incrementId + "</increment_id><order_id>" + o.entityId +
                        "</order_id><status>" + o.status + "</status></item>";
            return {200,
                    Soap("<ns1:salesOrderListResponse><result>" + list + "</result></ns1:salesOrderListResponse>")};
        }
        if (call == "salesOrderInfo") {
            const Order* o = FindOrder(ValueOf(body, "orderIncrementId"));
            if (!o) return {500, Fault("100", "Requested order not exists.")};
            return {200, Soap("<ns1:salesOrderInfoResponse>" + OrderInfoResult(*o) + "</ns1:salesOrderInfoResponse>")};
        }
        if (call == "salesOrderShipmentList") {
            std::string list;
            for (const Shipment& s : shipments)
                list += "<item><increment_id>" + s.incrementId + "</increment_id><total_qty>1.0000</total_qty></item>";
            return {200, Soap("<ns1:salesOrderShipmentListResponse><result>" + list +
                              "</result></ns1:salesOrderShipmentListResponse>")};
        }
        if (call == "salesOrderShipmentInfo") {
            const std::string id = ValueOf(body, "shipmentIncrementId");
            for (const Shipment& s : shipments)
                if (s.incrementId == id)
                    return {200, Soap("<ns1:salesOrderShipmentInfoResponse><result><increment_id>" + s.incrementId +
                                      "</increment_id><order_id>" + s.orderId + "</order_id><tracks>" +
                                      (s.carrierCode.empty()
                                           ? std::string()
                                           : "<item><carrier_code>" + s.carrierCode + "</carrier_code><title>" +
                                                 Escape(s.title) + "</title><number>" + Escape(s.number) +
                                                 "</number><order_id>77</order_id></item>") +
                                      "</tracks></result></ns1:salesOrderShipmentInfoResponse>")};
            return {500, Fault("100", "Requested shipment not exists.")};
        }
        if (call == "salesOrderShipmentGetCarriers") {
            std::string list;
            for (const auto& [code, title] : carriers)
                list += "<item><key>" + code + "</key><value>" + Escape(title) + "</value></item>";
            return {200, Soap("<ns1:salesOrderShipmentGetCarriersResponse><result>" + list +
                              "</result></ns1:salesOrderShipmentGetCarriersResponse>")};
        }
        if (call == "salesOrderShipmentCreate") {
            // The order is not looked up, and the new shipment is not added to the shipments that
            // the list call returns. The id is made from the count, so the first is "300001".
            m_created.push_back(ValueOf(body, "orderIncrementId"));
            return {200, Soap("<ns1:salesOrderShipmentCreateResponse><shipmentIncrementId>30000" +
                              std::to_string(m_created.size()) +
                              "</shipmentIncrementId></ns1:salesOrderShipmentCreateResponse>")};
        }
        if (call == "salesOrderShipmentAddTrack") {
            if (addTrackFault) return {500, Fault("101", "Invalid carrier specified.")};
            return {200, Soap("<ns1:salesOrderShipmentAddTrackResponse><result>12</result>"
                              "</ns1:salesOrderShipmentAddTrackResponse>")};
        }
        if (call == "catalogProductList") {
            std::string list;
            for (const Product& p : products)
                list += "<item><product_id>" + p.id + "</product_id><sku>" + Escape(p.sku) + "</sku><name>" +
                        Escape(p.name) + "</name><type>" + p.type + "</type></item>";
            return {200, Soap("<ns1:catalogProductListResponse><storeView>" + list +
                              "</storeView></ns1:catalogProductListResponse>")};
        }
        if (call == "catalogInventoryStockItemList") {
            std::string list;
            // Returns the asked products alone, found by searching the request text for a SKU or
            // an id. The ">" in front keeps id "1" from matching a request for "21". An unknown
            // product simply has no row in the reply.
            for (const Product& p : products)
                if (body.find(">" + Escape(p.sku) + "</product>") != std::string::npos ||
                    body.find(">" + p.id + "</product_id>") != std::string::npos)
                    list += "<item><product_id>" + p.id + "</product_id><sku>" + Escape(p.sku) + "</sku><qty>" + p.qty +
                            "</qty><is_in_stock>1</is_in_stock></item>";
            return {200, Soap("<ns1:catalogInventoryStockItemListResponse><result>" + list +
                              "</result></ns1:catalogInventoryStockItemListResponse>")};
        }
        if (call == "catalogProductInfo") {
            const std::string id = ValueOf(body, "productId");
            for (const Product& p : products)
                if (p.id == id)
                    return {200,
                            Soap("<ns1:catalogProductInfoResponse><info><product_id>" + p.id +
                                 "</product_id><short_description>" + Escape(p.description) +
                                 "</short_description><weight>" + p.weight + "</weight><url_path>" + p.url +
                                 "</url_path><price>" + p.price + "</price></info></ns1:catalogProductInfoResponse>")};
            return {500, Fault("101", "Product not exists.")};
        }
        if (call == "catalogInventoryStockItemUpdate")
            return {200, Soap("<ns1:catalogInventoryStockItemUpdateResponse><result>1</result>"
                              "</ns1:catalogInventoryStockItemUpdateResponse>")};
        return {500, Fault("3", "Invalid api path.")};
    }

    // The key is checked before the operation, so a wrong one gets 401 for any call. The operation
    // must fit both the SOAPAction header and the services parameter of the address. Like Version1
    // it needs the mutex held.
    std::pair<int, std::string> Version2(const httplib::Request& req, const std::string& call) {
        if (req.get_header_value("Authorization") != "Bearer " + apiKey)
            return {401, Fault2("env:Sender", "The consumer isn't authorized to access %resources.")};
        if (call == "salesOrderRepositoryV1GetList" && req.get_param_value("services") == "salesOrderRepositoryV1") {
            std::string list;
            for (const Order& o : orders) list += RepositoryOrder(o);
            return {200,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://"
                    "schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"" +
                        Url("salesOrderRepositoryV1") +
                        "\"><SOAP-ENV:Body><ns1:salesOrderRepositoryV1GetListResponse><result><items>" + list +
                        "</items><totalCount>" + std::to_string(orders.size()) +
                        "</totalCount></result></ns1:salesOrderRepositoryV1GetListResponse></SOAP-ENV:Body>"
                        "</SOAP-ENV:Envelope>"};
        }
        if (call == "salesShipmentRepositoryV1Save" && req.get_param_value("services") == "salesShipmentRepositoryV1") {
            // Shares the list with version 1, and the entity id is made from its size: 501 for the
            // first save.
            m_created.push_back(ValueOf(req.body, "def:incrementId"));
            return {200,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope><SOAP-ENV:Body>"
                    "<ns1:salesShipmentRepositoryV1SaveResponse><result><entityId>" +
                        std::to_string(500 + m_created.size()) +
                        "</entityId></result></ns1:salesShipmentRepositoryV1SaveResponse></SOAP-ENV:Body>"
                        "</SOAP-ENV:Envelope>"};
        }
        return {500, Fault2("env:Sender", "Operation not found.")};
    }

    std::string Url(const std::string& service) const { return "http://" + m_host + v2Path + "?services=" + service; }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        // The path without its query decides, so "/soap/default?services=..." is version 2.
        const bool v2 = req.path == v2Path;
        std::string call;
        if (v2) {
            call = req.get_header_value("SOAPAction");
        } else {
            const size_t at = req.body.find("<ns1:");
            // Version 1 has no operation header to read here, so the name is that of the first ns1
            // element: "<ns1:login>" gives "login". Without one the name stays empty, and such a
            // request is still recorded.
            if (at != std::string::npos) call = req.body.substr(at + 5, req.body.find('>', at) - at - 5);
        }
        Mode mode;
        std::pair<int, std::string> reply;
        {
            // Recording, counting and building the reply happen in one step under the lock, so
            // that requests on several threads cannot mix up the session or the created list. The
            // sending below is outside it.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back({req.path, req.target, call, req.body, req.get_header_value("SOAPAction"),
                                  req.get_header_value("Authorization")});
            mode = ModeFor(call);
            // In the other modes the shop does nothing: no session is used up and no shipment
            // made. With Cut it does the work and the client gets a broken reply, as when a
            // shipment was created but its confirmation was lost.
            if (mode == Mode::Normal || mode == Mode::Cut) {
                if (v2) reply = Version2(req, call);
                else if (req.path == v1Path) reply = Version1(call, req.body);
                else reply = {404, "Not Found"};
            }
        }
        switch (mode) {
        case Mode::Stalled: {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Waiting gives the mutex back, so other requests and Release can go on. The 30
            // seconds are well beyond the limits set in Start, and end the wait even if nobody
            // calls Release.
            m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            res.status = 504;
            return;
        }
        case Mode::Endless:
            // This runs after Handle has returned, so it captures the object and none of Handle's
            // local values.
            res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
                const std::string head = Soap("<ns1:salesOrderListResponse><result>").substr(0, 200);
                if (!sink.write(head.data(), head.size())) return false;
                const std::string item = "<item><increment_id>1</increment_id></item>";
                for (int i = 0; i < 100000; ++i) {
                    {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        // The flag is checked before each item and the lock dropped before
                        // writing, so that a slow client does not block other requests. At 20 ms
                        // each, the 100000 items would take over half an hour; a failed write,
                        // when the client has gone, ends it sooner.
                        if (m_released) break;
                    }
                    if (!sink.write(item.data(), item.size())) return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                sink.done();
                return true;
            });
            return;
        case Mode::Empty: res.set_content("", "text/xml"); return;
        case Mode::Malformed: res.set_content("<html><body>Bad gateway", "text/html"); return;
        case Mode::Throttled:
            res.status = 429;
            res.set_header("Retry-After", "2");
            res.set_content("Too Many Requests", "text/plain");
            return;
        case Mode::ServerError:
            res.status = 500;
            res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
            return;
        case Mode::Fault:
            res.status = 500;
            res.set_content(v2 ? Fault2("env:Receiver", "Internal Error.") : Fault("2", "Access denied."), "text/xml");
            return;
        case Mode::Expired:
            res.status = 500;
            res.set_content(Fault("5", "Session expired. Try to relogin."), "text/xml");
            return;
        default: break;
        }
        res.status = reply.first;
        std::string body = reply.second;
        // The length sent is that of the half, so the client sees a complete HTTP answer whose XML
        // breaks off, not a lost connection.
        if (mode == Mode::Cut) body = body.substr(0, body.size() / 2);
        res.set_content(body, "text/xml");
    }

    CWebPeer m_peer;
    std::string m_host;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    std::vector<Rule> m_rules;
    std::vector<Request> m_requests;
    std::vector<std::string> m_created;
    // Matches no id given out by a login, so a call before the first login gets fault 5, as one
    // with an ended session does.
    std::string m_session = "none";
    int m_sessions = 0;
    int m_sessionUse = 0;
};
