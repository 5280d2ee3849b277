// The status commands of the order processing steps: marking orders paid,
// shipping or unshipping them and colouring the unpaid ones, over a comma
// list of order numbers on a site connection.
#pragma once

#include <ctime>

#include "platform/CString.h"

class CDatabaseConnection;
struct OrderFieldOptions;

// The stamp the commands write: the local time as "%Y/%m/%d %H:%M".
CString OrderStatusStamp();

// Marks the orders that are not paid yet as paid on the date (dTotalPaid the grand total). With moveStock the
// stock of the lines of each order this call marked is taken ("Order <invoice number> Marked as Paid"), one
// transaction per order, so an order paid already, here or by another program, never takes stock twice.
// False when a statement failed (orders done before it stay done).
// movedProducts (when given) gets the products whose stock moved, a comma list.
bool MarkOrdersPaid(CDatabaseConnection& conn, const CString& orderIds, const CString& when, bool moveStock,
                    CString* movedProducts = nullptr);
// Marks the paid orders unpaid (date emptied, nothing paid). With moveStock the stock each order this call
// changed had taken is given back, one transaction per order.
bool MarkOrdersUnpaid(CDatabaseConnection& conn, const CString& orderIds, bool moveStock,
                      CString* movedProducts = nullptr);

// Ships the unshipped orders on the date and their lines (onlyTracked: only the orders with a tracking number),
// or unships the shipped ones and their lines (the date emptied). False when a statement failed.
bool ShipOrders(CDatabaseConnection& conn, const CString& orderIds, bool ship, const CString& when, bool onlyTracked);
// Line mode: ships the lines of lineIds and then, on the date, each order of orderIds whose lines are all
// shipped now (onlyTracked: only those with a tracking number); or unships the lines and the orders.
bool ShipOrderLines(CDatabaseConnection& conn, const CString& orderIds, const CString& lineIds, bool ship,
                    const CString& when, bool onlyTracked);
// The orders of the list not shipped yet, a comma list (empty when none).
CString UnshippedOrdersOf(CDatabaseConnection& conn, const CString& orderIds);
// The lines of lineIds that belong to the orders of orderIds.
CString LinesOfOrders(CDatabaseConnection& conn, const CString& lineIds, const CString& orderIds);

// Whether a selling channel takes shipping confirmations ("ShippingRemoteEnabled" to "...4").
bool AnySellingChannelShipping();
// Tells the selling channels that the orders not shipped yet have shipped; orders then holds those the caller
// may ship: the unshipped ones each channel took or that belong to no channel. A confirmation is sent once:
// an order shipped already is never sent again.
void SendShippingToChannels(CDatabaseConnection& conn, CString& orders, time_t shipDate,
                            const OrderFieldOptions& options, bool quiet);
// With "ImportProductUpdateStock" and "ImportProductUpdateStockRemote" on, the new stock of the products
// (a comma list) goes to their shop listings.
void SendStockLevelsToWebsites(CDatabaseConnection& conn, const CString& productIds);

// The colour value (nRGB of the highlight colour table, -1 for "None") of the colour whose nColourSeq is
// colourId; false when the site has no such colour.
bool HighlightColourValueOf(CDatabaseConnection& conn, long colourId, long& value);

// Gives the orders that are not paid the colour value. False when the statement failed.
bool ColourUnpaidOrders(CDatabaseConnection& conn, const CString& orderIds, long colourValue);
