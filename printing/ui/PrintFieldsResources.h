// The dialog table of the "Printing Fields" page.
#pragma once

#include "resources/tvlo/PrintFieldsResource.h"

// Registers it with the window layer (once; the page calls it).
void RegisterPrintFieldsResources();
