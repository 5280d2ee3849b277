// The dialog table of the product dialogs.
#include "products/ui/ProductDialogResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ProductDialogs.inc"
}  // namespace

void RegisterProductDialogResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kProductDialogs, std::size(kProductDialogs)); });
}
