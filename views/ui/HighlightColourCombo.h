// The highlight colours in a colour combo: "Ignore" first, then entry i + 1
// for highlight colour i, each with its colour square.
#pragma once

#include "platform/ui/BitmapComboBox.h"
#include "views/HighlightColours.h"

void FillHighlightColourCombo(CBitmapComboBox& combo, const CHighlightColourTable& colours);
// The entry of a colour ID (its nColourSeq): 0 ("Ignore") for -1 or an ID not in the table.
int HighlightComboEntryOf(const CHighlightColourTable& colours, long colourId);
// The colour ID of an entry: -1 for "Ignore", no selection or an entry past the table.
long HighlightColourIdOf(const CHighlightColourTable& colours, int entry);
