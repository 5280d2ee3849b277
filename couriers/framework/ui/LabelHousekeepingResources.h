// The dialog templates of the label count, keep-labels and label note dialogs.
#pragma once

#include "resources/tvlo/LabelHousekeepingResource.h"

// Registers them with the window layer (once; the dialogs call it).
void RegisterLabelHousekeepingResources();
// Fills the courier pages' table of openers with the keep-labels and label
// note dialogs (the programs call it at start-up).
void InstallLabelHousekeepingOpeners();
