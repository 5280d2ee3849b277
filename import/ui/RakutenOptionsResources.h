// The dialog template of the Rakuten options dialog.
#pragma once

#include "resources/tvlo/RakutenResource.h"

// Registers it with the window layer (once; the dialog calls it).
void RegisterRakutenOptionsResources();
