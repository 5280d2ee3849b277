// Reading Shopify order records from the JSON objects of an order list reply.
#include "connectors/shopify_magento/ShopifyOrder.h"

#include <json/json.h>

#include <cstdlib>

#include "core/HttpRequest.h"

namespace shopify_json {

// Returns a reference into the object or to a static null, so the result lives as long as the
// parsed reply and nothing is copied. The isObject test comes first because JsonCpp refuses
// isMember on arrays and plain values. Since a missing member gives null, lookups can be chained:
// without a "customer", each field read from it is empty or 0.
const Json::Value& Member(const Json::Value& object, const char* name) {
    static const Json::Value kNull;
    return object.isObject() && object.isMember(name) ? object[name] : kNull;
}

// asString also turns numbers and booleans into text, so 15 and "15" read alike. An array or
// object throws, which ParseShopifyOrder catches.
CString Text(const Json::Value& object, const char* name) {
    const Json::Value& member = Member(object, name);
    if (member.isNull()) return CString();
    return CString(member.asString());
}

// Going through Text accepts an amount sent as a string or as a number: "12.50" and 12.5 both give
// 12.5. An empty text gives 0. The temporary text lives until atof has returned.
double Money(const Json::Value& object, const char* name) { return std::atof(Text(object, name)); }

// Unlike Money, a number sent as a string is not converted but throws, as does a value outside the
// range of int.
int Int(const Json::Value& object, const char* name) {
    const Json::Value& member = Member(object, name);
    return member.isNull() ? 0 : member.asInt();
}

// A negative number throws instead of wrapping round to a large count.
unsigned Count(const Json::Value& object, const char* name) {
    const Json::Value& member = Member(object, name);
    return member.isNull() ? 0 : member.asUInt();
}

// Read as 64 bits, since Shopify ids can exceed 4294967295, the largest 32-bit value.
uint64_t Id(const Json::Value& object, const char* name) {
    const Json::Value& member = Member(object, name);
    return member.isNull() ? 0 : member.asUInt64();
}

// A number counts as true unless it is 0; a text such as "true" throws.
bool Flag(const Json::Value& object, const char* name) {
    const Json::Value& member = Member(object, name);
    return !member.isNull() && member.asBool();
}

// 0 stands for "no time", for example closed_at of an order still open; an empty text never
// reaches the parser.
time_t Time(const Json::Value& object, const char* name) {
    const CString text = Text(object, name);
    return text.IsEmpty() ? 0 : ParseIsoTimestamp(text.str());
}

}  // namespace shopify_json

using namespace shopify_json;

namespace {

// An order without this address passes a null object, which leaves the texts empty and the
// coordinates 0.
void ParseAddress(const Json::Value& object, CShopifyAddress& address) {
    address.address1 = Text(object, "address1");
    address.address2 = Text(object, "address2");
    address.city = Text(object, "city");
    address.company = Text(object, "company");
    address.country = Text(object, "country");
    address.country_code = Text(object, "country_code");
    address.first_name = Text(object, "first_name");
    address.last_name = Text(object, "last_name");
    address.latitude = Money(object, "latitude");
    address.longitude = Money(object, "longitude");
    address.name = Text(object, "name");
    address.phone = Text(object, "phone");
    address.province = Text(object, "province");
    address.province_code = Text(object, "province_code");
    address.zip = Text(object, "zip");
}

// A null array has no elements, so a missing list gives an empty vector.
std::vector<CString> Texts(const Json::Value& array) {
    std::vector<CString> texts;
    for (const Json::Value& element : array) texts.push_back(CString(element.asString()));
    return texts;
}

}  // namespace

// With tax included, 12.00 at a rate of 0.2 becomes 12.00 / 1.2 = 10.00. A rate of 0 leaves the
// price as it is.
double NetPrice(bool taxesIncluded, double price, double rate) { return taxesIncluded ? price / (rate + 1.0) : price; }

// The first title holding "VAT" decides, and later lines are not looked at. "GB VAT" with price
// 2.00 and rate 0.2 gives 0.2; the same line with price 0 gives 0, because no tax was charged.
// Taxes under other names give 0 too, so NetPrice then leaves their prices unchanged.
double GetVatRate(const std::vector<CShopifyTaxLine>& lines) {
    for (const CShopifyTaxLine& line : lines) {
        CString title = line.title;
        // Works on a copy, so the title in the record keeps its case.
        title.MakeUpper();
        if (title.Find("VAT") >= 0) return line.price > 0 ? line.rate : 0.0;
    }
    return 0.0;
}

