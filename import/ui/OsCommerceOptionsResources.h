// The dialog template of the osCommerce/CRE Loaded options dialog.
#pragma once

#include "resources/tvlo/OsCommerceResource.h"

// Registers it with the window layer (once; the dialog calls it).
void RegisterOsCommerceOptionsResources();
