#include "core/ui/CoreResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/CoreDialogs.inc"
}  // namespace

void RegisterCoreResources() {
    static const bool registered = [] {
        RegisterDialogTemplates(kCoreDialogs, std::size(kCoreDialogs));
        RegisterMenuTemplates(kCoreMenus, std::size(kCoreMenus));
        return true;
    }();
    (void)registered;
}
