// The dialog table of the order lines page and the order item grid.
#include "orders/ui/OrderLinesResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/OrderDetailsResource.h"

namespace {
#include "resources/tvlo/OrderLinesDialogs.inc"
}  // namespace

void RegisterOrderLinesResources() {
    static const bool once = (RegisterResourceTables(kOrderLinesDialogs, std::size(kOrderLinesDialogs)), true);
    (void)once;
}
