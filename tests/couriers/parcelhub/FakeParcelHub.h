// A fake ParcelHub on 127.0.0.1 over TLS: the token, services, shipment and
// delete paths, each answering normally or with a fault the test chooses,
// counting the bookings of each reference.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "StandInCourier.h"
#include "WebPeer.h"
#include "core/HttpRequest.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"

// Answer turns each value into one reply. Truncated and NeverEnding spoil the transfer itself, so
// the client meets a network failure; the others arrive as complete HTTP replies, Empty and
// Malformed among them with the normal status 200.
enum class PeerFault { None, Empty, Truncated, Malformed, TooMany, ServerError, NeverEnding, NotFound, Unauthorized };

struct PeerRequest {
    std::string method, path, body, authorization, username, soapAction;
    bool injected = false;  // a header the client never sends
    std::string target;     // the path with its query
};

// The handlers run on the server's threads while the test thread reads the results, so m_mutex
// guards bookings, bookingQuery and requests. The faults and reply texts are set by the test
// without that lock: change them before the client sends a request or between requests, not during
// one.
class FakeParcelHub {
public:
    FakeParcelHub() : m_peer(true) {
        httplib::Server& s = m_peer.Server();
        s.Post("/1.0/token", [this](const httplib::Request& req, httplib::Response& res) {
            // Record comes first in every handler, so a refused or faulty request is still seen by
            // the test. This path alone skips Authorised, because the client gets its bearer token
            // here.
            Record("POST", req);
            Answer(res, token,
                   "{\"access_token\":\"" + tokenValue + "\",\"token_type\":\"bearer\",\"expires_in\":3600}",
                   "application/json");
        });
        s.Post("/1.0/Service", [this](const httplib::Request& req, httplib::Response& res) {
            Record("POST", req);
            // Authorised has already written the 401 reply when it returns false, and going on to
            // Answer would overwrite it.
            if (!Authorised(req, res)) return;
            Answer(res, services, servicesReply, "text/xml");
        });
        s.Post("/1.0/Shipment", [this](const httplib::Request& req, httplib::Response& res) {
            Record("POST", req);
            if (!Authorised(req, res)) return;
            std::string reply;
            {
                // The booking is counted before the fault is applied, so a booking whose reply is
                // then cut off or broken still counts as one. The lock ends before Answer, which
                // needs just the local reply.
                std::lock_guard<std::mutex> lock(m_mutex);
                std::string body = req.body;
                const std::string reference = GetXmlValue(body, "Reference1", 0);
                ++bookings[reference];
                bookingQuery =
                    req.get_param_value("RequestedLabelSize") + "/" + req.get_param_value("RequestedLabelFormat");
                reply = numberedShipments ? NumberedShipmentReply(reference) : shipmentReply;
            }
            Answer(res, shipment, reply, "text/xml");
        });
        // The pattern takes the whole rest of the path, so an id with a slash in it, such as "PHS
        // 1/2", still reaches this handler.
        s.Delete(R"(/1.0/Shipment/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Record("DELETE", req);
            if (!Authorised(req, res)) return;
            Answer(res, cancel, cancelReply, "text/xml");
        });
        // Started last, once the handlers are registered and all members exist, since a request
        // may arrive from here on.
        host = m_peer.Start();
    }
    ~FakeParcelHub() {
        // Set before Stop: a NeverEnding reply whose client is still connected would otherwise go
        // on looping while the server is being stopped.
        m_stopping = true;
        m_peer.Stop();
    }

    static std::string PngBase64() {
        CString png = CStandInCourier::SmallPng();
        std::string b64 = Base64Encode(reinterpret_cast<const unsigned char*>(png.GetString()), png.GetLength());
        // Broken into lines, as XML writers do.
        return b64.substr(0, 20) + "\r\n" + b64.substr(20);
    }

    // A booking reply whose shipment id ("PHS-" reference) and tracking number ("DPD" reference) are the order's own.
    std::string NumberedShipmentReply(const std::string& reference) const {
        // For reference "S-1" the ids are PHS-S-1, PH-S-1 and DPDS-1. The shipment handler calls
        // this with m_mutex held, so it must not take that lock itself.
        return "<ShipmentResponse><ParcelhubShipmentId>PHS-" + reference +
               "</ParcelhubShipmentId><ShippingInfo><ParcelhubTrackingNumber>PH-" + reference +
               "</ParcelhubTrackingNumber><CourierTrackingNumber>DPD" + reference +
               "</CourierTrackingNumber></ShippingInfo><LabelData>" +
               (labelBase64.empty() ? PngBase64() : labelBase64) + "</LabelData></ShipmentResponse>";
    }

    int Bookings(const std::string& reference) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An unknown reference is added with a count of 0, which leaves TotalBookings unchanged.
        return bookings[reference];
    }
    int TotalBookings() {
        std::lock_guard<std::mutex> lock(m_mutex);
        int total = 0;
        for (auto& [ref, n] : bookings) total += n;
        return total;
    }
    std::vector<PeerRequest> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the test can walk through it while the server
        // goes on recording.
        return requests;
    }

    CString host;
    PeerFault token = PeerFault::None, services = PeerFault::None, shipment = PeerFault::None, cancel = PeerFault::None;
    std::string tokenValue = "TOKEN-7f3a9c";
    // The order matters to the tests: DPD-SAT comes first and so takes the first free service
    // entry, while DPD-NEXT is the service that the default test order books.
    std::string servicesReply =
        "<ServiceResponse><Services>"
        "<Service><ServiceId>DPD-SAT</ServiceId><ServiceProviderId>7</ServiceProviderId>"
        "<ServiceProviderName>DPD</ServiceProviderName><ServiceName>Saturday</ServiceName>"
        "<ServiceDesc>Before noon</ServiceDesc><ServiceCustomerUID>UID-SAT</ServiceCustomerUID></Service>"
        "<Service><ServiceId>DPD-NEXT</ServiceId><ServiceProviderId>7</ServiceProviderId>"
        "<ServiceProviderName>DPD</ServiceProviderName><ServiceName>Next Day</ServiceName>"
        "<ServiceDesc>By 17:00</ServiceDesc><ServiceCustomerUID>UID-7-NEXT</ServiceCustomerUID></Service>"
        "</Services></ServiceResponse>";
    std::string shipmentReply =
        "<ShipmentResponse><ParcelhubShipmentId>PHS-1001</ParcelhubShipmentId>"
        "<ShippingInfo><ParcelhubTrackingNumber>PH0001</ParcelhubTrackingNumber>"
        "<CourierTrackingNumber>DPD15501234</CourierTrackingNumber></ShippingInfo>"
        "<LabelData>" +
        PngBase64() + "</LabelData></ShipmentResponse>";
    std::string cancelReply = "<DeleteShipmentResponse><Result>Deleted</Result></DeleteShipmentResponse>";
    bool numberedShipments = false;  // each booking answered with NumberedShipmentReply
    std::string labelBase64;         // the label picture of those replies (empty: PngBase64)
    std::string bookingQuery;
    std::map<std::string, int> bookings;
    std::vector<PeerRequest> requests;

