// The dialog table of the order details sheet's pages.
#pragma once

#include "resources/tvlo/OrderDetailsResource.h"

// Registers them with the window layer (once; each page calls it).
void RegisterOrderDetailsResources();
