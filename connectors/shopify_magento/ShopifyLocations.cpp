// The reader of a Shopify site's locations and the location orders ship from.
#include "connectors/shopify_magento/ShopifyLocations.h"

#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {
ShopifyLocationReader g_reader;
const bool g_readerRegistered = RegisterProgramStateReset([] { g_reader = nullptr; });
}  // namespace

void SetShopifyLocationReader(ShopifyLocationReader reader) { g_reader = std::move(reader); }

long ReadShopifyLocations(const CShopifySite& site, std::vector<ShopifyLocation>& locations) {
    locations.clear();
    if (!g_reader) {
        theLog.AppendLogLine("Shopify: Reading the shop's locations is not available yet", false, false);
        return -1;
    }
    return g_reader(site, locations);
}

CString ReadShopifyProductLocation(const CString& shopName) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\" + shopName, "ShopifyProductLocation", "");
}

void WriteShopifyProductLocation(const CString& shopName, const CString& locationId) {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\" + shopName, "ShopifyProductLocation", locationId);
}
