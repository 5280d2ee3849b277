// The dialog table of the printing subsystem's windows.
#include "printing/ui/FormatAddressResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/FormatAddressDialogs.inc"
}  // namespace

void RegisterFormatAddressResources() {
    RegisterResourceTables(kFormatAddressDialogs, std::size(kFormatAddressDialogs));
}
