// The dialog templates of the native import options and import format dialogs.
#pragma once

#include "resources/tvlo/NativeImportResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterNativeImportResources();
