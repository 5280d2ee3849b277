// The Jet functions of Access SQL for SQLite connections, one implementation
// for the layer's own connections and for the loadable extension. Text is
// UTF-8; text comparisons ignore case as Jet's do.
#include "platform/odbc/sqlite/JetFunctions.h"

#include <sqlite3ext.h>
// Declares the table pointer through which sqlite3ext.h routes the sqlite3_ calls below; the
// extension's entry point fills it with SQLITE_EXTENSION_INIT2, so nothing here may run before
// that. Where SQLITE_CORE is defined the macro is empty and the calls link directly.
SQLITE_EXTENSION_INIT3

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// --- text helpers ---------------------------------------------------------

// Into out, whose storage is kept.
void DecodeInto(const char* s, std::u32string& out) {
    // clear() leaves the capacity in place, so a buffer used again for the next value need not
    // allocate. A null pointer leaves the text empty, and reading ends at the first zero byte.
    out.clear();
    if (!s) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c = *p;
        int extra = 0;
        if (c >= 0xF0) {
            // The lead byte gives its low bits and the number of bytes to follow: C3 A9 starts
            // with 3 and one extra byte, then (3 << 6) | 0x29 makes 0xE9.
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        }
        ++p;
        // A sequence cut short ends at the first byte that is not a continuation byte. The
        // terminating zero is such a byte, so the pointer cannot run past the end of the text.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        out += c;
    }
}

