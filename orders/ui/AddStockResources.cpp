// The dialog table of the Add Stock dialog.
#include "orders/ui/AddStockResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/AddStockDialogs.inc"
}  // namespace

void RegisterAddStockResources() {
    static const bool once = (RegisterResourceTables(kAddStockDialogs, std::size(kAddStockDialogs)), true);
    (void)once;
}
