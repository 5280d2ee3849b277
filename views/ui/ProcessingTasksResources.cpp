// The dialog table of the order processing tasks dialog and its settings dialogs.
#include "views/ui/ProcessingTasksResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ProcessingTasksDialogs.inc"
}  // namespace

void RegisterProcessingTasksResources() {
    static const bool once =
        (RegisterResourceTables(kProcessingTasksDialogs, std::size(kProcessingTasksDialogs)), true);
    (void)once;
}
