// The dialog templates of the shop-file options dialogs.
#pragma once

#include "resources/tvlo/ShopFileOptionsResource.h"

// Registers them with the window layer (once; the dialogs call it).
void RegisterShopFileOptionsResources();
