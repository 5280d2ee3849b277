// The dialog table of the order-list options pages.
#pragma once

#include "resources/tvlo/OptionsResource.h"

// Registers them with the window layer (once; each page calls it).
void RegisterOptionsResources();
