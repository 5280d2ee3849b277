// The dialog templates of the Shopify options and courier tracking link dialogs, registered once.
#include "connectors/shopify_magento/ui/ShopifyOptionsResources.h"

#include <iterator>

#include "core/ui/TaxSplitControls.h"
#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ShopifyOptionsDialogs.inc"
}  // namespace

void RegisterShopifyOptionsResources() {
    RegisterResourceTables(kShopifyOptionsDialogs, std::size(kShopifyOptionsDialogs));
}
