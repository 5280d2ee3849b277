// The order list filled in its list control: each row of the fill becomes a
// list item (texts, image, colour, check box, row data), redraw off meanwhile.
#pragma once

#include "database/DataView.h"
#include "database/OrderListFill.h"

class CListCtrl;

// Fills list through view (see COrderListFill); 2 when a row limit cut the
// rows, else 0. Items take their COrderRowData as item data.
int FillOrderList(CDataView& view, CListCtrl& list, const COrderListFill& fill);

// Empties the list, then frees every row's data (in that order, so no item
// points at freed data).
void ClearOrderList(CListCtrl& list);
