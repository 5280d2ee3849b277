// CMagento2Api: GetList and shipment Save requests of the repository services,
// their faults, and the repository's order elements read into the order records.
#include "connectors/shopify_magento/Magento2Api.h"

#include "connectors/shopify_magento/MagentoFields.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"

using namespace magento_fields;
#include "platform/ClassicNumbers.h"

namespace {

CString Amount2(double value) { return FormatClassic("%01.2f", value); }

std::string Line(const char* tag, const CString& value) {
    return std::string("<def:") + tag + ">" + Escaped(value) + "</def:" + tag + ">\n";
}

}  // namespace

CMagento2Api::~CMagento2Api() = default;

void CMagento2Api::SetServicePath(const char* service) {
    m_strObjectPath = m_connection.Folder.str() + "?services=" + service;
}

std::string CMagento2Api::Headers(const char* operation) const {
    return std::string("Content-Type: text/xml; charset=utf-8\r\nSOAPAction: ") + operation +
           "\r\nAuthorization: Bearer " + m_connection.ApiKey.str() + "\r\n";
}

std::string CMagento2Api::Frame(const char* requestElement, const std::string& body) const {
    return "<x:Envelope xmlns:x=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:def=\"" +
           EscapeXmlEntities("http://" + m_strHost + "/" + m_strObjectPath) +
           "\">\n<x:Header/>\n<x:Body>\n<def:" + requestElement + ">\n" + body + "</def:" + requestElement +
           ">\n</x:Body>\n</x:Envelope>";
}

std::string CMagento2Api::BuildFilterItem(const char* field, const char* condition, const std::string& value) const {
    return std::string("<def:item>\n<def:field>") + field + "</def:field>\n<def:value>" + EscapeXmlEntities(value) +
           "</def:value>\n<def:conditionType>" + condition + "</def:conditionType>\n</def:item>\n";
}

std::string CMagento2Api::BuildOrderListRequest(const CMagentoOrderQuery& query) const {
    std::string filters;
    if (!query.OrderNumber.IsEmpty()) {
        filters = BuildFilterItem("increment_id", "eq", query.OrderNumber.str());
    } else {
        if (query.CreatedFrom) filters += BuildFilterItem("created_at", "from", FilterTime(query.CreatedFrom));
        if (query.CreatedTo) filters += BuildFilterItem("created_at", "to", FilterTime(query.CreatedTo));
        if (query.UpdatedFrom) filters += BuildFilterItem("updated_at", "from", FilterTime(query.UpdatedFrom));
        if (query.UpdatedTo) filters += BuildFilterItem("updated_at", "to", FilterTime(query.UpdatedTo));
        if (!query.Status.IsEmpty()) filters += BuildFilterItem("status", "eq", query.Status.str());
    }
    std::string body = "<def:searchCriteria>\n";
    if (!filters.empty())
        body += "<def:filterGroups>\n<def:item>\n<def:filters>\n" + filters +
                "</def:filters>\n</def:item>\n</def:filterGroups>\n";
    body += "<def:pageSize>0</def:pageSize>\n<def:currentPage>0</def:currentPage>\n</def:searchCriteria>\n";
    return Frame("salesOrderRepositoryV1GetListRequest", body);
}

bool CMagento2Api::ParseFault(const std::string& reply) {
    ClearFault();
    std::string text = reply;
    std::string fault = GetXmlValue(text, "env:Fault", 0);
    if (!fault.empty()) {
        m_sFaultCode = Text(fault, "env:Value");
        m_sFaultString = Text(fault, "env:Text");
        return true;
    }
    fault = GetXmlValue(text, "SOAP-ENV:Fault", 0);
    if (fault.empty()) return false;
    m_sFaultCode = Text(fault, "faultcode");
    m_sFaultString = Text(fault, "faultstring");
    return true;
}