private:
    void Record(const char* method, const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The values follow the field order of PeerRequest, so a field added there in the middle
        // has to be added here too. A header that was not sent is recorded as an empty string,
        // just like one sent empty.
        requests.push_back({method, req.path, req.body, req.get_header_value("Authorization"),
                            req.get_header_value("username"), req.get_header_value("SOAPAction"),
                            req.has_header("X-Injected"), req.target});
    }
    bool Authorised(const httplib::Request& req, httplib::Response& res) {
        // Compared exactly, with a lower-case "bearer" and the tokenValue of this moment: changing
        // tokenValue after a sign-in makes the requests that follow fail with 401.
        if (req.get_header_value("Authorization") == "bearer " + tokenValue) return true;
        res.status = 401;
        res.set_content("<Error><Message>Authorization has been denied</Message></Error>", "text/xml");
        return false;
    }
    // The normal text is used for None and, cut in half, for Truncated; the other faults ignore
    // it.
    void Answer(httplib::Response& res, PeerFault fault, const std::string& normal, const char* type) {
        switch (fault) {
        case PeerFault::None: res.set_content(normal, type); return;
        case PeerFault::Empty: res.set_content("", type); return;
        case PeerFault::Malformed: res.set_content("<<>>\"}{ not a reply &&", type); return;
        case PeerFault::TooMany:
            res.status = 429;
            res.set_content("Too many requests", "text/plain");
            return;
        case PeerFault::ServerError:
            res.status = 500;
            res.set_content("<html>Internal Server Error</html>", "text/html");
            return;
        case PeerFault::NotFound:
            res.status = 404;
            res.set_content("<Message>Shipment Not Found</Message>", "text/xml");
            return;
        case PeerFault::Unauthorized:
            res.status = 401;
            res.set_content("<Error><Message>Authorization has been denied for this request.</Message></Error>",
                            "text/xml");
            return;
        case PeerFault::Truncated: {
            // The full length announced, half of it sent, then the connection closes.
            std::string half = normal.substr(0, normal.size() / 2);
            // The provider runs after the handler has returned, so it holds its own copy of the
            // half. Returning false ends the transfer early: a reply of 400 bytes announces 400
            // and sends 200.
            res.set_content_provider(normal.size(), type, [half](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write(half.data(), half.size());
                return false;
            });
            return;
        }
        case PeerFault::NeverEnding:
            // Five bytes every 20 ms keep the connection busy, so a limit on silence between reads
            // would not end this reply; it takes a limit on the whole exchange. A failed write
            // means that the client has gone.
            res.set_chunked_content_provider(type, [this](size_t, httplib::DataSink& sink) {
                while (!m_stopping) {
                    if (!sink.write("<Pad>", 5)) return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return false;
            });
            return;
        }
    }

    // Declared before the mutex and the flag that its handlers use, and so destroyed after them,
    // which is why the destructor stops the server explicitly first.
    CWebPeer m_peer;
    std::mutex m_mutex;
    std::atomic<bool> m_stopping{false};
};

// The live and test hosts of ParcelHub on the fake, short limits, and an account.
inline void WriteParcelHubAccount(const FakeParcelHub& hub, const char* user = "alice",
                                  const char* password = "secret1", int seconds = 2) {
    CRegistryKey key;
    // Both hosts lead to the same fake, so the run mode makes no difference unless a test
    // overwrites one of them afterwards.
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "LiveApiHost", "https://" + hub.host);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "TestApiHost", "https://" + hub.host);
    // With two seconds for each limit, a NeverEnding reply is given up well within the eight
    // seconds that the tests allow.
    key.WriteInt(REG_PRODUCT_TVLO, "\\ParcelHub", "ConnectTimeout", seconds);
    key.WriteInt(REG_PRODUCT_TVLO, "\\ParcelHub", "ExchangeTimeout", seconds);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "UserID", user);
    CString scrambled;
    // The password is stored scrambled, the form in which the courier expects it: "secret1"
    // written here arrives as password=secret1 in the sign-in body.
    ScrambleTextReversed(password, scrambled);
    key.WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "Password", scrambled);
}
