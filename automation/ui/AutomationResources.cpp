// The dialog and menu tables of the automation program's windows.
#include "automation/ui/AutomationResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/automation/AutomationDialogs.inc"
}  // namespace

void RegisterAutomationResources() {
    RegisterResourceTables(kAutomationDialogs, std::size(kAutomationDialogs), kAutomationMenus,
                           std::size(kAutomationMenus));
}
