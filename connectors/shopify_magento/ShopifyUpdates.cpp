// CShopifyApi: the shipping and stock updates sent back to a shop.
#include <json/json.h>

#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/Time.h"

namespace {

std::function<void(unsigned long)> g_pause;
const bool g_pauseRegistered = RegisterProgramStateReset([] { g_pause = nullptr; });

void Pause(unsigned long milliseconds) {
    if (g_pause) g_pause(milliseconds);
    else Sleep(milliseconds);
}

CString ErrorLine(const CString& lastError) { return "Shopify: Error " + lastError + " : "; }

// An id member as text, whether the shop sends it as a number or as a string.
std::string IdText(const Json::Value& value) {
    if (value.isUInt64()) return std::to_string(value.asUInt64());
    if (value.isString()) return value.asString();
    return std::string();
}

}  // namespace

void SetShopifyPauseHook(std::function<void(unsigned long milliseconds)> pause) { g_pause = std::move(pause); }

long CShopifyApi::SendShipping(std::vector<CShopifyFulfillment>& items) {
    long first = SHOPIFY_OK;
    for (size_t i = 0; i < items.size(); ++i) {
        CShopifyFulfillment& item = items[i];
        if (item.done) continue;
        CString line;
        line.Format("Shopify: Updating Shopify Shipping for order %s for Item %llu", (const char*)item.orderReference,
                    static_cast<unsigned long long>(item.order_id));
        theLog.AppendLogLine(line, false, false);
        const long result = FulfilOrder(CShopifyFulfillment(item));
        if (result != SHOPIFY_OK) item.message = ErrorLine(LastError());
        item.result = result;
        item.done = true;
        // The order is fulfilled once: its later items share the result.
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (items[j].done || items[j].order_id != item.order_id) continue;
            items[j].result = result;
            items[j].done = true;
        }
        if (first == SHOPIFY_OK) first = result;
    }
    return first;
}

long CShopifyApi::UpdateStockLevels(std::vector<CShopifyVariant>& items) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    long first = SHOPIFY_OK;
    int updated = 0;
    for (CShopifyVariant& item : items) {
        if (item.done) continue;
        CString line;
        line.Format("Shopify: Updating Stock Level for product with SKU %s with a stock of %ld", (const char*)item.SKU,
                    static_cast<long>(item.inventory_quantity));
        theLog.AppendLogLine(line, false, false);
        std::string reply;
        std::string inventoryItem;
        if (SendRequest(ApplyApiVersion("/admin/variants/" + std::to_string(item.id) + ".json"), reply, "GET",
                        std::string()) == SHOPIFY_OK &&
            Reply().isObject() && Reply()["variant"].isObject())
            inventoryItem = IdText(Reply()["variant"]["inventory_item_id"]);
        Json::Value body(Json::objectValue);
        body["available"] = item.inventory_quantity;
        body["inventory_item_id"] = inventoryItem;
        body["location_id"] = GetProductLocation();
        std::string levelReply;
        const long result = SendRequest(ApplyApiVersion("/admin/inventory_levels/set.json"), levelReply, "POST",
                                        Json::writeString(compact, body) + "\n");
        if (result != SHOPIFY_OK) item.errorText = ErrorLine(LastError());
        item.result = result;
        item.done = true;
        if (first == SHOPIFY_OK) first = result;
        if (++updated > 59) Pause(1000);
    }
    return first;
}
