// The dialog templates of the views and order-list windows.
#pragma once

#include "resources/tvlo/ViewsResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterViewsResources();
