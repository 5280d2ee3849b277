// The status commands of the order processing steps: marking orders paid,
// shipping or unshipping them and colouring the unpaid ones, over a comma
// list of order numbers on a site connection.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// The stamp the commands write: the local time as "%Y/%m/%d %H:%M".
CString OrderStatusStamp();

// Marks the orders that are not paid yet as paid on the date (dTotalPaid the grand total). With moveStock the
// stock of the lines of each order this call marked is taken ("Order <invoice number> Marked as Paid"), one
// transaction per order, so an order paid already, here or by another program, never takes stock twice.
// False when a statement failed (orders done before it stay done).
bool MarkOrdersPaid(CDatabaseConnection& conn, const CString& orderIds, const CString& when, bool moveStock);

// Ships the unshipped orders on the date and their lines (onlyTracked: only the orders with a tracking number),
// or unships the shipped ones and their lines (the date emptied). False when a statement failed.
bool ShipOrders(CDatabaseConnection& conn, const CString& orderIds, bool ship, const CString& when, bool onlyTracked);

// The colour value (nRGB of the highlight colour table, -1 for "None") of the colour whose nColourSeq is
// colourId; false when the site has no such colour.
bool HighlightColourValueOf(CDatabaseConnection& conn, long colourId, long& value);

// Gives the orders that are not paid the colour value. False when the statement failed.
bool ColourUnpaidOrders(CDatabaseConnection& conn, const CString& orderIds, long colourValue);
