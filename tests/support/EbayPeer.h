// A fake eBay Trading API on 127.0.0.1 over TLS: answers by call name from
// the orders, notes, sale records, services, items and listings it is given,
// records every call, and can answer a call family badly (empty, cut,
// malformed, 429, 500, endless paging or not at all).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "WebPeer.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/RegistryKey.h"

// Plays the eBay server for the connector's tests: a test fills the public lists, sets special
// answers where it wants them, calls Start and hands the address to EbayPeerSite. Each POST to
// /wsapi is recorded first, then a custom reply or Reply builds the XML, and last the chosen
// EbayPeerAnswer may spoil it. The handler runs on server threads, so recorded calls, answers,
// custom replies and errors are shared under one mutex. The public lists are read without it, so
// they are to be filled before the requests that need them.
enum class EbayPeerAnswer { Normal, Empty, Cut, Malformed, TooMany, ServerError, Endless, Stall };

class CEbayPeer {
public:
    // One request as it arrived: the ids come from the URL parameters, soapAction from the header.
    // A parameter or header that was not sent is left empty.
    struct Call {
        std::string name;
        std::string siteId;
        std::string appId;
        std::string soapAction;
        std::string body;
    };
    struct Order {
        std::string id;
        // Used by summary replies only; a full order element shows a shipped time only when xml
        // contains one.
        std::string shippedTime;  // empty: not shipped on eBay
        std::string xml;          // the whole <Order> element; built from the id when empty
    };
    // The texts go into the reply as they stand, so markup characters in them must already be
    // written as entities to keep the XML well formed.
    struct Note {
        std::string lineItemId;
        std::string notes;
        std::string email;
    };

