// CTime, CTimeSpan, COleDateTime and the Win32 clock functions.
#pragma once

#include <ctime>

#include "platform/CString.h"

// Keeps moments and spans in two forms: CTime and CTimeSpan count whole seconds in a time_t, while
// COleDateTime and COleDateTimeSpan count days in a double. Subtracting two moments gives a span
// of the same family, and adding or subtracting a span gives a moment again. Calendar fields are
// not stored in the classes but worked out from the number on request. The OLE pair also carries a
// status beside the number, which arithmetic and comparison do not look at.
struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);
// Milliseconds in 32 bits, so the count wraps after about 49.7 days. An unsigned difference still
// holds across one wrap: from 0xFFFFFFF0 to 0x10 gives 0x20, or 32 ms.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(time_t seconds) : m_span(seconds) {}
    // The cast comes first so that the whole sum is done in time_t and not in int. 1 day 2:03:04
    // gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784 seconds.
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((static_cast<time_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}
    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONGLONG GetTotalSeconds() const { return m_span; }
    // The remainder after whole days: 93784 seconds are 26 total hours less 1 * 24, so 2. Division
    // truncates toward zero, so a negative span gives negative parts: -90000 seconds are -1 day
    // and -1 hour.
    int GetHours() const { return static_cast<int>(GetTotalHours() - GetDays() * 24); }
    int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - GetTotalHours() * 60); }
    int GetSeconds() const { return static_cast<int>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    time_t GetTimeSpan() const { return m_span; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    time_t m_span = 0;
};

// A moment in local time, to the second.
class CTime {
public:
    CTime() = default;
    CTime(time_t t) : m_time(t) {}
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& st, int dst = -1);
    static CTime GetCurrentTime();

    time_t GetTime() const { return m_time; }
    // struct tm counts years from 1900 and months from 0, hence the offsets here and in GetMonth.
    // Each getter converts m_time afresh through Local().
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday
    struct tm* GetLocalTm(struct tm* out) const;
    struct tm* GetGmtTm(struct tm* out) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;
    // strftime formats; "%c" gives the locale's date and time.
    CString Format(const char* fmt) const;
    CString FormatGmt(const char* fmt) const;

    // A span is plain seconds, so adding one day adds 86400 seconds; across a daylight saving
    // change the local hour can differ.
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    // Both CTime and CTimeSpan convert from a bare number, so "t - 60" is ambiguous and does not
    // compile; name the span type.
    CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
    CTime& operator+=(CTimeSpan s) {
        m_time += s.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan s) {
        m_time -= s.GetTimeSpan();
        return *this;
    }
    auto operator<=>(const CTime&) const = default;

private:
    struct tm Local() const;
    // Seconds since the epoch; a default CTime is therefore the epoch itself and not a separate
    // empty state.
    time_t m_time = 0;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };
    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    // The 60.0 and 24.0 keep the fractions: 1 day 12:30:00 gives 1 + 12.5 / 24, about 1.5208 days.
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0) {}
    double GetTotalDays() const { return m_span; }
    // The totals keep their fraction, unlike those of CTimeSpan: 1.5 days are 36.0 hours.
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 1440; }
    double GetTotalSeconds() const { return m_span * 86400; }
    // Days, hours, minutes and seconds of the span rounded to the second.
    LONG GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    // Assigns a whole new object, so the status goes back to valid as well.
    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
        *this = COleDateTimeSpan(days, hours, minutes, seconds);
    }
    DateTimeSpanStatus GetStatus() const { return m_status; }
    // Compares the days only and leaves m_status out. As this operator is not defaulted, the
    // compiler derives no equality from it, so operator== is written out.
    auto operator<=>(const COleDateTimeSpan& o) const { return m_span <=> o.m_span; }
    bool operator==(const COleDateTimeSpan& o) const { return m_span == o.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

// Days since 30 December 1899 as a double, as OLE dates are.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = -1 };
    COleDateTime() = default;
    COleDateTime(double dt) : m_dt(dt) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second) {
        SetDateTime(year, month, day, hour, minute, second);
    }
    COleDateTime(const CTime& t);
    COleDateTime(const SYSTEMTIME& st);
    static COleDateTime GetCurrentTime();

    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // Replaces the time as well: the result is midnight of that day.
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    // Day zero of the OLE count is used as the date, so the value is just the fraction of a day
    // (06:00 is 0.25) and any earlier date is lost.
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }
    void SetStatus(DateTimeStatus s) { m_status = s; }
    DateTimeStatus GetStatus() const { return m_status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;
    bool GetAsTm(struct tm& out) const;
    CString Format(const char* fmt) const;
    // Reads "yyyy-mm-dd[ hh:mm[:ss]]", "yyyy/mm/dd ..." and "dd/mm/yyyy ..." forms.
    bool ParseDateTime(const char* text);

    operator double() const { return m_dt; }
    // The result is built from the number alone and so starts with status valid, whereas += and -=
    // keep the status of the object they change.
    COleDateTime operator+(const COleDateTimeSpan& s) const { return COleDateTime(m_dt + s.m_span); }
    COleDateTime operator-(const COleDateTimeSpan& s) const { return COleDateTime(m_dt - s.m_span); }
    COleDateTimeSpan operator-(const COleDateTime& o) const { return COleDateTimeSpan(m_dt - o.m_dt); }
    COleDateTime& operator+=(const COleDateTimeSpan& s) {
        m_dt += s.m_span;
        return *this;
    }
    COleDateTime& operator-=(const COleDateTimeSpan& s) {
        m_dt -= s.m_span;
        return *this;
    }
    // Exact comparison of doubles: two moments reached by different sums can differ in the last
    // bits and then are not equal.
    bool operator==(const COleDateTime& o) const { return m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return m_dt != o.m_dt; }
    bool operator<(const COleDateTime& o) const { return m_dt < o.m_dt; }
    bool operator>(const COleDateTime& o) const { return m_dt > o.m_dt; }
    bool operator<=(const COleDateTime& o) const { return m_dt <= o.m_dt; }
    bool operator>=(const COleDateTime& o) const { return m_dt >= o.m_dt; }

    double m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    Parts Split() const;
};

// Civil date helpers (proleptic Gregorian calendar).
long long DaysFromCivil(int year, int month, int day);
void CivilFromDays(long long days, int& year, int& month, int& day);
