// CMagento1Api: SOAP v1 envelopes, the login session, the order calls and the
// shipments and carriers that give the orders their courier and tracking number.
#include "connectors/shopify_magento/Magento1Api.h"

#include <algorithm>
#include <cstdlib>

#include "core/HttpRequest.h"

namespace {

const char kOpen[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:Magento\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>";

std::string Envelope(const char* call, const std::string& parameters) {
    return std::string(kOpen) + "<ns1:" + call + ">" + parameters + "</ns1:" + call +
           "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string StringParameter(const char* name, const std::string& value) {
    return std::string("<") + name + " xsi:type=\"xsd:string\">" + value + "</" + name + ">";
}

// The filters element of a list call around its filter items.
std::string FiltersElement(const std::vector<std::string>& items) {
    if (items.empty()) return "<filters xsi:type=\"ns1:filters\"/>";
    std::string filters =
        "<filters xsi:type=\"ns1:filters\">\n<complex_filter SOAP-ENC:arrayType=\"ns1:complexFilter[" +
        std::to_string(items.size()) + "]\" xsi:type=\"ns1:complexFilterArray\">";
    for (const std::string& item : items) filters += item;
    return filters + "</complex_filter></filters>\n";
}

std::string FilterTime(time_t time) { return CMagentoApi::FormatFilterTime(FormatTimestamp(time, 1, true)); }

CString Take(std::string& xml, const char* tag) { return CString(GetXmlValue(xml, tag, 0)); }
double TakeAmount(std::string& xml, const char* tag) { return std::atof(GetXmlValue(xml, tag, 0).c_str()); }
time_t TakeTime(std::string& xml, const char* tag) {
    std::string text = GetXmlValue(xml, tag, 0);
    return text.empty() ? 0 : ParseIsoTimestamp(text);
}

void ParseAddress(std::string text, CMagentoAddress& a) {
    a.address_id = Take(text, "address_id");
    a.firstname = Take(text, "firstname");
    a.lastname = Take(text, "lastname");
    a.company = Take(text, "company");
    const std::string street = GetXmlValue(text, "street", 0);
    a.city = Take(text, "city");
    a.region = Take(text, "region");
    a.postcode = Take(text, "postcode");
    a.country_id = Take(text, "country_id");
    a.telephone = Take(text, "telephone");
    a.fax = Take(text, "fax");
    const std::vector<std::string> lines = SplitString(street, "\r\n");
    if (lines.size() == 2) {
        a.street1 = lines[0].c_str();
        a.street2 = lines[1].c_str();
    } else {
        a.street1 = street.c_str();
    }
}

}  // namespace

bool CMagento1Api::ParseFault(const std::string& reply) {
    ClearFault();
    std::string text = reply;
    std::string fault = GetXmlValue(text, "SOAP-ENV:Fault", 0);
    if (fault.empty()) return false;
    m_sFaultCode = Take(fault, "faultcode");
    m_sFaultString = Take(fault, "faultstring");
    return true;
}

long CMagento1Api::Login() {
    // A login answered by an expired-session fault never logs in again from inside itself.
    if (++m_nLogins > 3) return MAGENTO_FAULT;
    std::string reply;
    m_sSessionId.Empty();
    const std::string request = Envelope("login", StringParameter("username", m_connection.UserName.str()) +
                                                      StringParameter("apiKey", m_connection.ApiKey.str()));
    if (!Send(request, reply)) return MAGENTO_NOT_SENT;
    if (ParseFault(reply)) return atoi(m_sFaultCode) == 102 ? MAGENTO_FAULT_102 : MAGENTO_FAULT;
    std::string response = GetXmlValue(reply, "ns1:loginResponse", 0);
    const std::string session = GetXmlValue(response, "loginReturn", 0);
    if (session.empty()) return MAGENTO_MISSING;
    m_sSessionId = session.c_str();
    return MAGENTO_OK;
}

long CMagento1Api::Post(std::string request, std::string& reply) {
    if (!Send(request, reply)) return MAGENTO_NOT_SENT;
    if (!ParseFault(reply) || m_sFaultCode.IsEmpty()) return MAGENTO_OK;
    const int code = atoi(m_sFaultCode);
    if (code == 102) return MAGENTO_FAULT_102;
    if (code != 5) return MAGENTO_FAULT;
    // The session expired: one new login and one resend.
    if (Login() != MAGENTO_OK) return MAGENTO_FAULT;
    const size_t start = request.find("<sessionId ");
    const size_t end = request.find("</sessionId>");
    if (start != std::string::npos && end != std::string::npos && end > start)
        request.replace(start, end + 12 - start, StringParameter("sessionId", m_sSessionId.str()));
    if (!Send(request, reply)) return MAGENTO_NOT_SENT;
    return ParseFault(reply) && !m_sFaultCode.IsEmpty() ? MAGENTO_FAULT : MAGENTO_OK;
}

std::string CMagento1Api::BuildFilterItem(const char* field, const char* op, const std::string& value) {
    return std::string("<item xsi:type=\"ns1:complexFilter\">\n<key xsi:type=\"xsd:string\">") + field +
           "</key>\n<value xsi:type=\"ns1:associativeEntity\">\n<key xsi:type=\"xsd:string\">" + op +
           "</key>\n<value xsi:type=\"xsd:string\">" + value + "</value>\n</value></item>\n";
}

std::string CMagento1Api::BuildOrderListRequest(const MagentoOrderQuery& query) const {
    std::vector<std::string> items;
    if (!query.OrderNumber.IsEmpty()) {
        items.push_back(BuildFilterItem("increment_id", "eq", query.OrderNumber.str()));
    } else {
        if (query.CreatedFrom) items.push_back(BuildFilterItem("created_at", "from", FilterTime(query.CreatedFrom)));
        if (query.CreatedTo) items.push_back(BuildFilterItem("created_at", "to", FilterTime(query.CreatedTo)));
        if (query.UpdatedFrom) items.push_back(BuildFilterItem("updated_at", "from", FilterTime(query.UpdatedFrom)));
        if (query.UpdatedTo) items.push_back(BuildFilterItem("updated_at", "to", FilterTime(query.UpdatedTo)));
        if (!query.Status.IsEmpty()) items.push_back(BuildFilterItem("status", "eq", query.Status.str()));
    }
    const std::string filters = FiltersElement(items);
    return Envelope("salesOrderList", StringParameter("sessionId", m_sSessionId.str()) + filters);
}

long CMagento1Api::ListOrders(const MagentoOrderQuery& query) {
    ClearFault();
    if (m_sSessionId.IsEmpty())
        if (const long r = Login()) return r;
    std::string reply;
    if (const long r = Post(BuildOrderListRequest(query), reply)) return r;
    std::string response = GetXmlValue(reply, "ns1:salesOrderListResponse", 0);
    std::string result = GetXmlValue(response, "result", 0);
    for (std::string item = GetXmlValue(result, "item", 0); !item.empty(); item = GetXmlValue(result, "item", 0)) {
        CMagentoOrder order;
        order.increment_id = Take(item, "increment_id");
        order.order_id = Take(item, "order_id");
        m_orders.push_back(order);
    }
    return MAGENTO_OK;
}

long CMagento1Api::GetOrderInfo(const CString& incrementId, CMagentoOrder& order) {
    if (m_sSessionId.IsEmpty())
        if (const long r = Login()) return r;
    std::string reply;
    const std::string request = Envelope("salesOrderInfo", StringParameter("sessionId", m_sSessionId.str()) +
                                                               StringParameter("orderIncrementId", incrementId.str()));
    if (const long r = Post(request, reply)) return r;
    std::string result = GetXmlValue(reply, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    // The order's own elements first, then its sections.
    std::string head = result;
    for (const char* section : {"shipping_address", "billing_address", "items", "payment", "status_history"})
        GetXmlValue(head, section, 0);
    order.order_id = Take(head, "order_id");
    order.increment_id = Take(head, "increment_id");
    order.status = Take(head, "status");
    order.created_at = TakeTime(head, "created_at");
    order.tax_amount = TakeAmount(head, "tax_amount");
    order.shipping_amount = TakeAmount(head, "shipping_amount");
    order.discount_amount = TakeAmount(head, "discount_amount");
    order.subtotal = TakeAmount(head, "subtotal");
    order.grand_total = TakeAmount(head, "grand_total");
    order.total_paid = TakeAmount(head, "total_paid");
    order.store_name = Take(head, "store_name");
    order.order_currency_code = Take(head, "order_currency_code");
    order.customer_email = Take(head, "customer_email");
    order.shipping_description = Take(head, "shipping_description");
    std::string shipping = GetXmlValue(result, "shipping_address", 0);
    std::string billing = GetXmlValue(result, "billing_address", 0);
    std::string items = GetXmlValue(result, "items", 0);
    std::string payment = GetXmlValue(result, "payment", 0);
    std::string history = GetXmlValue(result, "status_history", 0);
    if (shipping.empty() || billing.empty() || items.empty() || payment.empty() || history.empty())
        return MAGENTO_MISSING;
    ParseAddress(shipping, order.shipping_address);
    ParseAddress(billing, order.billing_address);
    order.items.clear();
    for (std::string item = GetXmlValue(items, "item", 0); !item.empty(); item = GetXmlValue(items, "item", 0)) {
        CMagentoOrderItem line;
        line.item_id = Take(item, "item_id");
        line.sku = Take(item, "sku");
        line.name = Take(item, "name");
        line.qty_ordered = TakeAmount(item, "qty_ordered");
        line.qty_shipped = TakeAmount(item, "qty_shipped");
        line.price = TakeAmount(item, "price");
        line.tax_amount = TakeAmount(item, "tax_amount");
        line.row_total = TakeAmount(item, "row_total");
        line.row_weight = TakeAmount(item, "row_weight");
        order.items.push_back(line);
    }
    order.payment_method = Take(payment, "method");
    order.status_history.clear();
    for (std::string item = GetXmlValue(history, "item", 0); !item.empty(); item = GetXmlValue(history, "item", 0)) {
        CMagentoStatusHistory entry;
        entry.created_at = TakeTime(item, "created_at");
        entry.status = Take(item, "status");
        order.status_history.push_back(entry);
    }
    std::stable_sort(
        order.status_history.begin(), order.status_history.end(),
        [](const CMagentoStatusHistory& a, const CMagentoStatusHistory& b) { return a.created_at < b.created_at; });
    order.line_tax_total = 0;
    for (const CMagentoOrderItem& line : order.items) order.line_tax_total += line.tax_amount;
    return MAGENTO_OK;
}

long CMagento1Api::ListShipments(const MagentoOrderQuery& query) {
    ClearFault();
    if (m_sSessionId.IsEmpty())
        if (const long r = Login()) return r;
    std::vector<std::string> items;
    if (query.CreatedFrom) items.push_back(BuildFilterItem("created_at", "from", FilterTime(query.CreatedFrom)));
    if (query.CreatedTo) items.push_back(BuildFilterItem("created_at", "to", FilterTime(query.CreatedTo)));
    const std::string filters = FiltersElement(items);
    std::string reply;
    long result =
        Post(Envelope("salesOrderShipmentList", StringParameter("sessionId", m_sSessionId.str()) + filters), reply);
    if (result != MAGENTO_OK) return result;
    std::string response = GetXmlValue(reply, "ns1:salesOrderShipmentListResponse", 0);
    if (!response.empty()) {
        m_shipments.clear();
        for (std::string item = GetXmlValue(response, "item", 0); !item.empty();
             item = GetXmlValue(response, "item", 0)) {
            CMagentoShipment shipment;
            shipment.IncrementId = Take(item, "increment_id");
            shipment.Qty = TakeAmount(item, "total_qty");
            m_shipments.push_back(shipment);
        }
    }
    for (CMagentoShipment& shipment : m_shipments) {
        result = Post(
            Envelope("salesOrderShipmentInfo", StringParameter("sessionId", m_sSessionId.str()) +
                                                   StringParameter("shipmentIncrementId", shipment.IncrementId.str())),
            reply);
        if (result != MAGENTO_OK) break;
        std::string info = GetXmlValue(reply, "ns1:salesOrderShipmentInfoResponse", 0);
        if (info.empty()) continue;
        // The first track's values come before the shipment's own order id.
        shipment.CarrierCode = Take(info, "carrier_code");
        shipment.Title = Take(info, "title");
        shipment.TrackNumber = Take(info, "number");
        shipment.OrderId = Take(info, "order_id");
    }
    return result;
}

long CMagento1Api::GetCarriers(const CString& incrementId, std::vector<std::pair<CString, CString>>& carriers) {
    if (m_sSessionId.IsEmpty())
        if (const long r = Login()) return r;
    std::string reply;
    const std::string request =
        Envelope("salesOrderShipmentGetCarriers", StringParameter("sessionId", m_sSessionId.str()) +
                                                      StringParameter("orderIncrementId", incrementId.str()));
    if (const long r = Post(request, reply)) return r;
    std::string response = GetXmlValue(reply, "ns1:salesOrderShipmentGetCarriersResponse", 0);
    if (response.empty()) return MAGENTO_MISSING;
    // Taking the result out empties the response.
    std::string result = GetXmlValue(response, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    for (std::string item = GetXmlValue(result, "item", 0); !item.empty(); item = GetXmlValue(result, "item", 0)) {
        const CString code = Take(item, "key");
        carriers.emplace_back(code, Take(item, "value"));
    }
    return MAGENTO_OK;
}

long CMagento1Api::GetOrders(const MagentoOrderQuery& query) {
    m_orders.clear();
    long result = ListOrders(query);
    if (result != MAGENTO_OK) return result;
    if ((result = ListShipments(query)) != MAGENTO_OK) return result;
    for (CMagentoOrder& order : m_orders) {
        result = GetOrderInfo(order.increment_id, order);
        if (result != MAGENTO_OK) break;
        std::vector<std::pair<CString, CString>> carriers;
        result = GetCarriers(order.increment_id, carriers);
        if (result != MAGENTO_OK) break;
        for (const CMagentoShipment& shipment : m_shipments) {
            if (shipment.OrderId != order.order_id) continue;
            if (!shipment.CarrierCode.IsEmpty()) {
                order.carrier = shipment.CarrierCode;
                for (const auto& [code, title] : carriers) {
                    if (code != shipment.CarrierCode) continue;
                    order.carrier = title;
                    break;
                }
                order.track_title = shipment.Title;
                order.track_number = shipment.TrackNumber;
            }
            break;
        }
    }
    return result;
}
