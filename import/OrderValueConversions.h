// Conversions of order-file values into the stored forms: dates, amounts,
// quoted texts, quotes before commas, and the scrambling of customer fields.
#pragma once

#include "platform/CString.h"

// The order converters take these as their own members (they derive from it).
class COrderValueConversions {
public:
    // "YYYY/MM/DD HH:MM" of a date written in the layout of the code; an empty
    // text for an invalid date, the text itself when it has no separator (or code 8).
    static CString ParseDate(const CString& text, long code);
    // atof moved 0.000001 away from zero.
    static double ParseAmount(const CString& text);
    static double RoundMoney(double value);
    static long RoundNearest(double value);
    // Without the enclosing double quotes: the first character goes when it is
    // a double quote, the last one too when it is one.
    static CString StripQuotes(const CString& text);
    // The same in the text itself.
    static void StripQuotesInPlace(CString& text);
    // Each double quote that is followed by "," and then by anything but a
    // double quote (and not the first character) becomes the opening quote mark.
    static CString EscapeQuoteBeforeComma(const CString& text, bool enabled);
    // Scrambles letters and digits in place, keeping the length.
    static void EncryptField(CString& text);
};
