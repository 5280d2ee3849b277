// The dialog template of the Import Orders dialog.
#pragma once

#include "resources/tvlo/ImportOrdersResource.h"

// Registers it with the window layer (once; the dialog calls it).
void RegisterImportOrdersResources();
