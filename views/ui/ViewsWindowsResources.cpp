// The dialog table of the views windows.
#include "views/ui/ViewsWindowsResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ViewsWindowsDialogs.inc"
}  // namespace

void RegisterViewsWindowsResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kViewsWindowsDialogs, std::size(kViewsWindowsDialogs)); });
}
