// Number texts with "." as the decimal point, whatever the process locale.
#pragma once

#include <type_traits>

#include "platform/CString.h"

namespace tvlo_detail {
CString FormatClassicRaw(const char* fmt, ...);
// The N of a "%.Nf", "%0.Nf" or "%.0Nf" format (N one digit); -1 for any other.
int FixedDecimalsOf(const char* fmt);
}  // namespace tvlo_detail

// The "%.Nf" text of a value in the "C" locale (N = decimals, 0 to 17), without printf.
CString FixedClassic(double value, int decimals);

// printf formatting in the "C" numeric locale.
template <typename... Args>
CString FormatClassic(const char* fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 1 && ((std::is_same_v<Args, double> || std::is_same_v<Args, float>) && ...)) {
        const int decimals = tvlo_detail::FixedDecimalsOf(fmt);
        if (decimals >= 0) return FixedClassic(static_cast<double>(args)..., decimals);
    }
    return tvlo_detail::FormatClassicRaw(fmt, tvlo_detail::FormatArg(args)...);
}

// atof in the "C" numeric locale (leading blanks skipped, 0 when no number).
double AtofClassic(const char* text);
// The value that its "%.Nf" text (N = decimals) reads back as, mostly without writing the text.
double RoundedClassic(double value, int decimals);
// The "%ld" text of a whole number.
CString WholeClassic(long value);
