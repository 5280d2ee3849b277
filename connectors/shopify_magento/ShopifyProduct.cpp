// The Shopify client's product, variant and fulfilment calls and the reading of
// product records.
#include "connectors/shopify_magento/ShopifyProduct.h"

#include <json/json.h>

#include <cstdlib>

#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/Log.h"
#include "core/TextHelpers.h"

using namespace shopify_json;

namespace {

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, true); }

}  // namespace

bool CShopifyApi::ParseImage(const Json::Value& value, CShopifyImage& image) {
    try {
        image.created_at = Time(value, "created_at");
        image.updated_at = Time(value, "updated_at");
        image.id = Id(value, "id");
        image.product_id = Id(value, "product_id");
        image.position = Int(value, "position");
        image.src = Text(value, "src");
        for (const Json::Value& id : Member(value, "variant_ids")) image.variant_ids.push_back(id.asUInt64());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CShopifyApi::ParseVariant(const Json::Value& value, CShopifyVariant& variant) {
    try {
        variant.barcode = Text(value, "barcode");
        variant.created_at = Time(value, "created_at");
        variant.updated_at = Time(value, "updated_at");
        variant.fulfillment_service = Text(value, "fulfillment_service");
        variant.grams = Int(value, "grams");
        variant.id = Id(value, "id");
        variant.inventory_management = Text(value, "inventory_management");
        variant.inventory_policy = Text(value, "inventory_policy");
        variant.inventory_quantity = Int(value, "inventory_quantity");
        variant.old_inventory_quantity = Int(value, "old_inventory_quantity");
        variant.inventory_quantity_adjustment = Int(value, "inventory_quantity_adjustment");
        variant.position = Int(value, "position");
        variant.price = Money(value, "price");
        variant.product_id = Id(value, "product_id");
        variant.requires_shipping = Flag(value, "requires_shipping");
        variant.sku = Text(value, "sku");
        variant.taxable = Flag(value, "taxable");
        variant.title = Text(value, "title");
        variant.weight = Money(value, "weight");
        variant.weight_unit = Text(value, "weight_unit");
        variant.image_id = Id(value, "image_id");
        // Options stop at the first one missing or null.
        for (int n = 1;; ++n) {
            CString name;
            name.Format("option%d", n);
            const Json::Value& option = Member(value, name);
            if (option.isNull()) break;
            variant.options.emplace_back(name, CString(option.asString()));
        }
        for (const Json::Value& element : Member(value, "metafields")) {
            CShopifyMetafield field;
            field.created_at = Time(element, "created_at");
            field.updated_at = Time(element, "updated_at");
            field.description = Text(element, "description");
            field.id = Id(element, "id");
            field.key = Text(element, "key");
            field.meta_namespace = Text(element, "meta_namespace");
            field.owner_id = Id(element, "owner_id");
            field.owner_resource = Text(element, "owner_resource");
            field.value = Text(element, "value");
            field.value_type = Text(element, "value_type");
            variant.metafields.push_back(field);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CShopifyApi::ParseProduct(const Json::Value& value, CShopifyProduct& product) {
    try {
        product.body_html = Text(value, "body_html");
        product.created_at = Time(value, "created_at");
        product.updated_at = Time(value, "updated_at");
        product.published_at = Time(value, "published_at");
        product.handle = Text(value, "handle");
        product.id = Id(value, "id");
        product.product_type = Text(value, "product_type");
        product.published_scope = Text(value, "published_scope");
        product.tags = Text(value, "tags");
        product.template_suffix = Text(value, "template_suffix");
        product.title = Text(value, "title");
        product.vendor = Text(value, "vendor");
        for (const Json::Value& element : Member(value, "images")) {
            CShopifyImage image;
            if (!ParseImage(element, image)) return false;
            product.images.push_back(std::move(image));
        }
        for (const Json::Value& element : Member(value, "variants")) {
            CShopifyVariant variant;
            if (!ParseVariant(element, variant)) return false;
            product.variants.push_back(std::move(variant));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

long CShopifyApi::GetVariant(unsigned long long id, CShopifyVariant& variant) {
    std::string reply;
    const long result =
        SendRequest(ApplyApiVersion("/admin/variants/" + std::to_string(id) + ".json"), reply, "GET", std::string());
    if (result != SHOPIFY_OK) return result;
    return ParseVariant(Member(Reply(), "variant"), variant) ? SHOPIFY_OK : SHOPIFY_BAD_VARIANT;
}

bool CShopifyApi::VariantExists(const CString& variantId) {
    CShopifyVariant variant;
    const unsigned long long id = std::strtoull(variantId, nullptr, 10);
    return GetVariant(id, variant) == SHOPIFY_OK && !variant.title.IsEmpty();
}

long CShopifyApi::GetProducts(CShopifyProductQuery query) {
    std::vector<CShopifyProduct>& products = *query.products;
    const size_t before = products.size();
    if (!query.variantIds.IsEmpty()) {
        int position = -2;
        for (CString id = GetNextDelimited(query.variantIds, position); position != -1 || !id.IsEmpty();
             id = GetNextDelimited(query.variantIds, position)) {
            CShopifyVariant variant;
            variant.inventory_management = "shopify";
            const long result = GetVariant(std::strtoull(id, nullptr, 10), variant);
            // A variant the shop no longer has is skipped; any other failure fails the list, so an
            // outage does not pass for missing listings.
            if (result == SHOPIFY_REPLY_ERRORS && LastError().Find("Not Found") >= 0) continue;
            if (result != SHOPIFY_OK) {
                products.resize(before);
                CString line;
                line.Format("Shopify: The variant %s could not be read (%ld), so the product list failed",
                            (const char*)id, result);
                LogLine(line);
                return result;
            }
            if (variant.title.IsEmpty()) continue;
            CShopifyProduct product;
            product.variants.push_back(std::move(variant));
            products.push_back(std::move(product));
        }
        return SHOPIFY_OK;
    }
    const long result = GetPages(ApplyApiVersion("/admin/products.json") + BuildProductQuery(query), "products",
                                 "product", [&products](const Json::Value& element) {
                                     CShopifyProduct product;
                                     if (!ParseProduct(element, product)) return SHOPIFY_BAD_PRODUCT;
                                     products.push_back(std::move(product));
                                     return SHOPIFY_OK;
                                 });
    if (result == SHOPIFY_BAD_PRODUCT) products.clear();
    if (result == SHOPIFY_ENDLESS_PAGING) products.resize(before);
    return result;
}

long CShopifyApi::PutOrPost(const std::string& path, const char* verb, const std::string& body) {
    std::string reply;
    return SendRequest(ApplyApiVersion(path), reply, verb, body);
}

long CShopifyApi::FulfilOrder(const CShopifyFulfillment& fulfilment) {
    Json::Value tracking(Json::objectValue);
    for (const CString& number : fulfilment.tracking_numbers) tracking["number"] = number.str();
    if (!fulfilment.tracking_number.IsEmpty()) tracking["number"] = fulfilment.tracking_number.str();
    for (const CString& url : fulfilment.tracking_urls) tracking["url"] = url.str();
    if (!fulfilment.tracking_company.IsEmpty()) tracking["company"] = fulfilment.tracking_company.str();

    const std::string order = std::to_string(fulfilment.order_id);
    std::string reply;
    long result = SendRequest(ApplyApiVersion("/admin/orders/" + order + "/fulfillment_orders.json"), reply, "GET",
                              std::string());
    if (result != SHOPIFY_OK) return result;
    const Json::Value fulfilmentOrders = Member(Reply(), "fulfillment_orders");
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    int submitted = 0;
    long failure = SHOPIFY_OK;
    for (const Json::Value& element : fulfilmentOrders) {
        if (!element.isObject() || Text(element, "request_status") != "unsubmitted") continue;
        ++submitted;
        const Json::Value& items = Member(element, "line_items");
        const CString id = items.isArray() && !items.empty() ? Text(items[0], "fulfillment_order_id") : CString();
        if (id.IsEmpty()) {
            LogLine("Shopify: A fulfilment order of order " + CString(order) + " has no line items, so it was skipped");
            continue;
        }
        // The id becomes part of request paths: digits only.
        if (id.str().find_first_not_of("0123456789") != std::string::npos) {
            LogLine("Shopify: The fulfilment order id \"" + id + "\" of order " + CString(order) +
                    " is not a number, so it was skipped");
            continue;
        }
        // Each fulfilment carries its own fulfilment order only.
        Json::Value body(Json::objectValue);
        Json::Value& fulfillment = body["fulfillment"];
        if (!tracking.empty()) fulfillment["tracking_info"] = tracking;
        Json::Value entry(Json::objectValue);
        entry["fulfillment_order_id"] = id.str();
        fulfillment["line_items_by_fulfillment_order"].append(entry);
        const std::string base = "/admin/fulfillment_orders/" + id.str() + "/fulfillment_request";
        result = PutOrPost(base + ".json", "PUT", std::string());
        if (result == SHOPIFY_OK) result = PutOrPost(base + "/accept.json", "PUT", std::string());
        if (result == SHOPIFY_OK)
            result = PutOrPost("/admin/fulfillments.json", "POST", Json::writeString(compact, body) + "\n");
        if (result != SHOPIFY_OK && failure == SHOPIFY_OK) failure = result;
    }
    if (submitted == 0)
        LogLine("Shopify: Order " + CString(order) + " has no unsubmitted fulfilment order, so nothing was fulfilled");
    return failure;
}