std::u32string Decode(const char* s) {
    std::u32string out;
    DecodeInto(s, out);
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        // Surrogates and values above 0x10FFFF have no UTF-8 form; the replacement character
        // stands in for them, so the output stays well formed whatever DecodeInto let through.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Lower case of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
char32_t Fold(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no small form.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F && (c % 2) == 0 && c != 0x130) return c + 1;
    if (c >= 0x391 && c <= 0x3AB) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // The Cyrillic capitals before 0x410 lie 80 below their small letters, not 32: 0x401 becomes
    // 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Upper case over the same alphabets as Fold, one character for one, so a text keeps its length in
// characters. Letters without a capital of one character, such as 0xDF, stay as they are.
char32_t Unfold(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c >= 0x101 && c <= 0x17F && (c % 2) == 1 && c != 0x131) return c - 1;
    // 0x3C2 is the final sigma: 32 below it lies no letter, so it is left alone.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// The pointer belongs to the SQLite value and must not be freed; it is null for a Null. Asking a
// number for its text converts the value itself, so code that depends on the type has to ask for
// the type first.
const char* Text(sqlite3_value* v) { return reinterpret_cast<const char*>(sqlite3_value_text(v)); }
bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void ResultText(sqlite3_context* ctx, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the callers pass strings
    // that die with the call. The size goes along, so a zero character, as jet_chr(0) makes, does
    // not cut the text.
    sqlite3_result_text64(ctx, s.c_str(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Whether a text of n bytes stays within the connection's length limit.
bool FitsLength(sqlite3_context* ctx, long long n) {
    // A new limit of -1 changes nothing and returns the current one.
    return n <= sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
}

// A double as a 64-bit whole number (cut towards zero); false when it does not fit.
bool ToInt64(double d, long long& out) {
    // The test is written as a negated range so that NaN, which fails each comparison, is refused
    // too. 2^63 itself is outside while -2^63 is inside, as in the integer type; a cast from
    // outside the range would be undefined.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
    out = static_cast<long long>(d);
    return true;
}

void ResultInvalidCall(sqlite3_context* ctx) { sqlite3_result_error(ctx, "Invalid procedure call or argument", -1); }

// Jet's Val: leading blanks, digits (blanks between them ignored), sign,
// decimal point, exponent, &H and &O numbers.
double JetVal(const char* s, bool* integral) {
    *integral = true;
    // A missing text is the whole number 0. The integral flag tells FnVal whether to answer with
    // an integer or a double; a decimal point, an exponent or a very large value clears it.
    if (!s) return 0;
    std::string digits;
    const char* p = s;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    // strtoll stops at the first character that is no digit of the base, so "&H1F" gives 31 and
    // "&H" alone gives 0.
    if (p[0] == '&' && (p[1] == 'H' || p[1] == 'h')) return static_cast<double>(std::strtoll(p + 2, nullptr, 16));
    if (p[0] == '&' && (p[1] == 'O' || p[1] == 'o')) return static_cast<double>(std::strtoll(p + 2, nullptr, 8));
    bool point = false, exp = false, any = false;
    for (; *p; ++p) {
        char c = *p;
        // Blanks are dropped wherever they stand, so "1 234" reads as 1234.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            any = true;
            continue;
        }
        // A sign counts at the very start or right after the exponent mark. Elsewhere it ends the
        // number: "1-2" gives 1, while "1e-2" gives 0.01.
        if ((c == '-' || c == '+') && (digits.empty() || (exp && (digits.back() == 'e')))) {
            digits += c;
            continue;
        }
        // A second point, or a point in the exponent, ends the number: "1.2.3" gives 1.2.
        if (c == '.' && !point && !exp) {
            digits += c;
            point = true;
            *integral = false;
            continue;
        }
        // Basic also writes the exponent of a double with D. Each mark is stored as 'e', the one
        // strtod understands and the one the sign test above looks for: "1d3" gives 1000.
        if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && any && !exp) {
            digits += 'e';
            exp = true;
            *integral = false;
            continue;
        }
        break;
    }
    // Without a digit there is no number: "abc", "-" and "." give 0 and no error.
    if (!any) return 0;
    double d = std::strtod(digits.c_str(), nullptr);
    // Up to about 9.007e15 (2^53) a double holds each whole number exactly. Beyond 9e15 the value
    // is handed on as a double, not as an integer that suggests digits it does not have.
    if (*integral && std::fabs(d) > 9e15) *integral = false;
    return d;
}

// Numbers are taken as they are; anything else is read by JetVal from its text, so "12abc" counts
// as 12 and a Null as 0. Callers that treat Null otherwise must test for it first.
double NumberOf(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(v);
    bool integral;
    return JetVal(Text(v), &integral);
}

// The truth value used by FnIif and FnCBool. Null is false, the words below are taken in any case,
// and other text goes by its number: "-1" is true, "abc" reads as 0 and is false.
bool Truthy(sqlite3_value* v) {
    if (IsNull(v)) return false;
    int t = sqlite3_value_type(v);
    if (t == SQLITE_TEXT) {
        std::string s = Text(v);
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "yes" || s == "on") return true;
        if (s == "false" || s == "no" || s == "off" || s.empty()) return false;
    }
    return NumberOf(v) != 0;
}

// Round half to even, as CLng and CInt do; false when the result does not fit.
bool BankersRound(double d, long long& out) { return ToInt64(std::nearbyint(d), out); }

// --- dates ----------------------------------------------------------------

struct DateParts {
    // Parts that a text does not give stay 0, so "09:05" has 0 seconds. hasTime decides whether
    // DateText writes the time, which keeps a plain date apart from one at midnight.
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    bool hasTime = false;
};

// Tries three shapes in turn: year-month-day, a date with slashes, and a time alone. False means
// the text is none of these or a part is out of range; p may then be partly filled and must not be
// used.
bool ParseDate(const char* s, DateParts& p) {
    if (!s || !*s) return false;
    while (*s == ' ' || *s == '\'' || *s == '#') ++s;
    int n = std::sscanf(s, "%d-%d-%d", &p.y, &p.m, &p.d);
    // The year has to be above 31, so "05-06-2024" is refused, not read as the year 5.
    if (n == 3 && p.y > 31) {
        const char* t = std::strpbrk(s, " T");
        if (t) {
            int k = std::sscanf(t + 1, "%d:%d:%d", &p.hh, &p.mm, &p.ss);
            // Hours and minutes are enough to make a time; the seconds may be missing.
            p.hasTime = k >= 2;
        }
    } else if (std::sscanf(s, "%d/%d/%d", &p.d, &p.m, &p.y) == 3) {
        // stored texts are year first; a slash date is day first (UK) unless it begins with the year
        if (p.d > 31) std::swap(p.d, p.y);
        // Two-digit years belong to the 2000s: 5/3/24 is 5 March 2024.
        if (p.y < 100) p.y += 2000;
        const char* t = std::strchr(s, ' ');
        if (t) p.hasTime = std::sscanf(t + 1, "%d:%d:%d", &p.hh, &p.mm, &p.ss) >= 2;
    } else if (std::sscanf(s, "%d:%d:%d", &p.hh, &p.mm, &p.ss) >= 2) {
        // A time alone gets 30 December 1899, day zero of Jet's dates, so it can be calculated
        // with like any other date.
        p.y = 1899;
        p.m = 12;
        p.d = 30;
        p.hasTime = true;
    } else {
        return false;
    }
    // The month range checked here is what lets DaysInMonth and FormatDate index their tables
    // without a check of their own.
    return p.y >= 0 && p.y <= 9999 && p.m >= 1 && p.m <= 12 && p.d >= 1 && p.d <= 31 && p.hh >= 0 && p.hh < 100 &&
           p.mm >= 0 && p.mm < 100 && p.ss >= 0 && p.ss < 100;
}

// Days from 1970-01-01 in the Gregorian calendar, negative before it. The year is counted from
// March, so the leap day falls at its end and January and February belong to the year before.
// 1970-01-01 becomes year 1969: era 4, year 369 of the era, day 306, and 4 * 146097 + 135080 -
// 719468 = 0.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    // The calendar repeats after 400 years, or 146097 days. The shift by 399 makes the division
    // round down for a negative year, which January of the year 0 gives.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * month + 2) / 5 is the number of days before a month counted from March: 0 for March,
    // 31 for April, 61 for May.
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The reverse of DaysFromCivil, through the same years that begin in March. Day 0 gives year 369
// of era 4, day 306, month 10 from March, and so 1970-01-01.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives year 399, where without it the result would be 400.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Seconds from 1970-01-01 00:00:00 with no time zone applied, for differences and steps between
// dates. DaysFromCivil returns a 64-bit value, so the product does not overflow an int.
long long Seconds(const DateParts& p) {
    return DaysFromCivil(p.y, p.m, p.d) * 86400 + p.hh * 3600LL + p.mm * 60LL + p.ss;
}

DateParts FromSeconds(long long s, bool hasTime) {
    DateParts p;
    // Rounds down for moments before 1970, so the rest is a time of day from 0 to 86399. -1 gives
    // day -1 and rest 86399, which is 1969-12-31 23:59:59.
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long rest = s - days * 86400;
    CivilFromDays(days, p.y, p.m, p.d);
    p.hh = static_cast<int>(rest / 3600);
    p.mm = static_cast<int>(rest / 60 % 60);
    p.ss = static_cast<int>(rest % 60);
    p.hasTime = hasTime;
    return p;
}

// The form in which the date functions return dates: year first and padded with zeros, so that for
// years of four digits comparing the texts compares the dates. ParseDate reads it back.
std::string DateText(const DateParts& p) {
    char buf[40];
    if (p.hasTime) std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.y, p.m, p.d, p.hh, p.mm, p.ss);
    else std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.y, p.m, p.d);
    return buf;
}

// The month must be 1 to 12. Century years are leap years only when divisible by 400: February has
// 28 days in 1900 and 29 in 2000.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

DateParts Now() {
    time_t t = time(nullptr);
    struct tm lt;
    // Local time, written into a struct of the caller; localtime would share one between the
    // threads.
    localtime_r(&t, &lt);
    DateParts p;
    p.y = lt.tm_year + 1900;
    p.m = lt.tm_mon + 1;
    p.d = lt.tm_mday;
    p.hh = lt.tm_hour;
    p.mm = lt.tm_min;
    p.ss = lt.tm_sec;
    p.hasTime = true;
    return p;
}

// The interval code in lower case, so "YYYY" works as "yyyy". A Null becomes an empty text, which
// matches no interval and so ends in the callers' "Invalid interval".
std::string Interval(sqlite3_value* v) {
    std::string s = Text(v) ? Text(v) : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// --- the functions --------------------------------------------------------

void FnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The value is handed on with its type unchanged, so a number stays a number. A Null without a
    // substitute becomes an empty text.
    if (!IsNull(argv[0])) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void FnIif(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) {
        sqlite3_result_error(ctx, "IIf needs three arguments", -1);
        return;
    }
    // SQLite has evaluated both branches before the call, unlike those of a CASE expression, so an
    // error in the branch not chosen still fails the statement.
    sqlite3_result_value(ctx, Truthy(argv[0]) ? argv[1] : argv[2]);
}

