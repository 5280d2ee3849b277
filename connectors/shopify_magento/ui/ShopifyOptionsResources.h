// The dialog templates of the Shopify options and courier tracking link dialogs.
#pragma once

#include "resources/tvlo/ShopifyOptionsResource.h"

// Registers them with the window layer (once; the dialogs call it).
void RegisterShopifyOptionsResources();
