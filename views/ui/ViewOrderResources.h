// The dialog templates of the view order and view file dialogs.
#pragma once

#include "resources/tvlo/ViewOrderResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterViewOrderResources();
