// The dialog templates of the printing subsystem's windows.
#pragma once

#include "resources/tvlo/FormatAddressResource.h"

// Registers them with the window layer (once; each window calls it).
void RegisterFormatAddressResources();
