// The removal of customers marked deleted and of customers without orders.
#pragma once

class CDatabaseConnection;

// Deletes the customers and suppliers marked deleted, and the customers
// (nType below 2) that no order names as invoice or delivery customer, at
// most 1000 numbers a statement; a customer or supplier that an order names
// stays, marked deleted or not. False when a statement failed (reported by
// the connection). statements, when given, counts the DELETE statements run.
bool RemoveCustomersWithoutOrders(CDatabaseConnection& connection, long* statements = nullptr);
