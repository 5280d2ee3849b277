// The dialog templates of the site dialogs.
#pragma once

#include "resources/tvlo/SitesResource.h"

// Registers them with the window layer, and the site windows of the MySQL
// Database Details dialog (once; each of these dialogs calls it).
void RegisterSitesResources();
