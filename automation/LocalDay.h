// Local calendar days and times of day as moments: a time the clock skips is
// the first moment after the gap, a repeated time its first occurrence.
#pragma once

#include "platform/Types.h"

struct CLocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int weekday = 4;  // 0 Sunday
};

// The local date of a moment (milliseconds since 1970 UTC).
CLocalDate LocalDateOf(LONGLONG wallMs);
// The moment (whole seconds, in milliseconds) at which the local clock of that date first shows the time.
LONGLONG LocalMoment(int year, int month, int day, int hour, int minute, int second);
// The start of the local day of the moment, and of the day after it.
LONGLONG LocalDayStart(LONGLONG wallMs);
LONGLONG NextLocalDayStart(LONGLONG wallMs);
// Days since 30 December 1899 of a local date.
int WholeDayOfDate(const CLocalDate& date);
