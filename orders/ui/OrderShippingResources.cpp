// The dialog table of the order details sheet's "Shipping" page.
#include "orders/ui/OrderShippingResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/OrderDetailsResource.h"

namespace {
#include "resources/tvlo/OrderShippingDialogs.inc"
}  // namespace

void RegisterOrderShippingResources() {
    static const bool once = (RegisterResourceTables(kOrderShippingDialogs, std::size(kOrderShippingDialogs)), true);
    (void)once;
}
