// The field groups of the order list's columns.
#include "connectors/shopfiles/ExportFieldGroups.h"

namespace {
// A group's code is its position here plus 1, so a name moved or inserted changes the codes after
// it.
const char* const kGroupNames[] = {"Order",
                                   "Invoice",
                                   "Delivery",
                                   "Payment Details",
                                   "Report Status",
                                   "Original Order Totals",
                                   "Shipping and Handling",
                                   "Order Line/Items Status",
                                   "Tax",
                                   "OrderDetail",
                                   "Custom Value : Fixed",
                                   "Custom Value : Entered",
                                   "Memo",
                                   "Cost Price",
                                   "Product"};
}  // namespace

CString ExportFieldGroupName(long code) {
    if (code >= 1 && code <= 15) return kGroupNames[code - 1];
    CString unknown;
    unknown.Format("%ld Unknown", code);
    return unknown;
}

long ParseExportFieldGroup(const CString& text) {
    // Tested before the loop because "Order", code 1, is part of "OrderDetail" and would be found
    // first, giving 1 in place of 10.
    if (text.Find(kGroupNames[9]) >= 0) return 10;
    // The lowest code wins when a text holds several names: one with both "Invoice" and "Tax"
    // gives 2.
    for (long code = 1; code <= 15; ++code)
        if (code != 10 && text.Find(kGroupNames[code - 1]) >= 0) return code;
    return 0;
}
