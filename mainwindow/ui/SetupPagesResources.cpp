// The dialog templates of the Quick Setup Wizard's company, printing and e-mail pages.
#include "mainwindow/ui/SetupPagesResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {
#include "resources/tvlo/SetupPagesDialogs.inc"
}  // namespace

void RegisterSetupPagesResources() { RegisterResourceTables(kSetupPagesDialogs, std::size(kSetupPagesDialogs)); }
