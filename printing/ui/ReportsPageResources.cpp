// The dialog table of the Reports options page and the Number of Labels dialog.
#include "printing/ui/ReportsPageResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ReportsPageDialogs.inc"
}  // namespace

void RegisterReportsPageResources() { RegisterResourceTables(kReportsPageDialogs, std::size(kReportsPageDialogs)); }
