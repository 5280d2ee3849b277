// The dialog table of the native import windows.
#include "import/ui/NativeImportResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/NativeImportDialogs.inc"
}  // namespace

void RegisterNativeImportResources() { RegisterResourceTables(kNativeImportDialogs, std::size(kNativeImportDialogs)); }
