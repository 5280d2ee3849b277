// The dialog templates of the highlight colour windows.
#pragma once

#include "resources/tvlo/HighlightColourResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterHighlightColourResources();
