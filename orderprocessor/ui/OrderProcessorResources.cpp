// The dialog table of the order processor's windows.
#include "orderprocessor/ui/OrderProcessorResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/orderprocessor/OrderProcessorDialogs.inc"
}  // namespace

void RegisterOrderProcessorResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kOrderProcessorDialogs, std::size(kOrderProcessorDialogs)); });
}
