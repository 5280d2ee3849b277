// The dialog template and menu bar of the product manager.
#pragma once

#include "resources/tvlo/ProductManagerResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterProductManagerResources();
