// Holding and cancelling an order: one bit of its shipped status turned over,
// the others left as they are.
#pragma once

class CDatabaseConnection;

constexpr long kShippedStatusOnHold = 4;
constexpr long kShippedStatusCancelled = 8;

// Turns the bit of the order's nShippedStatus over: cleared when set, else set. Written by compare-and-set
// (only while the status is still the one read, read again when another program changed it meanwhile), so a
// bit another user changed at the same time stays. The new status; -1 when the order does not exist or the
// write failed.
long ToggleOrderShippedBit(CDatabaseConnection& conn, long orderSeq, long bit);