// True is -1 in Basic, and the functions here that answer yes or no return it. SQLite takes any
// number other than 0 as true.
void FnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, IsNull(argv[0]) ? -1 : 0); }

// Positions count characters from 1, not bytes, hence the decoding: characters 2 to 4 of "Hello"
// are "ell". A start below 1 is an error, where FnInStr raises it to 1.
void FnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = Decode(Text(argv[0]));
    long long start = sqlite3_value_int64(argv[1]);
    if (start < 1) {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    // Without a length, or with a Null one, the size of the whole text serves; substr cuts it to
    // what remains after the start.
    long long len = argc > 2 && !IsNull(argv[2]) ? sqlite3_value_int64(argv[2]) : static_cast<long long>(s.size());
    if (len < 0) len = 0;
    // A start beyond the end gives an empty text. substr would throw for a position past the size.
    if (static_cast<size_t>(start - 1) >= s.size()) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    ResultText(ctx, Encode(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(len))));
}

void FnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = Decode(Text(argv[0]));
    long long n = sqlite3_value_int64(argv[1]);
    // A negative count would become a huge size_t and return the whole text, so it is taken as 0.
    if (n < 0) n = 0;
    ResultText(ctx, Encode(s.substr(0, static_cast<size_t>(n))));
}

void FnRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = Decode(Text(argv[0]));
    long long n = sqlite3_value_int64(argv[1]);
    if (n < 0) n = 0;
    // Capped at the length, as the subtraction below would otherwise wrap around: the last 9
    // characters of "Hello" are the whole text.
    size_t k = static_cast<size_t>(n) > s.size() ? s.size() : static_cast<size_t>(n);
    ResultText(ctx, Encode(s.substr(s.size() - k)));
}

// Counts characters, so "é" is 1 although it takes two bytes. A number is measured by its text:
// 123 has length 3.
void FnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<long long>(Decode(Text(argv[0])).size()));
}

void FnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Numbers pass through untouched; going through their text could lose digits of a double.
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    bool integral;
    double d = JetVal(Text(argv[0]), &integral);
    if (integral) sqlite3_result_int64(ctx, static_cast<long long>(d));
    else sqlite3_result_double(ctx, d);
}

void FnCase(sqlite3_context* ctx, sqlite3_value** argv, bool upper) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = Decode(Text(argv[0]));
    for (char32_t& c : s) c = upper ? Unfold(c) : Fold(c);
    ResultText(ctx, Encode(s));
}
void FnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) { FnCase(ctx, argv, true); }
void FnLCase(sqlite3_context* ctx, int, sqlite3_value** argv) { FnCase(ctx, argv, false); }

// Text prepared for a comparison without regard to case. Fold maps one character to one, so a
// position in the folded text is the same position in the original.
std::u32string Folded(const char* s) {
    std::u32string r = Decode(s);
    for (char32_t& c : r) c = Fold(c);
    return r;
}

void FnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int first = 0;
    long long start = 1;
    // With three arguments or more the start comes first and moves the two texts along by one;
    // with two the search begins at character 1.
    if (argc >= 3) {
        if (IsNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        start = sqlite3_value_int64(argv[0]);
        first = 1;
    }
    if (IsNull(argv[first]) || IsNull(argv[first + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A compare argument of 0 asks for an exact comparison; without the argument, or with another
    // number, case is ignored.
    bool binary = argc >= 4 && sqlite3_value_int(argv[3]) == 0;
    std::u32string hay = binary ? Decode(Text(argv[first])) : Folded(Text(argv[first]));
    std::u32string needle = binary ? Decode(Text(argv[first + 1])) : Folded(Text(argv[first + 1]));
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // find counts from 0 and the result from 1, with 0 for not found: searching "banana" for "an"
    // from position 3 starts at index 2, finds index 3 and returns 4.
    size_t pos = hay.find(needle, static_cast<size_t>(start - 1));
    sqlite3_result_int64(ctx, pos == std::u32string::npos ? 0 : static_cast<long long>(pos + 1));
}

// The last occurrence, still counted from the start of the text: "an" in "banana" gives 4. Case is
// ignored.
void FnInStrRev(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string hay = Folded(Text(argv[0])), needle = Folded(Text(argv[1]));
    size_t pos = hay.rfind(needle);
    sqlite3_result_int64(ctx, pos == std::u32string::npos ? 0 : static_cast<long long>(pos + 1));
}

// Serves both jet_clng and jet_cint, so either takes the full 64-bit range before it reports an
// overflow. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A Null is an error here,
// not a Null result.
void FnCLng(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_error(ctx, "Invalid use of Null", -1);
        return;
    }
    long long n;
    if (!BankersRound(NumberOf(argv[0]), n)) sqlite3_result_error(ctx, "Overflow", -1);
    else sqlite3_result_int64(ctx, n);
}

void FnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_error(ctx, "Invalid use of Null", -1);
        return;
    }
    sqlite3_result_double(ctx, NumberOf(argv[0]));
}

void FnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_error(ctx, "Invalid use of Null", -1);
        return;
    }
    const char* t = Text(argv[0]);
    ResultText(ctx, t ? t : "");
}

void FnCBool(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, Truthy(argv[0]) ? -1 : 0); }

// Reads the clock at the moment of the call, which is why the table marks this function and the
// two after it as not deterministic: SQLite must not reuse an earlier result.
void FnNow(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, DateText(Now())); }
void FnDate(sqlite3_context* ctx, int, sqlite3_value**) {
    DateParts p = Now();
    // Without this DateText would add the time.
    p.hasTime = false;
    ResultText(ctx, DateText(p));
}
void FnTime(sqlite3_context* ctx, int, sqlite3_value**) {
    DateParts p = Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hh, p.mm, p.ss);
    ResultText(ctx, buf);
}

// Brings any form ParseDate knows into the stored one: "5/3/2024 9:05" becomes "2024-03-05
// 09:05:00". A text that is no date gives Null and no error.
void FnCDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateParts p;
    if (IsNull(argv[0]) || !ParseDate(Text(argv[0]), p)) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, DateText(p));
}

