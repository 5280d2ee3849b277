#include "core/ui/ViewsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ViewsDialogs.inc"
}  // namespace

void RegisterViewsResources() {
    static const bool registered = [] {
        RegisterDialogTemplates(kViewsDialogs, std::size(kViewsDialogs));
        return true;
    }();
    (void)registered;
}
