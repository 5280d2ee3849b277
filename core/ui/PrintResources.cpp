// The dialog table of the core's printing dialogs.
#include "core/ui/PrintResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/PrintDialogs.inc"
}  // namespace

void RegisterPrintResources() { RegisterResourceTables(kPrintDialogs, std::size(kPrintDialogs)); }
