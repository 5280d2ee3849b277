// The dialog templates of the database dialogs.
#pragma once

#include "resources/tvlo/DatabaseResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterDatabaseResources();
