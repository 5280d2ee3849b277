// The dialog templates of the Reports options page and the Number of Labels dialog.
#pragma once

#include "resources/tvlo/ReportsPageResource.h"

// Registers them with the window layer (once; each window calls it).
void RegisterReportsPageResources();
