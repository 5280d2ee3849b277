// The dialog templates of the e-mail dialogs.
#pragma once

#include "resources/tvlo/EmailResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterEmailResources();
