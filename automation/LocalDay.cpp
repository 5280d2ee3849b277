// Local calendar days and times of day as moments.
#include "automation/LocalDay.h"

#include <ctime>

#include "platform/Time.h"

namespace {

// Converts between wall-clock milliseconds since 1970 UTC and the local calendar, with the
// platform's time zone rules. A moment is rounded down to a whole second and broken into local
// fields. The way back builds candidate moments and accepts one only if it reads back as the
// requested fields. Day starts go through the calendar date, so days of 23 or 25 hours need no
// special case.
LONGLONG FloorDiv(LONGLONG a, LONGLONG b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct tm LocalTm(time_t t) {
    struct tm out {};
    CTime(t).GetLocalTm(&out);
    return out;
}

bool Shows(time_t t, int year, int month, int day, int hour, int minute, int second) {
    const struct tm l = LocalTm(t);
    return l.tm_year + 1900 == year && l.tm_mon + 1 == month && l.tm_mday == day && l.tm_hour == hour &&
           l.tm_min == minute && l.tm_sec == second;
}

}  // namespace

CLocalDate LocalDateOf(LONGLONG wallMs) {
    // Rounds towards minus infinity, so -1 ms falls in second -1, not in second 0.
    const struct tm l = LocalTm(static_cast<time_t>(FloorDiv(wallMs, 1000)));
    return {l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_wday};
}

LONGLONG LocalMoment(int year, int month, int day, int hour, int minute, int second) {
    bool found = false;
    time_t best = 0;
    time_t tried[2];
    // A repeated hour has two moments, one per dst value; the smaller one that reads back
    // correctly wins.
    for (int dst = 0; dst < 2; ++dst) {
        const time_t t = CTime(year, month, day, hour, minute, second, dst).GetTime();
        tried[dst] = t;
        if (t != static_cast<time_t>(-1) && Shows(t, year, month, day, hour, minute, second) && (!found || t < best)) {
            best = t;
            found = true;
        }
    }
    if (!found) {
        // Inside a gap: the moment the offset changes, between the two readings.
        time_t lo = tried[0] < tried[1] ? tried[0] : tried[1];
        time_t hi = tried[0] < tried[1] ? tried[1] : tried[0];
        const long offset = LocalTm(lo).tm_gmtoff;
        if (LocalTm(hi).tm_gmtoff == offset) return static_cast<LONGLONG>(hi) * 1000;
        // Keeps lo before the offset change and hi at or after it, so hi ends on the first second
        // with the new offset.
        while (hi - lo > 1) {
            const time_t mid = lo + (hi - lo) / 2;
            if (LocalTm(mid).tm_gmtoff == offset) lo = mid;
            else hi = mid;
        }
        best = hi;
    }
    return static_cast<LONGLONG>(best) * 1000;
}

LONGLONG LocalDayStart(LONGLONG wallMs) {
    const CLocalDate d = LocalDateOf(wallMs);
    return LocalMoment(d.year, d.month, d.day, 0, 0, 0);
}

LONGLONG NextLocalDayStart(LONGLONG wallMs) {
    const CLocalDate d = LocalDateOf(wallMs);
    int y = 0, m = 0, day = 0;
    CivilFromDays(DaysFromCivil(d.year, d.month, d.day) + 1, y, m, day);
    return LocalMoment(y, m, day, 0, 0, 0);
}

int WholeDayOfDate(const CLocalDate& date) {
    // 1 January 1970 gives 25569.
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) - DaysFromCivil(1899, 12, 30));
}
