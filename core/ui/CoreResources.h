// The dialog templates and menus of the core dialogs.
#pragma once

#include "resources/tvlo/Resource.h"

// Registers them with the window layer (once; every core dialog calls it).
void RegisterCoreResources();
