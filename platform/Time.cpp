// CTime, CTimeSpan, COleDateTime and the Win32 clock functions.
#include "platform/Time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

const long long kOleEpochDays = -25569;  // 1899-12-30 relative to 1970-01-01

void FillSystemTime(SYSTEMTIME* st, const struct tm& t, int ms) {
    st->wYear = static_cast<WORD>(t.tm_year + 1900);
    st->wMonth = static_cast<WORD>(t.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st->wDay = static_cast<WORD>(t.tm_mday);
    st->wHour = static_cast<WORD>(t.tm_hour);
    st->wMinute = static_cast<WORD>(t.tm_min);
    st->wSecond = static_cast<WORD>(t.tm_sec);
    st->wMilliseconds = static_cast<WORD>(ms);
}

void NowParts(struct tm& t, int& ms, bool local) {
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = now.time_since_epoch();
    time_t secs = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
    ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    if (local) localtime_r(&secs, &t);
    else gmtime_r(&secs, &t);
}

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The long date ("%#x") and the long date and time ("%#c"): "Tuesday, 14 March 1995[ 12:41:29]".
std::string LongDate(const struct tm& t, bool withTime) {
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, "%s, %d %s %04d", kDayNames[(t.tm_wday % 7 + 7) % 7], t.tm_mday,
                                kMonthNames[(t.tm_mon % 12 + 12) % 12], t.tm_year + 1900);
    std::string out(buf, static_cast<size_t>(n));
    if (withTime) {
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
        out += buf;
    }
    return out;
}

