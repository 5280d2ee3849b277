// The dialog templates of the shop-file options dialogs, registered once.
#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"

#include <iterator>

#include "core/ui/TaxSplitControls.h"
#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ShopFileOptionsDialogs.inc"
}  // namespace

void RegisterShopFileOptionsResources() {
    RegisterResourceTables(kShopFileOptionsDialogs, std::size(kShopFileOptionsDialogs));
}
