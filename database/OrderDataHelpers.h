// Changes to one order's notes and totals: a stamped note, the postage spread
// over its lines, its item and line counts and its paid totals after an import.
#pragma once

#include "database/DatabaseConnection.h"

// Notes keep at most this many characters.
constexpr int kOrderNotesLimit = 19999;

// Appends "[computer] yyyy/mm/dd-hh:mm.ss :" + text + CR LF to the order's
// notes, kept to their first kOrderNotesLimit characters; a note that does
// not fit whole is logged. No connection: one of its own.
void AppendOrderNote(long orderSeq, const CString& text, CDatabaseConnection* database);
// Spreads a new P&P and P&P tax over the order's lines in proportion to their
// present shares (evenly when they have none), each line in whole pence, the
// last line taking what is left, so the lines add up to the new totals.
void SpreadOrderPostage(CDatabaseConnection& database, long orderSeq, double pnp, double pnpTax);
// nTotalItems from the lines' quantities and nTotalLines from the item lines.
void UpdateOrderCounts(CDatabaseConnection& database, long orderSeq);
// Paid total, original grand total, counts and the lines' original order id
// of a newly imported order.
void SetOrderPaidTotals(CDatabaseConnection& database, long orderSeq);
// The same for an order whose lines the caller has just written with the
// order's id: items is the sum of their quantities (-1 without lines), lines
// the count of item lines.
void SetWrittenOrderPaidTotals(CDatabaseConnection& database, long orderSeq, long items, long lines);