// Appends without clearing, so the caller passes an empty list; a null array adds nothing.
void ParseTaxLines(const Json::Value& array, std::vector<CShopifyTaxLine>& lines) {
    for (const Json::Value& element : array) {
        CShopifyTaxLine line;
        line.price = Money(element, "price");
        line.rate = Money(element, "rate");
        line.title = Text(element, "title");
        lines.push_back(line);
    }
}

// Serves both the order's own lines and those of each fulfillment, with the order's taxesIncluded,
// so that prices in both lists are net on the same terms.
void ParseLineItems(const Json::Value& array, std::vector<CShopifyLineItem>& items, bool taxesIncluded) {
    for (const Json::Value& element : array) {
        CShopifyLineItem item;
        // The tax lines have to be read before the price, whose VAT rate is taken from them.
        ParseTaxLines(Member(element, "tax_lines"), item.tax_lines);
        item.price = NetPrice(taxesIncluded, Money(element, "price"), GetVatRate(item.tax_lines));
        item.fulfillable_quantity = Int(element, "fulfillable_quantity");
        item.fulfillment_service = Text(element, "fulfillment_service");
        item.fulfillment_status = Text(element, "fulfillment_status");
        item.grams = Int(element, "grams");
        item.id = Id(element, "id");
        item.product_id = Id(element, "product_id");
        item.quantity = Int(element, "quantity");
        item.requires_shipping = Flag(element, "requires_shipping");
        item.sku = Text(element, "sku");
        item.title = Text(element, "title");
        item.variant_id = Id(element, "variant_id");
        item.variant_title = Text(element, "variant_title");
        item.vendor = Text(element, "vendor");
        item.name = Text(element, "name");
        item.variant_inventory_management = Text(element, "variant_inventory_management");
        // The order of the reply is kept, because the order file writes the first five properties
        // by position. A property "Colour" with value "Red" becomes "Colour : Red".
        for (const Json::Value& property : Member(element, "properties"))
            item.properties.push_back(Text(property, "name") + " : " + Text(property, "value"));
        item.product_exists = Flag(element, "product_exists");
        item.gift_card = Flag(element, "gift_card");
        item.taxable = Flag(element, "taxable");
        item.total_discount = Money(element, "total_discount");
        items.push_back(std::move(item));
    }
}