// strftime with the "#" flag: "%#c" and "%#x" are the long forms, "#" before a number drops its leading zeros.
CString FormatTm(const struct tm& t, const char* fmt) {
    if (!fmt || !*fmt) return CString();
    std::string out;
    char buf[512];
    for (const char* p = fmt; *p;) {
        if (p[0] != '%' || p[1] != '#' || !p[2]) {
            const char* end = p;
            do end += end[0] == '%' && end[1] ? 2 : 1;
            while (*end && !(end[0] == '%' && end[1] == '#' && end[2]));
            const std::string piece(p, end);
            const size_t n = std::strftime(buf, sizeof buf, piece.c_str(), &t);
            out.append(buf, n);
            p = end;
            continue;
        }
        const char kind = p[2];
        p += 3;
        if (kind == 'c' || kind == 'x') {
            out += LongDate(t, kind == 'c');
            continue;
        }
        const char plain[] = {'%', kind, '\0'};
        const size_t n = std::strftime(buf, sizeof buf, plain, &t);
        std::string piece(buf, n);
        if (std::strchr("dHIjmMSyUWw", kind))
            while (piece.size() > 1 && piece[0] == '0') piece.erase(0, 1);
        out += piece;
    }
    return CString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace

void GetLocalTime(SYSTEMTIME* st) {
    struct tm t;
    int ms;
    NowParts(t, ms, true);
    FillSystemTime(st, t, ms);
}

void GetSystemTime(SYSTEMTIME* st) {
    struct tm t;
    int ms;
    NowParts(t, ms, false);
    FillSystemTime(st, t, ms);
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() {
    return static_cast<ULONGLONG>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// ---- CTime ----

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    m_time = mktime(&t);
}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}

CTime CTime::GetCurrentTime() { return CTime(time(nullptr)); }

struct tm CTime::Local() const {
    struct tm t = {};
    localtime_r(&m_time, &t);
    return t;
}

struct tm* CTime::GetLocalTm(struct tm* out) const {
    return out ? localtime_r(&m_time, out) : nullptr;
}
struct tm* CTime::GetGmtTm(struct tm* out) const {
    return out ? gmtime_r(&m_time, out) : nullptr;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t = Local();
    FillSystemTime(&st, t, 0);
    return true;
}

CString CTime::Format(const char* fmt) const { return FormatTm(Local(), fmt); }

CString CTime::FormatGmt(const char* fmt) const {
    struct tm t = {};
    gmtime_r(&m_time, &t);
    return FormatTm(t, fmt);
}

// ---- COleDateTimeSpan ----

namespace {
long long SpanSeconds(double span) { return std::llround(std::fabs(span) * 86400); }
}  // namespace

LONG COleDateTimeSpan::GetDays() const {
    LONG days = static_cast<LONG>(SpanSeconds(m_span) / 86400);
    return m_span < 0 ? -days : days;
}
int COleDateTimeSpan::GetHours() const { return static_cast<int>((SpanSeconds(m_span) / 3600) % 24); }
int COleDateTimeSpan::GetMinutes() const { return static_cast<int>((SpanSeconds(m_span) / 60) % 60); }
int COleDateTimeSpan::GetSeconds() const { return static_cast<int>(SpanSeconds(m_span) % 60); }

// ---- COleDateTime ----

COleDateTime::COleDateTime(const CTime& t) {
    struct tm lt = {};
    t.GetLocalTm(&lt);
    SetDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && hour >= 0 && hour <= 23 &&
              minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    if (ok) {
        int y, m, d;
        CivilFromDays(DaysFromCivil(year, month, day), y, m, d);
        ok = (y == year && m == month && d == day);
    }
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    double days = static_cast<double>(DaysFromCivil(year, month, day) - kOleEpochDays);
    double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Dates before the epoch keep the time as a positive fraction of a negative day.
    m_dt = days >= 0 ? days + frac : days - frac;
    m_status = valid;
    return 0;
}

COleDateTime::Parts COleDateTime::Split() const {
    double whole = std::trunc(m_dt);
    double frac = std::fabs(m_dt - whole);
    long long secs = std::llround(frac * 86400.0);
    long long days = static_cast<long long>(whole);
    if (secs >= 86400) {
        // Rounded up to midnight: the next calendar day, also before the epoch.
        secs -= 86400;
        days += 1;
    }
    Parts p{};
    CivilFromDays(days + kOleEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>((secs / 60) % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

int COleDateTime::GetYear() const { return m_status == valid ? Split().year : -1; }
int COleDateTime::GetMonth() const { return m_status == valid ? Split().month : -1; }
int COleDateTime::GetDay() const { return m_status == valid ? Split().day : -1; }
int COleDateTime::GetHour() const { return m_status == valid ? Split().hour : -1; }
int COleDateTime::GetMinute() const { return m_status == valid ? Split().minute : -1; }
int COleDateTime::GetSecond() const { return m_status == valid ? Split().second : -1; }

int COleDateTime::GetDayOfWeek() const {
    if (m_status != valid) return -1;
    Parts p = Split();
    long long d = DaysFromCivil(p.year, p.month, p.day);  // 1970-01-01 was a Thursday
    int wd = static_cast<int>(((d % 7) + 7 + 4) % 7);     // 0 = Sunday
    return wd + 1;
}

int COleDateTime::GetDayOfYear() const {
    if (m_status != valid) return -1;
    Parts p = Split();
    return static_cast<int>(DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(p.year, 1, 1) + 1);
}

bool COleDateTime::GetAsTm(struct tm& t) const {
    if (m_status != valid) return false;
    Parts p = Split();
    t = {};
    t.tm_year = p.year - 1900;
    t.tm_mon = p.month - 1;
    t.tm_mday = p.day;
    t.tm_hour = p.hour;
    t.tm_min = p.minute;
    t.tm_sec = p.second;
    t.tm_wday = GetDayOfWeek() - 1;
    t.tm_yday = GetDayOfYear() - 1;
    t.tm_isdst = -1;
    return true;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t;
    if (!GetAsTm(t)) return false;
    FillSystemTime(&st, t, 0);
    return true;
}

CString COleDateTime::Format(const char* fmt) const {
    if (m_status == null) return CString();
    struct tm t;
    if (!GetAsTm(t)) return CString("Invalid DateTime");
    return FormatTm(t, fmt ? fmt : "%c");
}

bool COleDateTime::ParseDateTime(const char* text) {
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    CString t(text);
    t.Trim();
    int n = std::sscanf(t, "%d%c%d%c%d %d:%d:%d", &a, &sep1, &b, &sep2, &c, &h, &mi, &s);
    if (n < 5 || sep1 != sep2 || (sep1 != '-' && sep1 != '/' && sep1 != '.')) {
        m_status = invalid;
        return false;
    }
    int year, month, day;
    if (a > 31) {
        year = a;
        month = b;
        day = c;
    } else {
        day = a;
        month = b;
        year = c;
    }
    if (n < 7) {
        h = 0;
        mi = 0;
    }
    if (n < 8) s = 0;
    return SetDateTime(year, month, day, h, mi, s) == 0;
}
