// The dialog templates of the import type pages (190, 272, 268).
#pragma once

#include "resources/tvlo/ImportTypePagesResource.h"

// Registers them with the window layer (once; every page calls it).
void RegisterImportTypePagesResources();