long CMagento2Api::Post(std::string request, const std::string& headers, std::string& reply) {
    if (!SendSoap(request, headers, reply)) return MAGENTO_NOT_SENT;
    if (ParseFault(reply) && !m_sFaultCode.IsEmpty()) return MAGENTO_FAULT;
    return MAGENTO_OK;
}

long CMagento2Api::ListOrders(const CMagentoOrderQuery& query) {
    ClearFault();
    SetServicePath("salesOrderRepositoryV1");
    std::string reply;
    if (const long r = Post(BuildOrderListRequest(query), Headers("salesOrderRepositoryV1GetList"), reply)) return r;
    return ParseOrderList(reply);
}

long CMagento2Api::GetOrders(const CMagentoOrderQuery& query) {
    try {
        const long result = ListOrders(query);
        if (result != MAGENTO_OK) ClearOrders();
        return result;
    } catch (...) {
        ReportCurrentException();
        ClearOrders();
        return MAGENTO_FAILED;
    }
}

long CMagento2Api::ParseOrderList(const std::string& reply) {
    std::string text = reply;
    std::string response = GetXmlValue(text, "ns1:salesOrderRepositoryV1GetListResponse", 0);
    if (response.empty()) return MAGENTO_MISSING;
    std::string result = GetXmlValue(response, "result", 0);
    if (result.empty()) return MAGENTO_MISSING;
    std::string items = GetXmlValue(result, "items", 0);
    if (items.empty()) return GetXmlValue(result, "totalCount", 0) == "0" ? MAGENTO_OK : MAGENTO_MISSING;
    for (std::string item = GetXmlValue(items, "item", 0); !item.empty(); item = GetXmlValue(items, "item", 0)) {
        m_orders.emplace_back();
        ParseOrder(item, m_orders.back());
    }
    return MAGENTO_OK;
}

