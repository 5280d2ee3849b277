// The dialog templates of the order notes, weight and size prompt.
#pragma once

#include "resources/tvlo/OrderWeightResource.h"

// Registers them with the window layer (once; the dialog calls it).
void RegisterOrderWeightResources();
