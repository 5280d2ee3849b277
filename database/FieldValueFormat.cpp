// The display text of stored field values, and stored dates and amounts read
// back as numbers.
#include "database/FieldValueFormat.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/CourierLists.h"
#include "database/FieldValueTexts.h"
#include "database/OrderStatusTexts.h"
#include "database/PaymentMethodNames.h"
#include "database/ViewField.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"

namespace {

// Month names are the program's own, whatever the locale.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The parts of a stored date, read by position from the text padded with
// blanks; the time only when the text is longer than 10 characters.
struct StoredDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// atoi of the count characters from start (blanks past the end).
int LeadingIntAt(const char* text, int length, int start, int count) {
    auto at = [&](int k) { return start + k < length ? text[start + k] : ' '; };
    int i = 0;
    while (i < count && std::isspace(static_cast<unsigned char>(at(i)))) ++i;
    bool negative = false;
    if (i < count && (at(i) == '+' || at(i) == '-')) negative = at(i++) == '-';
    int value = 0;
    for (; i < count && at(i) >= '0' && at(i) <= '9'; ++i) value = value * 10 + (at(i) - '0');
    return negative ? -value : value;
}

bool Digits(const char* text, int start) {
    return text[start] >= '0' && text[start] <= '9' && text[start + 1] >= '0' && text[start + 1] <= '9';
}

StoredDate ReadStoredDate(const CString& stored) {
    const char* text = stored.GetString();
    int length = stored.GetLength();
    StoredDate date;
    // The usual form, "2019/05/21" or "2019/05/21 14:30...", read straight from its digits.
    const bool time = length >= 16 && Digits(text, 11) && Digits(text, 14);
    if ((length == 10 || time) && Digits(text, 0) && Digits(text, 2) && Digits(text, 5) && Digits(text, 8)) {
        auto two = [text](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
        date.year = two(0) * 100 + two(2);
        date.month = two(5);
        date.day = two(8);
        if (time) {
            date.hour = two(11);
            date.minute = two(14);
        }
        return date;
    }
    date.year = LeadingIntAt(text, length, 0, 4);
    date.month = LeadingIntAt(text, length, 5, 2);
    date.day = LeadingIntAt(text, length, 8, 2);
    if (length > 10) {
        date.hour = LeadingIntAt(text, length, 11, 2);
        date.minute = LeadingIntAt(text, length, 14, 2);
    }
    return date;
}

// The first day of the month as a date value; false for no such month. The
// months met last are kept, as a list's dates come from few months.
bool FirstOfMonth(int year, int month, double& value) {
    struct Month {
        int year = 0, month = 0;
        bool valid = false;  // the year 0 month 0 each entry starts as is no month
        double value = 0;
    };
    thread_local Month months[64];
    Month& m = months[static_cast<unsigned>(year * 12 + month) % 64];
    if (m.year != year || m.month != month) {
        const COleDateTime first(year, month, 1, 0, 0, 0);
        m = {year, month, first.GetStatus() == COleDateTime::valid, first.m_dt};
    }
    value = m.value;
    return m.valid;
}

// Days since 30 December 1899 with the time as fraction; a day or time
// beyond its range runs on into the next month or day, as a local time
// built from the parts does.
double DateValue(const StoredDate& date) {
    double firstOfMonth = 0;
    if (!FirstOfMonth(date.year, date.month, firstOfMonth)) return 0;
    long long minutes = (static_cast<long long>(date.day) - 1) * 1440 + date.hour * 60LL + date.minute;
    long long wholeDays = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    double days = firstOfMonth + static_cast<double>(wholeDays);
    double fraction = static_cast<double>(minutes - wholeDays * 1440) / 1440.0;
    // Before the epoch the time is a positive fraction of a negative day.
    return days >= 0 ? days + fraction : days - fraction;
}

// printf's "%.*f" in the "C" locale, without printf.
CString FixedDecimals(double value, int decimals) {
    if (decimals < 0) return FormatClassic("%.*f", decimals, value);
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return FormatClassic("%.*f", decimals, value);
    return CString(text, static_cast<int>(end - text));
}

// FixedDecimals appended to out.
void AppendFixedDecimals(CString& out, double value, int decimals) {
    if (decimals < 0) return void(out += FormatClassic("%.*f", decimals, value));
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) out += FormatClassic("%.*f", decimals, value);
    else out.str().append(text, static_cast<size_t>(end - text));
}

// Appends a plain decimal text ("12", "-3.5") with its fraction padded to
// decimals, when that is what printing its value with them gives: at most
// decimals fraction digits and a whole part short enough that the value lies
// far nearer to the text than to the next rounding step. False (out as it
// was) for other texts.
bool AppendPlainFixed(CString& out, const CString& value, int decimals) {
    if (decimals < 0 || decimals > 4) return false;
    const char* p = value.GetString();
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* whole = p;
    while (*p >= '0' && *p <= '9') ++p;
    int wholeDigits = static_cast<int>(p - whole);
    if (wholeDigits == 0) return false;
    const char* fraction = nullptr;
    int fractionDigits = 0;
    if (*p == '.') {
        fraction = ++p;
        while (*p >= '0' && *p <= '9') ++p;
        fractionDigits = static_cast<int>(p - fraction);
        if (fractionDigits == 0) return false;
    }
    if (*p || fractionDigits > decimals) return false;
    while (wholeDigits > 1 && *whole == '0') ++whole, --wholeDigits;
    if (wholeDigits > 13 - decimals) return false;
    std::string& text = out.str();
    if (negative) text += '-';
    text.append(whole, static_cast<size_t>(wholeDigits));
    if (decimals == 0) return true;
    text += '.';
    if (fraction) text.append(fraction, static_cast<size_t>(fractionDigits));
    text.append(static_cast<size_t>(decimals - fractionDigits), '0');
    return true;
}

// Appends number as at least two digits.
char* TwoDigits(char* out, int number) {
    if (number < 10) *out++ = '0';
    return std::to_chars(out, out + 12, number).ptr;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// FormatDateForDisplay into out.
void DateForDisplayInto(CString& out, const CString& stored, int withTime) {
    if (stored.IsEmpty()) return out.Empty();
    StoredDate date = ReadStoredDate(stored);
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.year <= 1900)
        return void(out = stored);
    int year = date.year, month = date.month, day = date.day, hour = date.hour, minute = date.minute;
    if (day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        COleDateTime shown(DateValue(date));
        year = shown.GetYear();
        month = shown.GetMonth();
        day = shown.GetDay();
        hour = shown.GetHour();
        minute = shown.GetMinute();
        if (year < 0 || month < 1) return void(out = stored);
    }
    bool monthFirst = GetDataCountryCode() == 1;
    bool timeShown = (date.hour != 0 || date.minute != 0) && withTime == 1;
    // "21 May 2019" or "May 21 2019", then " 14:30".
    char text[64];
    char* at = text;
    auto monthName = [&at](int m) {
        std::memcpy(at, kMonths[m - 1], 3);
        at += 3;
    };
    if (monthFirst) {
        monthName(month);
        *at++ = ' ';
        at = TwoDigits(at, day);
    } else {
        at = TwoDigits(at, day);
        *at++ = ' ';
        monthName(month);
    }
    *at++ = ' ';
    at = std::to_chars(at, at + 12, year).ptr;
    if (timeShown) {
        *at++ = ' ';
        at = TwoDigits(at, hour);
        *at++ = ':';
        at = TwoDigits(at, minute);
    }
    out.str().assign(text, static_cast<size_t>(at - text));
}

}  // namespace

