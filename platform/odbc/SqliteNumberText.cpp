// The text SQLite gives a stored number read as text, made without SQLite's printf.
#include "platform/odbc/SqliteNumberText.h"

#include <charconv>
#include <cmath>

void SqliteIntegerText(long long value, std::string& text) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.assign(digits, static_cast<size_t>(end - digits));
}

// SQLite rounds to 15 significant digits and drops the trailing zeros, keeping
// one digit after the point. A value whose shortest digits that read back to
// the same double are 15 or fewer rounds to exactly those digits, so they are
// the digits SQLite shows.
bool SqliteRealText(double value, std::string& text) {
    if (value == 0) {
        text.assign("0.0");  // negative zero too: SQLite shows no sign for it
        return true;
    }
    if (!std::isfinite(value)) return false;
    // Whole hundredths (amounts): those digits read back exactly, so they are SQLite's.
    const double hundredths = std::nearbyint(value * 100);
    if (std::fabs(hundredths) < 1e15 && hundredths / 100 == value) {
        char digits[24];
        long long whole = static_cast<long long>(std::fabs(hundredths));
        char* end = std::to_chars(digits, digits + sizeof digits, whole / 100).ptr;
        const int cents = static_cast<int>(whole % 100);
        *end++ = '.';
        *end++ = static_cast<char>('0' + cents / 10);
        if (cents % 10) *end++ = static_cast<char>('0' + cents % 10);
        text.clear();
        if (value < 0) text += '-';
        text.append(digits, static_cast<size_t>(end - digits));
        return true;
    }
    char shortest[32];
    auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    if (error != std::errc()) return false;
    // "-d.ddde-XX": the digits, then the exponent.
    const char* p = shortest;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[20];
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (count == 15) return false;
        digits[count++] = *p;
    }
    if (p == end) return false;
    // The text has no closing NUL: the exponent is read within it.
    const char* e = p + 1;
    if (e < end && *e == '+') ++e;
    int exponent = 0;
    if (std::from_chars(e, end, exponent).ec != std::errc()) return false;
    // Beyond these SQLite shows an exponent.
    if (exponent < -4 || exponent > 14) return false;
    text.clear();
    if (negative) text += '-';
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text.append(digits, static_cast<size_t>(count));
        return true;
    }
    const int whole = exponent + 1;
    if (count <= whole) {
        text.append(digits, static_cast<size_t>(count));
        text.append(static_cast<size_t>(whole - count), '0');
        text += ".0";
    } else {
        text.append(digits, static_cast<size_t>(whole));
        text += '.';
        text.append(digits + whole, static_cast<size_t>(count - whole));
    }
    return true;
}
