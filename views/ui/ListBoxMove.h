// Moving a list box's selected entry up or down, with its item data.
#pragma once

#include "platform/ui/ListBox.h"

// The selected entry moves by places (-1 up, 1 down) and stays selected; false when it cannot move.
bool MoveListBoxEntry(CListBox& list, int by);