CString FormatDateForDisplay(const CString& stored, int withTime) {
    CString shown;
    DateForDisplayInto(shown, stored, withTime);
    return shown;
}

double ParseStoredDate(const CString& stored) {
    if (stored.IsEmpty()) return 0;
    return DateValue(ReadStoredDate(stored));
}

double DivideBy100Rounded(const CString& number, int decimals) {
    // Printed with the decimals and read back, as the amount is shown.
    return AtofClassic(FixedDecimals(AtofClassic(number) * 0.01, decimals));
}

void FormatFieldValueInto(CString& result, const CString& value, const CViewField& field, int decimals,
                          const CString& prefix) {
    switch (field.m_nFilterType) {
    case 2: DateForDisplayInto(result, value, 1); break;
    case 4: result = GetPaymentStatusText(value, TRUE); break;
    case 5: result = GetShippedStatusText(value); break;
    case 8:
    case 9: result = GetPrintedStatusText(value); break;
    case 10:
        // The caller's prefix is kept for the columns after this one.
        result.Empty();
        if (!AppendPlainFixed(result, value, decimals)) result = FixedDecimals(AtofClassic(value), decimals);
        break;
    case 11: result = GetYesNoText(value); break;
    case 12: result = LookupValueText(value); break;
    case 13: {
        int slash = value.Find('/');
        if (slash >= 0 && slash != value.GetLength() - 1) result = value.Mid(slash + 1) + "/" + value.Left(slash);
        else result = value;
        break;
    }
    case 14:
        result.Empty();
        if (!AppendPlainFixed(result, value, 2)) result = FixedDecimals(AtofClassic(value), 2);
        break;
    case 15:
        result = prefix;
        if (!AppendPlainFixed(result, value, 2)) AppendFixedDecimals(result, AtofClassic(value), 2);
        break;
    case 16: result = GetSellingPlatformText(value); break;
    case 17: result = GetReleaseStatusText(value); break;
    case 18:
    case 19: result.Format("%d", atoi(value)); break;
    case 20:
        result.Empty();
        if (!AppendPlainFixed(result, value, 4)) result = FixedDecimals(AtofClassic(value), 4);
        break;
    case 21: result = GetOrderStatusText(value); break;
    case 24: {
        CString name = GetCourierNameAt(atoi(value));
        result = name.IsEmpty() ? value : name;
        break;
    }
    case 25: {
        CString name = GetCourierServiceText(atoi(value), -1);
        result = name.IsEmpty() ? value : name;
        break;
    }
    default: result = value; break;
    }
    if (result.GetLength() == 2 && result == "~~") result.Empty();
}

CString FormatFieldValue(const CString& value, const CViewField& field, int decimals, const CString& prefix) {
    CString result;
    FormatFieldValueInto(result, value, field, decimals, prefix);
    return result;
}
