// Criterion codes of the inline filters of view columns.
#pragma once

// No inline filter.
#define INLINE_FILTER_NONE 44

// The criterion code for a criterion that older versions stored as its
// position in the criteria list of the filter type.
int ConvertStoredCriterion(int filterType, int storedPosition);
