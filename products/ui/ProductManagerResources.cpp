// The dialog and menu tables of the product manager.
#include "products/ui/ProductManagerResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ProductManagerDialogs.inc"
}  // namespace

void RegisterProductManagerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResourceTables(kProductManagerDialogs, std::size(kProductManagerDialogs), kProductManagerMenus,
                               std::size(kProductManagerMenus));
    });
}
