// The product list's column totals as its right-click menu shows them: the
// number of a cell text, the total and average texts and the menu lines.
#pragma once

#include <vector>

#include "platform/CString.h"

// The currency symbol a cell starts with: the window's symbol, else any one character that cannot start a
// number; empty when it starts with none.
CString ProductCellSymbol(const CString& text, const CString& currencySymbol);
// A cell's number: its symbol dropped, then read as a decimal; empty or not a number: 0.
double ProductCellNumber(const CString& text, const CString& currencySymbol);
// "%10.2f" with a fraction (or when the cells summed show decimals), else "%10.0f", leading blanks trimmed, the
// prefix in front.
CString FormatProductTotal(double value, const CString& prefix, bool decimals = false);
// "%10.4f" (trailing zeros of the decimals dropped) with a fraction, else "%10.0f", as above.
CString FormatProductAverage(double value, const CString& prefix);

// The totals lines of a money column, each a menu item of its own; a separator follows each group.
struct ProductTotalsLines {
    CString total;                       // empty when the column total is 0
    CString tickedTotal, tickedAverage;  // empty when the ticked total is 0
};
// column: the column's heading; total: the whole column's; ticked: the ticked rows' sum and count; prefix: the
// currency symbol when the first row's cell starts with it; decimals: the cells show decimals, so that money
// adding up to whole units still shows them (1.50 and 2.50 give 4.00).
ProductTotalsLines ProductTotalsMenuLines(const CString& heading, double total, double tickedTotal, long tickedCount,
                                          const CString& prefix, bool decimals = false);
// The value kinds whose columns carry totals (decimal amounts).
bool IsProductTotalsKind(long kind);
