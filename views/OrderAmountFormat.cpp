// The amount formatter of the order-line screens. Numbers always use "." as the decimal point.
#include "views/OrderAmountFormat.h"

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "platform/ClassicNumbers.h"

// A weight ignores decimals and keeps all four places, so 1.5 gives "1.5000KG". If formatting
// throws, the exception is reported and the text returned is empty.
CString COrderAmountFormat::FormatOrderAmount(double amount, bool usePrefix, bool weight, long decimals) const {
    CString text;
    try {
        g_nErrorCode = -1152;
        const CString prefix = usePrefix ? m_sPrefix : CString();
        if (weight) return FormatClassic("%s%.04f%s", prefix, amount, CString("KG"));
        // The prefix is an argument, never part of the format.
        if (decimals < 0) decimals = 0;
        text = FormatClassic("%s%.*f", prefix, static_cast<int>(decimals), amount);
        // 12.5 with four decimals goes from "12.5000" to "12.50" and stops at two places; 0.125
        // stops at "0.125". With two decimals or fewer the loop does not run, so the zeros of
        // "100" are kept.
        for (long n = decimals; n > 2 && !text.IsEmpty() && text[text.GetLength() - 1] == '0'; --n)
            text = text.Left(text.GetLength() - 1);
    } catch (...) {
        ReportCurrentException();
    }
    return text;
}

CString COrderAmountFormat::FormatOrderAmountDefault(double amount, bool usePrefix, bool weight) const {
    return FormatOrderAmount(amount, usePrefix, weight, GetNumberOfDecimalPlaces());
}

CString COrderAmountFormat::FormatNumberText(long number) const {
    CString text;
    try {
        g_nErrorCode = -1151;
        text.Format("%ld", number);
    } catch (...) {
        ReportCurrentException();
    }
    return text;
}

// Handing back the old prefix lets a caller switch currency for a while and restore it with a
// second call.
CString COrderAmountFormat::AssignString(const CString& prefix) {
    CString previous;
    try {
        g_nErrorCode = -1153;
        previous = m_sPrefix;
        m_sPrefix = prefix;
    } catch (...) {
        ReportCurrentException();
    }
    return previous;
}
