// The dialog and menu tables of the core's windows: core dialogs, shared-service dialogs, message windows.
#include "core/ui/CoreResources.h"

#include <iterator>

#include "core/ui/ServiceResources.h"
#include "core/ui/ViewsResources.h"
#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/CoreDialogs.inc"
#include "resources/tvlo/ServiceDialogs.inc"
#include "resources/tvlo/ViewsDialogs.inc"
}  // namespace

void RegisterCoreResources() {
    RegisterResourceTables(kCoreDialogs, std::size(kCoreDialogs), kCoreMenus, std::size(kCoreMenus));
}
void RegisterServiceResources() { RegisterResourceTables(kServiceDialogs, std::size(kServiceDialogs)); }
void RegisterViewsResources() { RegisterResourceTables(kViewsDialogs, std::size(kViewsDialogs)); }
