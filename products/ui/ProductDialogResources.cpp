// The dialog tables of the product dialogs and the product exchange dialogs.
#include "products/ui/ProductDialogResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ProductDialogs.inc"
#include "resources/tvlo/ProductExchangeDialogs.inc"
}  // namespace

void RegisterProductDialogResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResourceTables(kProductDialogs, std::size(kProductDialogs));
        RegisterResourceTables(kProductExchangeDialogs, std::size(kProductExchangeDialogs));
    });
}
