// The reader of a Shopify site's locations (the Shopify client unless a test installs another) and the
// location orders ship from.
#include "connectors/shopify_magento/ShopifyLocations.h"

#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {
// Empty while no reader is installed; ReadShopifyLocations then asks the Shopify client.
ShopifyLocationReader g_reader;
// The constant exists for its initializer, which registers the reset at program start, so an
// installed reader does not outlive a reset of the program state.
const bool g_readerRegistered = RegisterProgramStateReset([] { g_reader = nullptr; });
}  // namespace

void SetShopifyLocationReader(ShopifyLocationReader reader) { g_reader = std::move(reader); }

// Cleared first, so locations of an earlier call cannot mix with the new ones.
long ReadShopifyLocations(const CShopifySite& site, std::vector<ShopifyLocation>& locations) {
    locations.clear();
    if (g_reader) return g_reader(site, locations);
    return CShopifyApi(site, false).GetLocations(locations);
}

CString ReadShopifyProductLocation(const CString& shopName) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\" + shopName, "ShopifyProductLocation", "");
}

void WriteShopifyProductLocation(const CString& shopName, const CString& locationId) {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\" + shopName, "ShopifyProductLocation", locationId);
}

// A stored id wins. Without one, the shop's first location is taken and stored, which spares later
// calls the request. When the request fails or lists nothing, nothing is stored and the result is
// empty, so the next call asks again.
std::string CShopifyApi::GetProductLocation() {
    CString location = ReadShopifyProductLocation(Site().m_strShopName);
    if (location.IsEmpty()) {
        std::vector<ShopifyLocation> locations;
        if (GetLocations(locations) == SHOPIFY_OK && !locations.empty()) {
            location = locations.front().id;
            WriteShopifyProductLocation(Site().m_strShopName, location);
        }
    }
    return location.str();
}
