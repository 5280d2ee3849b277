// The order list filled in its list control: each row of the fill becomes a
// list item (texts, image, colour, check box, row data), redraw off meanwhile.
#pragma once

#include "database/DataView.h"
#include "database/OrderListFill.h"

class CListCtrl;

// Fills list through view (see COrderListFill); 2 when a row limit cut the
// rows, else 0. Items take their COrderRowData as item data. What a refill
// clear kept that no new row took is freed at the end.
int FillOrderList(CDataView& view, CListCtrl& list, const COrderListFill& fill);

// Empties the list, then frees every row's data (in that order, so no item
// points at freed data).
void ClearOrderList(CListCtrl& list);

// The ticked set of a fill anew that keeps the list's ticks (COrderListFill::tickIds): "{id}," of every
// ticked row with an order, id being the row's line with byLineId (a row of a line), else its order.
CString TickedRowIds(const CListCtrl& list, bool byLineId);

// ClearOrderList right before FillOrderList fills the list anew: the rows'
// storage and row data are kept for the new rows to take over, so that a
// refill of many rows frees and allocates little.
void ClearOrderListForRefill(CListCtrl& list);
