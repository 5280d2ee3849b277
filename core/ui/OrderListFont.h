// The order list's font ("\OrderViews" LSize, LWeight, LFont), which other
// lists take too.
#pragma once

class CWnd;

#include "platform/CString.h"

// Sets the stored size, weight and face on the window; what is not stored, or
// a size or weight that is no positive number, stays as the window's own font
// has it. A face name keeps at most 31 bytes, cut between characters. The texts read (or the window's
// own) go to size, weight and face when given.
void ApplyOrderListFont(CWnd& window, CString* size = nullptr, CString* weight = nullptr, CString* face = nullptr);
