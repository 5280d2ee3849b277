// Conversions of order-file values into the stored forms: dates, amounts,
// quoted texts, quotes before commas, and the scrambling of customer fields.
#include "import/OrderValueConversions.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/ErrorReport.h"
#include "platform/ClassicNumbers.h"

namespace {
const char kMonthNames[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

bool IsDigitOrDot(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The month number ("%02d") of a name found in the month-name text, else the text.
CString MonthNumber(const CString& token) {
    CString upper(token);
    upper.MakeUpper();
    if (upper.IsEmpty()) return token;
    int at = CString(kMonthNames).Find(upper);
    if (at < 0) return token;
    const int month = at / 3 + 1;
    const char number[] = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '\0'};
    return CString(number);
}

// Right-aligned in width characters, padded with "0".
CString PadZero(const CString& text, int width) {
    CString padded(text);
    while (padded.GetLength() < width) padded = "0" + padded;
    return padded;
}

bool IsZeroText(const CString& text) { return text == "0" || text == "00"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The stored form of year, month, day, hour and minute; empty for the texts
// that mean no date (year "0" or "2000", or both month and day zero).
CString StoredDate(const CString& year, const CString& month, const CString& day, const CString& hour,
                   const CString& minute) {
    if (year == "0" || year == "2000" || (IsZeroText(month) && IsZeroText(day))) return CString();
    CString result = PadZero(year, 4);
    result += "/";
    result += PadZero(month, 2);
    result += "/";
    result += PadZero(day, 2);
    result += " ";
    result += hour.IsEmpty() ? CString("12") : hour;
    result += ":";
    result += minute.IsEmpty() ? CString("00") : minute;
    return result;
}

// A date whose first part is four digits, whatever the layout: year, month
// (a number or a month name) and day, each after the same separator, then
// an optional time after a blank or "T". False when the text is not one.
bool ReadYearFirstDate(const CString& input, CString& stored) {
    const std::string s = input.GetString();
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos || i + 5 > s.size()) return false;
    for (size_t k = i; k < i + 4; ++k)
        if (!IsDigit(s[k])) return false;
    const char sep = s[i + 4];
    if (IsDigit(sep) || !std::strchr("/-. :", sep)) return false;
    const CString year(s.substr(i, 4).c_str());
    size_t p = i + 5;
    const size_t monthEnd = s.find(sep, p);
    if (monthEnd == std::string::npos) return false;
    CString month(s.substr(p, monthEnd - p).c_str());
    month.Trim();
    p = monthEnd + 1;
    size_t dayEnd = p;
    while (dayEnd < s.size() && IsDigit(s[dayEnd])) ++dayEnd;
    const CString day(s.substr(p, dayEnd - p).c_str());
    if (month.IsEmpty() || day.IsEmpty()) return false;
    if (!IsDigit(month[0])) month = MonthNumber(month.Left(3));
    // The time: hours and minutes as digits, each written with two.
    CString hour, minute;
    p = dayEnd;
    while (p < s.size() && (s[p] == ' ' || s[p] == 'T' || (s[p] == sep && sep != ' '))) ++p;
    size_t hourEnd = p;
    while (hourEnd < s.size() && IsDigit(s[hourEnd])) ++hourEnd;
    if (hourEnd > p && hourEnd < s.size() && s[hourEnd] == ':') {
        size_t minuteEnd = hourEnd + 1;
        while (minuteEnd < s.size() && IsDigit(s[minuteEnd])) ++minuteEnd;
        if (minuteEnd > hourEnd + 1) {
            hour = PadZero(CString(s.substr(p, hourEnd - p).c_str()), 2);
            minute = PadZero(CString(s.substr(hourEnd + 1, minuteEnd - hourEnd - 1).c_str()), 2);
        }
    }
    stored = StoredDate(year, month, day, hour, minute);
    return true;
}
}  // namespace

CString COrderValueConversions::ParseDate(const CString& input, long code) {
    CString text(input);
    if (code == 14) {
        int comma = text.Find(',');
        if (comma >= 0) {
            text = text.Mid(comma + 1);
            text.TrimLeft();
        }
    }
    if (code == 8 || text.IsEmpty()) return input;
    // A four-digit first part is the year in every layout.
    CString yearFirst;
    if (ReadYearFirstDate(text, yearFirst)) return yearFirst;

    char sep = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsDigitOrDot(text[i])) {
            sep = text[i];
            break;
        }
    const bool monthFirst = code == 0 && !IsDigitOrDot(text[0]);
    if (monthFirst) sep = text.GetLength() <= 3 ? ' ' : text[3];
    if (code == 6 || code == 13) sep = ' ';
    if (code == 25) text += " ";
    if (sep == 0) return input;
    if (code == 0 || code == 2 || code == 10 || code == 13) text += CString(sep, 1);
    if (code == 1 || code == 3 || code == 5) text += ":";

