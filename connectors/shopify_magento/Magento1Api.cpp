// CMagento1Api: SOAP v1 envelopes, the login session, the order calls and the
// shipments and carriers that give the orders their courier and tracking number,
// shipping with a track, the catalogue and stock calls, and the reply readers.
#include "connectors/shopify_magento/Magento1Api.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "connectors/shopify_magento/MagentoFields.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"

using namespace magento_fields;
#include "platform/ClassicNumbers.h"

namespace {

// Passed as the header block by each call in this file. The line brings its own CRLF, because it
// is handed over as raw header text.
const char kAction[] = "SOAPAction: \"urn:Action\"\r\n";

// The ns1 prefix bound here is the one used by the call element and by the ns1: type names in the
// parameters, so it cannot be renamed in this place alone.
const char kEnvelopeStart[] =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:Magento\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// One call's envelope; eol ends each line of the frame.
std::string Envelope(const char* call, const std::string& parameters, const char* eol = "") {
    // The parameters go in as they are, so their values must already be escaped, as
    // StringParameter does. The break after the declaration is fixed, while the others follow eol:
    // with the default empty eol, everything after the declaration is a single line.
    return std::string(kDeclaration) + "\r\n" + kEnvelopeStart + eol + "<SOAP-ENV:Body>" + eol + "<ns1:" + call + ">" +
           eol + parameters + "</ns1:" + call + ">" + eol + "</SOAP-ENV:Body>" + eol + "</SOAP-ENV:Envelope>" + eol;
}

// Escapes the value but not the name, which has to be a plain element name. For example, name
// "carrier" with value "custom" gives <carrier xsi:type="xsd:string">custom</carrier>.
// ReplaceSessionId relies on the space after the name when it looks for the session element.
std::string StringParameter(const char* name, const CString& value, const char* eol = "") {
    return std::string("<") + name + " xsi:type=\"xsd:string\">" + Escaped(value) + "</" + name + ">" + eol;
}

// The filters element of a list call around its filter items.
std::string FiltersElement(const std::vector<std::string>& items) {
    // Without conditions the element is still sent, but closed and empty. Otherwise the number in
    // arrayType has to agree with the items that follow: two conditions give ns1:complexFilter[2].
    if (items.empty()) return "<filters xsi:type=\"ns1:filters\"/>";
    std::string filters =
        "<filters xsi:type=\"ns1:filters\">\n<complex_filter SOAP-ENC:arrayType=\"ns1:complexFilter[" +
        std::to_string(items.size()) + "]\" xsi:type=\"ns1:complexFilterArray\">";
    for (const std::string& item : items) filters += item;
    return filters + "</complex_filter></filters>\n";
}

// Writes two decimals, so a quantity of 3 becomes 3.00.
CString Amount2(double value) { return FormatClassic("%01.2f", value); }

// Room for the records of a list at once (at most one for each item opening, and a bounded
// number), so that they are not moved as the list grows.
size_t ItemRoom(const std::string& list) {
    // The search text has no closing bracket, so <item_id> counts as well: two order lines that
    // each hold an item_id count as 4. That is harmless, because the number only reserves memory
    // and the cap of 4096 keeps a huge reply from reserving too much.
    size_t openings = 0;
    for (size_t at = FindText(list, "<item"); at != std::string::npos && openings < 4096;
         at = FindText(list, "<item", at + 1))
        ++openings;
    return openings;
}

}  // namespace

CMagento1Api::~CMagento1Api() = default;

// Built from the current session id at each call, so a request made after a new login carries the
// new id, while request text built earlier still holds the old one.
std::string CMagento1Api::SessionElement() const { return StringParameter("sessionId", m_sSessionId); }

// Clears the previous fault first, so the fault fields describe the latest reply examined. True
// means that a fault element with content was found; its code may still be empty, which is why
// Post tests the code as well.
bool CMagento1Api::ParseFault(const std::string& reply) {
    ClearFault();
    // Most replies hold no fault: those are not copied to be searched again.
    if (FindText(reply, "<SOAP-ENV:Fault") == std::string::npos) return false;
    // GetXmlValue takes what it finds out of the text it is given, so the fault is read from a
    // copy and the caller's reply stays whole for its own parser.
    std::string text = reply;
    std::string fault = GetXmlValue(text, "SOAP-ENV:Fault", 0);
    if (fault.empty()) return false;
    m_sFaultCode = Text(fault, "faultcode");
    m_sFaultString = Text(fault, "faultstring");
    return true;
}

// Code 102 has a result of its own and other codes share MAGENTO_FAULT. A code that is not a
// number reads as 0 through atoi and so falls into the general case.
long CMagento1Api::FaultResult() const { return atoi(m_sFaultCode) == 102 ? MAGENTO_FAULT_102 : MAGENTO_FAULT; }

// Drops the old session id before asking for a new one, so a login that fails at any step leaves
// the id empty rather than outdated.
long CMagento1Api::Login() {
    m_sSessionId.Empty();
    const std::string request = Envelope(
        "login", StringParameter("username", m_connection.UserName) + StringParameter("apiKey", m_connection.ApiKey));
    std::string reply;
    // A login answered by an expired-session fault does not log in again from inside itself.
    m_bLoggingIn = true;
    const long posted = Post(request, kAction, reply);
    m_bLoggingIn = false;
    if (posted != MAGENTO_OK) return posted;
    std::string response = GetXmlValue(reply, "ns1:loginResponse", 0);
    const std::string session = GetXmlValue(response, "loginReturn", 0);
    // A reply can be free of faults and still hold no session id; that is a failed login, not an
    // empty session.
    if (session.empty()) return MAGENTO_MISSING;
    m_sSessionId = session.c_str();
    return MAGENTO_OK;
}

