// The dialog table of the view order and view file dialogs.
#include "views/ui/ViewOrderResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ViewOrderDialogs.inc"
}  // namespace

void RegisterViewOrderResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kViewOrderDialogs, std::size(kViewOrderDialogs)); });
}
