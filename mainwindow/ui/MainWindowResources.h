// The dialog template and menu of the main window.
#pragma once

#include "resources/tvlo/MainWindowResource.h"

// Registers them with the window layer (once; the main window calls it).
void RegisterMainWindowResources();
