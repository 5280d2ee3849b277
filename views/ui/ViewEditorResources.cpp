// The dialog table of the view editor.
#include "views/ui/ViewEditorResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ViewEditorDialogs.inc"
}  // namespace

void RegisterViewEditorResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kViewEditorDialogs, std::size(kViewEditorDialogs)); });
}
