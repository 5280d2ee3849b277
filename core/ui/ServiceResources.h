// The dialog templates of the shared-service dialogs.
#pragma once

#include "resources/tvlo/ServiceResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterServiceResources();
