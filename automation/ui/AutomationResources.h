// The dialog and menu tables of the automation program's windows.
#pragma once

#include "resources/automation/AutomationResource.h"

// Registers the automation program's dialogs and menu once.
void RegisterAutomationResources();
