// The dialog table of the order details sheet's "Shipping" page.
#pragma once

#include "resources/tvlo/OrderShippingResource.h"

// Registers it with the window layer (once; the page calls it).
void RegisterOrderShippingResources();
