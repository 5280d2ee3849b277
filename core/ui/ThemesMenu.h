// The "Theme" sub-menu of the main window, built from the theme table.
#pragma once

#include "platform/ui/Menu.h"

// Replaces the sub-menu of command id firstId: "None" (firstId) and each named, enabled theme n of 1 to 99
// (firstId + n), inserted as "Theme" before the item of command id insertBefore, with the current theme's
// item radio-checked.
void BuildThemesMenu(CMenu* menu, UINT insertBefore, UINT firstId, int currentTheme);
