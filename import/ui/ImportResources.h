// The dialog templates of the order-source pages.
#pragma once

#include "resources/tvlo/ImportResource.h"

// Registers them with the window layer (once; each page calls it).
void RegisterImportResources();
