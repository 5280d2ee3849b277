// The dialog templates of the order notes, weight and size prompt, registered once.
#include "couriers/framework/ui/OrderWeightResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/OrderWeightDialogs.inc"
}  // namespace

void RegisterOrderWeightResources() { RegisterResourceTables(kOrderWeightDialogs, std::size(kOrderWeightDialogs)); }
