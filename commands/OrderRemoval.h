// Deleting and restoring orders (their state), purging the deleted ones and
// removing orders moved to another site, over comma lists of order numbers.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// Marks the active orders of the list deleted, or (deleting false) the deleted ones active again. With
// moveStock each order this call changed gives back (delete) or takes again (restore) the stock of its lines of
// type 0 with a product, one transaction per order, so an order changed already, here or by another program,
// never moves stock twice. changedIds (when given) gets the orders changed. False when a statement failed
// (orders done before it stay done).
bool SetOrdersDeleted(CDatabaseConnection& conn, const CString& orderIds, bool deleting, bool moveStock,
                      CString* changedIds = nullptr);

// Removes every deleted order with its lines and custom values, in one transaction: false and nothing removed
// when a statement failed. removed (when given) gets how many orders went.
bool PurgeDeletedOrders(CDatabaseConnection& conn, long* removed = nullptr);

// Removes the orders of the list with their lines and custom values, in one transaction for the list.
bool RemoveOrders(CDatabaseConnection& conn, const CString& orderIds);