void FnDatePartOf(sqlite3_context* ctx, sqlite3_value* v, int which) {
    DateParts p;
    if (IsNull(v) || !ParseDate(Text(v), p)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The order of this array is the meaning of which: the wrappers below pass 0 for the year up
    // to 5 for the second, so both must change together. A date without a time has hour, minute
    // and second 0.
    int parts[] = {p.y, p.m, p.d, p.hh, p.mm, p.ss};
    sqlite3_result_int(ctx, parts[which]);
}
void FnYear(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 0); }
void FnMonth(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 1); }
void FnDay(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 2); }
void FnHour(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 3); }
void FnMinute(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 4); }
void FnSecond(sqlite3_context* ctx, int, sqlite3_value** a) { FnDatePartOf(ctx, a[0], 5); }

int Weekday(const DateParts& p) {                   // 1 = Sunday
    long long days = DaysFromCivil(p.y, p.m, p.d);  // 1970-01-01 was a Thursday
    // The remainder is negative for days before 1970, so 7 is added before the second remainder.
    // Day 0 gives (0 + 7 + 4) % 7 + 1 = 5, a Thursday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

void FnWeekday(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateParts p;
    if (IsNull(argv[0]) || !ParseDate(Text(argv[0]), p)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Weekday(p));
}

void FnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateParts p;
    if (IsNull(argv[1]) || IsNull(argv[2]) || !ParseDate(Text(argv[2]), p)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string iv = Interval(argv[0]);
    // Jet's dates run from the year 100 to 9999: a larger step leaves them whatever the unit.
    const double kMaxStep = 1e13;
    double step = NumberOf(argv[1]);
    // The negated comparison refuses NaN as well. The bound also keeps the products below within
    // 64 bits: 1e13 weeks are about 6e18 seconds, under the limit of 9.2e18.
    if (!(std::fabs(step) <= kMaxStep)) {
        ResultInvalidCall(ctx);
        return;
    }
    // A fraction is cut off, so 1.9 months add one month.
    long long n = static_cast<long long>(step);
    if (iv == "yyyy" || iv == "q" || iv == "m") {
        long long months = iv == "yyyy" ? n * 12 : iv == "q" ? n * 3 : n;
        // Months counted from the year 0, so that carrying into another year is plain division.
        // 2024-01-31 plus one month: 24288 + 0 + 1 = 24289, which is year 2024 and remainder 1, so
        // February.
        long long total = static_cast<long long>(p.y) * 12 + (p.m - 1) + months;
        // Tested before the casts to int, which could not hold the year of a very large step.
        if (total < 100 * 12 || total >= 10000 * 12) {
            ResultInvalidCall(ctx);
            return;
        }
        p.y = static_cast<int>(total / 12);
        p.m = static_cast<int>(total % 12) + 1;
        // A day the new month lacks becomes its last day: 31 January 2024 plus one month is 29
        // February.
        if (p.d > DaysInMonth(p.y, p.m)) p.d = DaysInMonth(p.y, p.m);
        ResultText(ctx, DateText(p));
        return;
    }
    // "d", "y" and "w" all step by one day; a week is "ww". Minutes are "n" because "m" is the
    // month.
    long long unit = iv == "d" || iv == "y" || iv == "w" ? 86400
                     : iv == "ww"                        ? 7 * 86400
                     : iv == "h"                         ? 3600
                     : iv == "n"                         ? 60
                     : iv == "s"                         ? 1
                                                         : 0;
    if (!unit) {
        sqlite3_result_error(ctx, "Invalid interval", -1);
        return;
    }
    // A step shorter than a day makes the time appear: "2024-03-05" plus 5 hours is "2024-03-05
    // 05:00:00", while plus 5 days it stays a plain date.
    bool hasTime = p.hasTime || unit < 86400;
    DateParts r = FromSeconds(Seconds(p) + n * unit, hasTime);
    if (r.y < 100 || r.y > 9999) {
        ResultInvalidCall(ctx);
        return;
    }
    ResultText(ctx, DateText(r));
}

// Counts from a to b, negative when b is earlier. Years, quarters and months count the boundaries
// crossed, not full spans: from 2023-12-31 to 2024-01-01 is one year, one quarter and one month.
// ok turns false for an unknown interval.
long long DateDiff(const std::string& iv, const DateParts& a, const DateParts& b, bool& ok) {
    ok = true;
    if (iv == "yyyy") return b.y - a.y;
    if (iv == "q") return (b.y - a.y) * 4 + ((b.m - 1) / 3 - (a.m - 1) / 3);
    if (iv == "m") return (b.y - a.y) * 12 + (b.m - a.m);
    long long da = DaysFromCivil(a.y, a.m, a.d), db = DaysFromCivil(b.y, b.m, b.d);
    if (iv == "d" || iv == "y") return db - da;
    // Full spans of seven days, unlike "ww" below, which counts the starts of weeks.
    if (iv == "w") return (db - da) / 7;
    // Both dates are moved back to the Sunday that begins their week, so the difference is a
    // multiple of 7. From Saturday 2024-03-02 to Sunday 2024-03-03 it is 1 + 6 = 7 days, and so
    // one week.
    if (iv == "ww") return ((db - (Weekday(b) - 1)) - (da - (Weekday(a) - 1))) / 7;
    long long sa = Seconds(a), sb = Seconds(b);
    // Dividing before subtracting counts the full hours passed on the clock: 2024-03-05 09:59 to
    // 10:01 is 1 hour, though only two minutes lie between.
    if (iv == "h") return sb / 3600 - sa / 3600;
    if (iv == "n") return sb / 60 - sa / 60;
    if (iv == "s") return sb - sa;
    ok = false;
    return 0;
}

void FnDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateParts a, b;
    if (IsNull(argv[1]) || IsNull(argv[2]) || !ParseDate(Text(argv[1]), a) || !ParseDate(Text(argv[2]), b)) {
        sqlite3_result_null(ctx);
        return;
    }
    bool ok;
    long long r = DateDiff(Interval(argv[0]), a, b, ok);
    if (!ok) sqlite3_result_error(ctx, "Invalid interval", -1);
    else sqlite3_result_int64(ctx, r);
}

void FnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateParts p;
    if (IsNull(argv[1]) || !ParseDate(Text(argv[1]), p)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string iv = Interval(argv[0]);
    int r;
    // The interval codes are those of DateAdd. The quarter comes from (month - 1) / 3 + 1, so May
    // is 1 + 1 = 2; "y" is the day of the year, so 1 March 2024 is 61.
    if (iv == "yyyy") r = p.y;
    else if (iv == "q") r = (p.m - 1) / 3 + 1;
    else if (iv == "m") r = p.m;
    else if (iv == "d") r = p.d;
    else if (iv == "y") r = static_cast<int>(DaysFromCivil(p.y, p.m, p.d) - DaysFromCivil(p.y, 1, 1) + 1);
    else if (iv == "w") r = Weekday(p);
    else if (iv == "h") r = p.hh;
    else if (iv == "n") r = p.mm;
    else if (iv == "s") r = p.ss;
    else {
        sqlite3_result_error(ctx, "Invalid interval", -1);
        return;
    }
    sqlite3_result_int(ctx, r);
}

// The named formats are turned into digit patterns first. Of a pattern three things then count:
// how many characters follow the point, whether it has a comma, and whether it ends in "%".
std::string FormatNumber(double v, const std::string& fmt) {
    std::string f = fmt;
    std::string lower = f;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool percent = false;
    if (lower == "fixed") f = "0.00";
    else if (lower == "standard") f = "#,##0.00";
    else if (lower == "percent") {
        f = "0.00";
        percent = true;
    } else if (lower == "general number") f = "";
    if (!f.empty() && f.back() == '%') {
        percent = true;
        f.pop_back();
    }
    // 0.256 as "percent" becomes 25.6 and then "25.60%".
    if (percent) v *= 100;
    // No digit pattern is left, as with "general number" or "%" alone: up to 15 significant digits
    // without trailing zeros.
    if (f.empty()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return buf + std::string(percent ? "%" : "");
    }
    size_t dot = f.find('.');
    // "#,##0.00" has two characters after the point and so two decimals; the cap bounds what a
    // very long pattern can ask for.
    int decimals = dot == std::string::npos ? 0 : static_cast<int>(std::min<size_t>(f.size() - dot - 1, 99));
    bool thousands = f.find(',') != std::string::npos;
    // A first pass measures the text, since a large double in this form runs to hundreds of
    // digits. The extra byte takes the terminator snprintf writes and is cut off again afterwards.
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, v);
    std::string s(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    std::snprintf(s.data(), s.size(), "%.*f", decimals, v);
    s.resize(s.size() - 1);
    if (thousands) {
        // The groups are counted leftwards from the point and stop before the sign: "1234.50" gets
        // a comma at index 1 and becomes "1,234.50", while "-123456" becomes "-123,456" with none
        // after the minus.
        size_t start = s[0] == '-' ? 1 : 0;
        size_t end = s.find('.');
        if (end == std::string::npos) end = s.size();
        for (long i = static_cast<long>(end) - 3; i > static_cast<long>(start); i -= 3)
            s.insert(static_cast<size_t>(i), ",");
    }
    return s + (percent ? "%" : "");
}

std::string FormatDate(const DateParts& p, const std::string& fmt) {
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    std::string lower = fmt;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The named formats are written out as patterns and go through the same loop; a day comes
    // before its month.
    if (lower == "short date") return FormatDate(p, "dd/mm/yyyy");
    if (lower == "long date") return FormatDate(p, "d mmmm yyyy");
    if (lower == "general date") return DateText(p);
    std::string out;
    // Tells the two meanings of "m" apart: after an hour it is the minute, and a day or a year
    // makes it the month again. In "hh:mm dd/mm" the first "mm" is the minute and the second the
    // month.
    bool afterHour = false;
    for (size_t i = 0; i < lower.size();) {
        char c = lower[i];
        // Equal letters are taken as one run, whose length chooses the width: "d" gives 5, "dd"
        // gives 05.
        size_t run = 1;
        while (i + run < lower.size() && lower[i + run] == c) ++run;
        char buf[32];
        if (c == 'y') {
            std::snprintf(buf, sizeof buf, run >= 4 ? "%04d" : "%02d", run >= 4 ? p.y : p.y % 100);
            out += buf;
            afterHour = false;
        } else if (c == 'm' && afterHour && run <= 2) {
            std::snprintf(buf, sizeof buf, run == 2 ? "%02d" : "%d", p.mm);
            out += buf;
        } else if (c == 'm') {
            // Three letters or more name the month, even after an hour: "d mmmm yyyy" gives "5
            // March 2024" and "mmm" gives "Mar".
            if (run >= 4) out += months[p.m - 1];
            else if (run == 3) out += std::string(months[p.m - 1]).substr(0, 3);
            else {
                std::snprintf(buf, sizeof buf, run == 2 ? "%02d" : "%d", p.m);
                out += buf;
            }
        } else if (c == 'd') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", p.d);
            out += buf;
            afterHour = false;
        } else if (c == 'h') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", p.hh);
            out += buf;
            afterHour = true;
        } else if (c == 'n') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", p.mm);
            out += buf;
        } else if (c == 's') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", p.ss);
            out += buf;
        } else {
            // Taken from fmt and not from its lower-case copy, so that literal text keeps its
            // case. The copy was made byte by byte, so the indexes agree.
            out += fmt.substr(i, run);
        }
        i += run;
    }
    return out;
}

void FnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        // A Null is shown as an empty text, where most functions here return Null.
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    std::string fmt = argc > 1 && !IsNull(argv[1]) ? Text(argv[1]) : "";
    std::string lower = fmt;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A date letter anywhere makes it a date format. The four named number formats contain such
    // letters themselves, the "d" of "fixed" for one, and have to be excepted by name.
    bool dateFormat = lower.find_first_of("ymdhns") != std::string::npos && lower != "fixed" && lower != "standard" &&
                      lower != "percent" && lower != "general number";
    DateParts p;
    if (dateFormat && sqlite3_value_type(argv[0]) == SQLITE_TEXT && ParseDate(Text(argv[0]), p)) {
        ResultText(ctx, FormatDate(p, fmt));
        return;
    }
    int t = sqlite3_value_type(argv[0]);
    // Text with a number format is read as a number first: "12.5" with "0.00" gives "12.50".
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT || (!fmt.empty() && !dateFormat)) {
        ResultText(ctx, FormatNumber(NumberOf(argv[0]), fmt));
        return;
    }
    // Text without a format, or with a date format it cannot be read for, comes back unchanged.
    ResultText(ctx, Text(argv[0]));
}

