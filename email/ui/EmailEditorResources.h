// The dialog table of the e-mail template editor, flag names, template test
// and send confirmation dialogs.
#pragma once

#include "resources/tvlo/EmailEditorResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterEmailEditorResources();
