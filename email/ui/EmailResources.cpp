#include "email/ui/EmailResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/EmailDialogs.inc"
}  // namespace

void RegisterEmailResources() {
    static const bool registered = [] {
        RegisterDialogTemplates(kEmailDialogs, std::size(kEmailDialogs));
        return true;
    }();
    (void)registered;
}