// A whole number as an integer; beyond the 64-bit whole numbers it stays a
// double, as Int and Fix keep their type.
void ResultWhole(sqlite3_context* ctx, double d) {
    long long n;
    if (ToInt64(d, n)) sqlite3_result_int64(ctx, n);
    else sqlite3_result_double(ctx, d);
}
void FnInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    // Int goes down and Fix towards zero: -2.5 gives -3 here and -2 there.
    ResultWhole(ctx, std::floor(NumberOf(argv[0])));
}
void FnFix(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    ResultWhole(ctx, std::trunc(NumberOf(argv[0])));
}
void FnSgn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = NumberOf(argv[0]);
    sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}
void FnSpace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    long long n = sqlite3_value_int64(argv[0]);
    if (n < 0) n = 0;
    // Checked before the string is built, so that a huge count fails without allocating its
    // memory. A Null count reads as 0 and gives an empty text.
    if (!FitsLength(ctx, n)) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    ResultText(ctx, std::string(static_cast<size_t>(n), ' '));
}
void FnString(sqlite3_context* ctx, int, sqlite3_value** argv) {
    long long n = sqlite3_value_int64(argv[0]);
    std::u32string c = Decode(Text(argv[1]));
    if (n <= 0 || c.empty()) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    // Only the first character is repeated, whole, in its one to four bytes: 3 times "ab" gives
    // "aaa".
    std::string one = Encode(c.substr(0, 1));
    // The first test keeps the product in the second from overflowing: 2^40 times 4 bytes fits
    // easily in 64 bits.
    if (n > (1LL << 40) || !FitsLength(ctx, n * static_cast<long long>(one.size()))) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    std::string r;
    r.reserve(static_cast<size_t>(n) * one.size());
    for (long long i = 0; i < n; ++i) r += one;
    ResultText(ctx, r);
}
void FnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        sqlite3_result_int(ctx, -1);
        return;
    }
    if (t == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const char* s = Text(argv[0]);
    char* end = nullptr;
    // JetVal takes the number a text begins with; here nothing but spaces may follow it, so "12 "
    // gives -1 and "12abc" gives 0.
    std::strtod(s, &end);
    while (end && (*end == ' ')) ++end;
    sqlite3_result_int(ctx, end && end != s && *end == 0 ? -1 : 0);
}
void FnStrComp(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    bool binary = argc > 2 && sqlite3_value_int(argv[2]) == 0;
    std::u32string a = binary ? Decode(Text(argv[0])) : Folded(Text(argv[0]));
    std::u32string b = binary ? Decode(Text(argv[1])) : Folded(Text(argv[1]));
    // The order is that of the character codes, after folding unless the third argument is 0. The
    // sign alone is returned, since the size of compare's result has no fixed meaning.
    int c = a.compare(b);
    sqlite3_result_int(ctx, c < 0 ? -1 : c > 0 ? 1 : 0);
}
void FnAsc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A Null decodes to an empty text and so ends in the same error. The result is the Unicode
    // code of the first character: 233 for "é".
    std::u32string s = Decode(Text(argv[0]));
    if (s.empty()) {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<long long>(s[0]));
}
void FnChr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    long long code = sqlite3_value_int64(argv[0]);
    // Codes that are no characters are refused here, as Encode would turn them into the
    // replacement character without an error.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ResultInvalidCall(ctx);
        return;
    }
    ResultText(ctx, Encode(std::u32string(1, static_cast<char32_t>(code))));
}

// Jet's LIKE: "%" any text, "_" one character, "[abc]", "[a-z]" and
// "[!abc]" classes ("[[]" is a "["), without regard to case.
bool LikeMatch(const std::u32string& p, size_t pi, const std::u32string& s, size_t si, char32_t escape) {
    // Walks both texts together from pi and si. Only a "%" needs several tries, and those recurse;
    // the other elements use up one character of the text or fail.
    while (pi < p.size()) {
        char32_t c = p[pi];
        // The character after the escape is compared as itself. An escape at the very end of the
        // pattern has nothing to protect and is treated like any other character.
        if (escape && c == escape && pi + 1 < p.size()) {
            if (si >= s.size() || Fold(s[si]) != Fold(p[pi + 1])) return false;
            pi += 2;
            ++si;
            continue;
        }
        // A run of wildcards counts as one, since each further one would add another level of
        // tries for the same result. At the end of the pattern it takes all the remaining text.
        if (c == '%' || c == '*') {
            while (pi < p.size() && (p[pi] == '%' || p[pi] == '*')) ++pi;
            if (pi == p.size()) return true;
            // A plain character next matches only where the text holds it.
            const char32_t next = p[pi];
            const bool plain = next != '_' && next != '?' && next != '[' && !(escape && next == escape);
            for (size_t k = si; k <= s.size(); ++k) {
                if (plain && (k == s.size() || Fold(s[k]) != Fold(next))) continue;
                if (LikeMatch(p, pi, s, k, escape)) return true;
            }
            return false;
        }
        if (si >= s.size()) return false;
        if (c == '_' || c == '?') {
            ++pi;
            ++si;
            continue;
        }
        if (c == '[') {
            // The search starts one character late, so a "]" right after the "[" is a member:
            // "[]]" matches "]". Without a closing bracket the "[" is compared as a plain
            // character further down.
            size_t close = p.find(']', pi + 2);
            if (close != std::u32string::npos) {
                size_t k = pi + 1;
                bool negate = p[k] == '!';
                if (negate) ++k;
                bool hit = false;
                char32_t ch = Fold(s[si]);
                for (; k < close; ++k) {
                    // A range needs an end before the closing bracket, so the "-" in "[a-]" is a
                    // member like any other. Both ends are folded, so "[A-C]" equals "[a-c]".
                    if (k + 2 < close && p[k + 1] == '-') {
                        if (ch >= Fold(p[k]) && ch <= Fold(p[k + 2])) hit = true;
                        k += 2;
                    } else if (Fold(p[k]) == ch) {
                        hit = true;
                    }
                }
                // Fails for a member of a negated class and for a stranger to a plain one.
                if (hit == negate) return false;
                pi = close + 1;
                ++si;
                continue;
            }
        }
        if (Fold(c) != Fold(s[si])) return false;
        ++pi;
        ++si;
    }
    // Text left over means no match: "an" does not match "banana", while "%na" does once the try
    // at index 4 reaches the end.
    return si == s.size();
}