long CMagento2Api::ParseOrder(std::string& x, CMagentoOrder& o) {
    // The nested parts come out first, so that the order's fields are its own.
    std::string billing = GetXmlValue(x, "billingAddress", 0);
    std::string payment = GetXmlValue(x, "payment", 0);
    GetXmlValue(x, "statusHistories", 0);
    std::string extension = GetXmlValue(x, "extensionAttributes", 0);
    GetXmlValue(x, "items", 0);
    o.base_currency_code = Text(x, "baseCurrencyCode");
    o.base_discount_amount = Amount(x, "baseDiscountAmount");
    o.base_grand_total = Amount(x, "baseGrandTotal");
    o.base_shipping_amount = Amount(x, "baseShippingAmount");
    o.base_shipping_incl_tax = Amount(x, "baseShippingInclTax");
    o.base_subtotal = Amount(x, "baseSubtotal");
    o.base_tax_amount = Amount(x, "baseTaxAmount");
    o.base_to_global_rate = Amount(x, "baseToGlobalRate");
    o.base_to_order_rate = Amount(x, "baseToOrderRate");
    o.billing_address_id = Text(x, "billingAddressId");
    o.created_at = Time(x, "createdAt");
    o.customer_email = Text(x, "customerEmail");
    o.customer_firstname = Text(x, "customerFirstname");
    o.customer_group_id = Text(x, "customerGroupId");
    o.customer_id = Text(x, "customerId");
    o.customer_is_guest = Flag(x, "customerIsGuest");
    o.customer_lastname = Text(x, "customerLastname");
    o.customer_note_notify = Text(x, "customerNoteNotify");
    o.discount_amount = Amount(x, "discountAmount");
    o.email_sent = FirstFlag(x, {"emailSent", "email_sent"});
    o.global_currency_code = Text(x, "globalCurrencyCode");
    o.grand_total = Amount(x, "grandTotal");
    o.increment_id = Text(x, "incrementId");
    o.is_virtual = Flag(x, "isVirtual");
    o.order_currency_code = Text(x, "orderCurrencyCode");
    o.quote_id = Text(x, "quoteId");
    o.shipping_amount = Amount(x, "shippingAmount");
    o.shipping_description = Text(x, "shippingDescription");
    o.state = Text(x, "state");
    o.status = Text(x, "status");
    o.store_currency_code = Text(x, "storeCurrencyCode");
    o.store_id = Text(x, "storeId");
    o.store_name = Text(x, "storeName");
    o.store_to_base_rate = Amount(x, "storeToBaseRate");
    o.store_to_order_rate = Amount(x, "storeToOrderRate");
    o.subtotal = Amount(x, "subtotal");
    o.tax_amount = FirstAmount(x, {"taxAmount", "tax_amount"});
    o.total_qty_ordered = static_cast<double>(Whole(x, "totalQtyOrdered"));
    o.updated_at = Time(x, "updatedAt");
    o.total_paid = Amount(x, "totalPaid");
    o.total_refunded = Amount(x, "totalRefunded");
    o.total_canceled = Amount(x, "totalCanceled");
    o.total_invoiced = Amount(x, "totalInvoiced");
    o.weight = Amount(x, "weight");
    o.order_id = FirstText(x, {"orderId", "entityId"});
    o.parent_id = Text(x, "parentId");
    o.total_online_refunded = Amount(x, "totalOnlineRefunded");
    o.total_offline_refunded = Amount(x, "totalOfflineRefunded");
    o.base_total_paid = Amount(x, "baseTotalPaid");
    o.base_total_refunded = Amount(x, "baseTotalRefunded");
    o.base_total_qty_ordered = FirstAmount(x, {"baseTotalQtyOrdered", "base_total_qty_ordered"});
    o.base_total_canceled = Amount(x, "baseTotalCanceled");
    o.base_total_invoiced = Amount(x, "baseTotalInvoiced");
    o.base_total_online_refunded = Amount(x, "baseTotalOnlineRefunded");
    o.base_total_offline_refunded = Amount(x, "baseTotalOfflineRefunded");
    o.line_tax_total = 0;
    ParseAddress(billing, o.billing_address);
    o.billing_firstname = o.billing_address.firstname;
    o.billing_lastname = o.billing_address.lastname;
    o.billing_name = o.billing_firstname + " " + o.billing_lastname;
    o.gift_message_id = Text(x, "giftMessageId");
    o.gift_message = Text(x, "giftMessage");
    o.remote_ip = Text(x, "remoteIp");
    o.applied_rule_ids = Text(x, "appliedRuleIds");
    ParsePayment(payment, o.payment);
    std::string assignments = GetXmlValue(extension, "shippingAssignments", 0);
    std::string assignment = GetXmlValue(assignments, "item", 0);
    std::string shipping = GetXmlValue(assignment, "shipping", 0);
    std::string address = GetXmlValue(shipping, "address", 0);
    o.shipping_method = Text(shipping, "method");
    ParseAddress(address, o.shipping_address);
    o.shipping_firstname = o.shipping_address.firstname;
    o.shipping_lastname = o.shipping_address.lastname;
    o.shipping_name = o.shipping_firstname + " " + o.shipping_lastname;
    o.shipping_address_id = o.shipping_address.address_id;
    std::string lines = GetXmlValue(assignment, "items", 0);
    ParseItems(lines, o.items);
    SumLineTax(o);
    return MAGENTO_OK;
}

long CMagento2Api::ParseAddress(std::string& x, CMagentoAddress& a) {
    a.address_type = Text(x, "addressType");
    a.city = Text(x, "city");
    a.country_id = Text(x, "countryId");
    a.address_id = Text(x, "customerAddressId");
    a.firstname = Text(x, "firstname");
    a.lastname = Text(x, "lastname");
    a.parent_id = Text(x, "parentId");
    a.postcode = Text(x, "postcode");
    a.region = Text(x, "region");
    a.region_id = Text(x, "regionCode");
    std::string street = GetXmlValue(x, "street", 0);
    std::vector<std::string> lines;
    for (std::string line = GetXmlValue(street, "item", 0); !line.empty(); line = GetXmlValue(street, "item", 0))
        lines.push_back(line);
    SplitStreet(lines, a.street1, a.street2);
    a.telephone = Text(x, "telephone");
    a.company = Text(x, "company");
    a.fax = Text(x, "fax");
    return MAGENTO_OK;
}