// The record must be fresh, since the payment text and the lists are appended to. After false it
// may be partly filled and should not be used.
bool ParseShopifyOrder(const Json::Value& value, CShopifyOrder& order) {
    try {
        if (!value.isObject()) return false;
        order.browser_ip = Text(value, "browser_ip");
        // Read as text first, so a boolean and a text are both accepted here, while the customer's
        // member of the same name must convert to a boolean.
        order.buyer_accepts_marketing = IsTrueText(Text(value, "buyer_accepts_marketing").str());
        order.cart_token = Text(value, "cart_token");
        order.created_at = Time(value, "created_at");
        order.updated_at = Time(value, "updated_at");
        order.processed_at = Time(value, "processed_at");
        order.closed_at = Time(value, "closed_at");
        order.cancelled_at = Time(value, "cancelled_at");
        order.cancel_reason = Text(value, "cancel_reason");
        order.currency = Text(value, "currency");
        order.email = Text(value, "email");
        // Derived from the reason read above, not from cancelled_at. The order file then writes
        // "CANCEL" in place of the financial status.
        order.cancelled = !order.cancel_reason.IsEmpty();
        order.financial_status = Text(value, "financial_status");
        order.fulfillment_status = Text(value, "fulfillment_status");
        order.tags = Text(value, "tags");
        order.id = Id(value, "id");
        order.landing_site = Text(value, "landing_site");
        order.name = Text(value, "name");
        order.note = Text(value, "note");
        // Keeps the note free of the characters that delimit columns in the order file. The note
        // 5" pipe,blue becomes 5' pipe blue.
        order.note.Replace("\"", "'");
        order.note.Replace(",", " ");
        order.number = Count(value, "number");
        order.order_number = Count(value, "order_number");
        // Several gateways are joined by a blank: "shopify_payments" and "gift_card" give
        // "shopify_payments gift_card". The test for an empty text keeps a blank from leading.
        const Json::Value& gateways = Member(value, "payment_gateway_names");
        for (const Json::Value& gateway : gateways) {
            if (!order.payment.IsEmpty()) order.payment += " ";
            order.payment += CString(gateway.asString());
        }
        // empty() is also true for null, so a reply without the list falls back to the processing
        // method as well.
        if (gateways.empty()) order.payment = Text(value, "processing_method");
        order.referring_site = Text(value, "referring_site");
        order.source_name = Text(value, "source_name");
        order.subtotal_price = Money(value, "subtotal_price");
        // Must be read before the fulfillments and line items below, which use it to decide
        // whether their prices include tax.
        order.taxes_included = Flag(value, "taxes_included");
        order.token = Text(value, "token");
        order.total_discounts = Money(value, "total_discounts");
        order.total_line_items_price = Money(value, "total_line_items_price");
        order.total_price = Money(value, "total_price");
        order.total_tax = Money(value, "total_tax");
        order.total_weight = Count(value, "total_weight");

        // The nested objects need no test for presence: Member hands the readers a null value when
        // one is missing, and the fields get their empty values.
        ParseAddress(Member(value, "billing_address"), order.billing_address);
        const Json::Value& client = Member(value, "client_details");
        order.client_details.accept_language = Text(client, "accept_language");
        order.client_details.browser_height = Int(client, "browser_height");
        order.client_details.browser_width = Int(client, "browser_width");
        order.client_details.browser_ip = Text(client, "browser_ip");
        order.client_details.session_hash = Text(client, "session_hash");
        order.client_details.user_agent = Text(client, "user_agent");
        const Json::Value& customer = Member(value, "customer");
        order.customer.buyer_accepts_marketing = Flag(customer, "buyer_accepts_marketing");
        order.customer.created_at = Time(customer, "created_at");
        order.customer.email = Text(customer, "email");
        order.customer.first_name = Text(customer, "first_name");
        order.customer.last_name = Text(customer, "last_name");
        order.customer.id = Id(customer, "id");
        order.customer.note = Text(customer, "note");
        order.customer.orders_count = Int(customer, "orders_count");
        order.customer.state = Text(customer, "state");
        order.customer.total_spent = Money(customer, "total_spent");
        order.customer.updated_at = Time(customer, "updated_at");
        order.customer.tags = Text(customer, "tags");
        for (const Json::Value& element : Member(value, "discount_codes")) {
            CShopifyDiscountCode code;
            code.amount = Money(element, "amount");
            code.code = Text(element, "code");
            code.type = Text(element, "type");
            order.discount_codes.push_back(code);
        }
        // A fulfillment carries its own copy of the lines it ships. Their ids match those of the
        // order's lines, which is how the order file counts shipped quantities.
        for (const Json::Value& element : Member(value, "fulfillments")) {
            CShopifyFulfillment fulfillment;
            fulfillment.id = Id(element, "id");
            fulfillment.order_id = Id(element, "order_id");
            fulfillment.created_at = Time(element, "created_at");
            fulfillment.updated_at = Time(element, "updated_at");
            ParseLineItems(Member(element, "line_items"), fulfillment.line_items, order.taxes_included);
            // The test flag and the authorization sit one level deeper, in the receipt; without a
            // receipt they read as false and empty.
            const Json::Value& receipt = Member(element, "receipt");
            fulfillment.test = Flag(receipt, "testcase");
            fulfillment.authorization = Text(receipt, "authorization");
            fulfillment.status = Text(element, "status");
            fulfillment.tracking_company = Text(element, "tracking_company");
            fulfillment.tracking_number = Text(element, "tracking_number");
            fulfillment.tracking_numbers = Texts(Member(element, "tracking_numbers"));
            fulfillment.tracking_urls = Texts(Member(element, "tracking_urls"));
            fulfillment.variant_inventory_management = Text(element, "variant_inventory_management");
            order.fulfillments.push_back(std::move(fulfillment));
        }
        // Runs after the fulfillments, but neither depends on the other; both need only
        // taxes_included.
        ParseLineItems(Member(value, "line_items"), order.line_items, order.taxes_included);
        ParseAddress(Member(value, "shipping_address"), order.shipping_address);
        for (const Json::Value& element : Member(value, "shipping_lines")) {
            CShopifyShippingLine line;
            line.code = Text(element, "code");
            line.price = Money(element, "price");
            line.source = Text(element, "source");
            line.title = Text(element, "title");
            // Shipping prices stay as sent: these tax lines are stored, but NetPrice is not
            // applied to the price.
            ParseTaxLines(Member(element, "tax_lines"), line.tax_lines);
            order.shipping_lines.push_back(std::move(line));
        }
        ParseTaxLines(Member(value, "tax_lines"), order.tax_lines);
        for (const Json::Value& element : Member(value, "note_attributes"))
            order.note_attributes.push_back({Text(element, "name"), Text(element, "value")});
        return true;
    } catch (const std::exception&) {
        // JsonCpp reports a failed conversion by an exception derived from std::exception. One
        // member of the wrong kind, such as a text in "order_number", thus rejects the whole
        // order, and the exception does not reach the caller.
        return false;
    }
}
