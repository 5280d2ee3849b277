// The value-to-text tables of the coded field types.
#include "database/FieldValueTexts.h"

#include <cstdlib>
#include <iterator>

namespace {

// The position in the table is the stored code, so entries must keep their order, and the nullptr
// holds the place of code 7. The full table needs the same length, because the code count for type
// 4 is taken from this one.
const char* const kPaymentPlain[] = {
    "Payment pending", "Received", "Rejected",      "Error",       "Preauthorised", "Waiting for card details",
    "Pending",         nullptr,    "PSP Test Mode", "Partly paid", "Paid",          "Overpaid"};
const char* const kPaymentFull[] = {"PSP Pending",
                                    "Received",
                                    "Rejected",
                                    "Error",
                                    "Preauthorised",
                                    "Waiting for card details",
                                    "Pending",
                                    nullptr,
                                    "PSP Test Mode",
                                    "Partial Payment Received",
                                    "Full Payment Received",
                                    "Excessive Payment Received"};
const char* const kPrinted[] = {"Not Printed", "Printed", "Data Entry Printed", "Exported"};
const char* const kSellingPlatforms[] = {"All",      "Ebay",   "Amazon",     "Playtrade", "Actinic",
                                         "Tarvello", "Google", "Edirectory", "Shopzilla"};
const char* const kReleaseStatuses[] = {"Pending", "In Progress", "Held", "Released", "Rejected"};

// The text of the code's leading integer, or the code as stored.
template <size_t N>
CString TableText(const char* const (&table)[N], const CString& code) {
    // Text after the digits is ignored, and an empty or non-numeric text reads as 0. An empty
    // printed status therefore shows "Not Printed".
    int number = atoi(code);
    // The range test has to come before the table is read. A gap is treated like an unknown code:
    // payment codes "7" and "12" both come back as they are.
    if (number < 0 || number >= static_cast<int>(N) || !table[number]) return code;
    return table[number];
}

}  // namespace

CString GetPaymentStatusText(const CString& code, BOOL plainTexts) {
    return plainTexts ? TableText(kPaymentPlain, code) : TableText(kPaymentFull, code);
}

CString GetShippedStatusText(const CString& code) {
    // These codes are letters, so no table index applies and type 5 has no count in
    // GetValueTableCodeCount.
    if (code == "N") return "Pending";
    if (code == "F") return "Complete";
    if (code == "S") return "Shipped";
    return code;
}

CString GetPrintedStatusText(const CString& code) { return TableText(kPrinted, code); }

CString GetYesNoText(const CString& code) {
    int number = atoi(code);
    if (number == 0) return "No";
    // Both 1 and -1 count as true here; other non-zero numbers, such as "2", are returned as
    // stored.
    if (number == 1 || number == -1) return "Yes";
    return code;
}

CString GetSellingPlatformText(const CString& code) { return TableText(kSellingPlatforms, code); }

CString GetReleaseStatusText(const CString& code) { return TableText(kReleaseStatuses, code); }

int GetValueTableCodeCount(long typeCode) {
    switch (typeCode) {
    // Gaps are counted too: this gives 12, though only 11 codes have a text. Taking the size from
    // the table keeps the count right when an entry is added.
    case 4: return static_cast<int>(std::size(kPaymentPlain));
    case 8:
    case 9: return static_cast<int>(std::size(kPrinted));
    // Codes 0 and 1 only; -1 also reads as "Yes" but is not counted, so "Yes" is offered once.
    case 11: return 2;
    case 16: return static_cast<int>(std::size(kSellingPlatforms));
    case 17: return static_cast<int>(std::size(kReleaseStatuses));
    default: return 0;
    }
}
