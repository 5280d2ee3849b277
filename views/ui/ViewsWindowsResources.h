// The dialog templates of the views windows.
#pragma once

#include "resources/tvlo/ViewsWindowsResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterViewsWindowsResources();
