// The order list's font ("\OrderViews" LSize, LWeight, LFont), which other
// lists take too.
#pragma once

class CWnd;

// Sets the stored size, weight and face on the window; what is not stored
// stays as the window's own font has it. A face name keeps at most 31 bytes.
void ApplyOrderListFont(CWnd& window);
