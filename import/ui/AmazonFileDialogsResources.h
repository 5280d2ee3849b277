// The dialog templates of the Amazon file dialogs (372, 373, 6312).
#pragma once

#include "resources/tvlo/AmazonFileDialogsResource.h"

// Registers them with the window layer (once; each dialog calls it).
void RegisterAmazonFileDialogsResources();
