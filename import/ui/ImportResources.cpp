// The dialog table of the order-source pages.
#include "import/ui/ImportResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ImportDialogs.inc"
}  // namespace

void RegisterImportResources() { RegisterResourceTables(kImportDialogs, std::size(kImportDialogs)); }
