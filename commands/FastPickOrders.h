// FastPick's order look-up by a scanned number and the comment it stores on the order, without a window.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// Scanned numbers and custom-column comments longer than this are cut before they reach the database; a comment
// for the notes goes whole to the notes, which keep their own limit.
constexpr int kFastPickTextLimit = 255;

// The nOrderSeq of the first order whose order number (or invoice number when byInvoice) is the number; -1 when none
// or the number is empty.
long FindFastPickOrder(CDatabaseConnection& db, const CString& number, bool byInvoice);

// The custom value column of a custom field number, kept to 1..50: "C1" to "C50".
CString FastPickCustomColumn(int customId);

// The comment into custom value column customId of the order (its TCustomValues row made when it has none), or
// appended to its notes when toMemo. Two programs commenting one order at once leave one row, the last comment in
// it. false when a statement failed.
bool StoreFastPickComment(CDatabaseConnection& db, long orderSeq, const CString& comment, bool toMemo, int customId);
