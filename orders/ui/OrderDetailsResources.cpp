// The dialog table of the order details sheet's pages.
#include "orders/ui/OrderDetailsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/OrderDetailsDialogs.inc"
}  // namespace

void RegisterOrderDetailsResources() {
    static const bool once = (RegisterResourceTables(kOrderDetailsDialogs, std::size(kOrderDetailsDialogs)), true);
    (void)once;
}
