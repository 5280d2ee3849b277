// The dialog table of the small dialogs of the order list.
#include "views/ui/OrderListDialogResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/OrderListDialogs.inc"
}  // namespace

void RegisterOrderListDialogResources() {
    static const bool once = (RegisterResourceTables(kOrderListDialogs, std::size(kOrderListDialogs)), true);
    (void)once;
}
