// The dialog table of the e-mail windows.
#include "email/ui/EmailResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/EmailDialogs.inc"
}  // namespace

void RegisterEmailResources() { RegisterResourceTables(kEmailDialogs, std::size(kEmailDialogs)); }