// "*" and "?" are literal in ANSI patterns unless they are the only wildcards.
void MakeWildcardsLiteral(std::u32string& s) {
    for (char32_t& c : s)
        if (c == '*') c = 0xFFFF0;
        else if (c == '?') c = 0xFFFF1;
}

// A pattern decoded once, with its plain form when it has one: ASCII text
// with "%" at neither, either or both ends only.
struct LikePattern {
    std::u32string text;  // wildcards made literal as MakeWildcardsLiteral makes them
    char32_t escape = 0;  // the escape the plain form was read with
    // When false the needle may hold just the part read so far and must not be used; LikeMatch on
    // text decides then.
    bool plain = false;
    bool anyBefore = false, anyAfter = false;
    std::string needle;  // folded
};

// Expects the pattern before MakeWildcardsLiteral. "%Smith%" gives the needle "smith" with both
// ends open; "a%b", "a_" and "[a]" return early and leave plain false.
void ReadPlainForm(const std::u32string& decoded, char32_t escape, LikePattern& pattern) {
    pattern.escape = escape;
    pattern.plain = false;
    pattern.needle.clear();
    pattern.anyBefore = pattern.anyAfter = false;
    // With "%" as the escape it is no simple wildcard any more, so LikeMatch has to sort it out.
    if (escape == '%') return;
    size_t i = 0;
    for (; i < decoded.size() && decoded[i] == '%'; ++i) pattern.anyBefore = true;
    for (; i < decoded.size(); ++i) {
        char32_t c = decoded[i];
        // "*" and "?" are literal here and never the escape (LikeMatch sees them made literal).
        if (escape && c == escape && c != '*' && c != '?' && i + 1 < decoded.size()) c = decoded[++i];
        else if (c == '%') break;
        else if (c == '_' || c == '[') return;
        // FoldedAt compares single ASCII bytes, so a character from 0x80 up cannot be part of the
        // needle.
        if (c == 0 || c >= 0x80) return;
        pattern.needle += static_cast<char>(Fold(c));
    }
    for (; i < decoded.size(); ++i) {
        // A character after the closing "%" means a wildcard in the middle.
        if (decoded[i] != '%') return;
        pattern.anyAfter = true;
    }
    pattern.plain = true;
}

// Each character of the text is decoded as one character of its own length,
// ASCII only from ASCII bytes; false for text DecodeInto could read otherwise.
bool IsPlainUtf8(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        size_t extra = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because DecodeInto would make ASCII of them: C1 81 reads as "A",
        // which a search on the bytes would miss. Bytes from F0 up also go the way through
        // LikeMatch.
        if (b >= 0xC2 && b <= 0xDF) extra = 1;
        else if (b >= 0xE0 && b <= 0xEF) extra = 2;
        else return false;
        // The whole sequence must lie inside the value before its further bytes are read.
        if (i + extra >= n) return false;
        // The three-byte form of the same case: E0 81 81 would also decode to "A".
        if (b == 0xE0 && p[i + 1] < 0xA0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The needle is folded ASCII: a byte from 0x80 up matches none of it, as its character would not.
bool FoldedAt(const unsigned char* value, const std::string& needle) {
    // Reads as many bytes as the needle has, so the caller must know that many are there;
    // PlainMatch sees to it.
    for (size_t k = 0; k < needle.size(); ++k) {
        const unsigned char b = value[k];
        if (static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b) != needle[k]) return false;
    }
    return true;
}

// The plain pattern on the value's bytes: the match LikeMatch finds on its characters.
bool PlainMatch(const LikePattern& pattern, const unsigned char* value, size_t n) {
    const std::string& needle = pattern.needle;
    const size_t m = needle.size();
    // Also keeps n - m below from wrapping around.
    if (m > n) return false;
    if (!pattern.anyBefore && !pattern.anyAfter) return m == n && FoldedAt(value, needle);
    if (!pattern.anyBefore) return FoldedAt(value, needle);
    if (!pattern.anyAfter) return FoldedAt(value + (n - m), needle);
    // Open at both ends: "%mit%" finds "Smith" at k = 1. The last place tried is the one where the
    // needle just fits.
    for (size_t k = 0; k + m <= n; ++k)
        if (FoldedAt(value + k, needle)) return true;
    return false;
}

void DeletePattern(void* pattern) { delete static_cast<LikePattern*>(pattern); }

// The pattern is decoded once while the statement's pattern stays the same
// (SQLite keeps it as the argument's auxiliary data); each value is decoded
// into the thread's own buffer, unless a plain pattern can be matched on the
// value's bytes.
void FnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite turns "text LIKE pattern ESCAPE e" into like(pattern, text, e), so the pattern is the
    // first argument. Registered under this name, the function takes the place of the built-in
    // LIKE on the connection.
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // One pair for each thread, kept between calls so that a scan over many rows does not allocate
    // for each value.
    thread_local std::u32string value, escapeText;
    char32_t escape = 0;
    if (argc > 2 && !IsNull(argv[2])) {
        DecodeInto(Text(argv[2]), escapeText);
        if (escapeText.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    // Owns a new pattern until SQLite takes it over, so an exception on the way does not leak it.
    std::unique_ptr<LikePattern> made;
    // Null on the first row, and again whenever SQLite has dropped the data, as it does for a
    // pattern that is not constant in the statement.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        made = std::make_unique<LikePattern>();
        made->text = Decode(Text(argv[0]));
        // Before the wildcards are made literal, because the plain form needs the real "*" and "?"
        // for its needle.
        ReadPlainForm(made->text, escape, *made);
        MakeWildcardsLiteral(made->text);
        pattern = made.get();
    } else if (pattern->escape != escape) {
        // The escape may differ from row to row while the pattern stays. The needle was read with
        // another one and no longer holds; the decoded text does not depend on it and still serves
        // LikeMatch.
        pattern->plain = false;
    }
    const unsigned char* bytes = sqlite3_value_text(argv[1]);
    // Asked after the text: the length is that of the UTF-8 form, which the call above may first
    // have to produce.
    const size_t length = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
    if (pattern->plain && IsPlainUtf8(bytes, length)) {
        sqlite3_result_int(ctx, PlainMatch(*pattern, bytes, length) ? 1 : 0);
    } else {
        DecodeInto(reinterpret_cast<const char*>(bytes), value);
        MakeWildcardsLiteral(value);
        sqlite3_result_int(ctx, LikeMatch(pattern->text, 0, value, 0, escape) ? 1 : 0);
        // A long value would otherwise keep its memory for the life of the thread; 65536
        // characters are 256 KB.
        if (value.capacity() > 65536) std::u32string().swap(value);
    }
    // Last: SQLite may delete it before the call returns.
    if (made) sqlite3_set_auxdata(ctx, 0, made.release(), DeletePattern);
}

// "&": a Null operand counts as an empty text; Null only when all are Null.
void FnCat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (IsNull(argv[i])) continue;
        // An empty text counts as a value too, so "" with a Null gives "" and not Null.
        any = true;
        const char* t = Text(argv[i]);
        if (t) out += t;
    }
    if (!any) sqlite3_result_null(ctx);
    else ResultText(ctx, out);
}

