// Reading Shopify order records from the JSON objects of an order list reply.
#include "connectors/shopify_magento/ShopifyOrder.h"

#include <json/json.h>

#include <cstdlib>

#include "core/HttpRequest.h"

namespace {

time_t ParseShopifyTime(const CString& text) { return ParseIsoTimestamp(text.str()); }

CString Text(const Json::Value& object, const char* name) {
    const Json::Value& member = object[name];
    if (member.isNull()) return CString();
    return CString(member.asString());
}

double Money(const Json::Value& object, const char* name) { return std::atof(Text(object, name)); }

int Int(const Json::Value& object, const char* name) {
    const Json::Value& member = object[name];
    return member.isNull() ? 0 : member.asInt();
}

uint64_t Id(const Json::Value& object, const char* name) {
    const Json::Value& member = object[name];
    return member.isNull() ? 0 : member.asUInt64();
}

// A member that is missing reads as an empty object or array.
const Json::Value& Member(const Json::Value& object, const char* name) {
    static const Json::Value kNull;
    return object.isObject() && object.isMember(name) ? object[name] : kNull;
}

void ParseTaxLines(const Json::Value& array, std::vector<CShopifyTaxLine>& lines) {
    for (const Json::Value& element : array) {
        CShopifyTaxLine line;
        line.price = Money(element, "price");
        line.rate = Money(element, "rate");
        line.title = Text(element, "title");
        lines.push_back(line);
    }
}

void ParseLineItems(const Json::Value& array, std::vector<CShopifyLineItem>& items, bool taxesIncluded) {
    for (const Json::Value& element : array) {
        CShopifyLineItem item;
        ParseTaxLines(Member(element, "tax_lines"), item.tax_lines);
        const double rate = GetShopifyVatRate(item.tax_lines);
        const double price = Money(element, "price");
        item.price = taxesIncluded ? price / (rate + 1.0) : price;
        item.id = Id(element, "id");
        item.variant_id = Id(element, "variant_id");
        item.sku = Text(element, "sku");
        item.title = Text(element, "title");
        item.variant_title = Text(element, "variant_title");
        item.vendor = Text(element, "vendor");
        item.quantity = Int(element, "quantity");
        item.grams = Int(element, "grams");
        for (const Json::Value& property : Member(element, "properties"))
            item.properties.push_back(Text(property, "name") + " : " + Text(property, "value"));
        items.push_back(std::move(item));
    }
}

void ParseAddress(const Json::Value& object, CShopifyAddress& address) {
    address.address1 = Text(object, "address1");
    address.address2 = Text(object, "address2");
    address.city = Text(object, "city");
    address.company = Text(object, "company");
    address.country = Text(object, "country");
    address.name = Text(object, "name");
    address.phone = Text(object, "phone");
    address.province = Text(object, "province");
    address.zip = Text(object, "zip");
}

}  // namespace

double GetShopifyVatRate(const std::vector<CShopifyTaxLine>& lines) {
    for (const CShopifyTaxLine& line : lines) {
        CString title = line.title;
        title.MakeUpper();
        if (title.Find("VAT") >= 0) return line.price > 0 ? line.rate : 0.0;
    }
    return 0.0;
}

bool ParseShopifyOrder(const Json::Value& value, CShopifyOrder& order) {
    try {
        if (!value.isObject()) return false;
        order.id = Id(value, "id");
        order.name = Text(value, "name");
        order.email = Text(value, "email");
        order.created_at = ParseShopifyTime(Text(value, "created_at"));
        order.cancel_reason = Text(value, "cancel_reason");
        order.cancelled = !order.cancel_reason.IsEmpty();
        order.currency = Text(value, "currency");
        order.financial_status = Text(value, "financial_status");
        order.fulfillment_status = Text(value, "fulfillment_status");
        order.tags = Text(value, "tags");
        order.note = Text(value, "note");
        order.note.Replace("\"", "'");
        order.note.Replace(",", " ");
        const Json::Value& gateways = Member(value, "payment_gateway_names");
        for (const Json::Value& gateway : gateways) {
            if (!order.payment.IsEmpty()) order.payment += " ";
            order.payment += CString(gateway.asString());
        }
        if (gateways.empty()) order.payment = Text(value, "processing_method");
        const Json::Value& taxesIncluded = value["taxes_included"];
        order.taxes_included = !taxesIncluded.isNull() && taxesIncluded.asBool();
        order.subtotal_price = Money(value, "subtotal_price");
        order.total_discounts = Money(value, "total_discounts");
        order.total_price = Money(value, "total_price");
        order.total_tax = Money(value, "total_tax");
        ParseAddress(Member(value, "billing_address"), order.billing_address);
        for (const Json::Value& element : Member(value, "fulfillments")) {
            CShopifyFulfillment fulfillment;
            fulfillment.id = Id(element, "id");
            fulfillment.updated_at = ParseShopifyTime(Text(element, "updated_at"));
            ParseLineItems(Member(element, "line_items"), fulfillment.line_items, order.taxes_included);
            order.fulfillments.push_back(std::move(fulfillment));
        }
        ParseLineItems(Member(value, "line_items"), order.line_items, order.taxes_included);
        ParseAddress(Member(value, "shipping_address"), order.shipping_address);
        for (const Json::Value& element : Member(value, "shipping_lines")) {
            CShopifyShippingLine line;
            line.code = Text(element, "code");
            line.price = Money(element, "price");
            order.shipping_lines.push_back(line);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
