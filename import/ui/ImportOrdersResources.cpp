// The dialog table of the Import Orders dialog.
#include "import/ui/ImportOrdersResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ImportOrdersDialogs.inc"
}  // namespace

void RegisterImportOrdersResources() { RegisterResourceTables(kImportOrdersDialogs, std::size(kImportOrdersDialogs)); }
