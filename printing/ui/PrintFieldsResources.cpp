// The dialog table of the "Printing Fields" page.
#include "printing/ui/PrintFieldsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/PrintFieldsDialogs.inc"
}  // namespace

void RegisterPrintFieldsResources() {
    static const bool once = (RegisterResourceTables(kPrintFieldsDialogs, std::size(kPrintFieldsDialogs)), true);
    (void)once;
}
