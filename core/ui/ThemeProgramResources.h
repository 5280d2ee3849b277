// The dialog templates of the themes dialogs and of the choice of the program that opens a file.
#pragma once

#include "resources/tvlo/ThemeProgramResource.h"

// Registers them with the window layer (once; each of these dialogs calls it).
void RegisterThemeProgramResources();