// Swaps the session element of a finished request for one with the current id. The 12 is the
// length of </sessionId>, so the replaced range runs from the opening tag to the end of the
// closing one. The first match is the right one, because the calls here put SessionElement at the
// front of their parameters. A request without the element, such as the login, comes back
// unchanged.
std::string CMagento1Api::ReplaceSessionId(const std::string& request) const {
    const size_t start = request.find("<sessionId ");
    const size_t end = request.find("</sessionId>");
    if (start == std::string::npos || end == std::string::npos || end < start) return request;
    std::string replaced = request;
    replaced.replace(start, end + 12 - start, SessionElement());
    return replaced;
}

// All calls of this class go through here. It takes the request by value because a resend rewrites
// it. MAGENTO_OK means that the reply came and held no fault with a code; it does not prove that
// the expected data is in it, so callers that need certainty look for the closing element or the
// value themselves.
long CMagento1Api::Post(std::string request, const std::string& headers, std::string& reply) {
    if (!SendSoap(request, headers, reply)) return MAGENTO_NOT_SENT;
    if (!ParseFault(reply) || m_sFaultCode.IsEmpty()) return MAGENTO_OK;
    // Fault code 5 is the one case that is tried again. During a login it is returned like other
    // faults, otherwise Login and Post would call each other without end.
    if (atoi(m_sFaultCode) != 5 || m_bLoggingIn) return FaultResult();
    // The session expired: one new login and one resend, each failure with its own code.
    const long login = Login();
    if (login != MAGENTO_OK) return login;
    // The request was built before the new login and still holds the old id; sent unchanged, it
    // would meet the same fault again.
    request = ReplaceSessionId(request);
    if (!SendSoap(request, headers, reply)) return MAGENTO_NOT_SENT;
    // The second answer is final, even if it is code 5 again, so one call costs at most two sends
    // of its request and one login.
    if (ParseFault(reply) && !m_sFaultCode.IsEmpty()) return FaultResult();
    return MAGENTO_OK;
}

// The item nests two pairs: the outer key is the field, and its value is a pair of operator and
// operand. Field "status", op "eq" and value "pending" ask for orders whose status equals pending.
// Only the value is escaped, so field and op must be plain names.
std::string CMagento1Api::BuildFilterItem(const char* field, const char* op, const std::string& value) const {
    return std::string("<item xsi:type=\"ns1:complexFilter\">\n<key xsi:type=\"xsd:string\">") + field +
           "</key>\n<value xsi:type=\"ns1:associativeEntity\">\n<key xsi:type=\"xsd:string\">" + op +
           "</key>\n<value xsi:type=\"xsd:string\">" + EscapeXmlEntities(value) + "</value>\n</value></item>\n";
}

// An order number stands alone: when it is set, the times and the status are ignored. Otherwise
// each time that is not zero and a non-empty status add one condition, so a query with
// CreatedFrom, CreatedTo and a status sends three items, and an empty query sends none.
std::string CMagento1Api::BuildOrderListRequest(const CMagentoOrderQuery& query) const {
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
    return Envelope("salesOrderList", SessionElement() + FiltersElement(items));
}

// Adds the orders found to m_orders without emptying it first; GetOrders does that before it calls
// this.
long CMagento1Api::ListOrders(const CMagentoOrderQuery& query) {
    ClearFault();
    // The check has to come before the request is built, because SessionElement copies the session
    // id into the text. This form of test, used throughout the class, relies on MAGENTO_OK being
    // zero.
    if (const long r = SessionCheck()) return r;
    std::string reply;
    if (const long r = Post(BuildOrderListRequest(query), kAction, reply)) return r;
    // An empty list is a whole reply without orders; a reply that is not one is a failure.
    if (reply.find("</ns1:salesOrderListResponse>") == std::string::npos) return MAGENTO_MISSING;
    // The closing element has been seen by now, so a missing result here means a list with no
    // orders, and that is turned into success.
    const long parsed = ParseOrderList(reply);
    return parsed == MAGENTO_MISSING ? MAGENTO_OK : parsed;
}