long CMagento2Api::ParseItems(std::string& text, std::vector<CMagentoOrderItem>& items) {
    for (std::string x = GetXmlValue(text, "item", 0); !x.empty(); x = GetXmlValue(text, "item", 0)) {
        CMagentoOrderItem i;
        i.item_id = Text(x, "itemId");
        i.order_id = Text(x, "orderId");
        i.quote_item_id = Text(x, "quoteItemId");
        i.is_virtual = Flag(x, "isVirtual");
        i.created_at = Time(x, "createdAt");
        i.updated_at = Time(x, "updatedAt");
        i.product_id = Text(x, "productId");
        i.product_type = Text(x, "productType");
        i.product_options = Text(x, "productOption");
        i.weight = Amount(x, "weight");
        i.sku = Text(x, "sku");
        i.name = Text(x, "name");
        i.applied_rule_ids = Text(x, "appliedRuleIds");
        i.free_shipping = Flag(x, "freeShipping");
        i.is_qty_decimal = Flag(x, "isQtyDecimal");
        i.no_discount = Flag(x, "noDiscount") ? 1 : 0;
        i.qty_canceled = Amount(x, "qtyCanceled");
        i.qty_invoiced = Amount(x, "qtyInvoiced");
        i.qty_ordered = Amount(x, "qtyOrdered");
        i.qty_refunded = Amount(x, "qtyRefunded");
        i.qty_shipped = Amount(x, "qtyShipped");
        i.cost = Amount(x, "baseCost");
        i.price = Amount(x, "price");
        i.base_price = Amount(x, "basePrice");
        i.original_price = Amount(x, "originalPrice");
        i.base_original_price = Amount(x, "baseOriginalPrice");
        i.tax_percent = Amount(x, "taxPercent");
        i.tax_amount = FirstAmount(x, {"taxAmount", "tax_amount"});
        i.base_tax_amount = Amount(x, "baseTaxAmount");
        i.tax_invoiced = Amount(x, "taxInvoiced");
        i.base_tax_invoiced = Amount(x, "baseTaxInvoiced");
        i.discount_percent = Amount(x, "discountPercent");
        i.discount_amount = Amount(x, "discountAmount");
        i.base_discount_amount = Amount(x, "baseDiscountAmount");
        i.discount_invoiced = Amount(x, "discountInvoiced");
        i.base_discount_invoiced = Amount(x, "baseDiscountInvoiced");
        i.amount_refunded = Amount(x, "amountRefunded");
        i.base_amount_refunded = Amount(x, "baseAmountRefunded");
        i.row_total = Amount(x, "rowTotal");
        i.base_row_total = Amount(x, "baseRowTotal");
        i.row_invoiced = Amount(x, "rowInvoiced");
        i.base_row_invoiced = Amount(x, "baseRowInvoiced");
        i.row_weight = Amount(x, "rowWeight");
        i.gift_message_id = Text(x, "giftMessageId");
        i.gift_message = Text(x, "giftMessage");
        i.base_tax_before_discount = Amount(x, "baseTaxBeforeDiscount");
        i.tax_before_discount = Amount(x, "taxBeforeDiscount");
        i.weee_tax_applied = Text(x, "weeeTaxApplied");
        i.weee_tax_applied_amount = Amount(x, "weeeTaxAppliedAmount");
        i.weee_tax_applied_row_amount = Amount(x, "weeeTaxAppliedRowAmount");
        i.weee_tax_disposition = Amount(x, "weeeTaxDisposition");
        i.weee_tax_row_disposition = Amount(x, "weeeTaxRowDisposition");
        items.push_back(i);
    }
    return MAGENTO_OK;
}

