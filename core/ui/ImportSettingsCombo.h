// The combo box list of the stored import settings.
#pragma once

#include "platform/ui/ComboBox.h"

// Adds the name of every stored "ImportSettings%d" value to the combo box.
void FillImportSettingsCombo(CComboBox& combo);
