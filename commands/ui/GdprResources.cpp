// The dialog templates of the GDPR (PII) options page and the personal-data warning, registered once.
#include "commands/ui/GdprResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/GdprDialogs.inc"
}  // namespace

void RegisterGdprResources() {
    static const bool once = (RegisterResourceTables(kGdprDialogs, std::size(kGdprDialogs)), true);
    (void)once;
}
