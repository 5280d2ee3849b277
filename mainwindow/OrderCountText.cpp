// The order list's count text.
#include "mainwindow/OrderCountText.h"

// Formats the order and line counts first, then the cut note and the ticked count: 3, 7, true,
// false, 1 gives " 3 Orders, 7 Items : 1 Selected".
CString OrderCountText(long orders, long rows, bool lineRows, bool cut, long ticked) {
    CString counts;
    if (lineRows) counts.Format(" %ld Orders, %ld Items", orders, rows);
    else counts.Format(" %ld Orders", orders);
    CString text;
    text.Format("%s%s : %ld Selected", counts.GetString(), cut ? " (some not shown) " : "", ticked);
    return text;
}
