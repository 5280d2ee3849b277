// The order list's font ("LSize", "LWeight", "LFont" of "\OrderViews") on
// another list, as the product and customer lists take it.
#pragma once

class CWnd;

// The stored size, weight and face over the control's own font; what is not stored keeps the control's.
void ApplyOrderListFont(CWnd& list);
