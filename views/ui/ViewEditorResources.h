// The dialog template of the view editor.
#pragma once

#include "resources/tvlo/ViewEditorResource.h"

// Registers it with the window layer (once; the editor calls it).
void RegisterViewEditorResources();
