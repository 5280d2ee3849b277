// Number texts with "." as the decimal point, whatever the process locale.
#include "platform/ClassicNumbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {
locale_t ClassicLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches the calling thread to the "C" locale for its lifetime.
class ClassicScope {
public:
    ClassicScope() : m_old(uselocale(ClassicLocale())) {}
    ~ClassicScope() { uselocale(m_old); }

private:
    locale_t m_old;
};
}  // namespace

CString tvlo_detail::FormatClassicRaw(const char* fmt, ...) {
    ClassicScope scope;
    CString out;
    va_list args;
    va_start(args, fmt);
    out.FormatV(fmt, args);
    va_end(args);
    return out;
}

int tvlo_detail::FixedDecimalsOf(const char* fmt) {
    if (!fmt || fmt[0] != '%') return -1;
    const char* p = fmt + 1;
    if (*p == '0') ++p;
    if (*p++ != '.') return -1;
    if (*p == '0' && p[1] >= '0' && p[1] <= '9') ++p;
    if (*p < '0' || *p > '9' || p[1] != 'f' || p[2] != '\0') return -1;
    return *p - '0';
}

namespace {
// A plain decimal ("-12", "123.99") of at most 15 digits: its digits as a whole
// number divided by a power of ten, both exact in a double, which one division
// rounds exactly as from_chars does. False for any other text.
bool PlainDecimal(const char* text, double& value) {
    static const double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    long long digits = 0;
    int count = 0, decimals = -1;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + (*p - '0');
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (*p || count == 0 || decimals == 0) return false;
    value = static_cast<double>(digits);
    if (decimals > 0) value /= kTens[decimals];
    if (negative) value = -value;
    return true;
}
}  // namespace

double AtofClassic(const char* text) {
    if (!text) return 0.0;
    // A text that no number can begin (a word, a currency sign) reads as 0, as strtod reads it.
    const char first = *text;
    if (first == '\0' || (!(first >= '0' && first <= '9') && !std::strchr("+-. \t\n\v\f\riInN", first))) return 0.0;
    double plain = 0;
    if (PlainDecimal(text, plain)) return plain;
    // A plain number read whole comes out the same from both; anything else
    // (blanks, "+", hex, a tail, out of range) takes strtod's rules.
    const char* end = text + std::strlen(text);
    double value = 0;
    auto [stop, error] = std::from_chars(text, end, value);
    if (error == std::errc() && stop == end && stop != text) return value;
    return strtod_l(text, nullptr, ClassicLocale());
}

CString FixedClassic(double value, int decimals) {
    // A value that is a whole number of its last decimal (whole pence, most
    // weights) has that number as its digits: printf rounds to the same.
    static const double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6) {
        const double scaled = value * kScale[decimals];
        if (std::fabs(scaled) < 0x1p50 && scaled == std::nearbyint(scaled)) {
            const long long whole = std::llabs(static_cast<long long>(scaled));
            char digits[32];
            char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
            const int count = static_cast<int>(end - digits);
            char text[40];
            char* out = text;
            if (std::signbit(value)) *out++ = '-';
            const int before = count > decimals ? count - decimals : 0;
            if (before == 0) *out++ = '0';
            for (int i = 0; i < before; ++i) *out++ = digits[i];
            if (decimals > 0) {
                *out++ = '.';
                for (int pad = decimals - (count - before); pad > 0; --pad) *out++ = '0';
                for (int i = before; i < count; ++i) *out++ = digits[i];
            }
            return CString(std::string_view(text, static_cast<size_t>(out - text)));
        }
    }
    if (std::isfinite(value) && decimals >= 0 && decimals <= 17) {
        char text[400];
        auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        if (error == std::errc()) return CString(std::string_view(text, static_cast<size_t>(end - text)));
    }
    CString format;
    format.Format("%%.%df", decimals);
    return tvlo_detail::FormatClassicRaw(format, value);
}

CString WholeClassic(long value) {
    char text[24];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return CString(std::string_view(text, error == std::errc() ? static_cast<size_t>(end - text) : 0));
}

double RoundedClassic(double value, int decimals) {
    if (std::isfinite(value) && decimals >= 0 && decimals <= 17) {
        // Both conversions are exact with ties to even, as printf and strtod are.
        char text[400];
        auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        double result = 0;
        if (error == std::errc() && std::from_chars(text, end, result).ec == std::errc()) return result;
    }
    CString format;
    format.Format("%%.%df", decimals);
    return AtofClassic(tvlo_detail::FormatClassicRaw(format, value));
}
