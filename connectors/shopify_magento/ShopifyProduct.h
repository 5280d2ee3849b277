// The Shopify product records (products, images, variants and their metafields)
// read from product and variant replies; a variant record is also the work item
// of the stock update.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/CString.h"

struct CShopifyMetafield {
    time_t created_at = 0;
    time_t updated_at = 0;
    CString description;
    uint64_t id = 0;
    CString key;
    CString meta_namespace;  // member "meta_namespace"
    uint64_t owner_id = 0;
    CString owner_resource;
    CString value;
    CString value_type;
};

struct CShopifyImage {
    time_t created_at = 0;
    time_t updated_at = 0;
    uint64_t id = 0;
    int position = 0;
    uint64_t product_id = 0;
    std::vector<uint64_t> variant_ids;
    CString src;
    std::vector<CShopifyMetafield> metafields;
};

struct CShopifyVariant {
    explicit CShopifyVariant(bool flags = true) { updateFlags.fill(flags); }
    CString barcode;
    time_t created_at = 0;
    time_t updated_at = 0;
    CString fulfillment_service;
    int grams = 0;
    uint64_t id = 0;
    CString inventory_management;
    CString inventory_policy;
    int inventory_quantity = 0;  // in a stock work item, the level to send
    int old_inventory_quantity = 0;
    int inventory_quantity_adjustment = 0;
    std::vector<CShopifyMetafield> metafields;
    std::vector<std::pair<CString, CString>> options;  // ("option1", value), ... up to the first gap
    int position = 0;
    double price = 0.0;
    uint64_t product_id = 0;
    bool requires_shipping = false;
    CString sku;
    bool taxable = false;
    CString title;
    double weight = 0.0;
    CString weight_unit;
    uint64_t image_id = 0;
    // Work fields of the stock update.
    CString SKU;
    CString workText1;
    bool done = false;
    CString workText2;
    long result = 0;
    CString errorText;
    int workNumber1 = 0, workNumber2 = 0;
    std::array<bool, 14> updateFlags{};
};

struct CShopifyProduct {
    explicit CShopifyProduct(bool flags = true) { updateFlags.fill(flags); }
    CString body_html;
    time_t created_at = 0;
    time_t updated_at = 0;
    time_t published_at = 0;
    CString handle;
    uint64_t id = 0;
    std::vector<CShopifyImage> images;
    std::vector<CString> texts;  // not filled by the reading
    CString product_type;
    CString published_scope;
    CString tags;
    CString template_suffix;
    CString title;
    std::vector<CShopifyVariant> variants;
    CString vendor;
    std::array<bool, 12> updateFlags{};
};
