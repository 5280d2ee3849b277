// The dialog template of the "Shipping" options page.
#pragma once

#include "resources/tvlo/ShippingOptionsResource.h"

// Registers it with the window layer (once; the page calls it).
void RegisterShippingOptionsResources();
