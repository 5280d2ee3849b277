// The order status commands as entries of the after-import steps' command
// table: marking paid, shipping and colouring the orders of the current batch.
#pragma once

#include <functional>

#include "platform/CString.h"

class CDatabaseConnection;
struct ImportProcessingCommands;

// What the entries work with, given by the window (or program) that runs the steps.
struct OrderStatusStepContext {
    // The site connection the statements run on.
    std::function<CDatabaseConnection*()> connection;
    // The orders of the current batch (a comma list); empty: nothing to do.
    std::function<CString()> orders;
    // After a command: whether it changed orders, and which.
    std::function<void(bool changed, const CString& orders)> changed;
    // "OtherOptionsUpdateStockOnPaid": marking paid takes the lines' stock.
    bool moveStockOnPaid = false;
};

// Fills the table's markPaid, ship and setColour entries that are empty (an installed entry stays). setColour
// takes the colour id of the settings and writes that colour's value; an id the site has no colour for is logged.
// Shipping tells the selling channels first (quietly) and ships only the orders they took; marking paid sends the
// moved stock to the shops when the stock settings ask for it.
void AddOrderStatusSteps(ImportProcessingCommands& table, const OrderStatusStepContext& context);
