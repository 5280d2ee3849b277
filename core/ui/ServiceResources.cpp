#include "core/ui/ServiceResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ServiceDialogs.inc"
}  // namespace

void RegisterServiceResources() {
    static const bool registered = [] {
        RegisterDialogTemplates(kServiceDialogs, std::size(kServiceDialogs));
        return true;
    }();
    (void)registered;
}
