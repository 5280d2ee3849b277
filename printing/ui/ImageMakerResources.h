// The dialog templates of the Create PPI and Create Logo dialogs.
#pragma once

#include "resources/tvlo/ImageMakerResource.h"

// Registers them with the window layer (once; each dialog calls it).
void RegisterImageMakerResources();
