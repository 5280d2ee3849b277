// The dialog templates of the product dialogs and the product exchange dialogs.
#pragma once

#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ProductExchangeResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterProductDialogResources();
