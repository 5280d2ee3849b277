// The ready-made line lists of order documents: "[%ITEMS_ORDERED%]" (codes,
// prices and totals) and "[%ITEMS_PACKING_LIST%]" (codes and quantities).
#pragma once

#include "platform/CString.h"

class CDatabase;
class COrderRecord;

// Each block, when the text holds one of its three tokens, built once and put
// in place of all three: an HTML table (html) or 78-column text. The items
// ordered block reads the order's lines through the database; when they
// cannot be read its tokens become empty. blankText fills empty HTML cells.
void FillOrderSummaryBlocks(CString& text, const COrderRecord& record, bool html, const CString& blankText,
                            CDatabase* database);
