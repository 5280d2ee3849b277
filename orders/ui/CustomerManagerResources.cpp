// The dialog table of the customer and supplier manager's windows.
#include "orders/ui/CustomerManagerResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/CustomerManagerDialogs.inc"
}  // namespace

void RegisterCustomerManagerResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kCustomerManagerDialogs, std::size(kCustomerManagerDialogs)); });
}
