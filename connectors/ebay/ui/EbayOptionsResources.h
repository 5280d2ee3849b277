// The dialog templates of the eBay and CubeCart options dialogs.
#pragma once

#include "resources/tvlo/EbayOptionsResource.h"

// Registers them with the window layer (once; the dialogs call it).
void RegisterEbayOptionsResources();
