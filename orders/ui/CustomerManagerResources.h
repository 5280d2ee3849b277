// The dialog templates of the customer and supplier manager and its import
// and export dialogs.
#pragma once

#include "resources/tvlo/CustomerManagerResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterCustomerManagerResources();
