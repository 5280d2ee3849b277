// The dialog template of the "Shipping" options page, registered once.
#include "couriers/framework/ui/ShippingOptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ShippingOptionsDialogs.inc"
}  // namespace

void RegisterShippingOptionsResources() {
    static const bool once =
        (RegisterResourceTables(kShippingOptionsDialogs, std::size(kShippingOptionsDialogs)), true);
    (void)once;
}
