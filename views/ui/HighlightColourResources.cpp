// The dialog table of the highlight colour windows.
#include "views/ui/HighlightColourResources.h"

#include <iterator>
#include <mutex>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/HighlightColourDialogs.inc"
}  // namespace

void RegisterHighlightColourResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kHighlightColourDialogs, std::size(kHighlightColourDialogs)); });
}
