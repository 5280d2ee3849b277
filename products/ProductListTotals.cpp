// The product list's column totals.
#include "products/ProductListTotals.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

// Reads numbers out of cell texts and turns summed amounts back into menu texts. ProductCellNumber
// drops whatever ProductCellSymbol finds at the start and reads the rest, while
// ProductTotalsMenuLines puts its lines together from the total and average formatters. Nothing is
// kept between calls; the caller does the adding up.
CString ProductCellSymbol(const CString& text, const CString& currencySymbol) {
    CString value = text;
    value.TrimLeft();
    if (!currencySymbol.IsEmpty() && value.Left(currencySymbol.GetLength()) == currencySymbol) return currencySymbol;
    const unsigned char first = value.IsEmpty() ? 0 : static_cast<unsigned char>(value[0]);
    if (!first || std::isdigit(first) || first == '-' || first == '+' || first == '.') return CString();
    int length = 1;  // one whole UTF-8 character
    while (length < value.GetLength() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) ++length;
    return value.Left(length);
}

double ProductCellNumber(const CString& text, const CString& currencySymbol) {
    CString value = text;
    value.TrimLeft();
    // The symbol is a prefix of the left-trimmed value, so its byte length is the right place to
    // cut: "£ 12.50" leaves " 12.50", trimmed next.
    value = value.Mid(ProductCellSymbol(value, currencySymbol).GetLength());
    value.Trim();
    return value.IsEmpty() ? 0.0 : std::atof(value);
}

CString FormatProductTotal(double value, const CString& prefix, bool decimals) {
    CString text;
    text.Format(decimals || std::floor(value) != value ? "%10.2f" : "%10.0f", value);
    text.TrimLeft();
    // The prefix goes before any minus sign: -5 with "£" gives "£-5".
    return prefix + text;
}

CString FormatProductAverage(double value, const CString& prefix) {
    CString text;
    const bool fraction = std::floor(value) != value;
    text.Format(fraction ? "%10.4f" : "%10.0f", value);
    text.TrimLeft();
    // Zeros may go only when there are decimals, or "100" would shrink to "1". 2.5 goes from
    // "2.5000" to "2.5"; 3.00001 rounds to "3.0000" and loses its point too, giving "3".
    if (fraction) {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    return prefix + text;
}

ProductTotalsLines ProductTotalsMenuLines(const CString& heading, double total, double tickedTotal, long tickedCount,
                                          const CString& prefix, bool decimals) {
    ProductTotalsLines lines;
    if (total != 0)
        lines.total.Format("Total of '%s' = %s", heading.Left(255).GetString(),
                           FormatProductTotal(total, prefix, decimals).GetString());
    // The count test also keeps the division for the average from dividing by zero.
    if (tickedTotal != 0 && tickedCount > 0) {
        const char* plural = tickedCount > 1 ? "s" : "";
        lines.tickedTotal.Format("%ld checked order%s total is %s", tickedCount, plural,
                                 FormatProductTotal(tickedTotal, prefix, decimals).GetString());
        lines.tickedAverage.Format("%ld checked order%s average is %s", tickedCount, plural,
                                   FormatProductAverage(tickedTotal / tickedCount, prefix).GetString());
    }
    return lines;
}

bool IsProductTotalsKind(long kind) { return kind == 3 || kind == 10 || kind == 14 || kind == 15; }
