// The dialog table of the product sheet's pages.
#include "products/ui/ProductSheetResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ProductSheetDialogs.inc"
}  // namespace

void RegisterProductSheetResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kProductSheetDialogs, std::size(kProductSheetDialogs)); });
}