    CString year, month, day, hour, minute;
    bool weekdaySkipped = false;
    int number = 0;
    CString token;
    const bool hasT = text.Find('T') >= 0;
    for (int i = 0; i < text.GetLength() && number <= 5; ++i) {
        const char c = text[i];
        if (c != sep) {
            token.AppendChar(c);
            continue;
        }
        token.Trim();
        const char usedSep = sep;
        switch (number) {
        case 0:
            if (code == 2 || code == 4 || code == 7) {
                year = token;
            } else if (monthFirst || code == 13 || code == 25) {
                if (code != 25) {
                    if (token.GetLength() > 3) token = token.Left(3);
                    month = MonthNumber(token);
                    if (sep != '-') sep = ',';
                } else {
                    month = token;
                }
            } else if (code == 6 && !weekdaySkipped) {
                weekdaySkipped = true;
                token.Empty();
                continue;  // the next token is token 0 again
            } else {
                day = PadZero(token, 2);
                if (code == 26) {
                    i += 2;
                    sep = ' ';
                }
            }
            break;
        case 1:
            if (monthFirst || code == 13 || code == 25) {
                day = token;
                if (usedSep == ',' && i + 1 < text.GetLength()) ++i;
                if (sep != '-') sep = ' ';
            } else if (code == 0 || code == 1 || code == 6 || code == 14 || code == 26) {
                month = MonthNumber(token);
                if (code == 1) sep = ' ';
            } else if (code == 3 || code == 5 || code == 7 || code == 9 || code == 12) {
                month = token;
                sep = ' ';
            } else if (code == 2) {
                month = token;
                sep = hasT ? 'T' : ' ';
            } else {
                month = token;
            }
            break;
        case 2:
            if (code == 2 || code == 4 || code == 7) {
                day = token;
                if (code == 2 || code == 7) sep = ':';
            } else {
                year = token;
                if (year.GetLength() == 2) year = (atoi(year) < 50 ? "20" : "19") + year;
                if (code == 0 || code == 1 || code == 3 || code == 5 || code == 6 || code == 9 || code == 12 ||
                    code == 14 || code == 26)
                    sep = ':';
            }
            break;
        case 3: hour = token; break;
        case 4:
            minute = token;
            if (code == 0 || code == 2) sep = '-';
            if (code == 1 || code == 9 || code == 14 || code == 26) sep = ' ';
            break;
        default: break;
        }
        ++number;
        token.Empty();
    }
    return StoredDate(year, month, day, hour, minute);
}

double COrderValueConversions::ParseAmount(const CString& text) {
    double value = AtofClassic(text);
    return value >= 0 ? value + 0.000001 : value - 0.000001;
}

double COrderValueConversions::RoundMoney(double value) { return AtofClassic(FormatClassic("%.02f", value)); }

long COrderValueConversions::RoundNearest(double value) { return static_cast<long>(std::floor(value + 0.501)); }

CString COrderValueConversions::StripQuotes(const CString& text) {
    CString stripped(text);
    StripQuotesInPlace(stripped);
    return stripped;
}

void COrderValueConversions::StripQuotesInPlace(CString& text) {
    std::string& s = text.str();
    if (s.empty() || s[0] != '"') return;
    if (s.size() >= 2 && s.back() == '"') s.pop_back();
    s.erase(0, 1);
}

CString COrderValueConversions::EscapeQuoteBeforeComma(const CString& text, bool enabled) {
    if (!enabled) return text;
    // Character 147 of the Windows code page.
    static const char kOpeningQuote[] = "\xE2\x80\x9C";
    CString result;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (text[i] == '"' && i > 0 && i < n - 2 && text[i + 1] == ',' && text[i + 2] != '"') result += kOpeningQuote;
        else result += CString(text[i], 1);
    }
    return result;
}

void COrderValueConversions::EncryptField(CString& text) {
    static const char kLower[] = "qmzwxnecrvbtyuliaopskdjfhgplmoknijbuhvygctfxrdzesw";
    static const char kUpper[] = "KQWMZNXBECVRTYULIOPASDFGHJQAZXSWEDCVFRTGBNHYUJMKIL";
    static const char kDigits[] = "73915082644826051937590134867202468135799753186420";
    static_assert(sizeof(kLower) == 51 && sizeof(kUpper) == 51 && sizeof(kDigits) == 51);
    std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const size_t shift = (i * 7 + 3) % 50;
        if (c >= 'a' && c <= 'z') s[i] = kLower[(static_cast<size_t>(c - 'a') + shift) % 50];
        else if (c >= 'A' && c <= 'Z') s[i] = kUpper[(static_cast<size_t>(c - 'A') + shift) % 50];
        else if (c >= '0' && c <= '9') s[i] = kDigits[(static_cast<size_t>(c - '0') * 5 + shift) % 50];
    }
}
