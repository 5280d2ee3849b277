// The Shopify order records the client keeps from an order list reply, and
// their reading from one JSON order object.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/CString.h"

namespace Json {
class Value;
}

struct CShopifyTaxLine {
    double price = 0.0;  // the tax amount
    double rate = 0.0;   // a fraction such as 0.2
    CString title;
};

struct CShopifyLineItem {
    int fulfillable_quantity = 0;
    CString fulfillment_service;
    CString fulfillment_status;
    int grams = 0;  // one unit
    uint64_t id = 0;
    double price = 0.0;  // net unit price
    uint64_t product_id = 0;
    int quantity = 0;
    bool requires_shipping = false;
    CString sku;
    CString title;
    uint64_t variant_id = 0;
    CString variant_title;
    CString vendor;
    CString name;
    CString variant_inventory_management;
    std::vector<CString> properties;  // "name : value"
    bool product_exists = false;
    bool gift_card = false;
    bool taxable = false;
    double total_discount = 0.0;
    std::vector<CShopifyTaxLine> tax_lines;
    int reserved = 0;
};

// A billing or shipping address.
struct CShopifyAddress {
    CString address1, address2, city, company, country, country_code, first_name, last_name;
    double latitude = 0.0, longitude = 0.0;
    CString name, phone, province, province_code, zip;
};
using CShopifyBillingAddress = CShopifyAddress;
using CShopifyShippingAddress = CShopifyAddress;

struct CShopifyClientDetails {
    CString accept_language;
    int browser_height = 0;
    int browser_width = 0;
    CString browser_ip;
    CString session_hash;
    CString user_agent;
};

struct CShopifyCustomer {
    bool buyer_accepts_marketing = false;
    time_t created_at = 0;
    CString email, first_name, last_name;
    uint64_t id = 0;
    CString note;
    int orders_count = 0;
    CString state;
    double total_spent = 0.0;
    time_t updated_at = 0;
    CString tags;
};

struct CShopifyDiscountCode {
    double amount = 0.0;
    CString code;
    CString type;
};

struct CShopifyFulfillment {
    uint64_t id = 0;
    uint64_t order_id = 0;
    time_t created_at = 0;
    time_t updated_at = 0;
    std::vector<CShopifyLineItem> line_items;
    bool test = false;  // "testcase" of "receipt"
    CString authorization;
    CString status;
    CString tracking_company;
    CString tracking_number;
    std::vector<CString> tracking_numbers;
    std::vector<CString> tracking_urls;
    CString variant_inventory_management;
    // Work fields of the shipping update; the reading leaves them empty.
    CString orderReference;
    int workNumber1 = 0, workNumber2 = 0;
    bool done = false;
    CString workText;
    long result = 0;
    CString message;
    int workNumber3 = 0;
};

struct CShopifyShippingLine {
    CString code;
    double price = 0.0;
    CString source;
    CString title;
    std::vector<CShopifyTaxLine> tax_lines;
};

struct CShopifyNoteAttribute {
    CString name;
    CString value;
};

struct CShopifyOrder {
    CString browser_ip;
    bool buyer_accepts_marketing = false;
    CString cart_token;
    time_t created_at = 0, updated_at = 0, processed_at = 0, closed_at = 0, cancelled_at = 0;
    CString cancel_reason;
    CString currency;
    CString email;
    bool cancelled = false;
    CString financial_status;
    CString fulfillment_status;
    CString tags;
    uint64_t id = 0;
    CString landing_site;
    CString name;
    CString note;  // double quotes made single, commas made blanks
    unsigned number = 0;
    unsigned order_number = 0;
    CString payment;  // the gateway names, else the processing method
    CString referring_site;
    CString source_name;
    double subtotal_price = 0.0;
    bool taxes_included = false;
    CString token;
    double total_discounts = 0.0, total_line_items_price = 0.0, total_price = 0.0, total_tax = 0.0;
    unsigned total_weight = 0;  // grams
    CShopifyAddress billing_address;
    CShopifyClientDetails client_details;
    CShopifyCustomer customer;
    std::vector<CShopifyDiscountCode> discount_codes;
    std::vector<CShopifyFulfillment> fulfillments;
    std::vector<CShopifyLineItem> line_items;
    CShopifyAddress shipping_address;
    std::vector<CShopifyShippingLine> shipping_lines;
    std::vector<CShopifyTaxLine> tax_lines;
    std::vector<CShopifyNoteAttribute> note_attributes;
};

// Fills a fresh record from one element of a reply's "orders" array; false when
// a member has a kind that cannot be converted.
bool ParseShopifyOrder(const Json::Value& value, CShopifyOrder& order);
// Appends one item per element, its price made net of the VAT it includes.
void ParseLineItems(const Json::Value& array, std::vector<CShopifyLineItem>& items, bool taxesIncluded);
void ParseTaxLines(const Json::Value& array, std::vector<CShopifyTaxLine>& lines);
// The rate of the first tax line titled with "VAT" (any case) when its price is above 0, else 0.
double GetVatRate(const std::vector<CShopifyTaxLine>& lines);
// The price without its tax when the price includes it.
double NetPrice(bool taxesIncluded, double price, double rate);

// Readers of one member of a Shopify object, as the order and product records use them: a missing or
// null member reads as empty, false or 0; a member of another kind throws.
namespace shopify_json {
CString Text(const Json::Value& object, const char* name);
double Money(const Json::Value& object, const char* name);
int Int(const Json::Value& object, const char* name);
unsigned Count(const Json::Value& object, const char* name);
uint64_t Id(const Json::Value& object, const char* name);
bool Flag(const Json::Value& object, const char* name);
time_t Time(const Json::Value& object, const char* name);
// The member, or a null value when the object has none (reads as an empty object or array).
const Json::Value& Member(const Json::Value& object, const char* name);
}  // namespace shopify_json
