// A refund of an order: the refund order written and marked, the refunded
// order's goods put back into stock, and the notes that link the two.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// What the refund dialog asks; amountChoice 0 all of the order, 1 part of it
// (amount), 2 the order's lines to amend.
struct CRefundChoices {
    double amount = 0;
    long amountChoice = 0;
    bool restock = false;
    CString text = "Refund for invoice";
    CString sku = "Refund";
    CString prefix = "REF-";
    bool copyShipping = false;
};

enum class RefundOutcome { Written, NotWritten, NotMarked };

// Writes the refund of refundedOrder on the connection; the refund's order
// number, or -1 with outcome telling why (a refund that could not be marked
// is not kept). Stock goes back only for a whole-order refund with restock.
long IssueOrderRefund(CDatabaseConnection& db, long refundedOrder, const CRefundChoices& choices, bool paidOnlyStock,
                      const CString& currency, RefundOutcome& outcome);