long CMagento1Api::ParseOrderList(const std::string& reply) {
    std::string text = reply;
    std::string response = GetXmlValue(text, "ns1:salesOrderListResponse", 0);
    std::string result = GetXmlValue(response, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    // Counts the orders already held, since the new ones are added behind them.
    m_orders.reserve(m_orders.size() + ItemRoom(result));
    // Each call takes the item it returns out of the text, which is how the loop moves on. It ends
    // at the first empty result.
    for (std::string item = GetXmlValue(result, "item", 0); !item.empty(); item = GetXmlValue(result, "item", 0)) {
        // The record is created in place and then filled, which spares copying a large structure.
        // The reference stays good because ParseOrder adds nothing to m_orders.
        m_orders.emplace_back();
        ParseOrder(item, m_orders.back());
    }
    return MAGENTO_OK;
}

// Assigns each field below whatever the order held before. An order goes through here twice in a
// download: first from its list item, then from its detailed reply by way of ParseOrderInfo. The
// text should hold the order's own elements only, because fields are found by name.
long CMagento1Api::ParseOrder(std::string& text, CMagentoOrder& o) {
    CFieldText x(text);
    o.order_id = Text(x, "order_id");
    o.increment_id = Text(x, "increment_id");
    o.customer_id = Text(x, "customer_id");
    o.store_id = Text(x, "store_id");
    o.status = Text(x, "status");
    o.state = Text(x, "state");
    o.parent_id = Text(x, "parent_id");
    o.created_at = Time(x, "created_at");
    o.updated_at = Time(x, "updated_at");
    o.tax_amount = Amount(x, "tax_amount");
    o.shipping_amount = Amount(x, "shipping_amount");
    o.discount_amount = Amount(x, "discount_amount");
    o.subtotal = Amount(x, "subtotal");
    o.grand_total = Amount(x, "grand_total");
    o.total_paid = Amount(x, "total_paid");
    o.total_refunded = Amount(x, "total_refunded");
    o.total_qty_ordered = static_cast<double>(Whole(x, "total_qty_ordered"));
    o.total_canceled = Amount(x, "total_canceled");
    o.total_invoiced = Amount(x, "total_invoiced");
    o.total_online_refunded = Amount(x, "total_online_refunded");
    o.total_offline_refunded = Amount(x, "total_offline_refunded");
    o.base_tax_amount = Amount(x, "base_tax_amount");
    o.base_shipping_amount = Amount(x, "base_shipping_amount");
    o.base_shipping_incl_tax = Amount(x, "base_shipping_incl_tax");
    o.base_discount_amount = Amount(x, "base_discount_amount");
    o.base_subtotal = Amount(x, "base_subtotal");
    o.base_grand_total = Amount(x, "base_grand_total");
    o.base_total_paid = Amount(x, "base_total_paid");
    o.base_total_refunded = Amount(x, "base_total_refunded");
    o.base_total_qty_ordered = Amount(x, "base_total_qty_ordered");
    o.base_total_canceled = Amount(x, "base_total_canceled");
    o.base_total_invoiced = Amount(x, "base_total_invoiced");
    o.base_total_online_refunded = Amount(x, "base_total_online_refunded");
    o.base_total_offline_refunded = Amount(x, "base_total_offline_refunded");
    o.billing_address_id = Text(x, "billing_address_id");
    o.billing_firstname = Text(x, "billing_firstname");
    o.billing_lastname = Text(x, "billing_lastname");
    o.billing_name = Text(x, "billing_name");
    o.weight = Amount(x, "weight");
    o.shipping_method = Text(x, "shipping_method");
    o.shipping_description = Text(x, "shipping_description");
    o.shipping_address_id = Text(x, "shipping_address_id");
    o.shipping_firstname = Text(x, "shipping_firstname");
    o.shipping_lastname = Text(x, "shipping_lastname");
    o.shipping_name = Text(x, "shipping_name");
    o.customer_email = Text(x, "customer_email");
    o.customer_firstname = Text(x, "customer_firstname");
    o.customer_lastname = Text(x, "customer_lastname");
    o.customer_group_id = Text(x, "customer_group_id");
    o.customer_note_notify = Text(x, "customer_note_notify");
    o.customer_is_guest = Flag(x, "customer_is_guest");
    o.email_sent = Flag(x, "email_sent");
    o.gift_message_id = Text(x, "gift_message_id");
    o.gift_message = Text(x, "gift_message");
    o.store_to_base_rate = Amount(x, "store_to_base_rate");
    o.store_to_order_rate = Amount(x, "store_to_order_rate");
    o.base_to_global_rate = Amount(x, "base_to_global_rate");
    o.base_to_order_rate = Amount(x, "base_to_order_rate");
    o.store_name = Text(x, "store_name");
    o.remote_ip = Text(x, "remote_ip");
    o.quote_id = Text(x, "quote_id");
    o.applied_rule_ids = Text(x, "applied_rule_ids");
    o.global_currency_code = Text(x, "global_currency_code");
    o.base_currency_code = Text(x, "base_currency_code");
    o.store_currency_code = Text(x, "store_currency_code");
    o.order_currency_code = Text(x, "order_currency_code");
    o.is_active = Flag(x, "is_active");
    o.is_virtual = Flag(x, "is_virtual");
    return MAGENTO_OK;
}

long CMagento1Api::ParseAddress(std::string& text, CMagentoAddress& a) {
    CFieldText x(text);
    a.address_id = Text(x, "address_id");
    a.parent_id = Text(x, "parent_id");
    a.address_type = Text(x, "address_type");
    a.firstname = Text(x, "firstname");
    a.lastname = Text(x, "lastname");
    a.company = Text(x, "company");
    // The street is one element that may hold several lines. It is read directly from the text,
    // cut at its line breaks below, and then spread over the two street fields by SplitStreet.
    const std::string street = GetXmlValue(text, "street", 0);
    a.city = Text(x, "city");
    a.region = Text(x, "region");
    a.postcode = Text(x, "postcode");
    a.country_id = Text(x, "country_id");
    a.telephone = Text(x, "telephone");
    a.fax = Text(x, "fax");
    a.region_id = Text(x, "region_id");
    SplitStreet(SplitString(street, "\r\n"), a.street1, a.street2);
    return MAGENTO_OK;
}

// Appends the lines to what the vector already holds, so a caller that wants only this reply's
// lines has to empty it first. It uses up the text, because the items are taken out one by one.
long CMagento1Api::ParseItems(std::string& text, std::vector<CMagentoOrderItem>& items) {
    items.reserve(items.size() + ItemRoom(text));
    for (std::string item = GetXmlValue(text, "item", 0); !item.empty(); item = GetXmlValue(text, "item", 0)) {
        CFieldText x(item);
        // The reference is good for this pass only: the next emplace_back may move the records if
        // the reserved room is not enough.
        CMagentoOrderItem& i = items.emplace_back();
        i.item_id = Text(x, "item_id");
        i.order_id = Text(x, "order_id");
        i.quote_item_id = Text(x, "quote_item_id");
        i.is_virtual = Flag(x, "is_virtual");
        i.created_at = Time(x, "created_at");
        i.updated_at = Time(x, "updated_at");
        i.product_id = Text(x, "product_id");
        i.product_type = Text(x, "product_type");
        i.product_options = Text(x, "product_options");
        i.weight = Amount(x, "weight");
        i.sku = Text(x, "sku");
        i.name = Text(x, "name");
        i.applied_rule_ids = Text(x, "applied_rule_ids");
        i.free_shipping = Flag(x, "free_shipping");
        i.is_qty_decimal = Flag(x, "is_qty_decimal");
        // The record keeps this one as a number, unlike the flags around it, so it is stored as 1
        // or 0.
        i.no_discount = Flag(x, "no_discount") ? 1 : 0;
        i.qty_canceled = Amount(x, "qty_canceled");
        i.qty_invoiced = Amount(x, "qty_invoiced");
        i.qty_ordered = Amount(x, "qty_ordered");
        i.qty_refunded = Amount(x, "qty_refunded");
        i.qty_shipped = Amount(x, "qty_shipped");
        i.cost = Amount(x, "cost");
        i.price = Amount(x, "price");
        i.base_price = Amount(x, "base_price");
        i.original_price = Amount(x, "original_price");
        i.base_original_price = Amount(x, "base_original_price");
        i.tax_percent = Amount(x, "tax_percent");
        i.tax_amount = Amount(x, "tax_amount");
        i.base_tax_amount = Amount(x, "base_tax_amount");
        i.tax_invoiced = Amount(x, "tax_invoiced");
        i.base_tax_invoiced = Amount(x, "base_tax_invoiced");
        i.discount_percent = Amount(x, "discount_percent");
        i.discount_amount = Amount(x, "discount_amount");
        i.base_discount_amount = Amount(x, "base_discount_amount");
        i.discount_invoiced = Amount(x, "discount_invoiced");
        i.base_discount_invoiced = Amount(x, "base_discount_invoiced");
        i.amount_refunded = Amount(x, "amount_refunded");
        i.base_amount_refunded = Amount(x, "base_amount_refunded");
        i.row_total = Amount(x, "row_total");
        i.base_row_total = Amount(x, "base_row_total");
        i.row_invoiced = Amount(x, "row_invoiced");
        i.base_row_invoiced = Amount(x, "base_row_invoiced");
        i.row_weight = Amount(x, "row_weight");
        i.gift_message_id = Text(x, "gift_message_id");
        i.gift_message = Text(x, "gift_message");
        i.gift_message_available = Flag(x, "gift_message_available");
        i.base_tax_before_discount = Amount(x, "base_tax_before_discount");
        i.tax_before_discount = Amount(x, "tax_before_discount");
        i.weee_tax_applied = Text(x, "weee_tax_applied");
        i.weee_tax_applied_amount = Amount(x, "weee_tax_applied_amount");
        i.weee_tax_applied_row_amount = Amount(x, "weee_tax_applied_row_amount");
        i.base_weee_tax_applied_amount = Amount(x, "base_weee_tax_applied_amount");
        i.base_weee_tax_applied_row_amount = Amount(x, "base_weee_tax_applied_row_amount");
        i.weee_tax_disposition = Amount(x, "weee_tax_disposition");
        i.weee_tax_row_disposition = Amount(x, "weee_tax_row_disposition");
        i.base_weee_tax_disposition = Amount(x, "base_weee_tax_disposition");
        i.base_weee_tax_row_disposition = Amount(x, "base_weee_tax_row_disposition");
    }
    return MAGENTO_OK;
}

// Works on its own copy of the text, so the caller's payment section is left as it was.
long CMagento1Api::ParsePayment(std::string text, CMagentoPayment& p) {
    CFieldText x(text);
    p.payment_id = Text(x, "payment_id");
    p.parent_id = Text(x, "parent_id");
    p.amount_ordered = Amount(x, "amount_ordered");
    p.shipping_amount = Amount(x, "shipping_amount");
    p.base_amount_ordered = Amount(x, "base_amount_ordered");
    p.base_shipping_amount = Amount(x, "base_shipping_amount");
    p.method = Text(x, "method");
    p.po_number = Text(x, "po_number");
    p.cc_type = Text(x, "cc_type");
    p.cc_number_enc = Text(x, "cc_number_enc");
    p.cc_last4 = Text(x, "cc_last4");
    p.cc_owner = Text(x, "cc_owner");
    p.cc_exp_month = static_cast<int>(Whole(x, "cc_exp_month"));
    p.cc_exp_year = static_cast<int>(Whole(x, "cc_exp_year"));
    p.cc_ss_start_month = static_cast<int>(Whole(x, "cc_ss_start_month"));
    p.cc_ss_start_year = static_cast<int>(Whole(x, "cc_ss_start_year"));
    return MAGENTO_OK;
}

// Adds the entries in the order of the reply and then sorts the whole vector, including entries
// that were there before.
long CMagento1Api::ParseStatusHistory(std::string& text, std::vector<CMagentoStatusHistory>& history) {
    for (std::string item = GetXmlValue(text, "item", 0); !item.empty(); item = GetXmlValue(text, "item", 0)) {
        CFieldText x(item);
        CMagentoStatusHistory entry;
        entry.parent_id = Text(x, "parent_id");
        entry.created_at = Time(x, "created_at");
        entry.is_customer_notified = Flag(x, "is_customer_notified");
        entry.status = Text(x, "status");
        entry.comment = Text(x, "comment");
        history.push_back(std::move(entry));
    }
    // Oldest first. The sort is stable, so entries of the same time keep their order: times 300,
    // 100, 300 become 100, 300, 300, with the two equal ones as they came.
    std::stable_sort(history.begin(), history.end(),
                     [](const CMagentoStatusHistory& a, const CMagentoStatusHistory& b) {
                         return static_cast<int>(a.created_at) < static_cast<int>(b.created_at);
                     });
    return MAGENTO_OK;
}

// Fills the order section by section and stops with MAGENTO_MISSING at the first empty one. The
// order is then partly filled: its own fields and the sections before the gap are new, the later
// ones are as they were, and line_tax_total is not recomputed.
long CMagento1Api::ParseOrderInfo(std::string reply, CMagentoOrder& order) {
    std::string result = GetXmlValue(reply, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    // The sections come out first, so that no element of a line, an address or the
    // history fills a field of the order itself.
    std::string shipping = GetXmlValue(result, "shipping_address", 0);
    std::string billing = GetXmlValue(result, "billing_address", 0);
    std::string items = GetXmlValue(result, "items", 0);
    std::string payment = GetXmlValue(result, "payment", 0);
    std::string history = GetXmlValue(result, "status_history", 0);
    // By now the text holds just what is left outside the sections. A name such as tax_amount
    // stands in each order line as well as in the order, and with the lines still present the
    // wrong one could be read.
    ParseOrder(result, order);
    if (shipping.empty()) return MAGENTO_MISSING;
    ParseAddress(shipping, order.shipping_address);
    if (billing.empty()) return MAGENTO_MISSING;
    ParseAddress(billing, order.billing_address);
    if (items.empty()) return MAGENTO_MISSING;
    // ParseItems appends, so reading the same order again without this would double its lines. The
    // history below is emptied for the same reason.
    order.items.clear();
    ParseItems(items, order.items);
    if (payment.empty()) return MAGENTO_MISSING;
    ParsePayment(payment, order.payment);
    if (history.empty()) return MAGENTO_MISSING;
    order.status_history.clear();
    ParseStatusHistory(history, order.status_history);
    // Starts from zero so that a second read does not add to the first sum. Lines with a tax of
    // 1.20 and 0.80 give 2.00.
    order.line_tax_total = 0;
    for (const CMagentoOrderItem& line : order.items) order.line_tax_total += line.tax_amount;
    return MAGENTO_OK;
}

// The number is used only to build the request, before the order is written to, so it may be a
// field of that same order, as it is in GetOrders.
long CMagento1Api::GetOrderInfo(const CString& incrementId, CMagentoOrder& order) {
    if (const long r = SessionCheck()) return r;
    std::string reply;
    const std::string request =
        Envelope("salesOrderInfo", SessionElement() + StringParameter("orderIncrementId", incrementId));
    if (const long r = Post(request, kAction, reply)) return r;
    return ParseOrderInfo(std::move(reply), order);
}

// Works in two rounds: the list gives the shipment numbers and quantities, then one further call
// for each shipment gives its order id, carrier and track. Of the query only the creation times
// are used; order number, status and update times do not narrow the shipments.
long CMagento1Api::ListShipments(const CMagentoOrderQuery& query) {
    ClearFault();
    if (const long r = SessionCheck()) return r;
    std::vector<std::string> items;
    if (query.CreatedFrom) items.push_back(BuildFilterItem("created_at", "from", FilterTime(query.CreatedFrom)));
    if (query.CreatedTo) items.push_back(BuildFilterItem("created_at", "to", FilterTime(query.CreatedTo)));
    std::string reply;
    long result = Post(Envelope("salesOrderShipmentList", SessionElement() + FiltersElement(items)), kAction, reply);
    if (result != MAGENTO_OK) return result;
    if (reply.find("</ns1:salesOrderShipmentListResponse>") == std::string::npos) return MAGENTO_MISSING;
    std::string response = GetXmlValue(reply, "ns1:salesOrderShipmentListResponse", 0);
    if (!response.empty()) {
        m_shipments.clear();
        for (std::string item = GetXmlValue(response, "item", 0); !item.empty();
             item = GetXmlValue(response, "item", 0)) {
            CMagentoShipment shipment;
            shipment.IncrementId = Text(item, "increment_id");
            shipment.Qty = Amount(item, "total_qty");
            m_shipments.push_back(shipment);
        }
    }
    // Four shipments cost four more calls here. A failed call ends the loop and its code is
    // returned, while the shipments stay in the list with whatever was read so far.
    for (CMagentoShipment& shipment : m_shipments) {
        result = Post(Envelope("salesOrderShipmentInfo",
                               SessionElement() + StringParameter("shipmentIncrementId", shipment.IncrementId)),
                      kAction, reply);
        if (result != MAGENTO_OK) break;
        std::string info = GetXmlValue(reply, "ns1:salesOrderShipmentInfoResponse", 0);
        // A reply without content leaves this shipment without carrier and track and goes on to
        // the next; it does not fail the list.
        if (info.empty()) continue;
        // The first track's values come before the shipment's own order id.
        shipment.CarrierCode = Text(info, "carrier_code");
        shipment.Title = Text(info, "title");
        shipment.TrackNumber = Text(info, "number");
        shipment.OrderId = Text(info, "order_id");
    }
    return result;
}

// Appends pairs of carrier code and title in the order of the reply. That order matters to
// ShipItems, which falls back on the first pair.
long CMagento1Api::ParseCarriers(std::string reply, std::vector<std::pair<CString, CString>>& carriers) {
    std::string response = GetXmlValue(reply, "ns1:salesOrderShipmentGetCarriersResponse", 0);
    std::string result = GetXmlValue(response, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    for (std::string item = GetXmlValue(result, "item", 0); !item.empty(); item = GetXmlValue(result, "item", 0)) {
        // The code is read in a statement of its own. The order in which the arguments of one call
        // are evaluated is not fixed, and both reads work on the same text.
        const CString code = Text(item, "key");
        carriers.emplace_back(code, Text(item, "value"));
    }
    return MAGENTO_OK;
}

// The carriers are asked for by order, and the pairs are added to those already in the vector, so
// callers pass an empty one.
long CMagento1Api::GetCarriers(const CString& incrementId, std::vector<std::pair<CString, CString>>& carriers) {
    if (const long r = SessionCheck()) return r;
    std::string reply;
    const std::string request =
        Envelope("salesOrderShipmentGetCarriers", SessionElement() + StringParameter("orderIncrementId", incrementId));
    if (const long r = Post(request, kAction, reply)) return r;
    return ParseCarriers(std::move(reply), carriers);
}

// Runs the whole download: the order list, the shipments, then for each order its details and its
// carriers, and last the match between order and shipment. Ten orders with four shipments take 1 +
// 1 + 4 + 2 * 10 = 26 calls, logins not counted. The orders are left in m_orders.
long CMagento1Api::GetOrders(const CMagentoOrderQuery& query) {
    long result = MAGENTO_OK;
    try {
        ClearOrders();
        if ((result = ListOrders(query)) != MAGENTO_OK) return result;
        if ((result = ListShipments(query)) != MAGENTO_OK) return result;
        for (CMagentoOrder& order : m_orders) {
            // A failed call ends the loop and its code is returned. The orders listed so far stay
            // in m_orders, the later ones with their list values only; the exception path below is
            // the one that empties the list.
            if ((result = GetOrderInfo(order.increment_id, order)) != MAGENTO_OK) break;
            order.carriers.clear();
            if ((result = GetCarriers(order.increment_id, order.carriers)) != MAGENTO_OK) break;
            // Matches on the internal order_id, not on the increment_id that the calls use,
            // because the shipment's details name the order that way. If an order has several
            // shipments, the first in the list gives its courier and number.
            const auto shipment = std::find_if(m_shipments.begin(), m_shipments.end(),
                                               [&](const CMagentoShipment& s) { return s.OrderId == order.order_id; });
            if (shipment == m_shipments.end() || shipment->CarrierCode.IsEmpty()) continue;
            // The code is set first and replaced by the title if the order's carriers include it.
            // With the pair "custom" and "Custom Value", the code custom shows as Custom Value; a
            // code that is not listed stays visible as it is.
            order.carrier = shipment->CarrierCode;
            for (const auto& [code, title] : order.carriers) {
                if (code != shipment->CarrierCode) continue;
                order.carrier = title;
                break;
            }
            order.track_title = shipment->Title;
            order.track_number = shipment->TrackNumber;
        }
    } catch (...) {
        // An error of the download is a failed download: no order of it is kept.
        ReportCurrentException();
        ClearOrders();
        return MAGENTO_FAILED;
    }
    return result;
}

// Writes shipmentId only when an id was found, so on failure the caller's value is unchanged.
long CMagento1Api::ParseShipmentId(const std::string& reply, CString& shipmentId) {
    std::string text = reply;
    const CString id = Text(text, "shipmentIncrementId");
    if (id.IsEmpty()) return MAGENTO_MISSING;
    shipmentId = id;
    return MAGENTO_OK;
}

// Ships in four steps: create the shipment, read its number from the reply, turn the carrier's
// title into a code, and add the track. A failure in the first two is returned as an error; from
// then on the shipment exists and the result is MAGENTO_OK.
long CMagento1Api::ShipItems(CString& shipmentId, const CString& orderNumber, const CString&,
                             const std::vector<CMagentoShipment>& lines, const CMagentoShipRequest& request) {
    if (const long r = SessionCheck()) return r;
    std::string parameters = SessionElement() + StringParameter("orderIncrementId", orderNumber);
    // Without lines the element is left out altogether instead of being sent empty. With lines,
    // the count in arrayType must equal the items written: a single line with item id 31 and
    // quantity 2 gives orderItemIdQty[1] and a qty of 2.00.
    if (!lines.empty()) {
        parameters += "<itemsQty SOAP-ENC:arrayType=\"ns1:orderItemIdQty[" + std::to_string(lines.size()) +
                      "]\" xsi:type=\"ns1:orderItemIdQtyArray\">";
        for (const CMagentoShipment& line : lines)
            parameters += "<item xsi:type=\"ns1:orderItemIdQty\"><order_item_id xsi:type=\"xsd:int\">" +
                          Escaped(line.OrderItemId) + "</order_item_id><qty xsi:type=\"xsd:double\">" +
                          Amount2(line.Qty).str() + "</qty></item>";
        parameters += "</itemsQty>";
    }
    if (!request.TrackingInfo.IsEmpty()) parameters += StringParameter("comment", request.TrackingInfo);
    parameters += "<email xsi:nil=\"" + BoolToText(request.SendEmail) + "\"/><includeComment xsi:nil=\"" +
                  BoolToText(request.IncludeComment) + "\"/>";
    std::string reply;
    {
        // The inner block ends the change object's life as soon as the create call is done. The
        // carrier query that follows only reads, and AddTrackNumber makes a change object of its
        // own.
        CShopChange change(*this);
        if (const long r = Post(Envelope("salesOrderShipmentCreate", parameters), kAction, reply)) return r;
    }
    // The track is attached by shipment number, so without one there is nothing left to do.
    if (const long r = ParseShipmentId(reply, shipmentId)) return r;
    std::vector<std::pair<CString, CString>> carriers;
    // The request names the carrier by title, but the shop expects its code. An exact title match
    // gives that code, and a title that is not listed takes the first carrier of the list. If the
    // list cannot be read or is empty, the request's text is sent unchanged.
    CString carrier = request.Carrier;
    if (GetCarriers(orderNumber, carriers) == MAGENTO_OK && !carriers.empty()) {
        const auto titled = std::find_if(carriers.begin(), carriers.end(),
                                         [&](const auto& pair) { return pair.second == request.Carrier; });
        carrier = titled != carriers.end() ? titled->first : carriers.front().first;
    }
    // The request is const, so the translated carrier goes into a copy.
    CMagentoShipRequest track = request;
    track.Carrier = carrier;
    if (const long r = AddTrackNumber(shipmentId, track)) {
        // The shipment stands; only its track is missing, and the caller says so.
        m_sTrackWarning.Format("Magento: Shipment %s of order %s made, tracking not added (%ld) %s", shipmentId.str(),
                               orderNumber.str(), r, m_sFaultString.str());
        theLog.WriteToFile(m_sTrackWarning, true);
    }
    // Success here means that the shipment was made. A track that could not be added shows in
    // m_sTrackWarning and the log, not in the result.
    return MAGENTO_OK;
}

// Takes request.Carrier as a carrier code, so a title has to be translated beforehand, as
// ShipItems does. The texts are cut before StringParameter escapes them: a carrier of 300
// characters is sent as its first 255, and no escaped character can be cut in half.
long CMagento1Api::AddTrackNumber(const CString& shipmentIncrementId, const CMagentoShipRequest& request) {
    if (const long r = SessionCheck()) return r;
    const std::string parameters = SessionElement() + StringParameter("shipmentIncrementId", shipmentIncrementId) +
                                   StringParameter("carrier", request.Carrier.Left(255)) +
                                   StringParameter("title", request.TrackingInfo.Left(1024)) +
                                   StringParameter("trackNumber", request.TrackNumber.Left(1024));
    std::string reply;
    // Declared after the session check and alive until the return, so it spans the one call that
    // alters the shop.
    CShopChange change(*this);
    return Post(Envelope("salesOrderShipmentAddTrack", parameters), kAction, reply);
}

// Sets the quantity of one product, which is named to the shop by its sku; product_id plays no
// part here.
long CMagento1Api::UpdateStockItem(const CMagentoProduct& product) {
    if (const long r = SessionCheck()) return r;
    CString quantity;
    // The %d takes an int, so the stock is converted to one before it is formatted.
    quantity.Format("%d", static_cast<int>(product.stock));
    // A product without stock is not reported in stock.
    const char* inStock = product.stock > 0 ? "1" : "0";
    // manage_stock is always sent as 1 along with the quantity, so an update also switches on
    // stock management for the product.
    const std::string parameters =
        SessionElement() + "\r\n" + StringParameter("product", product.sku, "\r\n") +
        "<data SOAP-ENC:arrayType=\"ns1:catalogInventoryStockItemUpdateEntity[]\" "
        "xsi:type=\"ns1:catalogInventoryStockItemUpdateEntity\">\r\n"
        "<manage_stock xsi:type=\"xsd:int\">1</manage_stock>\r\n<is_in_stock  xsi:type=\"xsd:int\">" +
        inStock + "</is_in_stock>\r\n" + StringParameter("qty", quantity, "\r\n") + "</data>\r\n";
    std::string reply;
    CShopChange change(*this);
    if (const long r = Post(Envelope("catalogInventoryStockItemUpdate", parameters, "\r\n"), kAction, reply)) return r;
    // Only a whole update reply is an update; an empty, cut or foreign page is not.
    if (reply.find("</ns1:catalogInventoryStockItemUpdateResponse>") != std::string::npos) return MAGENTO_OK;
    // Post found no fault and left the fault text empty, so a text is set here for the caller to
    // show.
    m_sFaultString = "The reply from Magento could not be read";
    return MAGENTO_MISSING;
}

// Appends the catalogue's products to m_products with their ids, sku, name and type. Stock, price
// and descriptions come from the later calls of ListProducts.
long CMagento1Api::ParseProductList(std::string reply) {
    std::string response = GetXmlValue(reply, "ns1:catalogProductListResponse", 0);
    if (response.empty()) return MAGENTO_MISSING;
    for (std::string x = GetXmlValue(response, "item", 0); !x.empty(); x = GetXmlValue(response, "item", 0)) {
        CMagentoProduct product;
        product.product_id = Text(x, "product_id");
        product.sku = Text(x, "sku");
        product.name = Text(x, "name");
        product.type = Text(x, "type");
        m_products.push_back(product);
    }
    return MAGENTO_OK;
}

long CMagento1Api::ParseStockItemList(std::string reply, bool skuList) {
    std::string response = GetXmlValue(reply, "ns1:catalogInventoryStockItemListResponse", 0);
    if (response.empty()) return MAGENTO_MISSING;
    // The result stays 1, which is not MAGENTO_OK, until at least one reply item has met a product
    // in the list.
    long result = 1;
    size_t from = 0;
    for (std::string x = GetXmlValue(response, "item", 0); !x.empty(); x = GetXmlValue(response, "item", 0)) {
        const CString productId = Text(x, "product_id");
        const CString sku = Text(x, "sku");
        const long qty = ReadWholeText(GetXmlValue(x, "qty", 0));
        const size_t count = m_products.size();
        // Looks through the list as a ring, starting behind the last match. With four products and
        // a match at index 1, the next search goes 2, 3, 0, 1, so a reply in list order is met at
        // the first step each time. An empty list never enters the loop, which also keeps the
        // remainder from dividing by zero.
        for (size_t step = 0; step < count; ++step) {
            const size_t at = (from + step) % count;
            CMagentoProduct& product = m_products[at];
            // Compares the key the list was asked by. An item that meets no product is passed
            // over.
            if (skuList ? product.sku != sku : product.product_id != productId) continue;
            // A product named by sku or id alone gets the other key from the reply; a key that is
            // already there is kept.
            if (product.product_id.IsEmpty()) product.product_id = productId;
            if (product.sku.IsEmpty()) product.sku = sku;
            product.stock = qty;
            result = MAGENTO_OK;
            // Moving on past the match also serves duplicates: if the same sku is listed twice in
            // a row, the second reply item for it reaches the second entry.
            from = (at + 1) % count;
            break;
        }
    }
    return result;
}

// Fills in description, weight, address path and price, and leaves the keys, name and stock from
// the earlier calls alone.
long CMagento1Api::ParseProductInfo(std::string reply, CMagentoProduct& product) {
    std::string info = GetXmlValue(reply, "info", 0);
    if (info.empty()) return MAGENTO_MISSING;
    product.short_description = Text(info, "short_description");
    product.weight = Amount(info, "weight");
    product.url_path = Text(info, "url_path");
    product.price = Amount(info, "price");
    return MAGENTO_OK;
}

// Works in two ways. Given skus or product ids, it makes one entry for each and asks for their
// stock alone. Otherwise it loads the whole catalogue, then the stock, then the details of each
// product, so 200 products take 202 calls, logins not counted. In both cases new entries go behind
// those already in m_products.
long CMagento1Api::ListProducts(bool skuList, const CString& skus, const CString& productIds) {
    if (const long r = SessionCheck()) return r;
    const bool named = skuList || !productIds.IsEmpty();
    std::string reply;
    if (named) {
        const CString& list = skuList ? skus : productIds;
        // GetNextDelimited moves the position on with each call, and the first empty item it
        // returns ends the loop.
        int position = -2;
        for (CString item = GetNextDelimited(list, position); !item.IsEmpty();
             item = GetNextDelimited(list, position)) {
            CMagentoProduct product;
            (skuList ? product.sku : product.product_id) = item;
            m_products.push_back(product);
        }
    } else {
        Post(Envelope("catalogProductList", SessionElement()), kAction, reply);
        if (const long r = ParseProductList(reply)) return r;
    }
    // The count covers the whole of m_products, as does the loop below, so entries from before
    // this call are asked for too.
    std::string parameters = SessionElement() + "\r\n<ns1:products SOAP-ENC:arrayType=\"ns1:string[" +
                             std::to_string(m_products.size()) + "]\" xsi:type=\"ns1:string\">\r\n";
    for (const CMagentoProduct& product : m_products)
        parameters += skuList ? StringParameter("product", product.sku, "\r\n")
                              : StringParameter("product_id", product.product_id, "\r\n");
    parameters += "</ns1:products>\r\n";
    if (const long r = Post(Envelope("catalogInventoryStockItemList", parameters, "\r\n"), kAction, reply)) return r;
    // The parser takes the reply by value, so the same string can serve the calls that follow.
    const long stock = ParseStockItemList(reply, skuList);
    // Named products are finished once their stock is known, and the result then says whether any
    // of them was found.
    if (named || m_products.empty()) return stock;
    long result = MAGENTO_OK;
    for (size_t i = 0; i < m_products.size(); ++i) {
        const std::string request = Envelope(
            "catalogProductInfo",
            SessionElement() + "\r\n" + StringParameter("productId", m_products[i].product_id, "\r\n"), "\r\n");
        result = Post(request, kAction, reply);
        // A product whose details cannot be fetched keeps its list values and stock, and the loop
        // goes on to the next one.
        if (result == MAGENTO_OK) ParseProductInfo(reply, m_products[i]);
    }
    return result;
}
