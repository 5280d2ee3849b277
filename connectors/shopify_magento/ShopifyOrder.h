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
    double price = 0.0;
    double rate = 0.0;
    CString title;
};

struct CShopifyLineItem {
    uint64_t id = 0;
    uint64_t variant_id = 0;
    CString sku;
    CString title;
    CString variant_title;
    CString vendor;
    double price = 0.0;  // net unit price
    int quantity = 0;
    int grams = 0;
    std::vector<CString> properties;  // "name : value"
    std::vector<CShopifyTaxLine> tax_lines;
};

struct CShopifyAddress {
    CString address1, address2, city, company, country, name, phone, province, zip;
};

struct CShopifyFulfillment {
    uint64_t id = 0;
    time_t updated_at = 0;
    std::vector<CShopifyLineItem> line_items;
};

struct CShopifyShippingLine {
    CString code;
    double price = 0.0;
};

struct CShopifyOrder {
    uint64_t id = 0;
    CString name;
    CString email;
    time_t created_at = 0;
    CString cancel_reason;
    bool cancelled = false;
    CString currency;
    CString financial_status;
    CString fulfillment_status;
    CString tags;
    CString note;  // double quotes made single, commas made blanks
    CString payment;
    bool taxes_included = false;
    double subtotal_price = 0.0;
    double total_discounts = 0.0;
    double total_price = 0.0;
    double total_tax = 0.0;
    CShopifyAddress billing_address;
    CShopifyAddress shipping_address;
    std::vector<CShopifyFulfillment> fulfillments;
    std::vector<CShopifyLineItem> line_items;
    std::vector<CShopifyShippingLine> shipping_lines;
};

// Fills a fresh record from one element of a reply's "orders" array; false when
// a member has a kind that cannot be converted.
bool ParseShopifyOrder(const Json::Value& value, CShopifyOrder& order);
// The rate of the first tax line titled with "VAT" (any case) when its price is above 0, else 0.
double GetShopifyVatRate(const std::vector<CShopifyTaxLine>& lines);
