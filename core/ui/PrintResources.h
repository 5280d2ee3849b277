// The dialog templates of the core's printing dialogs.
#pragma once

#include "resources/tvlo/PrintResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterPrintResources();
