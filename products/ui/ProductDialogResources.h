// The dialog templates of the product dialogs.
#pragma once

#include "resources/tvlo/ProductDialogsResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterProductDialogResources();
