// The removal of customers marked deleted and of customers without orders.
#pragma once

class CDatabaseConnection;

// Deletes the customers and suppliers marked deleted, then the customers
// (nType below 2) that no order names as invoice or delivery customer, at
// most 1000 numbers a statement. False when a statement failed (reported by
// the connection).
bool RemoveCustomersWithoutOrders(CDatabaseConnection& connection);
