// The dialog table of the import type pages.
#include "import/ui/ImportTypePagesResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ImportTypePagesDialogs.inc"
}  // namespace

void RegisterImportTypePagesResources() {
    RegisterResourceTables(kImportTypePageDialogs, std::size(kImportTypePageDialogs));
}
