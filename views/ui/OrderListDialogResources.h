// The dialog table of the small dialogs of the order list.
#pragma once

#include "resources/tvlo/OrderListDialogsResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterOrderListDialogResources();
