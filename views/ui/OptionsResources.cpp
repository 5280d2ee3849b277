// The dialog table of the order-list options pages.
#include "views/ui/OptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/OptionsDialogs.inc"
}  // namespace

void RegisterOptionsResources() {
    static const bool once = (RegisterResourceTables(kOptionsDialogs, std::size(kOptionsDialogs)), true);
    (void)once;
}