long CMagento2Api::ParsePayment(std::string x, CMagentoPayment& p) {
    p.payment_id = Text(x, "entityId");
    p.parent_id = Text(x, "parentId");
    p.amount_ordered = Amount(x, "amountOrdered");
    p.shipping_amount = Amount(x, "shippingAmount");
    p.base_shipping_amount = Amount(x, "baseShippingAmount");
    p.base_amount_ordered = Amount(x, "baseAmountOrdered");
    p.method = Text(x, "method");
    p.po_number = Text(x, "poNumber");
    p.cc_type = Text(x, "ccType");
    p.cc_number_enc = Text(x, "ccNumberEnc");
    p.cc_last4 = Text(x, "ccLast4");
    p.cc_owner = Text(x, "ccOwner");
    p.cc_exp_month = static_cast<int>(Whole(x, "ccExpMonth"));
    p.cc_exp_year = static_cast<int>(Whole(x, "ccExpYear"));
    p.cc_ss_start_month = static_cast<int>(Whole(x, "ccSsStartMonth"));
    p.cc_ss_start_year = static_cast<int>(Whole(x, "ccSsStartYear"));
    return MAGENTO_OK;
}

void CMagento2Api::SumLineTax(CMagentoOrder& order) {
    order.line_tax_total = 0;
    for (const CMagentoOrderItem& line : order.items) order.line_tax_total += line.tax_amount;
}

long CMagento2Api::ParseShipmentId(const std::string& reply, CString& shipmentId) {
    std::string text = reply;
    const CString id = Text(text, "entityId");
    if (id.IsEmpty()) return MAGENTO_MISSING;
    shipmentId = id;
    return MAGENTO_OK;
}

long CMagento2Api::ShipItems(CString& shipmentId, const CString& incrementId, const CString& orderId,
                             const std::vector<CMagentoShipment>& lines, const CMagentoShipRequest& request) {
    std::string body = "<def:entity>\n" + Line("incrementId", incrementId) + Line("orderId", orderId);
    if (!lines.empty()) {
        body += "<def:items>\n";
        for (const CMagentoShipment& line : lines)
            body += "<def:item>\n" + Line("orderItemId", line.OrderItemId) + Line("qty", Amount2(line.Qty)) +
                    "</def:item>\n";
        body += "</def:items>\n";
    }
    if (!request.Carrier.IsEmpty() && !request.TrackNumber.IsEmpty()) {
        body += "<def:tracks>\n<def:item>\n" + Line("carrierCode", request.Carrier);
        if (!request.TrackingInfo.IsEmpty()) body += Line("description", request.TrackingInfo);
        body += Line("orderId", orderId) + Line("parentId", orderId) + Line("trackNumber", request.TrackNumber) +
                "</def:item>\n</def:tracks>\n";
    }
    body += "</def:entity>\n";
    SetServicePath("salesShipmentRepositoryV1");
    std::string reply;
    CShopChange change(*this);
    if (const long r =
            Post(Frame("salesShipmentRepositoryV1SaveRequest", body), Headers("salesShipmentRepositoryV1Save"), reply))
        return r;
    return ParseShipmentId(reply, shipmentId);
}

long CMagento2Api::NotOffered(const char* what) {
    m_sFaultCode.Empty();
    m_sFaultString.Format("Magento 2 does not take %s", what);
    return MAGENTO_NOT_OFFERED;
}

long CMagento2Api::UpdateStockItem(const CMagentoProduct&) { return NotOffered("stock updates"); }

long CMagento2Api::AddTrackNumber(const CString&, const CMagentoShipRequest&) {
    return NotOffered("a track for an existing shipment");
}

long CMagento2Api::ListProducts(bool, const CString&, const CString&) { return NotOffered("product lists"); }
