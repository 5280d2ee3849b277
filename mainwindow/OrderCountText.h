// The order list's count text: orders (and order lines), whether the list was cut, and the ticked rows.
#pragma once

#include "platform/CString.h"

// " 3 Orders : 1 Selected", or with line rows " 3 Orders, 7 Items", then " (some not shown) " when cut.
CString OrderCountText(long orders, long rows, bool lineRows, bool cut, long ticked);
