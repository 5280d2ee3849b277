// The highlight colour combo of the order windows: "(none)" and the site's
// colours, each entry's item data its colour number.
#pragma once

#include "database/DatabaseConnection.h"
#include "platform/ui/ComboBox.h"

// Fills the combo and selects the current colour; a colour the site lacks gets an entry of its own.
void FillColourCombo(CComboBox& combo, CDatabaseConnection& connection, long current);
// The colour number of the selected entry; -1 for "(none)" or no selection.
long SelectedColour(const CComboBox& combo);
