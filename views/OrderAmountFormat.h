// The amount formatter of the order-line screens: money, weights and whole numbers
// written with one held currency prefix.
#pragma once

#include "platform/CString.h"

class COrderAmountFormat {
public:
    COrderAmountFormat() = default;
    explicit COrderAmountFormat(const CString& prefix) : m_sPrefix(prefix) {}

    // The prefix (when asked for) and the amount with the given decimals, trailing zeros dropped
    // while more than two decimals remain; a weight is four decimals followed by "KG".
    CString FormatOrderAmount(double amount, bool usePrefix, bool weight, long decimals) const;
    // FormatOrderAmount with the user's number of decimal places.
    CString FormatOrderAmountDefault(double amount, bool usePrefix, bool weight) const;
    // The number written with "%ld".
    CString FormatNumberText(long number) const;
    // Holds the new prefix and returns the one held before.
    CString AssignString(const CString& prefix);
    CString CopyString() const { return m_sPrefix; }

private:
    CString m_sPrefix;
};
