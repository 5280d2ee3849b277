// Number texts with "." as the decimal point, whatever the process locale.
#pragma once

#include "platform/CString.h"

namespace tvlo_detail {
CString FormatClassicRaw(const char* fmt, ...);
}

// printf formatting in the "C" numeric locale.
template <typename... Args>
CString FormatClassic(const char* fmt, const Args&... args) {
    return tvlo_detail::FormatClassicRaw(fmt, tvlo_detail::FormatArg(args)...);
}

// atof in the "C" numeric locale (leading blanks skipped, 0 when no number).
double AtofClassic(const char* text);
// The value that its "%.Nf" text (N = decimals) reads back as, mostly without writing the text.
double RoundedClassic(double value, int decimals);
// The "%.Nf" text of a value in the "C" locale (N = decimals, 0 to 17), without printf.
CString FixedClassic(double value, int decimals);
// The "%ld" text of a whole number.
CString WholeClassic(long value);
