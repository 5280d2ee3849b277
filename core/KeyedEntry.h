// The look-up of an entry by its key in the template engine's pointer tables,
// from where the last look-up stopped.
#pragma once

#include "platform/Collections.h"

// The entry of the table whose first member (an int; entries are
// standard-layout structures) equals key, or nullptr when none does. The
// search starts at the position of the last hit, shared by every table, walks
// forward and wraps around, so a run of consecutive keys costs one step each.
void* FindKeyedEntry(const CPtrArray& table, int key);
// The cursor back to the first position.
void ResetKeyedEntryCursor();
