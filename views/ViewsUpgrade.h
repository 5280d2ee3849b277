// One-time conversion of the inline filters stored with the views.
#pragma once

// The inline filter type that replaces a field's old filter setting; 44 (no
// inline filter) when the conversion fails.
int InlineFilterTypeFor(int filterType, int criteriaSelected);
// Converts the views of "QW_TarvelloOrderUsrFields.ini" while its [Views]
// "Version" is 0 or less, then writes "Version" = 1.
void UpgradeViewsIni();
void ConvertViewInlineFilters();
