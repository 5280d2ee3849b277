// The dialog table of the Add Stock dialog.
#pragma once

#include "resources/tvlo/AddStockResource.h"

// Registers it with the window layer (once).
void RegisterAddStockResources();