// A function of the table: no C++ exception may leave it into SQLite.
template <void (*F)(sqlite3_context*, int, sqlite3_value**)>
void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite is C and calls this through a pointer, so an exception cannot pass through its
    // frames. The function is a template argument, not a parameter, so each instance has the plain
    // signature SQLite expects.
    try {
        F(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::length_error&) {
        // Thrown by a string asked to grow beyond its largest size.
        sqlite3_result_error_toobig(ctx);
    } catch (...) {
        sqlite3_result_error(ctx, "Jet function failed", -1);
    }
}

struct Fn {
    const char* name;
    // -1 accepts any number of arguments. SQLite selects by name and count, so a function with
    // optional arguments has a row for each count, and other counts fail when the statement is
    // prepared.
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // True lets SQLite reuse a result for the same arguments and accept the function in an index;
    // the functions that read the clock must have false.
    bool deterministic;
};

// New rows should take their function through Guarded, as these do. Several names share one
// function where their results are the same here, such as jet_csng and jet_cdbl.
const Fn kFunctions[] = {
    {"jet_nz", 1, Guarded<FnNz>, true},
    {"jet_nz", 2, Guarded<FnNz>, true},
    {"jet_iif", 3, Guarded<FnIif>, true},
    {"jet_isnull", 1, Guarded<FnIsNull>, true},
    {"jet_mid", 2, Guarded<FnMid>, true},
    {"jet_mid", 3, Guarded<FnMid>, true},
    {"jet_left", 2, Guarded<FnLeft>, true},
    {"jet_right", 2, Guarded<FnRight>, true},
    {"jet_len", 1, Guarded<FnLen>, true},
    {"jet_val", 1, Guarded<FnVal>, true},
    {"jet_ucase", 1, Guarded<FnUCase>, true},
    {"jet_lcase", 1, Guarded<FnLCase>, true},
    {"jet_instr", 2, Guarded<FnInStr>, true},
    {"jet_instr", 3, Guarded<FnInStr>, true},
    {"jet_instr", 4, Guarded<FnInStr>, true},
    {"jet_instrrev", 2, Guarded<FnInStrRev>, true},
    {"jet_clng", 1, Guarded<FnCLng>, true},
    {"jet_cint", 1, Guarded<FnCLng>, true},
    {"jet_cdbl", 1, Guarded<FnCDbl>, true},
    {"jet_csng", 1, Guarded<FnCDbl>, true},
    {"jet_cstr", 1, Guarded<FnCStr>, true},
    {"jet_cbool", 1, Guarded<FnCBool>, true},
    {"jet_now", 0, Guarded<FnNow>, false},
    {"jet_date", 0, Guarded<FnDate>, false},
    {"jet_time", 0, Guarded<FnTime>, false},
    {"jet_cdate", 1, Guarded<FnCDate>, true},
    {"jet_datevalue", 1, Guarded<FnCDate>, true},
    {"jet_year", 1, Guarded<FnYear>, true},
    {"jet_month", 1, Guarded<FnMonth>, true},
    {"jet_day", 1, Guarded<FnDay>, true},
    {"jet_hour", 1, Guarded<FnHour>, true},
    {"jet_minute", 1, Guarded<FnMinute>, true},
    {"jet_second", 1, Guarded<FnSecond>, true},
    {"jet_weekday", 1, Guarded<FnWeekday>, true},
    {"jet_dateadd", 3, Guarded<FnDateAdd>, true},
    {"jet_datediff", 3, Guarded<FnDateDiff>, true},
    {"jet_datediff", 4, Guarded<FnDateDiff>, true},
    {"jet_datepart", 2, Guarded<FnDatePart>, true},
    {"jet_format", 1, Guarded<FnFormat>, true},
    {"jet_format", 2, Guarded<FnFormat>, true},
    {"jet_int", 1, Guarded<FnInt>, true},
    {"jet_fix", 1, Guarded<FnFix>, true},
    {"jet_sgn", 1, Guarded<FnSgn>, true},
    {"jet_space", 1, Guarded<FnSpace>, true},
    {"jet_string", 2, Guarded<FnString>, true},
    {"jet_isnumeric", 1, Guarded<FnIsNumeric>, true},
    {"jet_strcomp", 2, Guarded<FnStrComp>, true},
    {"jet_strcomp", 3, Guarded<FnStrComp>, true},
    {"jet_cat", -1, Guarded<FnCat>, true},
    {"jet_asc", 1, Guarded<FnAsc>, true},
    {"jet_chr", 1, Guarded<FnChr>, true},
    {"like", 2, Guarded<FnLike>, true},
    {"like", 3, Guarded<FnLike>, true},
};

}  // namespace

int RegisterJetFunctions(sqlite3* db) {
    // Works on one connection, so each new connection needs its own call before its SQL can use
    // the names.
    for (const Fn& f : kFunctions) {
        int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The last two pointers belong to aggregates and stay null, as these are all scalar
        // functions.
        int rc = sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
        // Stops at the first failure and returns its code; the functions registered before it
        // remain on the connection.
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}
