// The dialog templates of the GDPR (PII) options page and the personal-data warning.
#pragma once

#include "resources/tvlo/GdprResource.h"

// Registers them with the window layer (once; the windows call it).
void RegisterGdprResources();
