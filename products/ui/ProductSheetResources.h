// The dialog templates of the product sheet's pages.
#pragma once

#include "resources/tvlo/ProductSheetResource.h"

// Registers them with the window layer (once; the sheet calls it).
void RegisterProductSheetResources();
