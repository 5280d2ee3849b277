// The order-level tokens of order documents: customers, address blocks,
// custom values, the order's numbers, dates, payment, courier and totals.
#pragma once

#include "platform/CString.h"

class COrderRecord;

// Fills the order-level tokens in the text, in their fixed order. In HTML
// every value is escaped (address lines before their "<br>" joins). With the
// address fill mode 4 or less the address blocks are filled up with line
// breaks to 8 lines. The courier label image tokens are left for their own pass.
void FillOrderLevelTokens(CString& text, const COrderRecord& record, bool html, long addressFillMode, int wrapWidth);