    CEbayPeer() : m_peer(true) {
        // Replies leave at once, not after the peer's delayed acknowledgement.
        m_peer.Server().set_tcp_nodelay(true);
        // The handler captures this, so the peer must stay at one address while it serves.
        m_peer.Server().Post("/wsapi", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.get_param_value("callname");
            EbayPeerAnswer answer;
            std::function<std::string(const std::string&)> custom;
            {
                // The lock covers only the recording and the look-ups. It has to be released
                // before the reply is built, because ErrorFor takes the same non-recursive mutex,
                // and a custom reply may call Calls or SetAnswer.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_calls.push_back({name, req.get_param_value("siteid"), req.get_param_value("appid"),
                                   req.get_header_value("SOAPAction"), req.body});
                auto it = m_answers.find(name);
                // A call name with no entry is answered normally.
                answer = it == m_answers.end() ? EbayPeerAnswer::Normal : it->second;
                auto c = m_custom.find(name);
                if (c != m_custom.end()) custom = c->second;
            }
            if (answer == EbayPeerAnswer::Stall) {
                // Waits in steps of 50 ms so that stopping the peer ends the wait early: 3000 ms
                // makes 60 steps. Afterwards the normal reply is still sent, for a client that has
                // not given up.
                for (int i = 0; i < m_nStallMs / 50 && !m_stopping; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // A custom reply replaces Reply altogether: it gets no envelope, errors from SetError
            // do not reach it and Endless has no effect on it. The other answer kinds still alter
            // its text or status below.
            std::string reply = custom ? custom(req.body) : Reply(name, req.body, answer == EbayPeerAnswer::Endless);
            switch (answer) {
            case EbayPeerAnswer::Empty: reply.clear(); break;
            // Half the bytes are kept, so 101 become 50. The content length is that of the
            // shortened text, so the transfer looks complete and only the XML is broken off.
            case EbayPeerAnswer::Cut: reply = reply.substr(0, reply.size() / 2); break;
            case EbayPeerAnswer::Malformed: reply = "<" + name + "Response><Ack>Suc<<</Order>&&"; break;
            // Only the status changes; the body is still the full reply, so a client has to look
            // at the status to notice.
            case EbayPeerAnswer::TooMany: res.status = 429; break;
            case EbayPeerAnswer::ServerError:
                res.status = 500;
                reply = "<html>Internal error</html>";
                break;
            default: break;
            }
            res.set_content(reply, "text/xml");
        });
    }
    ~CEbayPeer() {
        // Set before the server is stopped, so that a stalled handler leaves its wait instead of
        // holding up the stop.
        m_stopping = true;
        // m_peer is declared first and therefore destroyed last, after the mutex and maps its
        // handler uses. Stopping it here ends the serving while they still exist.
        m_peer.Stop();
    }

    // "127.0.0.1:port"
    CString Start() { return m_peer.Start(); }
    void Stop() {
        // Stays set, so a stall asked for after this ends at once.
        m_stopping = true;
        m_peer.Stop();
    }

    // Holds for every later call of that name until set again; Normal restores the usual reply.
    void SetAnswer(const std::string& call, EbayPeerAnswer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[call] = answer;
    }
    // A reply of the test's own for a call (the answer kind still applies).
    void SetReply(const std::string& call, std::function<std::string(const std::string& body)> reply) {
        // An empty function brings the built-in reply back, since the handler tests it before use.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_custom[call] = std::move(reply);
    }
    // An error reply with this code for the call, or for the item id in its body.
    void SetError(const std::string& call, const std::string& code, const std::string& itemId = std::string()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The key is call and item id joined by a bar: "GetItem|I5" hits only requests whose first
        // ItemID is I5, while "GetItem|" from an empty id hits every GetItem.
        m_errors[call + "|" + itemId] = code;
    }
    // Counted in whole steps of 50 ms, so a value below 50 does not wait at all.
    void SetStallMs(int ms) { m_nStallMs = ms; }

    std::vector<Order> orders;
    std::vector<Note> notes;
    // Order id -> the inside of a GetSellingManagerSaleRecordResponse.
    std::map<std::string, std::string> saleRecords;
    // (description, code)
    std::vector<std::pair<std::string, std::string>> services;
    // Item id -> the inside of <Item> of GetItem.
    std::map<std::string, std::string> items;
    // Whole <Item> elements of GetSellerList.
    std::vector<std::string> listings;
    std::string sellerSite = "UK";

    // Returns a copy taken under the lock, so a test can walk through it while further requests
    // are being recorded.
    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // The bodies keep the order in which the requests arrived.
    std::vector<std::string> Bodies(const std::string& call) {
        std::vector<std::string> bodies;
        for (const Call& c : Calls())
            if (c.name == call) bodies.push_back(c.body);
        return bodies;
    }
    int Count(const std::string& call) { return static_cast<int>(Bodies(call).size()); }
    // Forgets the recorded calls only; answers, custom replies and errors stay in force.
    void ClearCalls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

    // The texts of every element of a name in a request body.
    static std::vector<std::string> Values(const std::string& body, const std::string& tag) {
        std::vector<std::string> values;
        // Matches only the ns1 prefix and an opening tag without attributes; an element written
        // otherwise is not found.
        const std::string open = "<ns1:" + tag + ">", close = "</ns1:" + tag + ">";
        for (size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1)) {
            const size_t end = body.find(close, at);
            // An element that is never closed ends the search, keeping the values found so far.
            if (end == std::string::npos) break;
            // In "<ns1:OrderID>A1</ns1:OrderID>" the opening tag is at 0 and 13 long and the
            // closing tag is at 15, so 15 - 0 - 13 = 2 characters are taken.
            values.push_back(body.substr(at + open.size(), end - at - open.size()));
        }
        return values;
    }
    // A request value as written, its five entities undone.
    static std::string Unescape(std::string text) {
        // The ampersand comes last so that just one level is undone: "&amp;lt;" becomes "&lt;".
        // Were it first, the new "&lt;" would be turned into "<" as well.
        static const std::pair<const char*, const char*> kEntities[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
        for (const auto& [entity, plain] : kEntities)
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                text.replace(at, strlen(entity), plain);
        return text;
    }
    // Gives an empty text both for a missing element and for an empty one.
    static std::string FirstValue(const std::string& body, const std::string& tag) {
        std::vector<std::string> v = Values(body, tag);
        return v.empty() ? std::string() : v[0];
    }
    // An Order element with one line.
    static std::string OrderXml(const std::string& id, const std::string& extra = std::string()) {
        // The other ids are made from the order id, so orders stay distinct and a test can predict
        // them: id 7 gives buyer-7, address A7, item I7, transaction T7, line L7 and extended id
        // E7. The sales record number is 7 for all. The extra text is put in as the last children
        // of the order.
        return "<Order><OrderID>" + id +
               "</OrderID><OrderStatus>Completed</OrderStatus><AmountPaid currencyID=\"GBP\">12.50</AmountPaid>"
               "<BuyerUserID>buyer-" +
               id +
               "</BuyerUserID><CheckoutStatus><Status>Complete</Status><PaymentMethod>PayPal</PaymentMethod>"
               "</CheckoutStatus><ShippingDetails><SellingManagerSalesRecordNumber>7</SellingManagerSalesRecordNumber>"
               "</ShippingDetails><ShippingAddress><Name>Zoë Müller</Name><Street1>Straße 5</Street1>"
               "<CityName>Köln</CityName><Country>DE</Country><PostalCode>50667</PostalCode><AddressID>A" +
               id + "</AddressID></ShippingAddress><Total>12.50</Total><TransactionArray><Transaction><Item><ItemID>I" +
               id + "</ItemID><Title>Item " + id +
               "</Title><SKU>S1</SKU></Item><QuantityPurchased>1</QuantityPurchased><TransactionID>T" + id +
               "</TransactionID><TransactionPrice currencyID=\"GBP\">12.50</TransactionPrice><OrderLineItemID>L" + id +
               "</OrderLineItemID></Transaction></TransactionArray><ExtendedOrderID>E" + id +
               "</ExtendedOrderID><SellerUserID>seller1</SellerUserID>" + extra + "</Order>";
    }

private:
    // The call name forms the response element, so one wrapper serves successes and failures
    // alike.
    std::string Envelope(const std::string& call, const std::string& inside) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope><soapenv:Body><" + call +
               "Response xmlns=\"urn:ebay:apis:eBLBaseComponents\"><Timestamp>2026-12-28T10:00:00.000Z</Timestamp>" +
               inside + "</" + call + "Response></soapenv:Body></soapenv:Envelope>";
    }
    std::string ErrorFor(const std::string& call, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The error for the item is tried before the one for the whole call, so a test can give
        // one item its own code. A body without an ItemID makes both keys the same.
        for (const std::string& key : {call + "|" + FirstValue(body, "ItemID"), call + "|"}) {
            auto it = m_errors.find(key);
            if (it == m_errors.end()) continue;
            return "<Ack>Failure</Ack><Errors><ShortMessage>Refused</ShortMessage><LongMessage>Refused " + it->second +
                   "</LongMessage><ErrorCode>" + it->second + "</ErrorCode></Errors>";
        }
        return std::string();
    }
    // A missing or unreadable number becomes 0 in atoi and is raised to 1, so the offsets computed
    // from it never go negative.
    static int Page(const std::string& body) { return std::max(1, atoi(FirstValue(body, "PageNumber").c_str())); }
    // Without EntriesPerPage a page holds a single entry; the lower limit of 1 also prevents a
    // division by zero in the page count.
    static int PerPage(const std::string& body) {
        return std::max(1, atoi(FirstValue(body, "EntriesPerPage").c_str()));
    }
    std::string OrderText(const Order& o) { return o.xml.empty() ? OrderXml(o.id) : o.xml; }

    std::string Reply(const std::string& call, const std::string& body, bool endless) {
        // A set error wins over the data, so the call fails even for an order or item that exists.
        const std::string error = ErrorFor(call, body);
        if (!error.empty()) return Envelope(call, error);
        const int page = Page(body), perPage = PerPage(body);
        std::string inside = "<Ack>Success</Ack>";
        if (call == "GetOrders") {
            // Requested ids select the orders directly and switch paging off: they come in the
            // order asked for, unknown ones are left out, and HasMoreOrders is false even for
            // Endless.
            const std::vector<std::string> ids = Values(body, "OrderID");
            // The word anywhere in the body is enough to get the short form with id and shipped
            // time.
            const bool summary = body.find("ReturnSummary") != std::string::npos;
            inside += "<OrderArray>";
            bool more = false;
            if (!ids.empty()) {
                for (const std::string& id : ids)
                    for (const Order& o : orders)
                        if (o.id == Unescape(id)) inside += OrderText(o);
            } else {
                // The cast makes the multiplication run in size_t. With 5 orders, 2 per page, page
                // 3 starts at index 4 and holds the last one.
                const size_t from = static_cast<size_t>(page - 1) * perPage;
                for (size_t i = from; i < orders.size() && i < from + perPage; ++i) {
                    const Order& o = orders[endless ? i % orders.size() : i];
                    inside +=
                        summary
                            ? "<Order><OrderID>" + o.id + "</OrderID>" +
                                  (o.shippedTime.empty() ? "" : "<ShippedTime>" + o.shippedTime + "</ShippedTime>") +
                                  "</Order>"
                            : OrderText(o);
                }
                // Beyond the real pages an endless reply repeats the first order in full, so the
                // client keeps receiving data and its own limit has to end the loop.
                if (endless && !orders.empty() && from >= orders.size()) inside += OrderText(orders[0]);
                // With 5 orders, 2 per page, page 2 gives 2 + 2 < 5 and promises more; page 3
                // gives 4 + 2 and does not.
                more = endless || from + perPage < orders.size();
            }
            inside += "</OrderArray><HasMoreOrders>" + std::string(more ? "true" : "false") + "</HasMoreOrders>";
        } else if (call == "GetMyeBaySelling") {
            // Rounds up, so 5 notes at 2 per page make (5 + 1) / 2 = 3 pages, and no notes still
            // count as one page. Endless only raises the count; pages after the last note are
            // empty.
            const int total = endless ? 1000000 : std::max(1, (static_cast<int>(notes.size()) + perPage - 1) / perPage);
            inside += "<SoldList><OrderTransactionArray>";
            const size_t from = static_cast<size_t>(page - 1) * perPage;
            for (size_t i = from; i < notes.size() && i < from + perPage; ++i)
                inside += "<OrderTransaction><Transaction><Buyer><Email>" + notes[i].email +
                          "</Email></Buyer><OrderLineItemID>" + notes[i].lineItemId +
                          "</OrderLineItemID><PrivateNotes>" + notes[i].notes +
                          "</PrivateNotes></Transaction></OrderTransaction>";
            inside += "</OrderTransactionArray><PaginationResult><TotalNumberOfPages>" + std::to_string(total) +
                      "</TotalNumberOfPages></PaginationResult></SoldList>";
        } else if (call == "GetSellingManagerSaleRecord") {
            auto it = saleRecords.find(FirstValue(body, "OrderID"));
            // An unknown order still gets a success, just without a record in it.
            if (it != saleRecords.end()) inside += it->second;
        } else if (call == "GeteBayDetails") {
            for (const auto& [description, code] : services)
                inside += "<ShippingServiceDetails><Description>" + description + "</Description><ShippingService>" +
                          code + "</ShippingService></ShippingServiceDetails>";
        } else if (call == "GetItem") {
            auto it = items.find(FirstValue(body, "ItemID"));
            // Returns a fresh envelope, because inside already begins with a success
            // acknowledgement.
            if (it == items.end())
                return Envelope(call, "<Ack>Failure</Ack><Errors><ErrorCode>17</ErrorCode></Errors>");
            inside += "<Item>" + it->second + "</Item>";
        } else if (call == "GetSellerList") {
            // A page past the last listing comes back empty; with Endless it still announces more
            // items.
            const size_t from = static_cast<size_t>(page - 1) * perPage;
            inside += "<ItemArray>";
            for (size_t i = from; i < listings.size() && i < from + perPage; ++i) inside += listings[i];
            inside += "</ItemArray><HasMoreItems>" +
                      std::string(endless || from + perPage < listings.size() ? "true" : "false") +
                      "</HasMoreItems><Seller><Site>" + sellerSite + "</Site></Seller>";
        } else if (call == "GetSessionID") {
            inside += "<SessionID>S-1</SessionID>";
        } else if (call == "FetchToken") {
            inside +=
                "<eBayAuthToken>AgAAAA**peer-token**</eBayAuthToken>"
                "<HardExpirationTime>2028-06-01T10:00:00.000Z</HardExpirationTime>";
        }
        // CompleteSale and ReviseInventoryStatus: a plain success.
        return Envelope(call, inside);
    }

    CWebPeer m_peer;
    // Guards m_calls, m_answers, m_custom and m_errors. It is not recursive, so no method may call
    // another locking one while holding it.
    std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::map<std::string, EbayPeerAnswer> m_answers;
    std::map<std::string, std::function<std::string(const std::string&)>> m_custom;
    std::map<std::string, std::string> m_errors;
    // Atomic because the test's thread sets it while stalled handlers poll it without the mutex.
    std::atomic<bool> m_stopping{false};
    int m_nStallMs = 3000;
};

// The eBay API host set to the peer, and a site record of UK site 3 with test credentials and token.
inline CEbaySite EbayPeerSite(const CString& host) {
    // The host is written to the settings and is not part of the returned site, so the connector
    // must read it from there to reach the peer.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", host);
    CEbaySite site;
    site.m_sAppId = "app";
    site.m_sDevId = "dev";
    site.m_sCertId = "cert";
    site.m_sToken = "AgAAtoken";
    site.m_nSiteId = 3;
    return site;
}
