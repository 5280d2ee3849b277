// The dialog table of the order processing tasks dialog and its settings dialogs.
#pragma once

#include "resources/tvlo/ProcessingTasksResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterProcessingTasksResources();
