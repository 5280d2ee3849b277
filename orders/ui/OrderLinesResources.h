// The dialog table of the order lines page and the order item grid.
#pragma once

#include "resources/tvlo/OrderLinesResource.h"

// Registers them with the window layer (once; each window calls it).
void RegisterOrderLinesResources();
